/*
 * Empties the test's temporary folder by deleting and recreating it, then makes the subfolders;
 * returns false at the first step that fails.
 */
#include "support/folder_test.h"

#include <QDir>

namespace guitest {

bool FolderTest::renewFolder(const QStringList& subfolders) {
    if (!dir_.isValid() || !QDir(folder()).removeRecursively() || !QDir().mkpath(folder())) {
        return false;
    }
    for (const QString& sub : subfolders) {
        if (!QDir().mkpath(path(sub))) {
            return false;
        }
    }
    return true;
}

}  // namespace guitest
