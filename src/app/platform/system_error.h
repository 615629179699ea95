#pragma once

// Small pieces the file code shares: how a failed system call is told, and how two looks at a
// file are known to be one file.

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

// "path: what the system said", for the error `error` (errno unless given).
inline QString systemError(const QString& path, int error = errno) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The same, for a path as the system takes it.
inline QString systemError(const QByteArray& path, int error = errno) {
    return systemError(QFile::decodeName(path), error);
}

// Another file took the name between the look at it and the write.
inline QString changedWhileWritten(const QByteArray& path) {
    return QStringLiteral("%1 changed while it was written").arg(QFile::decodeName(path));
}

// One file, whatever names led to it: the same device and inode.
inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
