/*
 * Reads and changes what a file has besides its bytes. ownerGroupModeAcl joins stat's ids and mode
 * with getfacl's listing into one string, so a test compares before and after with a single
 * equality; giveOwner and setAcl change those same properties.
 */
#include "support/ownership.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fixtures {

QString ownerGroupModeAcl(const QString& path) {
    struct stat st {};
    // "missing" never equals a real listing, so a vanished file fails the comparison.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return QStringLiteral("missing");
    }
    QProcess getfacl;
    getfacl.start(QStringLiteral("getfacl"),
                  {"--omit-header", "--numeric", "--absolute-names", path});
    getfacl.waitForFinished();
    return QStringLiteral("%1:%2 %3\n")
               .arg(st.st_uid)
               .arg(st.st_gid)
               .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')) +
           QString::fromLocal8Bit(getfacl.readAllStandardOutput());
}

bool giveOwner(const QString& path, const char* user, const char* groupName) {
    const passwd* u = ::getpwnam(user);
    const struct group* g = ::getgrnam(groupName);
    // chown runs only when both names resolve.
    return u != nullptr && g != nullptr &&
           ::chown(QFile::encodeName(path).constData(), u->pw_uid, g->gr_gid) == 0;
}

bool setAcl(const QString& path, const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("setfacl"), arguments + QStringList{path}) == 0;
}

}  // namespace fixtures
