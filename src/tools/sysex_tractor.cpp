// "SysEx-tractor": one program of a bank, byte for byte, into a file of its own.

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "tools/bank_loader.h"
#include "ui/main_window.h"

void mainWindow::gui_loadBankExt_Action(BevelButton*) {
    loadBank(*this, {gui_loadLabel2, gui_listProg, msg::kNothingSelected, true, nullptr,
                     &sysexTractorFiles_});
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
    sysexTractorFiles_.destination = a.bancoInScrittura;
    if (a.bancoInScrittura.isNil()) {
        return;
    }
    gui_saveLabel2->setText(a.bancoInScrittura.Name());
    gui_performProgExtract->setEnabled(true);
    // Only the names are compared, in any letter case, so that a file system that ignores case
    // cannot let the bank be replaced by its own program.
    if (QString::compare(gui_loadLabel2->text(), gui_saveLabel2->text(), Qt::CaseInsensitive) ==
        0) {
        showMessage(msg::kSameFile);
        GUI_reset();
    }
}

void mainWindow::gui_performProgExtract_Action(BevelButton*) {
    const App& a = app();
    const TabFiles& files = sysexTractorFiles_;
    // The row and the destination may come from the Bank Creator, which shares them.
    const qint64 r = a.rigaPatch;
    if (r != files.row || r < 0 || r >= piecesOf(files)) {
        showMessage(msg::kChangedOnAnotherTab);
        GUI_reset();
        return;
    }
    QByteArray bank;
    if (const Message* refusal =
            checkBeforeGo(files, a.bancoInLettura, a.bancoInScrittura, msg::kCannotWrite,
                          msg::kSourceChangedSinceLoad, bank)) {
        showMessage(*refusal);
        GUI_reset();
        return;
    }
    const qint64 start = a.offset_start[static_cast<std::size_t>(r)];
    const qint64 end = a.offset_end[static_cast<std::size_t>(r)];
    if (start < 0 || end < start || end > bank.size()) {
        showMessage(msg::kSourceChangedSinceLoad);
        GUI_reset();
        return;
    }
    if (!writeFileAtomically(a.bancoInScrittura, bank.mid(start, end - start)).ok()) {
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
