/*
 * Brings one tab to the point where its Go! can run. Each answer is queued before the click that
 * opens its dialog. The Program Changer also types patch 7 and confirms it with Return, and the
 * SysEx-tractor double-clicks the second row.
 */
#include "support/ready_to_go.h"

#include "support/gui_test.h"

namespace guitest {

const char* readyToGo(mainWindow& w, GoTab tab, const QString& source, const QString& destination) {
    scripted().answer(FolderItem(source));
    switch (tab) {
        case GoTab::ProgramChanger:
            click(w, "gui_loadProg");
            scripted().answer(FolderItem(destination));
            click(w, "gui_saveProg");
            typeInto(w, "gui_saveNumber", QStringLiteral("7"));
            pressKey(w, "gui_saveNumber", Qt::Key_Return);
            return "gui_performProgChange";
        case GoTab::BankChanger:
            click(w, "gui_loadBanco");
            scripted().answer(FolderItem(destination));
            click(w, "gui_saveBanco");
            return "gui_performBankChange";
        case GoTab::SysExTractor:
            click(w, "gui_loadBankExt");
            doubleClickRow(w, "gui_listProg", 1);
            scripted().answer(FolderItem(destination));
            click(w, "gui_saveProgExt");
            return "gui_performProgExtract";
        case GoTab::BankSplitter:
            click(w, "gui_loadBankSplit");
            scripted().answer(FolderItem(destination));
            click(w, "gui_setFolderSplit");
            return "gui_performBankSplit";
    }
    // Reached only for a value outside the enum.
    qFatal("no such tab");
}

}  // namespace guitest
