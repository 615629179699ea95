#include "app/platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOwnerOnly = 0700;

// A folder that only this user may enter or change.
bool ownerOnlyFolder(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == kOwnerOnly;
}

// Removes everything inside the open folder `folder`. Each name is taken where it stands: a link
// is unlinked itself, and a subfolder is opened relative to its parent, refusing a link, before it
// is emptied and removed.
void emptyFolder(int folder) {
    // A descriptor of its own to list with: reading through `folder` would move its position.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(entries);

    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            ::unlinkat(folder, name.c_str(), 0);
            continue;
        }
        const int sub =
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            continue;
        }
        emptyFolder(sub);
        ::close(sub);
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

PrivateFolder::~PrivateFolder() {
    remove();
}

FolderItem PrivateFolder::inside(const FolderItem& base) {
    if (base.isNil()) {
        return {};
    }
    const QString where = QFileInfo(base.path()).absoluteFilePath();
    if (descriptor_ >= 0 && where != base_) {
        remove();  // no longer where copies go
    }
    if (descriptor_ >= 0 && !isStillOurs()) {
        forget();  // whatever stands under its name now is not ours to touch
    }
    if (descriptor_ < 0 && !make(where)) {
        return {};
    }
    return FolderItem(path_);
}

bool PrivateFolder::make(const QString& base) {
    QByteArray name = QFile::encodeName(QDir(base).filePath(QStringLiteral("quorvantile-XXXXXX")));
    if (::mkdtemp(name.data()) == nullptr) {
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // mkdtemp asks for 0700, but the umask may have taken bits from that.
    const bool ready =
        fd >= 0 && ::fchmod(fd, kOwnerOnly) == 0 && ::fstat(fd, &st) == 0 && ownerOnlyFolder(st);
    if (!ready) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::rmdir(name.constData());  // only ever takes an empty folder, never a link
        return false;
    }
    base_ = base;
    path_ = QFile::decodeName(name);
    descriptor_ = fd;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
}

bool PrivateFolder::isStillOurs() const {
    struct stat st {};
    return ::lstat(QFile::encodeName(path_).constData(), &st) == 0 && ownerOnlyFolder(st) &&
           st.st_dev == device_ && st.st_ino == inode_;
}

void PrivateFolder::remove() {
    if (descriptor_ < 0) {
        return;
    }
    if (isStillOurs()) {
        emptyFolder(descriptor_);
        // Looked at once more, so that a folder put in its place meanwhile stays. rmdir takes
        // nothing but an empty folder and never follows a link.
        if (isStillOurs()) {
            ::rmdir(QFile::encodeName(path_).constData());
        }
    }
    forget();
}

void PrivateFolder::forget() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    descriptor_ = -1;
    base_.clear();
    path_.clear();
    device_ = 0;
    inode_ = 0;
}

PrivateFolder& programTemporaryFolder() {
    static PrivateFolder folder;
    return folder;
}
