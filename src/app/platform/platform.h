#pragma once

#include <QString>

#include "app/platform/folder_item.h"

class QDialog;
struct FileType;

// Everything that needs a person or the desktop. The program installs the Qt one at start-up;
// tests install a scripted one that answers dialogs from a queue and records what was shown.
class Platform {
public:
    virtual ~Platform() = default;

    // Each dialog returns the chosen item, or Nil when cancelled.
    virtual FolderItem OpenDialog(const QString& title, const FileType& filter) = 0;
    virtual FolderItem SaveAsDialog(const QString& title, const FileType& filter,
                                    const QString& suggestedName) = 0;
    virtual FolderItem SelectFolder() = 0;
    // `filter` names the kind of file ("text/plain", "text/html", "text/xls").
    virtual FolderItem GetSaveFolderItem(const QString& filter, const QString& defaultName) = 0;

    // The one way every modal window is shown; returns the dialog's result.
    virtual int runModal(QDialog& window) = 0;

    virtual void ShowURL(const QString& url) = 0;
    // Opens a file with the system's default application for it.
    virtual void Launch(const FolderItem& file) = 0;
    // A plain message box, for the few texts shown outside the message window.
    virtual void MsgBox(const QString& text) = 0;
    // The system's temporary folder.
    virtual FolderItem TemporaryFolder() = 0;
};

// The installed platform. Installing does not pass ownership.
Platform& platform();
void installPlatform(Platform* p);
bool hasPlatform();
