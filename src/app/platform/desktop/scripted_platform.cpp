/*
 * Stands in for the platform without showing anything. Every file dialog is logged as a
 * DialogRequest and answered from the queue in the order the answers were added. Every modal
 * window is read into a ModalRecord and closed as accepted. URLs, launches and message boxes are
 * only appended to lists, which clear() empties.
 */
#include "app/platform/desktop/scripted_platform.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/my_types.h"

ScriptedPlatform::ScriptedPlatform() = default;

void ScriptedPlatform::clear() {
    answers_.clear();
    dialogs.clear();
    modals.clear();
    urls.clear();
    launched.clear();
    msgBoxes.clear();
    unexpectedDialogs = 0;
    temporaryFolder = FolderItem();
}

FolderItem ScriptedPlatform::next(DialogRequest request) {
    dialogs.append(std::move(request));
    // An empty queue answers as Cancel does, with a Nil item, and counts the call so a test can
    // see a dialog it did not script.
    if (answers_.empty()) {
        ++unexpectedDialogs;
        return {};
    }
    FolderItem item = answers_.front();
    answers_.pop_front();
    return item;
}

FolderItem ScriptedPlatform::OpenDialog(const QString& title, const FileType& filter) {
    return next({QStringLiteral("open"), title, filter.dialogFilter(), QString()});
}

FolderItem ScriptedPlatform::SaveAsDialog(const QString& title, const FileType& filter,
                                          const QString& suggestedName) {
    return next({QStringLiteral("save"), title, filter.dialogFilter(), suggestedName});
}

FolderItem ScriptedPlatform::SelectFolder() {
    return next({QStringLiteral("folder"), QString(), QString(), QString()});
}

FolderItem ScriptedPlatform::GetSaveFolderItem(const QString& filter, const QString& defaultName) {
    return next({QStringLiteral("saveItem"), QString(), filter, defaultName});
}

int ScriptedPlatform::runModal(QDialog& window) {
    ModalRecord record;
    // Children are found by object name; a window without "Label1" or "TextArea1" leaves those
    // fields empty, and absent properties read as 0 and false.
    record.className = QString::fromLatin1(window.metaObject()->className());
    record.windowTitle = window.windowTitle();
    if (auto* title = window.findChild<QLabel*>(QStringLiteral("Label1"))) {
        record.title = title->text();
    }
    // The text area may be a rich-text, plain-text or label widget; the first match in this order
    // wins.
    if (auto* text = window.findChild<QTextEdit*>(QStringLiteral("TextArea1"))) {
        record.text = text->toPlainText();
    } else if (auto* plain = window.findChild<QPlainTextEdit*>(QStringLiteral("TextArea1"))) {
        record.text = plain->toPlainText();
    } else if (auto* label = window.findChild<QLabel*>(QStringLiteral("TextArea1"))) {
        record.text = label->text();
    }
    record.kind = window.property("messageKind").toInt();
    record.pictureShown = window.property("pictureShown").toBool();
    modals.append(record);
    if (onModal) {
        onModal(window);
    }
    // onModal sees the window as shown, before this close; the result is Accepted whatever onModal
    // did.
    window.done(QDialog::Accepted);
    return QDialog::Accepted;
}

void ScriptedPlatform::ShowURL(const QString& url) {
    urls.append(url);
}

void ScriptedPlatform::Launch(const FolderItem& file) {
    launched.append(file);
}

void ScriptedPlatform::MsgBox(const QString& text) {
    msgBoxes.append(text);
}

FolderItem ScriptedPlatform::TemporaryFolder() {
    // A Nil temporaryFolder falls back to this object's own QTemporaryDir.
    return temporaryFolder.isNil() ? FolderItem(temporary_.path()) : temporaryFolder;
}
