#pragma once

// An open file descriptor that closes itself, and the loops that move whole buffers through one.

#include <QByteArray>

#include <sys/types.h>

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Takes `fd` in place of the one it held, which it closes.
    void reset(int fd);
    // Closes it now and tells whether the close went well: a network file system may report a
    // write error only here.
    bool close();

private:
    int fd_;
};

// Writes all of `bytes` at `offset`, or sets errno and reports false.
bool writeWholeAt(int fd, const char* bytes, qsizetype size, off_t offset);
// Reads exactly `size` bytes from `offset`, or sets errno and reports false.
bool readWholeAt(int fd, char* bytes, qsizetype size, off_t offset);
