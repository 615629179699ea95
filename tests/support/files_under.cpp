/*
 * Lets tests see what is on disk: the bytes of every file below a folder, the raw names right
 * inside one, and a symbolic link's target.
 */
#include "support/files_under.h"

#include <QDir>
#include <QDirIterator>

#include "support/dumps.h"

#include <unistd.h>

namespace fixtures {

QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Keys are relative paths in a sorted QMap, so snapshots of the same tree compare equal.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QString linkTarget(const QString& path) {
    char target[4096];
    // readlink writes no terminating zero, so n sizes the array; a negative n gives an empty
    // string, and a longer target is cut at 4096 bytes.
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(target, n));
}

}  // namespace fixtures
