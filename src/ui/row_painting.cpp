// The striped rows of the four program lists: rows 0, 2, 4, ... get a light blue band.

#include "ui/main_window.h"

namespace {
bool paintStripe(Graphics& g, int row) {
    if (row % 2 == 0) {
        g.setForeColor(QColor(232, 239, 255));
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}
}  // namespace

bool mainWindow::gui_listProg_CellBackgroundPaint(Listbox*, Graphics& g, int row, int) {
    return paintStripe(g, row);
}

bool mainWindow::gui_listProg1_CellBackgroundPaint(Listbox*, Graphics& g, int row, int) {
    return paintStripe(g, row);
}

bool mainWindow::gui_listProg2_CellBackgroundPaint(Listbox*, Graphics& g, int row, int) {
    return paintStripe(g, row);
}

bool mainWindow::gui_listProg3_CellBackgroundPaint(Listbox*, Graphics& g, int row, int) {
    return paintStripe(g, row);
}
