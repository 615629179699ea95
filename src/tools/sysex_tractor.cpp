// "SysEx-tractor": one program of a bank, byte for byte, into a file of its own.

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "tools/bank_loader.h"
#include "ui/main_window.h"

void mainWindow::gui_loadBankExt_Action(BevelButton*) {
    loadBank(*this, {{gui_loadLabel2, msg::kNothingSelected, true, &sysexTractorFiles_},
                     gui_listProg,
                     nullptr});
}

// The row under the pointer chooses, not the selection. Below the last row nothing is chosen
// and the list stays open for another try.
void mainWindow::gui_listProg_DoubleClick(Listbox* sender, int row) {
    if (row < 0) {
        return;
    }
    gui_saveProgExt->setEnabled(true);
    sender->setEnabled(false);
    app().rigaPatch = row;
    sysexTractorFiles_.row = row;
}

bool mainWindow::gui_listProg_CellClick(Listbox*, int) {
    return false;
}

void mainWindow::gui_saveProgExt_Action(BevelButton*) {
    App& a = app();
    a.bancoInScrittura =
        platform().SaveAsDialog(QStringLiteral("Write to SysEx file"), myTypes::SysEx(), QString());
    // A cancel leaves the tab's own choice, which its label still shows, to "Go!".
    if (a.bancoInScrittura.isNil()) {
        return;
    }
    sysexTractorFiles_.destination = a.bancoInScrittura;
    gui_saveLabel2->setText(a.bancoInScrittura.Name());
    gui_performProgExtract->setEnabled(true);
    // A bank replaced by one of its own programs would be lost.
    if (destinationIsSource(gui_loadLabel2->text(), gui_saveLabel2->text(), sysexTractorFiles_)) {
        showMessage(msg::kSameFile);
        GUI_reset();
    }
}

void mainWindow::gui_performProgExtract_Action(BevelButton*) {
    const TabFiles& files = sysexTractorFiles_;
    QByteArray bank;
    if (const Message* refusal =
            checkBeforeGo(files, msg::kCannotWrite, msg::kSourceChangedSinceLoad, bank)) {
        showMessage(*refusal);
        GUI_reset();
        return;
    }
    // The piece of the row this tab's list chose, from the bank just compared with its load;
    // App.rigaPatch and the offset tables may have been set by another tab since.
    const std::vector<sysex::Piece> pieces = sysex::cut(static_cast<std::uint64_t>(bank.size()));
    if (files.row < 0 || files.row >= static_cast<qint64>(pieces.size())) {
        showMessage(msg::kCannotWrite);  // no row chosen: the list allows no such "Go!"
        GUI_reset();
        return;
    }
    const sysex::Piece& piece = pieces[static_cast<std::size_t>(files.row)];
    const QByteArray program =
        bank.mid(static_cast<qsizetype>(piece.start), static_cast<qsizetype>(piece.length()));
    if (!writeFileAtomically(files.destination, program).ok()) {
        showMessage(msg::kCannotWrite);
        GUI_reset();
        return;
    }
    showMessage(msg::kProgramExtracted);
    GUI_reset();
}

void mainWindow::bindSysExTractor() {
    connect(gui_loadBankExt, &QPushButton::clicked, this,
            [this] { gui_loadBankExt_Action(gui_loadBankExt); });
    gui_listProg->onDoubleClick = [this](int row) { gui_listProg_DoubleClick(gui_listProg, row); };
    gui_listProg->onCellClick = [this](int row) {
        return gui_listProg_CellClick(gui_listProg, row);
    };
    connect(gui_saveProgExt, &QPushButton::clicked, this,
            [this] { gui_saveProgExt_Action(gui_saveProgExt); });
    connect(gui_performProgExtract, &QPushButton::clicked, this,
            [this] { gui_performProgExtract_Action(gui_performProgExtract); });
}
