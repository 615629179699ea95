#pragma once

#include <QString>

// A reference to a file or folder on disk. The empty reference stands for "no file" (Nil).
// Its facts (length, existence) are read from disk each time they are asked for.
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& path);

    bool isNil() const { return path_.isEmpty(); }
    explicit operator bool() const { return !isNil(); }

    // The absolute path, empty for Nil.
    const QString& path() const { return path_; }
    // The name without its folder.
    QString Name() const;
    qint64 Length() const;
    bool Exists() const;
    bool Directory() const;
    FolderItem Child(const QString& name) const;
    FolderItem Parent() const;

    // Equal paths: the same reference, as the program's own records compare them.
    bool operator==(const FolderItem& other) const { return path_ == other.path_; }
    // Whether both name one existing file on disk, whatever the names: a symbolic link is
    // followed, and a hard link or another letter case of the same file counts too.
    bool sameFileAs(const FolderItem& other) const;

private:
    QString path_;
};
