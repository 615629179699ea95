// "Bank Splitter": every program of a bank into a file of its own, in a chosen folder.

#include "app/app.h"
#include "tools/bank_loader.h"
#include "ui/main_window.h"

void mainWindow::gui_loadBankSplit_Action(BevelButton*) {
    loadBank(*this, {gui_loadLabel3, gui_listProg1, msg::kNothingSelectedNoPeriod, false, [this] {
                         // Blanks make poor file names; the rows keep theirs.
                         for (QByteArray& name : app().nomiPatch) {
                             name.replace(' ', '_');
                         }
                         gui_setFolderSplit->setEnabled(true);
                     }});
}

void mainWindow::bindBankSplitter() {
    connect(gui_loadBankSplit, &QPushButton::clicked, this,
            [this] { gui_loadBankSplit_Action(gui_loadBankSplit); });
}
