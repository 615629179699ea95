#include "app/platform/temporary_file.h"

#include "app/platform/write_seam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What a file system says when it does not offer a way of taking a name: the caller tries the
// next one.
bool notOffered(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// FAT has no hard links, and says so with EPERM.
bool noHardLinks(int error) {
    return notOffered(error) || error == EPERM;
}

}  // namespace

TemporaryFile::TemporaryFile(const QString& folder, mode_t mode) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = QStringLiteral(".quorvantile-");
        for (int i = 0; i < 6; ++i) {
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        }
        const QByteArray candidate = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(candidate.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            path_ = candidate;
            file_.reset(fd);
            return;
        }
        if (errno != EEXIST) {
            error_ = errno;
            return;
        }
    }
    // Every name tried was taken: that is no collision with the destination's name.
    error_ = EAGAIN;
}

TemporaryFile::~TemporaryFile() {
    file_.close();
    if (!path_.isEmpty() && !named_) {
        ::unlink(path_.constData());
    }
}

int TemporaryFile::writeAndClose(const QByteArray& bytes, bool sync) {
    if (!writeWholeAt(file_.get(), bytes.constData(), bytes.size(), 0) ||
        (sync && ::fdatasync(file_.get()) != 0) || !file_.close()) {
        return errno;
    }
    return 0;
}

int TemporaryFile::replace(const QByteArray& destination) {
    if (const int injected = write_seam::at(write_seam::Moment::BeforeNaming, destination)) {
        return injected;
    }
    if (std::rename(path_.constData(), destination.constData()) != 0) {
        return errno;
    }
    named_ = true;
    return 0;
}

int TemporaryFile::takeFreeName(const QByteArray& destination) {
    using write_seam::Moment;
    if (const int injected = write_seam::at(Moment::BeforeNaming, destination)) {
        return injected;
    }
    // The kernel's rename that refuses a name in use, a link of any kind included.
    int error = write_seam::at(Moment::NoReplaceRename, destination);
    if (error == 0) {
        error = ::renameat2(AT_FDCWD, path_.constData(), AT_FDCWD, destination.constData(),
                            RENAME_NOREPLACE) == 0
                    ? 0
                    : errno;
    }
    if (error == 0) {
        named_ = true;
        return 0;
    }
    if (!notOffered(error)) {
        return error;
    }
    // Where the file system can't, a hard link: it too takes only a free name, and never
    // follows a link standing under it.
    error = write_seam::at(Moment::HardLink, destination);
    if (error == 0) {
        error = ::link(path_.constData(), destination.constData()) == 0 ? 0 : errno;
    }
    if (error == 0) {
        named_ = true;
        ::unlink(path_.constData());
        return 0;
    }
    if (!noHardLinks(error)) {
        return error;
    }
    // Where neither is offered (some FUSE file systems), the name is first held by an empty file
    // made only where nothing stands, which the complete file then replaces.
    Descriptor held(::open(destination.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!held.isOpen()) {
        return errno;
    }
    held.close();
    if (std::rename(path_.constData(), destination.constData()) != 0) {
        error = errno;
        ::unlink(destination.constData());
        return error;
    }
    named_ = true;
    return 0;
}

int writeBeside(const QByteArray& destination, const QByteArray& bytes, Naming naming) {
    TemporaryFile tmp(QFileInfo(QFile::decodeName(destination)).absolutePath(), 0666);
    if (!tmp.isOpen()) {
        return tmp.error();
    }
    if (const int error = tmp.writeAndClose(bytes, naming != Naming::Scratch)) {
        return error;
    }
    switch (naming) {
        case Naming::FreeNameOnly:
            return tmp.takeFreeName(destination);
        case Naming::Scratch:
            // ext4 flushes a file that replaces another by rename, which would make the copy
            // cost as much as a durable write: so the old copy goes first.
            ::unlink(destination.constData());
            break;
        case Naming::Replace:
            break;
    }
    return tmp.replace(destination);
}
