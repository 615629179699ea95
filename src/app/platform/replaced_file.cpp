#include "app/platform/replaced_file.h"

#include "app/platform/descriptor.h"
#include "app/platform/in_place_write.h"
#include "app/platform/system_error.h"
#include "app/platform/temporary_file.h"
#include "app/platform/write_seam.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace replaced_file {

namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";

// What the file being replaced has that a file made anew beside it would not get by itself.
struct Kept {
    struct stat status {};
    // The raw access ACL, copied as it stands; empty where the file has none beyond its mode or
    // its file system keeps none (FAT, ramfs).
    QByteArray accessAcl;
};

QString notRegular(const QByteArray& path) {
    return QStringLiteral("%1 is not a regular file").arg(QFile::decodeName(path));
}

// A file system without ACLs (FAT, ramfs) says so; its files have nothing to keep but the mode.
bool noAclsThere(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP;
}

// The access ACL of `path` (links already followed): empty where it has none. False when it
// can't be read: what can't be read can't be copied, so the caller writes in place instead.
bool readAccessAcl(const QByteArray& path, QByteArray& acl) {
    acl.clear();
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), kAccessAcl, nullptr, 0);
        if (size < 0) {
            return errno == ENODATA || noAclsThere(errno);
        }
        acl.resize(size);
        const ssize_t read = ::getxattr(path.constData(), kAccessAcl, acl.data(), acl.size());
        if (read >= 0) {
            acl.resize(read);
            return true;
        }
        if (errno != ERANGE) {  // ERANGE: it grew between the two calls, so ask again
            acl.clear();
            return errno == ENODATA || noAclsThere(errno);
        }
    }
}

// Gives the new file open as `fd` what the old one had: the owner and group where they differ
// from its own, then the access ACL, then the mode. False when any of it can't be given (an
// owner or a group that is not the user's to give, most often).
bool giveKept(int fd, const Kept& kept) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) {
        return false;
    }
    const uid_t owner =
        own.st_uid == kept.status.st_uid ? static_cast<uid_t>(-1) : kept.status.st_uid;
    const gid_t group =
        own.st_gid == kept.status.st_gid ? static_cast<gid_t>(-1) : kept.status.st_gid;
    if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) &&
        ::fchown(fd, owner, group) != 0) {
        return false;
    }
    // The new file may have an ACL of its own from the folder's default one; the old file's
    // takes its place, or none where it had none. The mode comes last: giving or taking away
    // an ACL moves the group's bits, and a change of owner clears set-user-ID and set-group-ID.
    if (!kept.accessAcl.isEmpty()) {
        if (::fsetxattr(fd, kAccessAcl, kept.accessAcl.constData(), kept.accessAcl.size(), 0) !=
            0) {
            return false;
        }
    } else if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && !noAclsThere(errno)) {
        return false;
    }
    if (::fstat(fd, &own) != 0) {
        return false;
    }
    const mode_t mode = kept.status.st_mode & 07777;
    // Asked only where it differs: FAT can't change a mode, and has given the old one already.
    return (own.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

QByteArray folderOf(const QByteArray& path) {
    return QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
}

// The new content in a temporary file that takes the old one's name. Nothing, where it must be
// written in place instead: the folder takes no new file, or what the old file had can't be
// given to one.
std::optional<QString> replaceThroughTemporary(const QByteArray& target, const Kept& kept,
                                               const QByteArray& bytes) {
    // Made for the writer alone: until it has the old file's mode and ACL, no one else can open
    // it, and a descriptor opened early would stay good after them. Under 0600 a folder's
    // default ACL grants nothing either, its mask being the group's bits of the mode.
    TemporaryFile tmp(QFile::decodeName(folderOf(target)), 0600);
    if (!tmp.isOpen()) {
        return std::nullopt;
    }
    write_seam::at(write_seam::Moment::TemporaryMade, tmp.path());
    if (!giveKept(tmp.handle(), kept)) {
        return std::nullopt;
    }
    if (const int error = tmp.writeAndClose(bytes, true)) {
        return systemError(target, error);
    }
    // The name must still lead to the file looked at: a FIFO or a link put in its place
    // meanwhile is not replaced.
    struct stat now {};
    if (::lstat(target.constData(), &now) != 0 || !S_ISREG(now.st_mode) ||
        !sameFile(now, kept.status)) {
        return changedWhileWritten(target);
    }
    if (const int error = tmp.replace(target)) {
        return systemError(target, error);
    }
    return QString();
}

QString replaceRegularFile(const QByteArray& target, const struct stat& status,
                           const QByteArray& bytes) {
    // A file the user may not write is not replaced, even where the folder would let it be.
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        return systemError(target);
    }
    Kept kept{status, {}};
    if (readAccessAcl(target, kept.accessAcl)) {
        if (std::optional<QString> done = replaceThroughTemporary(target, kept, bytes)) {
            return *done;
        }
    }
    return in_place::writeInPlace(target, status, bytes);
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// Where a live link leads now, checked to be the file `status` was taken of.
std::optional<QByteArray> resolved(const QByteArray& link, const struct stat& status) {
    const std::unique_ptr<char, FreeDeleter> path(::realpath(link.constData(), nullptr));
    struct stat there {};
    if (!path || ::lstat(path.get(), &there) != 0 || !sameFile(there, status)) {
        return std::nullopt;
    }
    return QByteArray(path.get());
}

// A link that leads nowhere names a file to be made: it is made through the link, as any
// program's open makes it, and written. A write that fails takes away the file it made.
QString makeThroughLink(const QByteArray& link, const QByteArray& bytes) {
    Descriptor file(
        ::open(link.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    if (!file.isOpen()) {
        return systemError(link);
    }
    struct stat made {};
    if (::fstat(file.get(), &made) != 0) {
        return systemError(link);
    }
    if (!S_ISREG(made.st_mode)) {
        return notRegular(link);
    }
    if (made.st_size != 0) {
        return changedWhileWritten(
            link);  // another file took the name meanwhile, and is left alone
    }
    QString error = in_place::writeOver(file.get(), link, bytes);
    if (error.isEmpty() && !file.close()) {
        error = systemError(link);
    }
    if (!error.isEmpty()) {
        if (const std::optional<QByteArray> path = resolved(link, made)) {
            ::unlink(path->constData());
        }
    }
    return error;
}

}  // namespace

QString replace(const QString& destination, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(destination);
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0) {
        if (errno != ENOENT) {
            return systemError(name);
        }
        const int error = writeBeside(name, bytes, Naming::Replace);
        return error == 0 ? QString() : systemError(name, error);
    }
    if (!S_ISLNK(named.st_mode)) {
        return S_ISREG(named.st_mode) ? replaceRegularFile(name, named, bytes) : notRegular(name);
    }
    // Through a link, the file it leads to is written: that is the file the user named. The
    // kernel follows it, so that a link it would not follow for this user (another user's, in a
    // shared sticky folder) is not followed here either.
    Descriptor followed(::open(name.constData(), O_PATH | O_CLOEXEC));
    if (!followed.isOpen()) {
        return errno == ENOENT ? makeThroughLink(name, bytes) : systemError(name);
    }
    struct stat status {};
    if (::fstat(followed.get(), &status) != 0) {
        return systemError(name);
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegular(name);
    }
    const std::optional<QByteArray> target = resolved(name, status);
    return target ? replaceRegularFile(*target, status, bytes) : changedWhileWritten(name);
}

}  // namespace replaced_file
