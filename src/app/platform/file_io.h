#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "app/platform/folder_item.h"

class QIODevice;

// Reading: a file is read whole, and only when its length is within the caller's cap. Only a
// regular file is read (a link is followed): a FIFO, a socket or a device is an error at once,
// never waited on.
struct ReadResult {
    QByteArray bytes;
    QString error;  // empty on success
    bool tooLarge = false;
    bool ok() const { return error.isEmpty(); }
};

ReadResult readWholeFile(const FolderItem& file, qint64 maxBytes);

// Reads at most `count` bytes from the start of a file (the check needs only the header).
ReadResult readFileHead(const FolderItem& file, qint64 count);

// Writing: every file the program writes goes through here. The bytes go to a temporary file
// beside the destination, which takes the destination's name only once it is complete.
//
// What a caller can rely on: a success means every byte reached the disk (for a scratch copy:
// was handed to the system) and the file is under the final name. On any failure, whether the
// producer's, a write, the sync or the close the disk refused, nothing new is under the final
// name, no temporary file is left behind, and an existing file of that name keeps its bytes and
// length (written in place, a failure puts them back; only a crash in the middle of that write,
// or a put-back the disk refuses as well, can leave the file partly new).
enum class WriteMode {
    // An existing regular file of that name is replaced and keeps its owner, group, mode and
    // ACL: the new file gets them before it takes the name, or, where they are not the user's to
    // give or the folder takes no new file, the content is written over the old file in place.
    // A file the user may not write, and anything that is no regular file, is not replaced.
    // Through a link, the file it leads to is written, where the kernel would follow the link.
    ReplaceExisting,
    // Nothing under that name, not even a link, is touched: the write fails with alreadyExists.
    CreateOnlyIfAbsent,
    // A working copy of our own that need not outlive a crash: still replaced completely or not
    // at all, but without waiting for the disk.
    ReplaceScratch,
};

struct WriteResult {
    QString error;  // empty on success
    bool alreadyExists = false;
    bool ok() const { return error.isEmpty(); }
};

// `produce` writes the content into the device and returns false when it could not.
using ContentProducer = std::function<bool(QIODevice&)>;

WriteResult writeFileAtomically(const FolderItem& destination, const ContentProducer& produce,
                                WriteMode mode = WriteMode::ReplaceExisting);
WriteResult writeFileAtomically(const FolderItem& destination, const QByteArray& bytes,
                                WriteMode mode = WriteMode::ReplaceExisting);

// Writes all of `bytes`, or reports false.
bool writeAll(QIODevice& device, const QByteArray& bytes);
