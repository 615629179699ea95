#include "app/app.h"
#include "ui/main_window.h"

void mainWindow::GUI_reset() {
    // "Program Changer"
    gui_saveProg->setEnabled(false);
    gui_saveBank->setEnabled(false);
    gui_saveLabel->setText(QString());
    gui_loadLabel->setText(QString());
    gui_loadedBank->setText(QString());
    gui_loadedNumber->setText(QString());
    gui_saveNumber->setText(QString());
    gui_saveNumber->setEnabled(false);
    gui_performProgChange->setEnabled(false);
    gui_resetButton->setEnabled(false);
    // "Bank Changer"
    gui_saveBanco->setEnabled(false);
    gui_saveLabel1->setText(QString());
    gui_loadLabel1->setText(QString());
    gui_loadBank1->setText(QString());
    gui_saveBank1->setEnabled(false);
    gui_performBankChange->setEnabled(false);
    // "SysEx-tractor"
    gui_saveLabel2->setText(QString());
    gui_loadLabel2->setText(QString());
    gui_performProgExtract->setEnabled(false);
    gui_saveProgExt->setEnabled(false);
    gui_listProg->setEnabled(false);
    gui_listProg->DeleteAllRows();
    // "Bank Splitter"
    gui_saveLabel3->setText(QString());
    gui_loadLabel3->setText(QString());
    gui_performBankSplit->setEnabled(false);
    gui_setFolderSplit->setEnabled(false);
    gui_listProg1->setEnabled(false);
    gui_listProg1->DeleteAllRows();
    // "Bank List"
    gui_loadLabel4->setText(QString());
    gui_listProg2->setEnabled(false);
    gui_listProg2->DeleteAllRows();
    gui_createCSV->setEnabled(false);
    gui_createHTML->setEnabled(false);
    gui_createXLS->setEnabled(false);
    // "Bank Creator": the list and the files behind it go; the icon buttons, the row number and
    // the list's own enabled state stay as they are.
    gui_performBankCreation->setEnabled(false);
    gui_saveLabel4->setText(QString());
    gui_saveCreatedBank->setEnabled(false);
    gui_saveBank2->setEnabled(false);
    gui_listProg3->DeleteAllRows();
    app().percorsiProg.clear();
    // With the labels empty, no tab holds a file any more.
    for (TabFiles* files : {&programChangerFiles_, &bankChangerFiles_, &sysexTractorFiles_,
                            &bankSplitterFiles_, &bankListFiles_}) {
        *files = TabFiles();
    }
    bankCreatorFiles_ = BankCreatorFiles();
}

void mainWindow::gui_resetButton_Action(BevelButton*) {
    GUI_reset();
}
