// "Bank List": a bank's program names, to look at and to export.

#include "tools/bank_loader.h"
#include "ui/main_window.h"

void mainWindow::gui_loadBankList_Action(BevelButton*) {
    // The exports write the listed names and read no file again; what was loaded is kept so
    // that no export replaces it.
    loadBank(*this, {{gui_loadLabel4, msg::kNothingSelectedNoPeriod, false, &bankListFiles_},
                     gui_listProg2,
                     [this] {
                         gui_createCSV->setEnabled(true);
                         gui_createHTML->setEnabled(true);
                         gui_createXLS->setEnabled(true);
                     }});
}

// The list is for looking only: a selection never stays.
void mainWindow::gui_listProg2_Change(Listbox* sender) {
    sender->setCurrentRow(-1);
    sender->clearSelection();
}

bool mainWindow::gui_listProg2_CellClick(Listbox*, int) {
    return false;
}

void mainWindow::bindBankList() {
    connect(gui_loadBankList, &QPushButton::clicked, this,
            [this] { gui_loadBankList_Action(gui_loadBankList); });
    gui_listProg2->onChange = [this] { gui_listProg2_Change(gui_listProg2); };
    gui_listProg2->onCellClick = [this](int row) {
        return gui_listProg2_CellClick(gui_listProg2, row);
    };
}
