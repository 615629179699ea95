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

// Writes `bytes` over the file open as `fd`, named `path` in messages. It ends as the new
// content exactly, or, with the error, as the old file whole: nothing is done to the file where
// the new length is above the file-size limit or the old bytes it would cover can't be read back
// through `fd`; room for the content is reserved before the first byte; a failure after it puts
// the covered bytes and the old length back. The cut to the new length is the last step that can
// fail the write, so that the old tail is there to the end. Only a put-back that fails as well
// (the disk went away) can leave the file partly new. Returns the error, empty on success.
QString writeOver(int fd, const QByteArray& path, const QByteArray& bytes);

}  // namespace in_place
