#pragma once

// A file that is written whole beside its destination, under a name of its own, and takes the
// destination's name only once it is complete. Unless it has taken that name, it goes when this
// object goes.

#include <QByteArray>
#include <QString>

#include "app/platform/descriptor.h"

#include <sys/types.h>

class TemporaryFile {
public:
    // Made in `folder` with `mode`, which the umask or the folder's default ACL narrows as for
    // any new file. Check isOpen(); error() is the errno of the failure.
    TemporaryFile(const QString& folder, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    int error() const { return error_; }
    int handle() const { return file_.get(); }
    const QByteArray& path() const { return path_; }

    // Writes all of `bytes`, syncs them where `sync` asks it, and closes the file, checking each
    // step. Returns 0, or the errno of the step that failed.
    int writeAndClose(const QByteArray& bytes, bool sync);

    // Takes `destination`'s name, replacing what stands there in one step. Returns 0 or errno.
    int replace(const QByteArray& destination);

    // Takes `destination`'s name only where nothing stands under it, not even a dangling link,
    // and never writes through a link; EEXIST where something does. Returns 0 or errno.
    int takeFreeName(const QByteArray& destination);

private:
    Descriptor file_;
    QByteArray path_;
    int error_ = 0;
    bool named_ = false;
};

// How a new file beside its destination takes the destination's name.
enum class Naming {
    FreeNameOnly,  // only where nothing stands under it (takeFreeName)
    Replace,       // replacing what stands there, synced first
    Scratch,       // a copy that need not outlive a crash: not synced, the old one removed first
};

// Writes `bytes` into a new file beside `destination`, asked for with mode 0666 so that the
// folder's default ACL, or else the umask, decides its mode as for any new file there (nothing
// changes it afterwards), and names it as `naming` says. Returns 0 or errno: EEXIST where the
// name is in use and only a free one would do.
int writeBeside(const QByteArray& destination, const QByteArray& bytes, Naming naming);
