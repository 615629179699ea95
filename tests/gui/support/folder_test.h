#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

namespace guitest {

// A widget test whose test functions each start in an empty folder of their own, with real
// files on disk.
class FolderTest : public QObject {
protected:
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Empties the folder and makes the given folders in it; a test's init() calls it.
    bool renewFolder(const QStringList& subfolders = {});

private:
    QTemporaryDir dir_;
};

}  // namespace guitest
