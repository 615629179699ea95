#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "app/messages.h"
#include "app/platform/folder_item.h"

// What one tab loaded and chose, as its labels show it. App's properties are set as ever, but
// other tabs store into them too without resetting this one (the Bank Creator's "+", row click
// and destination), so a "Go!" takes its source, destination and row from here alone.
struct TabFiles {
    FolderItem chosen;       // the user's file, as the load label names it
    QByteArray chosenBytes;  // its bytes at the load
    FolderItem source;       // the file "Go!" reads: the chosen file or its repaired copy
    QByteArray loaded;       // the source's bytes at the load
    FolderItem destination;  // the file or folder the destination label names; a cancelled
                             // dialog leaves it as it was
    qint64 row = -1;         // the SysEx-tractor's chosen piece

    // A load that kept `chosenRead` of the user's file and `sourceRead` of what "Go!" reads
    // (the same file, or the repaired copy).
    void recordLoad(const FolderItem& chosenFile, const QByteArray& chosenRead,
                    const FolderItem& sourceFile, const QByteArray& sourceRead);
    // Whether `file` is on disk the loaded file or its repaired copy, under whatever name.
    bool isLoadedFile(const FolderItem& file) const;
};

// The destination just chosen would overwrite the loaded file: the two labels name the same
// file in any letter case (a file system that ignores case would otherwise let the source be
// overwritten), or it is the same file on disk behind another name or a link.
bool destinationIsSource(const QString& loadLabel, const QString& saveLabel, const TabFiles& files);

// The checks every "Go!" makes before it writes, in this order: there is a destination; it is
// not the loaded file; the user's file and its repaired copy, read again whole, still have the
// bytes of the load. Returns the message to refuse with (`noDestination`, `unreadable` or one of
// this check's own), or nullptr with `bytes` holding the source.
const Message* checkBeforeGo(const TabFiles& files, const Message& noDestination,
                             const Message& unreadable, QByteArray& bytes);

// A program file of the Bank Creator's list, with its bytes as they were when it was added.
struct ListedProgram {
    FolderItem file;
    QByteArray bytes;
};

// The Bank Creator's own record: its list (kept in step with App.percorsiProg), the destination
// its label names and the row last clicked in its own list.
struct BankCreatorFiles {
    QList<ListedProgram> programs;
    FolderItem destination;
    qint64 row = -1;
};

// The first listed file whose bytes are no longer those it had when it was added (changed,
// grown, emptied or gone), or nullptr when every file is as it was.
const ListedProgram* changedListedProgram(const QList<ListedProgram>& programs);
