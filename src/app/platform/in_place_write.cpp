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

using write_seam::Moment;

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

bool hasLength(int fd, off_t length) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_size == length;
}

// Only ever shortens: a file lengthened comes back with zeros, not with the bytes it had.
void cutBackTo(int fd, off_t length) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_size > length) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, length);
    }
}

// Room for the whole new content, so that a full disk refuses it before the first byte. A
// reservation that fails may have lengthened the file (ext4 keeps what it got before the disk
// was full), never changed its content. Returns 0 or the error.
int reserve(int fd, const QByteArray& path, qsizetype length, off_t oldLength) {
    if (length == 0) {
        return 0;
    }
    int error = write_seam::at(Moment::InPlaceReserve, path);
    if (error == 0) {
        do {
            error = ::posix_fallocate(fd, 0, length);
        } while (error == EINTR);
    }
    if (error != 0) {
        cutBackTo(fd, oldLength);
    }
    return error;
}

// The new content over the old, then its sync. Returns 0 or errno.
int writeNewContent(int fd, const QByteArray& path, const QByteArray& bytes) {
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
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

// The last step that can fail the write: until the file is cut, the old tail is still there,
// and the covered bytes put back give the old file whole. A cut said to have failed that took
// effect all the same (a network file system whose answer was lost) left the new content whole,
// and that is what the file is. Returns 0 or errno.
int cutTo(int fd, const QByteArray& path, off_t length) {
    int error = write_seam::at(Moment::InPlaceCut, path);
    if (error == 0 && ::ftruncate(fd, length) != 0) {
        error = errno;
    }
    return error != 0 && hasLength(fd, length) ? 0 : error;
}

// Best effort: what fails here has nothing left to fall back on (the file may stay partly new),
// and the first error is the one the user is told.
void putBack(int fd, const QByteArray& old, off_t oldLength) {
    writeWholeAt(fd, old.constData(), old.size(), 0);
    cutBackTo(fd, oldLength);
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
    const QString error = writeOver(file.get(), path, bytes);
    // Whatever the write left was synced before: a close that fails now (a network file system
    // tells a late error here) changes nothing on disk, and so changes nothing the user is told.
    [[maybe_unused]] const bool closed =
        write_seam::at(Moment::InPlaceClose, path) == 0 && file.close();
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
    // What can't be read back can't be put back, so it is not written over; and it is read
    // before anything is done to the file (a file opened write-only fails here).
    QByteArray covered(std::min<qsizetype>(bytes.size(), oldLength), Qt::Uninitialized);
    if (!readWholeAt(fd, covered.data(), covered.size(), 0)) {
        return systemError(path);
    }
    if (const int error = reserve(fd, path, bytes.size(), oldLength)) {
        return systemError(path, error);
    }
    const bool cut = oldLength > bytes.size();
    int error = writeNewContent(fd, path, bytes);
    if (error == 0 && cut) {
        error = cutTo(fd, path, bytes.size());
    }
    if (error != 0) {
        putBack(fd, covered, oldLength);
        return systemError(path, error);
    }
    // Once cut, the file is the new content and the old tail is gone: the write has succeeded.
    // The sync only makes the new length safe on disk sooner, as a rename's new entry is left to
    // the file system, and a failure of it can't bring the old file back.
    if (cut && write_seam::at(Moment::InPlaceCutSync, path) == 0) {
        ::fdatasync(fd);
    }
    return {};
}

}  // namespace in_place
