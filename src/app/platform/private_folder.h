#pragma once

#include <QString>

#include <sys/types.h>

#include "app/platform/folder_item.h"

// A folder of the program's own inside a shared temporary folder, for working copies. It is made
// owner-only under a name nobody can guess, and trusted only while it is still the folder that
// was made: a real folder, not a link, this user's, mode 0700, the same device and inode. Whoever
// can take it away while the program runs (a cleaner of /tmp) may put anything under its name,
// a link to one of the user's folders or a folder open to all; what stands there then is neither
// written into nor removed.
class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();  // removes it
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The folder inside `base` to write into now: the one made before while it is still that
    // folder, otherwise a new one. Nil when none can be made.
    FolderItem inside(const FolderItem& base);

    // Removes the folder and all it holds, only while it is still that folder. Its content goes
    // through the descriptor kept open on it, so no link, in its place or inside it, is followed.
    void remove();

private:
    bool make(const QString& base);
    bool isStillOurs() const;
    void forget();

    QString base_;
    QString path_;
    // Held open so that the inode cannot be freed and given to another folder while we compare
    // device and inode numbers.
    int descriptor_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// The folder the repaired copies of fat dumps go to. It goes with the program, at the end of
// main: after the Quit item, the last window closed, or a signal that ended the event loop.
PrivateFolder& programTemporaryFolder();
