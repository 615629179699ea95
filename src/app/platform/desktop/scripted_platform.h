#pragma once

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>

#include "app/platform/platform.h"

// The platform for tests and benchmarks: dialogs answer from a queue, modal windows are
// recorded and closed at once, URLs and launched files are recorded.
class ScriptedPlatform : public Platform {
public:
    struct DialogRequest {
        QString kind;  // "open", "save", "folder", "saveItem"
        QString title;
        QString filter;
        QString suggestedName;
    };
    struct ModalRecord {
        QString className;  // the window's class, e.g. "messageWindow"
        QString windowTitle;
        QString title;  // a message window's bold title
        QString text;   // a message window's text
        int kind = 0;   // a message window's MessageKind
        bool pictureShown = false;
    };

    ScriptedPlatform();

    // The next dialog answers with this item; a Nil item stands for Cancel.
    void answer(const FolderItem& item) { answers_.push_back(item); }
    void answerCancel() { answers_.push_back(FolderItem()); }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }

    // The system's temporary folder as the program will see it, until clear(); Nil for the
    // platform's own.
    FolderItem temporaryFolder;

    // Called with every modal window before it is closed, for tests that look inside it.
    std::function<void(QDialog&)> onModal;

    QList<DialogRequest> dialogs;
    QList<ModalRecord> modals;
    QStringList urls;
    QList<FolderItem> launched;
    QStringList msgBoxes;
    int unexpectedDialogs = 0;  // dialogs asked for with no answer queued

    // Forgets everything recorded and queued.
    void clear();

    FolderItem OpenDialog(const QString& title, const FileType& filter) override;
    FolderItem SaveAsDialog(const QString& title, const FileType& filter,
                            const QString& suggestedName) override;
    FolderItem SelectFolder() override;
    FolderItem GetSaveFolderItem(const QString& filter, const QString& defaultName) override;
    int runModal(QDialog& window) override;
    void ShowURL(const QString& url) override;
    void Launch(const FolderItem& file) override;
    void MsgBox(const QString& text) override;
    FolderItem TemporaryFolder() override;

private:
    FolderItem next(DialogRequest request);

    std::deque<FolderItem> answers_;
    QTemporaryDir temporary_;
};
