/*
 * Holds the exact messages that the tab tests compare with lastMessage(): title, text and kind
 * joined by '|'. The text is copied character for character, line breaks included, so any change
 * in the program's wording fails the tests. The kind ends each string: 1 on the successes, 2 on
 * "Operation aborted", "Unregular behaviour" and "Unhandled format", and 3 on the errors.
 */
#pragma once

// The messages the tab tests expect, as "title|text|kind" the way lastMessage() gives them,
// written out word for word rather than read back from the program's own table.

#include <QString>

namespace words {

inline const QString kTooShort =
    QStringLiteral("Error|Sorry, the file is too short and it's not a valid SysEx file|3");
inline const QString kNotSysEx = QStringLiteral("Error|Sorry, not a valid SysEx file|3");
inline const QString kNotDeepMind = QStringLiteral(
    "Unregular behaviour|The device is from Behringer but it's not a DeepMind 6/12/12D!\n"
    "I'm sorry but I'm not able to load this kind of file|2");
inline const QString kCannotRead = QStringLiteral(
    "Error|Sorry, the file could not be read.\n"
    "Check that it still exists and that you may open it.|3");
inline const QString kNothingSelected =
    QStringLiteral("Operation aborted|You haven't selected anything.|2");
// Differs from kNothingSelected only by the final period; the comparison is exact, so each must
// stay as the program shows it.
inline const QString kNothingSelectedNoPeriod =
    QStringLiteral("Operation aborted|You haven't selected anything|2");
// The two wrong-kind loads: kBankInsteadOfProgram has a second line, kProgramInsteadOfBank has
// none.
inline const QString kBankInsteadOfProgram = QStringLiteral(
    "Error|Sorry, you are trying to load a bank instead of a program.\n"
    "Try selecting another file.|3");
inline const QString kProgramInsteadOfBank =
    QStringLiteral("Error|Sorry, you are trying to load a program instead of a bank|3");
inline const QString kTooManyMessages = QStringLiteral(
    "Unhandled format|Sorry, the bank you're trying to load has far more SysEx messages than "
    "expected.|2");
inline const QString kSameFile = QStringLiteral(
    "Error|You cannot overwrite the same file.\nPlease, choose a different save file|3");
inline const QString kCannotWrite = QStringLiteral("Error|Cannot write to destination folder|3");
// The same kind of pair as above: kCannotWrite has no period, this one has it.
inline const QString kCannotWritePeriod =
    QStringLiteral("Error|Cannot write to destination folder.|3");
inline const QString kPatchNumberTooHigh =
    QStringLiteral("Error|The number of the patch is too high!\nThe maximum allowed is 128|3");
// A different text from kPatchNumberTooHigh: it names both bounds and tells the user to press
// Return.
inline const QString kPatchNumberOutOfRange = QStringLiteral(
    "Error|The number of the patch must be between 1 and 128.\n"
    "Type a number from 1 to 128 and press Return.|3");
inline const QString kProgramChanged =
    QStringLiteral("Success!|Everything OK!\nProgram changed succesfully|1");
inline const QString kBankChanged =
    QStringLiteral("Success!|Everything OK!\nBank changed succesfully|1");
inline const QString kProgramExtracted =
    QStringLiteral("Success!|Everything OK!\nProgram extracted succesfully.|1");
inline const QString kBankSplit =
    QStringLiteral("Success!|Everything OK!\nBank splitted succesfully|1");
inline const QString kExportedCsv =
    QStringLiteral("Success!|Everything OK!\nList exported succesfully in CSV.|1");
inline const QString kExportedHtml =
    QStringLiteral("Success!|Everything OK!\nList exported succesfully in HTML.|1");
inline const QString kFileNotCreated = QStringLiteral("Error|The file could not be created!|3");
// Distinct from kFileNotCreated; a test that expects one fails on the other.
inline const QString kCannotCreateXls =
    QStringLiteral("Error|Cannot create binary output for XLS file|3");
inline const QString kExportedXls =
    QStringLiteral("Success!|Everything OK!\nList exported succesfully in Excel format.|1");

}  // namespace words
