/*
 * Declares the desktop Platform, whose overrides open blocking Qt dialogs and hand URLs and files
 * to the desktop's default applications.
 */
#pragma once

#include <QTemporaryDir>

#include "app/platform/platform.h"

// The desktop: Qt's own file dialogs, QDialog::exec, QDesktopServices.
class QtPlatform : public Platform {
public:
    FolderItem OpenDialog(const QString& title, const FileType& filter) override;
    FolderItem SaveAsDialog(const QString& title, const FileType& filter,
                            const QString& suggestedName) override;
    FolderItem SelectFolder() override;
    FolderItem GetSaveFolderItem(const QString& filter, const QString& defaultName) override;
    // Returns whatever QDialog::exec returns, so the window's own result code reaches the caller.
    int runModal(QDialog& window) override;
    void ShowURL(const QString& url) override;
    void Launch(const FolderItem& file) override;
    void MsgBox(const QString& text) override;
    FolderItem TemporaryFolder() override;
};
