#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include "app/messages.h"
#include "app/platform/folder_item.h"

class mainWindow;
class Label;
class Listbox;
struct TabFiles;

// What the four tabs that load a bank do differently around the shared load.
struct BankSourceSettings {
    Label* label;             // shows the chosen file's name
    const Message& onCancel;  // shown when the open dialog is cancelled
    bool resetAfterCancel;
    TabFiles* files;  // where the tab keeps what it loaded
};

// Chooses a bank, checks it, repairs a fat dump, reads it whole and makes sure it is a run of
// whole programs, then records it in the tab's files. The bytes "Go!" will read, or nothing
// when the load ended early; the reason has been shown.
std::optional<QByteArray> readChosenBank(mainWindow& w, const BankSourceSettings& settings);

// What the three tabs that list a bank's programs add to it.
struct BankLoadSettings {
    BankSourceSettings source;
    Listbox* list;                   // one row per piece
    std::function<void()> lastStep;  // after the rows have been added
};

// Loads a bank into the shared tables: choose, check, repair a fat dump, cut, name, list.
// False when the load ended early; the reason has been shown.
bool loadBank(mainWindow& w, const BankLoadSettings& settings);
