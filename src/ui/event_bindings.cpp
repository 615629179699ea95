// Connects each control event to the main window's handler of that name. Each tab binds its
// own handlers in its own file; this file holds the window's own controls and the order.

#include "ui/main_window.h"

void mainWindow::bindEvents() {
    bindProgramChanger();
    bindBankChanger();
    bindSysExTractor();
    bindBankSplitter();
    bindBankList();
    bindBankListExports();
    bindBankCreator();
    bindWindowControls();
    bindLinksAndMenu();
}

void mainWindow::bindWindowControls() {
    connect(gui_resetButton, &QPushButton::clicked, this,
            [this] { gui_resetButton_Action(gui_resetButton); });
    gui_listProg->onCellBackgroundPaint = [this](Graphics& g, int row, int column) {
        return gui_listProg_CellBackgroundPaint(gui_listProg, g, row, column);
    };
    gui_listProg1->onCellBackgroundPaint = [this](Graphics& g, int row, int column) {
        return gui_listProg1_CellBackgroundPaint(gui_listProg1, g, row, column);
    };
    gui_listProg2->onCellBackgroundPaint = [this](Graphics& g, int row, int column) {
        return gui_listProg2_CellBackgroundPaint(gui_listProg2, g, row, column);
    };
    gui_listProg3->onCellBackgroundPaint = [this](Graphics& g, int row, int column) {
        return gui_listProg3_CellBackgroundPaint(gui_listProg3, g, row, column);
    };
}
