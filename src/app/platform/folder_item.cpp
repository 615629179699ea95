#include "app/platform/folder_item.h"

#include <QDir>
#include <QFileInfo>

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
