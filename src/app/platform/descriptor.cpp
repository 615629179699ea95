#include "app/platform/descriptor.h"

#include <cerrno>

#include <unistd.h>

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void Descriptor::reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

bool Descriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
}

namespace {

// pwrite and pread move fewer bytes than asked now and then: the rest is asked again.
template <typename Bytes, typename Move>
bool wholeAt(Bytes* bytes, qsizetype size, off_t offset, Move move) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n =
            move(bytes + done, static_cast<size_t>(size - done), offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;  // a read past the end: the file is shorter than it was
            }
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

bool writeWholeAt(int fd, const char* bytes, qsizetype size, off_t offset) {
    return wholeAt(bytes, size, offset,
                   [fd](const char* b, size_t n, off_t at) { return ::pwrite(fd, b, n, at); });
}

bool readWholeAt(int fd, char* bytes, qsizetype size, off_t offset) {
    return wholeAt(bytes, size, offset,
                   [fd](char* b, size_t n, off_t at) { return ::pread(fd, b, n, at); });
}
