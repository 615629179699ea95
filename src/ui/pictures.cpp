/*
 * Serves the program's pictures through one accessor per picture in the pictures namespace, each
 * owning a function-local PictureCache built on the accessor's first call. The cache asks its
 * loader, here openFromApp, for the picture only while it holds none, and keeps the first non-null
 * result for the rest of the run. openFromApp registers the compiled-in resources on its first
 * call, before it builds the ":/pictures/" path, so any accessor may be the first to run.
 */
#include "ui/pictures.h"

PictureCache::PictureCache(QString fileName, Loader loader)
    : fileName_(std::move(fileName)), loader_(std::move(loader)) {}

QPixmap PictureCache::get() {
    if (!picture_) {
        QPixmap loaded = loader_(fileName_);
        // A null pixmap is handed back without being stored: picture_ stays empty, and the next
        // get() calls the loader again instead of serving the failure for the rest of the run.
        if (loaded.isNull()) {
            return loaded;
        }
        picture_ = std::move(loaded);
    }
    return *picture_;
}

// The pictures are compiled into a static library, whose resources must be registered by hand.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

QPixmap openFromApp(const QString& fileName) {
    // The static is initialised once, on the first call, and that is when registerResources runs;
    // the comma expression only gives the flag a value, and C++ runs this first initialisation
    // once even with concurrent callers.
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    return QPixmap(QStringLiteral(":/pictures/") + fileName);
}

namespace pictures {

// Each expansion defines one accessor with its own static cache, so every picture is loaded and
// kept apart from the others.
#define QV_PICTURE(accessor, file)                                    \
    QPixmap accessor() {                                              \
        static PictureCache cache(QStringLiteral(file), openFromApp); \
        return cache.get();                                           \
    }

QV_PICTURE(qvBackdrop, "qvBackdrop.jpg")
QV_PICTURE(Quorvantile_scritta_8, "Quorvantile_scritta_8.png")
QV_PICTURE(documentopen, "document-open.png")
QV_PICTURE(documentsave, "document-save.png")
QV_PICTURE(editfindreplace, "edit-find-replace.png")
QV_PICTURE(csv, "csv.png")
QV_PICTURE(texthtml, "text-html.png")
QV_PICTURE(excelicon, "excel-icon.png")
QV_PICTURE(godown, "go-down.png")
QV_PICTURE(goup, "go-up.png")
QV_PICTURE(listremove, "list-remove.png")
QV_PICTURE(listadd, "list-add.png")
QV_PICTURE(editundo, "edit-undo.png")
QV_PICTURE(btn_donate_LG, "btn_donate_LG.gif")
QV_PICTURE(ok, "ok.png")
QV_PICTURE(dialogwarning, "dialog-warning.png")
QV_PICTURE(dialogerror, "dialog-error.png")
QV_PICTURE(btn_donateCC_LG, "btn_donateCC_LG.gif")
QV_PICTURE(QV_icon_35, "QV_icon_35.png")

#undef QV_PICTURE

}  // namespace pictures
