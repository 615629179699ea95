#include "support/listed_bank.h"

#include "app/app.h"
#include "ui/main_window.h"

namespace guitest {

void showListedBank(mainWindow& w, const QByteArrayList& names) {
    w.GUI_reset();
    w.gui_resetButton->setEnabled(true);
    w.gui_loadLabel4->setText(QStringLiteral("bank.syx"));
    w.gui_listProg2->setEnabled(true);
    for (int i = 0; i < names.size(); ++i) {
        w.gui_listProg2->AddRow(QString::fromLatin1(names[i]));
        app().nomiPatch[static_cast<std::size_t>(i)] = names[i];
    }
    w.gui_createCSV->setEnabled(true);
    w.gui_createHTML->setEnabled(true);
    w.gui_createXLS->setEnabled(true);
}

QByteArrayList programNames(int n) {
    QByteArrayList names;
    for (int i = 1; i <= n; ++i) {
        names << "Prog " + QByteArray::number(i);
    }
    return names;
}

}  // namespace guitest
