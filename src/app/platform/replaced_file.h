#pragma once

// A file the program writes over is still the user's file afterwards: it keeps its owner, its
// group, its mode and its access ACL, whichever way its new content reaches it.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace replaced_file {

// What the file being replaced has that a file made anew beside it would not get by itself.
struct Kept {
    struct stat status {};
    // The raw access ACL, copied as it stands; empty where the file has none beyond its mode or
    // its file system keeps none (FAT, ramfs).
    QByteArray accessAcl;
};

// Reads the access ACL of `path` (links already followed): empty where it has none. False when
// it can't be read: what can't be read can't be copied, so the caller writes in place instead.
bool readAccessAcl(const QByteArray& path, QByteArray& acl);

// Gives the new file open as `fd` what the old one had: the owner and group where they differ
// from its own, then the access ACL, then the mode. False when any of it can't be given (an
// owner or a group that is not the user's to give, most often); the new file is then not to take
// the old one's name.
bool giveKept(int fd, const Kept& kept);

// Writes `bytes` over the file at `path` in place, which keeps all it had. Room for the whole
// content is reserved first, so that a full disk or a file-size limit changes nothing; only then
// is the content written, the file cut to its new length and the data synced. `expected` is the
// file as it was looked at: another file put under that name meanwhile is not written. Returns
// the error, empty on success.
QString writeInPlace(const QByteArray& path, const struct stat& expected, const QByteArray& bytes);

}  // namespace replaced_file
