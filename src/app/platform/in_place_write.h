#pragma once

// Writing new content over a file in place, which keeps all it has (owner, group, mode, ACL,
// links to it) where a new file could not be given them. It is never half done: a write that
// fails puts the old bytes and length back.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace in_place {

// Writes `bytes` over the regular file at `path` (no link is followed), which must still be the
// file `expected` was looked at as. Returns the error, empty on success.
QString writeInPlace(const QByteArray& path, const struct stat& expected, const QByteArray& bytes);

// Writes `bytes` over the file open as `fd`, named `path` in messages. Before the first byte,
// the file-size limit is compared with the new length and room for the content is reserved, so
// that a limit or a full disk changes nothing. The old bytes that the new ones cover are kept
// (they must be readable through `fd` where there are any); a write or a sync that fails after
// the first byte puts them back and cuts the file to its old length. The file is cut to its new
// length only once the new bytes are synced. Returns the error, empty on success.
QString writeOver(int fd, const QByteArray& path, const QByteArray& bytes);

}  // namespace in_place
