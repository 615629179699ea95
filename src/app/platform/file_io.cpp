#include "app/platform/file_io.h"

#include "app/platform/replaced_file.h"
#include "app/platform/system_error.h"
#include "app/platform/temporary_file.h"

#include <QBuffer>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString describe(const QFileDevice& f) {
    return f.errorString();
}

// Only a regular file is opened for reading, whatever its name says: opening a FIFO waits until
// someone writes to it, and a device never ends. The file is looked at before it is opened, and
// what was opened is looked at again, in case another took its name in between; opening without
// waiting keeps a FIFO slipped in meanwhile from holding the program (a regular file reads the
// same either way).
bool openRegularFile(const QString& path, QFile& f, QString& error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0) {
        error = systemError(path);
        return false;
    }
    if (!S_ISREG(named.st_mode)) {
        error = QStringLiteral("%1 is not a regular file").arg(path);
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = systemError(path);
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(named, opened)) {
        error = QStringLiteral("%1 changed while it was opened").arg(path);
        ::close(fd);
        return false;
    }
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = describe(f);
        ::close(fd);
        return false;
    }
    return true;
}

ReadResult readUpTo(const FolderItem& file, qint64 count, bool refuseLarger) {
    ReadResult r;
    if (file.isNil()) {
        r.error = QStringLiteral("no file");
        return r;
    }
    QFile f;
    if (!openRegularFile(file.path(), f, r.error)) {
        return r;
    }
    const qint64 size = f.size();
    if (refuseLarger && size > count) {
        r.tooLarge = true;
        r.error = QStringLiteral("%1 is larger than %2 bytes").arg(file.path()).arg(count);
        return r;
    }
    const qint64 wanted = std::min(size, count);
    r.bytes = f.read(wanted);
    if (r.bytes.size() != wanted) {
        r.error = describe(f);
        r.bytes.clear();
    }
    return r;
}

WriteResult failed(const QString& error, bool alreadyExists = false) {
    WriteResult r;
    r.error = error;
    r.alreadyExists = alreadyExists;
    return r;
}

// A name that must not be taken yet: anything under it, even a link that leads nowhere, is in
// the way, and the complete file takes the name only where it is still free then.
WriteResult createOnlyIfAbsent(const QString& destination, const QByteArray& content) {
    const QByteArray name = QFile::encodeName(destination);
    const QString exists = QStringLiteral("%1 exists already").arg(destination);
    struct stat there {};
    if (::lstat(name.constData(), &there) == 0) {
        return failed(exists, true);
    }
    if (const int error = writeBeside(name, content, Naming::FreeNameOnly)) {
        return error == EEXIST ? failed(exists, true) : failed(systemError(destination, error));
    }
    return {};
}

// A working copy of our own, in our own folder.
WriteResult replaceScratch(const QString& destination, const QByteArray& content) {
    if (const int error = writeBeside(QFile::encodeName(destination), content, Naming::Scratch)) {
        return failed(systemError(destination, error));
    }
    return {};
}

}  // namespace

ReadResult readWholeFile(const FolderItem& file, qint64 maxBytes) {
    return readUpTo(file, maxBytes, true);
}

ReadResult readFileHead(const FolderItem& file, qint64 count) {
    return readUpTo(file, count, false);
}

bool writeAll(QIODevice& device, const QByteArray& bytes) {
    return device.write(bytes) == bytes.size();
}

WriteResult writeFileAtomically(const FolderItem& destination, const ContentProducer& produce,
                                WriteMode mode) {
    WriteResult r;
    if (destination.isNil()) {
        r.error = QStringLiteral("no destination");
        return r;
    }
    // The whole content first, in memory (a bank is 37 KB at most): a producer that fails then
    // leaves no trace, and an in-place write knows how much room to reserve before it starts.
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    if (!produce(buffer)) {
        r.error = QStringLiteral("the content could not be written");
        return r;
    }
    switch (mode) {
        case WriteMode::CreateOnlyIfAbsent:
            return createOnlyIfAbsent(destination.path(), content);
        case WriteMode::ReplaceScratch:
            return replaceScratch(destination.path(), content);
        case WriteMode::ReplaceExisting:
            break;
    }
    return failed(replaced_file::replace(destination.path(), content));
}

WriteResult writeFileAtomically(const FolderItem& destination, const QByteArray& bytes,
                                WriteMode mode) {
    return writeFileAtomically(
        destination, [&bytes](QIODevice& d) { return writeAll(d, bytes); }, mode);
}
