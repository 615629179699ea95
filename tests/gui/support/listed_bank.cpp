/*
 * Loads a bank of named programs through the Bank List tab's own button: it writes a bank file and
 * queues it as the answer to the file dialog.
 */
#include "support/listed_bank.h"

#include <QTemporaryDir>

#include "support/dumps.h"
#include "support/gui_test.h"
#include "ui/main_window.h"

namespace guitest {

void showListedBank(mainWindow& w, const QByteArrayList& names) {
    // Static, so the whole run shares one folder, and each call overwrites its bank.syx.
    static QTemporaryDir folder;
    QByteArray bank;
    for (int i = 0; i < names.size(); ++i) {
        bank += fixtures::program(0, i, names[i], 0, static_cast<std::uint8_t>(i));
    }
    const QString file = fixtures::writeFile(folder.filePath(QStringLiteral("bank.syx")), bank);
    scripted().answer(FolderItem(file));
    click(w, "gui_loadBankList");
    // An enabled XLS export is taken as the sign that the bank loaded.
    if (!w.gui_createXLS->isEnabled()) {
        qFatal("the bank of %lld names did not load", static_cast<long long>(names.size()));
    }
    // What the export then asks and shows is what the tests look at.
    scripted().dialogs.clear();
}

QByteArrayList programNames(int n) {
    QByteArrayList names;
    for (int i = 1; i <= n; ++i) {
        names << "Prog " + QByteArray::number(i);
    }
    return names;
}

}  // namespace guitest
