#include "tools/tab_files.h"

#include "app/platform/file_io.h"

SourceCheck rereadSource(const TabFiles& files, QByteArray& bytes) {
    if (files.source.isNil()) {
        return SourceCheck::Unreadable;
    }
    // A file that grew is refused before it is read: it is not what was loaded.
    const ReadResult r = readWholeFile(files.source, files.loaded.size());
    if (r.tooLarge) {
        return SourceCheck::Changed;
    }
    if (!r.ok()) {
        return SourceCheck::Unreadable;
    }
    if (r.bytes != files.loaded) {
        return SourceCheck::Changed;
    }
    bytes = r.bytes;
    return SourceCheck::Unchanged;
}
