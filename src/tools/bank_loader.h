#pragma once

#include <QByteArray>
#include <functional>

#include "app/messages.h"
#include "app/platform/folder_item.h"

class mainWindow;
class Label;
class Listbox;

// What the three tabs that load a whole bank do differently around the shared load.
struct BankLoadSettings {
    Label* label;             // shows the chosen file's name
    Listbox* list;            // one row per piece
    const Message& onCancel;  // shown when the open dialog is cancelled
    bool resetAfterCancel;
    std::function<void()> lastStep;  // after the rows have been added
};

// Loads a bank into the shared tables: choose, check, repair a fat dump, cut, name, list.
// False when the load ended early; the reason has been shown.
bool loadBank(mainWindow& w, const BankLoadSettings& settings);

// The bank of the last successful load, so that a later step can tell whether a row and the
// recorded ranges still describe the file it is about to read.
struct LoadedBank {
    FolderItem file;  // App.bancoInLettura as it was cut
    qint64 length = 0;
    int pieces = 0;  // n: entries 0 to n - 1 of the tables belong to this load

    bool holdsRow(qint64 row) const;
};
const LoadedBank& loadedBank();

// Reads the loaded bank again, whole. False when App.bancoInLettura is no longer the loaded
// file, cannot be read or has another length than at the load.
bool rereadLoadedBank(QByteArray& bytes);
