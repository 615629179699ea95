// The bank load shared by the SysEx-tractor, the Bank Splitter and the Bank List.

#include "tools/bank_loader.h"

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "tools/tab_files.h"
#include "ui/main_window.h"

bool loadBank(mainWindow& w, const BankLoadSettings& s) {
    App& a = app();
    if (!w.openAndCheck(a.bancoInLettura, sysex::SysExFileKind::Bank, msg::kProgramInsteadOfBank,
                        s.onCancel, s.resetAfterCancel)) {
        return false;
    }

    const FolderItem chosen = a.bancoInLettura;
    s.label->setText(chosen.Name());
    QByteArray original;
    const bool fat = sysex::isFatBank(static_cast<std::uint64_t>(chosen.Length()));
    if (fat && !w.correggiBank(&original)) {
        return false;
    }

    // Read once, refusing anything above the largest fat bank before reading it. A file that
    // still holds more than a full bank here (it grew after it was measured) would give more
    // pieces than the tables hold.
    const ReadResult r =
        readWholeFile(a.bancoInLettura, static_cast<qint64>(sysex::kLargestFatBank));
    if (r.tooLarge || r.bytes.size() > static_cast<qsizetype>(sysex::kFullBankLength)) {
        w.showMessage(msg::kTooManyMessages);
        w.GUI_reset();
        return false;
    }
    if (!r.ok()) {
        w.showMessage(msg::kCannotRead);
        w.GUI_reset();
        return false;
    }

    s.list->setEnabled(true);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.bytes.constData());
    const std::vector<sysex::Piece> pieces = sysex::cut(static_cast<std::uint64_t>(r.bytes.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const sysex::Piece& p = pieces[i];
        a.offset_start[i] = static_cast<qint64>(p.start);
        a.offset_end[i] = static_cast<qint64>(p.end);
        const std::string name = sysex::pieceName({bytes + p.start, p.length()});
        a.nomiPatch[i] = QByteArray(name.data(), static_cast<qsizetype>(name.size()));
        s.list->AddRow(QString::fromLatin1(a.nomiPatch[i]));
    }
    s.files->recordLoad(chosen, fat ? original : r.bytes, a.bancoInLettura, r.bytes);

    if (s.lastStep) {
        s.lastStep();
    }
    return true;
}
