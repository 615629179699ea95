#include "app/platform/replaced_file.h"

#include "app/platform/system_error.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace replaced_file {

namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";

// A file system without ACLs (FAT, ramfs) says so; its files have nothing to keep but the mode.
bool noAclsThere(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now, for the error a network file system may give only here.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Opens the file to write over it; read access, where the user has it, lets the reservation
// be made even where the file system can't reserve and the C library must write to do it.
int openForWriting(const QByteArray& path) {
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int fd = ::open(path.constData(), O_RDWR | flags);
    return fd >= 0 || errno != EACCES ? fd : ::open(path.constData(), O_WRONLY | flags);
}

bool writeAt(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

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

QString writeInPlace(const QByteArray& path, const struct stat& expected, const QByteArray& bytes) {
    Descriptor file(openForWriting(path));
    if (file.get() < 0) {
        return systemError(QFile::decodeName(path));
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !sameFile(opened, expected)) {
        return QStringLiteral("%1 changed while it was written").arg(QFile::decodeName(path));
    }
    if (!bytes.isEmpty()) {
        int reserved;
        do {
            reserved = ::posix_fallocate(file.get(), 0, bytes.size());
        } while (reserved == EINTR);
        if (reserved != 0) {
            // A reservation cut short may have lengthened the file, never changed its content.
            [[maybe_unused]] const int cut = ::ftruncate(file.get(), opened.st_size);
            return systemError(QFile::decodeName(path), reserved);
        }
    }
    if (!writeAt(file.get(), bytes) || ::ftruncate(file.get(), bytes.size()) != 0 ||
        ::fdatasync(file.get()) != 0 || !file.close()) {
        return systemError(QFile::decodeName(path));
    }
    return {};
}

}  // namespace replaced_file
