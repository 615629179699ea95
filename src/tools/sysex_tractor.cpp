// "SysEx-tractor": one program of a bank, byte for byte, into a file of its own.

#include "tools/bank_loader.h"
#include "ui/main_window.h"

void mainWindow::gui_loadBankExt_Action(BevelButton*) {
    loadBank(*this, {gui_loadLabel2, gui_listProg, msg::kNothingSelected, true, nullptr});
}

void mainWindow::bindSysExTractor() {
    connect(gui_loadBankExt, &QPushButton::clicked, this,
            [this] { gui_loadBankExt_Action(gui_loadBankExt); });
}
