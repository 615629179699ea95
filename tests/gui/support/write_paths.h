#pragma once

#include <QMetaType>
#include <QString>

class mainWindow;

namespace guitest {

// Every way the program writes a file the user named.
enum class WritePath {
    ProgramChanger,
    BankChanger,
    SysExTractor,
    BankSplitter,
    BankCreator,
    Csv,
    Html,
    Xls
};

// Writes the sources it needs into `sourceFolder`, loads them through the real buttons and
// dialogs and chooses `destination` (a file, or for the Bank Splitter the folder); returns the
// name of the button that then writes it. The exports ask for their file when that button is
// pressed: the answer is queued here.
const char* readyToWrite(mainWindow& w, WritePath p, const QString& sourceFolder,
                         const QString& destination);

}  // namespace guitest

Q_DECLARE_METATYPE(guitest::WritePath)
