// The bank load shared by the Bank Changer, the SysEx-tractor, the Bank Splitter and the Bank
// List.

#include "tools/bank_loader.h"

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "tools/tab_files.h"
#include "ui/main_window.h"

std::optional<QByteArray> readChosenBank(mainWindow& w, const BankSourceSettings& s) {
    App& a = app();
    if (!w.openAndCheck(a.bancoInLettura, sysex::SysExFileKind::Bank, msg::kProgramInsteadOfBank,
                        s.onCancel, s.resetAfterCancel)) {
        return std::nullopt;
    }

    const FolderItem chosen = a.bancoInLettura;
    s.label->setText(chosen.Name());
    QByteArray original;
    const bool fat = sysex::isFatBank(static_cast<std::uint64_t>(chosen.Length()));
    if (fat && !w.correggiBank(&original)) {
        return std::nullopt;
    }

    // Read once, refusing anything above the largest fat bank before reading it. A file that
    // still holds more than a full bank here (it grew after it was measured) would give more
    // pieces than the tables hold.
    ReadResult r = readWholeFile(a.bancoInLettura, static_cast<qint64>(sysex::kLargestFatBank));
    if (r.tooLarge || r.bytes.size() > static_cast<qsizetype>(sysex::kFullBankLength)) {
        w.showMessage(msg::kTooManyMessages);
        w.GUI_reset();
        return std::nullopt;
    }
    if (!r.ok()) {
        w.showMessage(msg::kCannotRead);
        w.GUI_reset();
        return std::nullopt;
    }
    // Every tab cuts or readdresses the bank every 291 bytes; anything else would be changed
    // or named across its programs.
    if (!sysex::holdsWholePrograms({reinterpret_cast<const std::uint8_t*>(r.bytes.constData()),
                                    static_cast<std::size_t>(r.bytes.size())})) {
        w.showMessage(msg::kNotWholePrograms);
        w.GUI_reset();
        return std::nullopt;
    }
    s.files->recordLoad(chosen, fat ? original : r.bytes, a.bancoInLettura, r.bytes);
    return std::move(r.bytes);
}

bool loadBank(mainWindow& w, const BankLoadSettings& s) {
    const std::optional<QByteArray> bank = readChosenBank(w, s.source);
    if (!bank) {
        return false;
    }
    App& a = app();
    s.list->setEnabled(true);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bank->constData());
    const std::vector<sysex::Piece> pieces = sysex::cut(static_cast<std::uint64_t>(bank->size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const sysex::Piece& p = pieces[i];
        a.offset_start[i] = static_cast<qint64>(p.start);
        a.offset_end[i] = static_cast<qint64>(p.end);
        const std::string name = sysex::pieceName({bytes + p.start, p.length()});
        a.nomiPatch[i] = QByteArray(name.data(), static_cast<qsizetype>(name.size()));
        s.list->AddRow(QString::fromLatin1(a.nomiPatch[i]));
    }

    if (s.lastStep) {
        s.lastStep();
    }
    return true;
}
