#pragma once

// What a file has besides its bytes: its owner, group, mode and access ACL, set and read the way
// a user does it (chown, setfacl, getfacl), so that tests compare what the user would see.

#include <QString>

namespace fixtures {

// "uid:gid mode" and the file's ACL as getfacl lists it, ids as numbers: one text to compare.
QString ownerGroupModeAcl(const QString& path);

// chown to the named user and group; false when either is unknown or the change is refused.
bool giveOwner(const QString& path, const char* user, const char* group);

// setfacl with the given arguments before the path (e.g. {"-m", "u:daemon:r"}); false on failure.
bool setAcl(const QString& path, const QStringList& arguments);

}  // namespace fixtures
