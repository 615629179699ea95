// The check every loaded dump passes first, and the repair of fat dumps.

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "app/platform/private_folder.h"
#include "ui/main_window.h"

namespace {

const Message& refusalOf(sysex::Verdict verdict) {
    switch (verdict) {
        case sysex::Verdict::TooShort:
            return msg::kTooShort;
        case sysex::Verdict::NotDeepMind:
            return msg::kNotDeepMind;
        default:
            return msg::kNotSysEx;
    }
}

}  // namespace

sysex::SysExFileKind mainWindow::controllaProgConFurbata(const FolderItem& file) {
    const sysex::SysExFileKind kind = judgeDump(file);
    if (kind == sysex::SysExFileKind::Rejected) {
        GUI_reset();
    }
    return kind;
}

sysex::SysExFileKind mainWindow::judgeDump(const FolderItem& file) {
    const ReadResult head = readFileHead(file, static_cast<qint64>(sysex::kHeader.size()));
    if (!head.ok()) {
        showMessage(msg::kCannotRead);
        return sysex::SysExFileKind::Rejected;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(head.bytes.constData());
    const sysex::Classification c =
        sysex::classify({bytes, static_cast<std::size_t>(head.bytes.size())},
                        static_cast<std::uint64_t>(file.Length()));
    if (c.kind() == sysex::SysExFileKind::Rejected) {
        showMessage(refusalOf(c.verdict));
    }
    return c.kind();
}

namespace {

// What tells a program repair from a bank repair.
struct RepairSetting {
    const char* temporaryName;
    qint64 largestFile;       // the longest fat file of its kind
    std::size_t largestDump;  // what may be left once the extra messages are gone
    const Message& notFat;    // a file of a fat length whose bytes are no fat dump
};

const RepairSetting kProgramRepair{"tempProg.syx", sysex::kLargestProgramSized,
                                   sysex::kProgramLength, msg::kTooManyProgramBytes};
const RepairSetting kBankRepair{"temp.syx", sysex::kLargestFatBank, sysex::kFullBankLength,
                                msg::kTooManyMessages};

// Writes the loaded file without its extra messages into the private folder and puts the copy
// in the file's place. A file that has no extra message to drop, or one that is still too long
// without them, is refused: cutting it would shift or lose the user's bytes. False when the
// repair did not happen; the reason has been shown and the window reset.
bool repairInto(mainWindow& w, FolderItem& loaded, const RepairSetting& s, QByteArray* original) {
    // Never the shared temporary folder itself: another user could put a link where the copy is
    // about to be written.
    const FolderItem folder = programTemporaryFolder().inside(platform().TemporaryFolder());
    if (folder.isNil()) {
        w.showMessage(msg::kCannotCreateTempIo);
        w.GUI_reset();
        return false;
    }
    const ReadResult source = readWholeFile(loaded, s.largestFile);
    if (!source.ok()) {
        w.showMessage(msg::kCannotRead);
        w.GUI_reset();
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.bytes.constData());
    const std::optional<sysex::Bytes> repaired =
        sysex::repair({bytes, static_cast<std::size_t>(source.bytes.size())}, s.largestDump);
    if (!repaired) {
        w.showMessage(s.notFat);
        w.GUI_reset();
        return false;
    }
    const FolderItem copy = folder.Child(QString::fromLatin1(s.temporaryName));
    const QByteArray out(reinterpret_cast<const char*>(repaired->data()),
                         static_cast<qsizetype>(repaired->size()));
    if (!writeFileAtomically(copy, out, WriteMode::ReplaceScratch).ok()) {
        w.showMessage(msg::kCannotCreateTemp);
        w.GUI_reset();
        return false;
    }
    loaded = copy;
    if (original != nullptr) {
        *original = source.bytes;
    }
    return true;
}

}  // namespace

bool mainWindow::correggiProg(QByteArray* original) {
    return repairInto(*this, app().fileInLettura, kProgramRepair, original);
}

bool mainWindow::correggiBank(QByteArray* original) {
    return repairInto(*this, app().bancoInLettura, kBankRepair, original);
}

bool mainWindow::openAndCheck(FolderItem& chosen, sysex::SysExFileKind wanted,
                              const Message& wrongKind, const Message& cancelled,
                              bool resetAfterCancel) {
    GUI_reset();
    gui_resetButton->setEnabled(true);
    chosen = platform().OpenDialog(QStringLiteral("Select a SysEx file"), myTypes::SysEx());
    if (chosen.isNil()) {
        showMessage(cancelled);
        if (resetAfterCancel) {
            GUI_reset();
        }
        return false;
    }
    const sysex::SysExFileKind kind = controllaProgConFurbata(chosen);
    if (kind == sysex::SysExFileKind::Rejected) {
        return false;  // reported, and the window reset, by the check
    }
    if (kind != wanted) {
        showMessage(wrongKind);
        GUI_reset();
        return false;
    }
    return true;
}
