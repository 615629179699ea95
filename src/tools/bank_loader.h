#pragma once

#include <QByteArray>
#include <functional>

#include "app/messages.h"
#include "app/platform/folder_item.h"

class mainWindow;
class Label;
class Listbox;
struct TabFiles;

// What the three tabs that load a whole bank do differently around the shared load.
struct BankLoadSettings {
    Label* label;             // shows the chosen file's name
    Listbox* list;            // one row per piece
    const Message& onCancel;  // shown when the open dialog is cancelled
    bool resetAfterCancel;
    std::function<void()> lastStep;  // after the rows have been added
    TabFiles* files;                 // where the tab keeps what it loaded
};

// Loads a bank into the shared tables: choose, check, repair a fat dump, cut, name, list.
// False when the load ended early; the reason has been shown.
bool loadBank(mainWindow& w, const BankLoadSettings& settings);
