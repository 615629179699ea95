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

QString App::versionText() {
    return QStringLiteral("%1.%2.%3").arg(MajorVersion()).arg(MinorVersion()).arg(BugVersion());
}

App& app() {
    static App instance;
    return instance;
}
