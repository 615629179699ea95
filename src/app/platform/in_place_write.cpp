#include "app/platform/in_place_write.h"

#include "app/platform/descriptor.h"
#include "app/platform/system_error.h"
#include "app/platform/write_seam.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace in_place {

namespace {

// Read access, where the user has it, keeps the old bytes to put back, and lets the reservation
// be made where the file system can't reserve and the C library writes zeros to do it.
int openForWriting(const QByteArray& path) {
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    const int fd = ::open(path.constData(), O_RDWR | flags);
    return fd >= 0 || errno != EACCES ? fd : ::open(path.constData(), O_WRONLY | flags);
}

bool aboveTheFileSizeLimit(qsizetype length) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<rlim_t>(length) > limit.rlim_cur;
}

// The new content, then its sync, then the cut to its length: a failure at any step leaves the
// old tail where it was. Returns 0 or errno.
int writeNewContent(int fd, const QByteArray& path, const QByteArray& bytes, off_t oldLength) {
    using write_seam::Moment;
    const qsizetype half = bytes.size() / 2;
    if (!writeWholeAt(fd, bytes.constData(), half, 0)) {
        return errno;
    }
    if (const int injected = write_seam::at(Moment::InPlaceWrite, path)) {
        return injected;
    }
    if (!writeWholeAt(fd, bytes.constData() + half, bytes.size() - half, half)) {
        return errno;
    }
    if (const int injected = write_seam::at(Moment::InPlaceSync, path)) {
        return injected;
    }
    if (::fdatasync(fd) != 0) {
        return errno;
    }
    if (oldLength > bytes.size() && (::ftruncate(fd, bytes.size()) != 0 || ::fdatasync(fd) != 0)) {
        return errno;
    }
    return 0;
}

// Best effort: what fails here has nothing left to fall back on, and the first error is the
// one the user is told.
void putBack(int fd, const QByteArray& old, off_t oldLength) {
    writeWholeAt(fd, old.constData(), old.size(), 0);
    [[maybe_unused]] const int cut = ::ftruncate(fd, oldLength);
    ::fdatasync(fd);
}

}  // namespace

QString writeInPlace(const QByteArray& path, const struct stat& expected, const QByteArray& bytes) {
    Descriptor file(openForWriting(path));
    if (!file.isOpen()) {
        return systemError(path);
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !sameFile(opened, expected)) {
        return changedWhileWritten(path);
    }
    QString error = writeOver(file.get(), path, bytes);
    if (error.isEmpty() && !file.close()) {
        error = systemError(path);
    }
    return error;
}

QString writeOver(int fd, const QByteArray& path, const QByteArray& bytes) {
    struct stat old {};
    if (::fstat(fd, &old) != 0) {
        return systemError(path);
    }
    const off_t oldLength = old.st_size;
    // posix_fallocate checks the limit only where it lengthens the file, and a write stops at the
    // limit wherever it is: without this, a limit below the new length would cut the file in two.
    if (aboveTheFileSizeLimit(bytes.size())) {
        return systemError(path, EFBIG);
    }
    if (!bytes.isEmpty()) {
        int reserved;
        do {
            reserved = ::posix_fallocate(fd, 0, bytes.size());
        } while (reserved == EINTR);
        if (reserved != 0) {
            // A reservation cut short may have lengthened the file, never changed its content.
            [[maybe_unused]] const int cut = ::ftruncate(fd, oldLength);
            return systemError(path, reserved);
        }
    }
    // What can't be read back can't be put back, so it is not written over either.
    QByteArray covered(std::min<qsizetype>(bytes.size(), oldLength), Qt::Uninitialized);
    if (!readWholeAt(fd, covered.data(), covered.size(), 0)) {
        const int error = errno;
        [[maybe_unused]] const int cut = ::ftruncate(fd, oldLength);
        return systemError(path, error);
    }
    if (const int error = writeNewContent(fd, path, bytes, oldLength)) {
        putBack(fd, covered, oldLength);
        return systemError(path, error);
    }
    return {};
}

}  // namespace in_place
