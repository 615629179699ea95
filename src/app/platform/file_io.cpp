#include "app/platform/file_io.h"

#include "app/platform/replaced_file.h"
#include "app/platform/system_error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// A temporary file beside the destination, under a name nobody else has, made as any new file
// there is made: asked for with mode 0666, so that the folder's default ACL, or else the umask,
// decides its mode. Nothing changes that mode afterwards, so the file it becomes has it too.
// Unless it was given its final name, it goes when this goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& folder) {
        static constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString name = QStringLiteral(".quorvantile-");
            for (int i = 0; i < 6; ++i) {
                name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
            }
            const QString candidate = QDir(folder).filePath(name);
            const int fd = ::open(QFile::encodeName(candidate).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                path_ = candidate;
                if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                    error_ = describe(file_);
                    ::close(fd);
                }
                return;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        error_ = systemError(folder);
    }
    ~TemporaryFile() {
        file_.close();
        if (!path_.isEmpty() && !named_) {
            ::unlink(QFile::encodeName(path_).constData());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    QString error() const { return error_; }
    QFile& file() { return file_; }
    const QString& path() const { return path_; }
    // It is under its final name now, and no longer under its own.
    void named() { named_ = true; }

private:
    QFile file_;
    QString path_;
    QString error_;
    bool named_ = false;
};

// Writes into a temporary file beside the destination, then gives it the destination's name:
// without replacing a file of that name (renameat2 with RENAME_NOREPLACE, or link and unlink,
// as Qt does it), or replacing it in one step. Where `kept` is given, the temporary file first
// gets what the file it replaces has; where it can't, `notKept` says so and nothing is written.
WriteResult writeThroughTemporary(const QString& destination, const QByteArray& content,
                                  bool replace, bool sync,
                                  const replaced_file::Kept* kept = nullptr,
                                  bool* notKept = nullptr) {
    WriteResult r;
    if (!replace && QFileInfo::exists(destination)) {
        r.alreadyExists = true;
        r.error = QStringLiteral("%1 exists already").arg(destination);
        return r;
    }
    TemporaryFile tmp(QFileInfo(destination).absolutePath());
    if (!tmp.isOpen()) {
        r.error = tmp.error();
        return r;
    }
    QFile& f = tmp.file();
    if (kept != nullptr && !replaced_file::giveKept(f.handle(), *kept)) {
        *notKept = true;
        r.error =
            QStringLiteral("%1 could not keep its owner, group or permissions").arg(destination);
        return r;  // the temporary file removes itself
    }
    if (!writeAll(f, content) || !f.flush() || (sync && ::fdatasync(f.handle()) != 0)) {
        r.error = f.error() != QFileDevice::NoError ? describe(f) : systemError(destination);
        return r;
    }
    f.close();
    if (replace && !sync) {
        // A scratch copy: the old one goes first. ext4 flushes a file that replaces another by
        // rename, which would make the copy cost as much as a durable write.
        QFile::remove(destination);
    }
    const QByteArray from = QFile::encodeName(tmp.path());
    const QByteArray to = QFile::encodeName(destination);
    const bool named = replace ? std::rename(from.constData(), to.constData()) == 0
                               : QFile::rename(tmp.path(), destination);
    if (!named) {
        r.alreadyExists = !replace && QFileInfo::exists(destination);
        r.error = QStringLiteral("%1 could not be created").arg(destination);
        return r;
    }
    tmp.named();
    return r;
}

// Replaces a file the user chose to write over, keeping what it had: the new file gets the old
// one's owner, group, ACL and mode before it takes the name. Where they are not the user's to
// give (a file of another owner, or of a group the user is not in, in a folder the user may
// write), the content is written in place instead, which keeps them as they are.
WriteResult replaceKeepingWhatItHad(const QString& destination, const QByteArray& content) {
    // Through a link, the file it leads to is written: that is the file the user named.
    const QFileInfo info(destination);
    const QString target = info.exists() ? info.canonicalFilePath() : destination;
    const QByteArray name = QFile::encodeName(target);
    replaced_file::Kept kept;
    if (::stat(name.constData(), &kept.status) != 0 || !S_ISREG(kept.status.st_mode)) {
        return writeThroughTemporary(target, content, true, true);
    }
    // A file the user may not write is not replaced either, even where the folder would let it.
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) {
        WriteResult r;
        r.error = systemError(target);
        return r;
    }
    if (replaced_file::readAccessAcl(name, kept.accessAcl)) {
        bool notKept = false;
        WriteResult r = writeThroughTemporary(target, content, true, true, &kept, &notKept);
        if (!notKept) {
            return r;
        }
    }
    WriteResult r;
    r.error = replaced_file::writeInPlace(name, kept.status, content);
    return r;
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
            return writeThroughTemporary(destination.path(), content, false, true);
        case WriteMode::ReplaceScratch:
            return writeThroughTemporary(destination.path(), content, true, false);
        case WriteMode::ReplaceExisting:
            break;
    }
    return replaceKeepingWhatItHad(destination.path(), content);
}

WriteResult writeFileAtomically(const FolderItem& destination, const QByteArray& bytes,
                                WriteMode mode) {
    return writeFileAtomically(
        destination, [&bytes](QIODevice& d) { return writeAll(d, bytes); }, mode);
}
