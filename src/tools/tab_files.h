#pragma once

#include <QByteArray>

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

enum class SourceCheck { Unchanged, Changed, Unreadable };

// Reads the tab's source again, whole, and compares it with the bytes of the load; `bytes`
// receives them when they are unchanged.
SourceCheck rereadSource(const TabFiles& files, QByteArray& bytes);
