#pragma once

// The program's 19 pictures, each loaded by file name on first use and kept for the run.

#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

// One cached picture. A load that gives no picture is not kept, so the next call tries again.
class PictureCache {
public:
    using Loader = std::function<QPixmap(const QString& fileName)>;

    PictureCache(QString fileName, Loader loader);
    QPixmap get();

private:
    QString fileName_;
    Loader loader_;
    std::optional<QPixmap> picture_;
};

// Loads a picture from the program's resources (":/pictures/<fileName>").
QPixmap openFromApp(const QString& fileName);

namespace pictures {
QPixmap qvBackdrop();
QPixmap Quorvantile_scritta_8();
QPixmap documentopen();
QPixmap documentsave();
QPixmap editfindreplace();
QPixmap csv();
QPixmap texthtml();
QPixmap excelicon();
QPixmap godown();
QPixmap goup();
QPixmap listremove();
QPixmap listadd();
QPixmap editundo();
QPixmap btn_donate_LG();
QPixmap ok();
QPixmap dialogwarning();
QPixmap dialogerror();
QPixmap btn_donateCC_LG();
QPixmap QV_icon_35();
}  // namespace pictures
