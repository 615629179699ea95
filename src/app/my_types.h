#pragma once

#include <QString>

// A file type as the dialogs and the drop target know it.
struct FileType {
    QString Name;
    QString Extensions;  // without the dot
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = false;
    QString ConformsTo;

    // A Qt dialog filter that also matches the upper-case extension ("SysEx (*.syx *.SYX)").
    QString dialogFilter() const;
    // Whether a file name carries this type's extension, in any letter case.
    bool matches(const QString& fileName) const;
    QString toString() const { return Name; }
};

namespace myTypes {
// Creates the SysEx type; start-up calls it once, before the main window opens.
void _Initialize();
// The SysEx type: the same object on every call.
const FileType& SysEx();
}  // namespace myTypes
