#include "tools/tab_files.h"

#include "app/platform/file_io.h"

namespace {

enum class Reread { Same, Changed, Unreadable };

// A file that grew is judged before it is read: it is not what was loaded.
Reread reread(const FolderItem& file, const QByteArray& expected, QByteArray* now = nullptr) {
    ReadResult r = readWholeFile(file, expected.size());
    if (r.tooLarge || (r.ok() && r.bytes != expected)) {
        return Reread::Changed;
    }
    if (!r.ok()) {
        return Reread::Unreadable;
    }
    if (now != nullptr) {
        *now = std::move(r.bytes);
    }
    return Reread::Same;
}

const Message* refusalFor(Reread result, const Message& unreadable) {
    switch (result) {
        case Reread::Changed:
            return &msg::kSourceChangedSinceLoad;
        case Reread::Unreadable:
            return &unreadable;
        case Reread::Same:
            break;
    }
    return nullptr;
}

}  // namespace

void TabFiles::recordLoad(const FolderItem& chosenFile, const QByteArray& chosenRead,
                          const FolderItem& sourceFile, const QByteArray& sourceRead) {
    chosen = chosenFile;
    chosenBytes = chosenRead;
    source = sourceFile;
    loaded = sourceRead;
}

bool TabFiles::isLoadedFile(const FolderItem& file) const {
    return file.sameFileAs(chosen) || file.sameFileAs(source);
}

bool destinationIsSource(const QString& loadLabel, const QString& saveLabel,
                         const TabFiles& files) {
    return loadLabel.compare(saveLabel, Qt::CaseInsensitive) == 0 ||
           files.isLoadedFile(files.destination);
}

const Message* checkBeforeGo(const TabFiles& files, const Message& noDestination,
                             const Message& unreadable, QByteArray& bytes) {
    if (files.destination.isNil()) {
        return &noDestination;
    }
    if (files.source.isNil()) {
        return &unreadable;
    }
    // The destination may have become a link to the source since it was chosen.
    if (files.isLoadedFile(files.destination)) {
        return &msg::kSameFile;
    }
    // A repaired dump is written from its copy, but the user's own file must still be the one
    // that was loaded, as a file that was not repaired must.
    if (!(files.chosen == files.source)) {
        if (const Message* refusal =
                refusalFor(reread(files.chosen, files.chosenBytes), unreadable)) {
            return refusal;
        }
    }
    return refusalFor(reread(files.source, files.loaded, &bytes), unreadable);
}

const ListedProgram* changedListedProgram(const QList<ListedProgram>& programs) {
    for (const ListedProgram& p : programs) {
        if (reread(p.file, p.bytes) != Reread::Same) {
            return &p;
        }
    }
    return nullptr;
}
