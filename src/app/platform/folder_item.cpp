/*
 * Wraps one absolute path and asks the file system afresh on each call. An empty path is Nil:
 * every query and derived item on Nil gives 0, false or another Nil without touching disk.
 */
#include "app/platform/folder_item.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// A relative path is made absolute against the current folder here, so a later change of folder
// doesn't move the item.
FolderItem::FolderItem(const QString& path)
    : path_(path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath()) {}

QString FolderItem::Name() const {
    return QFileInfo(path_).fileName();
}

qint64 FolderItem::Length() const {
    return isNil() ? 0 : QFileInfo(path_).size();
}

bool FolderItem::Exists() const {
    return !isNil() && QFileInfo::exists(path_);
}

bool FolderItem::Directory() const {
    return !isNil() && QFileInfo(path_).isDir();
}

FolderItem FolderItem::Child(const QString& name) const {
    if (isNil()) {
        return {};
    }
    return FolderItem(QDir(path_).filePath(name));
}

FolderItem FolderItem::Parent() const {
    if (isNil()) {
        return {};
    }
    return FolderItem(QFileInfo(path_).absolutePath());
}

bool FolderItem::sameFileAs(const FolderItem& other) const {
    if (isNil() || other.isNil()) {
        return false;
    }
    struct stat a {};
    struct stat b {};
    // stat follows links, so equal device and inode numbers mean one file. A missing file on
    // either side gives false.
    return ::stat(QFile::encodeName(path_).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(other.path_).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
