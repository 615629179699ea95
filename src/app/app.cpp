/*
 * Reads the three version numbers from the build constants, formats them as text, and supplies the
 * single App object.
 */
#include "app/app.h"

#include "version.h"

int App::MajorVersion() {
    return quorvantile::build::kMajorVersion;
}
int App::MinorVersion() {
    return quorvantile::build::kMinorVersion;
}
int App::BugVersion() {
    return quorvantile::build::kBugVersion;
}

QString App::versionText(int major, int minor, int bug) {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bug);
}

QString App::versionText() {
    return versionText(MajorVersion(), MinorVersion(), BugVersion());
}

App& app() {
    // A function-local static is built once, on the first call, and initialisation is thread-safe
    // in C++11.
    static App instance;
    return instance;
}
