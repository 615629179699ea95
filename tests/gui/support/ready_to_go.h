#pragma once

#include <QMetaType>
#include <QString>

class mainWindow;

namespace guitest {

// The tabs whose "Go!" reads a loaded file.
enum class GoTab { ProgramChanger, BankChanger, SysExTractor, BankSplitter };

// Loads `source` (a program for the Program Changer, a bank of at least two programs for the
// others) on the tab through its real buttons and dialogs, and chooses `destination` (a folder
// for the Bank Splitter); the SysEx-tractor takes the second program, the Program Changer
// number 7. Returns the name of the tab's "Go!", which is then enabled.
const char* readyToGo(mainWindow& w, GoTab tab, const QString& source, const QString& destination);

}  // namespace guitest

Q_DECLARE_METATYPE(guitest::GoTab)
