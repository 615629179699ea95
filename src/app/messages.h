#pragma once

// Every title and text the program shows, each once. Handlers and tests both use this table.

#include <QString>

enum MessageKind : int { kSuccess = 1, kWarning = 2, kError = 3 };

struct Message {
    const char* title;
    const char* line1;
    const char* line2;  // nullptr for a one-line text
    int kind;

    // The text as shown: one line, or two lines joined by the platform line end.
    QString text() const;
    // The text with a file's name on a line of its own after the first line.
    QString textNaming(const QString& name) const;
    QString titleText() const { return QString::fromUtf8(title); }
};

// The platform line end that joins the two lines of a text.
QString endOfLine();

namespace msg {

inline constexpr const char* kTitleSuccess = "Success!";
inline constexpr const char* kTitleError = "Error";
inline constexpr const char* kTitleIoError = "IO Error";
inline constexpr const char* kTitleAborted = "Operation aborted";
inline constexpr const char* kTitleUnhandledFormat = "Unhandled format";
inline constexpr const char* kTitleUnregular = "Unregular behaviour";
inline constexpr const char* kEverythingOk = "Everything OK!";

// The check of every loaded file.
inline constexpr Message kTooShort{
    kTitleError, "Sorry, the file is too short and it's not a valid SysEx file", nullptr, kError};
inline constexpr Message kNotSysEx{kTitleError, "Sorry, not a valid SysEx file", nullptr, kError};
inline constexpr Message kNotDeepMind{
    kTitleUnregular, "The device is from Behringer but it's not a DeepMind 6/12/12D!",
    "I'm sorry but I'm not able to load this kind of file", kWarning};
// A file that cannot be read at all: no permission, gone, or no regular file (a folder, a FIFO,
// a device).
inline constexpr Message kCannotRead{kTitleError, "Sorry, the file could not be read.",
                                     "Check that it still exists and that you may open it.",
                                     kError};

// The repair of fat dumps.
inline constexpr Message kCannotCreateTempIo{kTitleIoError, "Cannot create temporary bank", nullptr,
                                             kError};
inline constexpr Message kCannotCreateTemp{kTitleError, "Cannot create temporary bank", nullptr,
                                           kError};

// Loading.
inline constexpr Message kNothingSelected{kTitleAborted, "You haven't selected anything.", nullptr,
                                          kWarning};
inline constexpr Message kNothingSelectedNoPeriod{kTitleAborted, "You haven't selected anything",
                                                  nullptr, kWarning};
inline constexpr Message kBankInsteadOfProgram{
    kTitleError, "Sorry, you are trying to load a bank instead of a program.",
    "Try selecting another file.", kError};
inline constexpr Message kProgramInsteadOfBank{
    kTitleError, "Sorry, you are trying to load a program instead of a bank", nullptr, kError};
inline constexpr Message kTooManyMessages{
    kTitleUnhandledFormat,
    "Sorry, the bank you're trying to load has far more SysEx messages than expected.", nullptr,
    kWarning};
// A file of a fat program's length whose bytes are not a program between extra messages.
inline constexpr Message kTooManyProgramBytes{
    kTitleUnhandledFormat,
    "Sorry, the program file you're trying to load holds more than one program's bytes.", nullptr,
    kWarning};
// A file whose pieces are not whole programs: a bank whose programs do not start every 291
// bytes, another kind of message, a stray byte at the end; a 291-byte program without its F7.
inline constexpr Message kNotWholePrograms{
    kTitleUnhandledFormat, "Sorry, the bank you're trying to load does not hold whole programs.",
    "Only DeepMind programs of 291 bytes each, back to back, can be read from a bank.", kWarning};
inline constexpr Message kNotWholeProgram{
    kTitleUnhandledFormat,
    "Sorry, the program file you're trying to load does not hold a whole program.", nullptr,
    kWarning};

// Destinations.
inline constexpr Message kSameFile{kTitleError, "You cannot overwrite the same file.",
                                   "Please, choose a different save file", kError};
inline constexpr Message kCannotWrite{kTitleError, "Cannot write to destination folder", nullptr,
                                      kError};
inline constexpr Message kCannotWritePeriod{kTitleError, "Cannot write to destination folder.",
                                            nullptr, kError};
inline constexpr Message kNoDirectory{kTitleError, "You haven't chose a directory.", nullptr,
                                      kWarning};

// Program Changer.
inline constexpr Message kPatchNumberTooHigh{kTitleError, "The number of the patch is too high!",
                                             "The maximum allowed is 128", kError};
inline constexpr Message kPatchNumberOutOfRange{
    kTitleError, "The number of the patch must be between 1 and 128.",
    "Type a number from 1 to 128 and press Return.", kError};
inline constexpr Message kProgramChanged{kTitleSuccess, kEverythingOk,
                                         "Program changed succesfully", kSuccess};

// Bank Changer.
inline constexpr Message kBankChanged{kTitleSuccess, kEverythingOk, "Bank changed succesfully",
                                      kSuccess};

// "Go!" on a source whose bytes are no longer those of its load.
inline constexpr Message kSourceChangedSinceLoad{
    kTitleError,
    "Sorry, the file has changed on disk or can no longer be read since it was loaded.",
    "Please load it again.", kError};

// SysEx-tractor.
inline constexpr Message kProgramExtracted{kTitleSuccess, kEverythingOk,
                                           "Program extracted succesfully.", kSuccess};

// Bank Splitter.
inline constexpr Message kBankSplit{kTitleSuccess, kEverythingOk, "Bank splitted succesfully",
                                    kSuccess};

// Bank Creator.
inline constexpr Message kNoFolders{kTitleError, "Sorry, you can't drop folders.", nullptr, kError};
inline constexpr Message kBankAdded{kTitleError, "Sorry, you've added a bank and not a program",
                                    nullptr, kError};
inline constexpr Message kFatProgramAdded{
    kTitleError, "The program you've added has more SysEx messages than expected.",
    "I suggest you to re-save it using the Program Changer tool.", kWarning};
inline constexpr Message kTooManyFiles{kTitleError, "Too many files in the destination bank!",
                                       nullptr, kError};
inline constexpr Message kEmptyProgramList{kTitleError, "Sorry, there are no programs to write.",
                                           "Drop program files on the list or add them with +.",
                                           kError};
inline constexpr Message kBankCreated{kTitleSuccess, kEverythingOk, "Bank created succesfully",
                                      kSuccess};
// A listed program file that is no longer as it was when it was added; the file's name stands
// between the two lines.
inline constexpr Message kListedFileChanged{
    kTitleError, "Sorry, a program file of the list has changed or cannot be read:",
    "Remove it from the list or add it again.", kError};

// Bank List exports.
inline constexpr Message kFileNotCreated{kTitleError, "The file could not be created!", nullptr,
                                         kError};
inline constexpr Message kCannotEraseXls{
    kTitleError, "Unable to erase XLS file and create new version.", nullptr, kError};
inline constexpr Message kCannotCreateXls{kTitleError, "Cannot create binary output for XLS file",
                                          nullptr, kError};
inline constexpr Message kExportedCsv{kTitleSuccess, kEverythingOk,
                                      "List exported succesfully in CSV.", kSuccess};
inline constexpr Message kExportedHtml{kTitleSuccess, kEverythingOk,
                                       "List exported succesfully in HTML.", kSuccess};
inline constexpr Message kExportedXls{kTitleSuccess, kEverythingOk,
                                      "List exported succesfully in Excel format.", kSuccess};

// Shown by the XLS writer itself when it is made without an output.
inline constexpr const char* kExcelWriterNeedsStream =
    "ExcelWriter: Constructor requires valid BinaryStream as parameter";

// Every message above, in the order above, for the checks that must see them all (the window
// that shows them is checked to fit each one). A message missing here fails the table's test.
inline constexpr const Message* kAll[] = {
    &kTooShort,
    &kNotSysEx,
    &kNotDeepMind,
    &kCannotRead,
    &kCannotCreateTempIo,
    &kCannotCreateTemp,
    &kNothingSelected,
    &kNothingSelectedNoPeriod,
    &kBankInsteadOfProgram,
    &kProgramInsteadOfBank,
    &kTooManyMessages,
    &kTooManyProgramBytes,
    &kNotWholePrograms,
    &kNotWholeProgram,
    &kSameFile,
    &kCannotWrite,
    &kCannotWritePeriod,
    &kNoDirectory,
    &kPatchNumberTooHigh,
    &kPatchNumberOutOfRange,
    &kProgramChanged,
    &kBankChanged,
    &kSourceChangedSinceLoad,
    &kProgramExtracted,
    &kBankSplit,
    &kNoFolders,
    &kBankAdded,
    &kFatProgramAdded,
    &kTooManyFiles,
    &kEmptyProgramList,
    &kListedFileChanged,
    &kBankCreated,
    &kFileNotCreated,
    &kCannotEraseXls,
    &kCannotCreateXls,
    &kExportedCsv,
    &kExportedHtml,
    &kExportedXls,
};

}  // namespace msg
