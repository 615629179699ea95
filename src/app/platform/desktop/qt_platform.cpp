/*
 * Implements the platform's dialogs and shell calls with Qt. Each file dialog is parented to the
 * active window, and each path it returns becomes a FolderItem; the empty path Qt gives on Cancel
 * becomes a Nil item.
 */
#include "app/platform/desktop/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "app/my_types.h"

namespace {

QWidget* dialogParent() {
    // Null when no window of the program is active; Qt then shows the dialog without a parent.
    return QApplication::activeWindow();
}

FolderItem fromPath(const QString& path) {
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

// The export dialogs name a kind of file; the user sees a filter of its extensions.
QString filterFor(const QString& kind) {
    // Only three kinds are known; any other, say "image/png", gets just the catch-all filter.
    if (kind == QLatin1String("text/plain")) {
        return QStringLiteral("CSV file (*.csv *.CSV);;All files (*)");
    }
    if (kind == QLatin1String("text/html")) {
        return QStringLiteral("HTML page (*.html *.htm *.HTML *.HTM);;All files (*)");
    }
    if (kind == QLatin1String("text/xls")) {
        return QStringLiteral("Excel worksheet (*.xls *.XLS);;All files (*)");
    }
    return QStringLiteral("All files (*)");
}

}  // namespace

FolderItem QtPlatform::OpenDialog(const QString& title, const FileType& filter) {
    return fromPath(
        QFileDialog::getOpenFileName(dialogParent(), title, QString(), filter.dialogFilter()));
}

FolderItem QtPlatform::SaveAsDialog(const QString& title, const FileType& filter,
                                    const QString& suggestedName) {
    // Built by hand so that a default suffix can be set: typing "bank" with Extensions "syx" saves
    // "bank.syx".
    QFileDialog dialog(dialogParent(), title, QString(), filter.dialogFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(filter.Extensions);
    if (!suggestedName.isEmpty()) {
        dialog.selectFile(suggestedName);
    }
    // A rejected dialog and an empty selection both come back as a Nil item, as Cancel does in the
    // other dialogs.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return fromPath(dialog.selectedFiles().constFirst());
}

FolderItem QtPlatform::SelectFolder() {
    return fromPath(QFileDialog::getExistingDirectory(dialogParent()));
}

FolderItem QtPlatform::GetSaveFolderItem(const QString& filter, const QString& defaultName) {
    // The default name is placed in the home folder, so "list.csv" opens the dialog at that file
    // under home.
    return fromPath(QFileDialog::getSaveFileName(
        dialogParent(), QString(), QDir::home().filePath(defaultName), filterFor(filter)));
}

int QtPlatform::runModal(QDialog& window) {
    return window.exec();
}

void QtPlatform::ShowURL(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void QtPlatform::Launch(const FolderItem& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.path()));
}

void QtPlatform::MsgBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, dialogParent());
    box.exec();
}

FolderItem QtPlatform::TemporaryFolder() {
    return FolderItem(QDir::tempPath());
}
