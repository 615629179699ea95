#pragma once

// Where a test steps into a write: to look at a file at a given moment, to put something under a
// name at the worst time, or to make one step fail as a disk or a file system would. The program
// sets no hook, and then every step goes on as it is.

#include <QByteArray>
#include <functional>

namespace write_seam {

enum class Moment {
    TemporaryMade,    // a replacement's temporary file exists and has nothing yet
    BeforeNaming,     // a complete temporary file is about to take its final name
    NoReplaceRename,  // the kernel's rename that never replaces is about to be asked
    HardLink,         // the hard link that takes a name only where it is free is about to be made
    InPlaceReserve,   // room for the new content is about to be reserved in the old file
    InPlaceWrite,     // half of the new content has been written over the old file
    InPlaceSync,      // the new content written over the old file is about to be synced
    InPlaceCut,       // the synced file is about to be cut to the new content's length
    InPlaceCutSync,   // the file cut to the new length is about to be synced
    InPlaceClose,     // the file written in place is about to be closed
};

// Returns an errno that the step is to fail with, or 0 to let it go on.
using Hook = std::function<int(Moment, const QByteArray& path)>;

void setHook(Hook hook);
int at(Moment moment, const QByteArray& path);

}  // namespace write_seam
