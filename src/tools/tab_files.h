#pragma once

#include <QByteArray>

#include "app/messages.h"
#include "app/platform/folder_item.h"

// What one tab loaded and chose, as its labels show it.
//
// App's properties are shared between the tabs, and some tabs store into them without resetting
// the others: the Bank Creator's "+" puts its file into fileInLettura, its row click into
// rigaPatch and its destination into bancoInScrittura. So a "Go!" acts only while the properties
// still hold what its own tab stored, and only on a source that still has the bytes of its load.
struct TabFiles {
    FolderItem source;       // the file "Go!" reads: the chosen file or its repaired copy
    QByteArray loaded;       // the source's bytes at the load
    FolderItem destination;  // the file or folder the destination label names; Nil when the
                             // tab's own dialog was cancelled
    qint64 row = -1;         // the SysEx-tractor's chosen piece

    // Whether the shared properties still hold this tab's source and destination.
    bool heldIn(const FolderItem& sharedSource, const FolderItem& sharedDestination) const {
        return source == sharedSource && destination == sharedDestination;
    }
};

// The checks every "Go!" makes before it writes, in this order: the shared properties still hold
// the tab's own source and destination; there is a destination; the source, read again whole,
// still has the bytes of its load. Returns the message to refuse with (`noDestination`,
// `unreadable` or one of the two of this check), or nullptr with `bytes` holding the source.
const Message* checkBeforeGo(const TabFiles& files, const FolderItem& sharedSource,
                             const FolderItem& sharedDestination, const Message& noDestination,
                             const Message& unreadable, QByteArray& bytes);
