#include "tools/tab_files.h"

#include "app/platform/file_io.h"

const Message* checkBeforeGo(const TabFiles& files, const FolderItem& sharedSource,
                             const FolderItem& sharedDestination, const Message& noDestination,
                             const Message& unreadable, QByteArray& bytes) {
    if (!files.heldIn(sharedSource, sharedDestination)) {
        return &msg::kChangedOnAnotherTab;
    }
    if (sharedDestination.isNil()) {
        return &noDestination;
    }
    if (files.source.isNil()) {
        return &unreadable;
    }
    // A file that grew is refused before it is read: it is not what was loaded.
    const ReadResult r = readWholeFile(files.source, files.loaded.size());
    if (r.tooLarge || (r.ok() && r.bytes != files.loaded)) {
        return &msg::kSourceChangedSinceLoad;
    }
    if (!r.ok()) {
        return &unreadable;
    }
    bytes = r.bytes;
    return nullptr;
}
