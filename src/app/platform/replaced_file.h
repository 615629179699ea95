#pragma once

// A file the program writes over is still the user's file afterwards: it keeps its owner, its
// group, its mode and its access ACL, whichever way its new content reaches it.

#include <QByteArray>
#include <QString>

namespace replaced_file {

// Writes `bytes` under `destination`, a name the user chose to write over:
// - nothing there: a new file, made as any new file in that folder is made;
// - a regular file: a temporary file made for the writer alone gets the old file's owner, group,
//   ACL and mode, then the content, and then takes the name. Where those can't be given, or the
//   folder takes no new file, the content is written over the old file in place instead;
// - a link: the file it leads to is written as above, or made through it where it leads
//   nowhere, and the link stays. It is followed only where the kernel follows it for this user;
// - anything else (a FIFO, a socket, a device, a folder), or a file the user may not write:
//   refused, and left as it was.
// Returns the error, empty on success.
QString replace(const QString& destination, const QByteArray& bytes);

}  // namespace replaced_file
