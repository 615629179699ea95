// The Bank List tab's exports: the listed bank as a CSV, HTML or XLS file. A finished export
// resets the window, so each load allows one export; a cancelled or failed one keeps the list.

#include <algorithm>

#include "app/app.h"
#include "app/messages.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "listing/bank_listing.h"
#include "ui/main_window.h"

namespace {

// The names as the list shows them, one per row.
QStringList listedNames(const Listbox& list) {
    QStringList names;
    for (int r = 0; r < list.count(); ++r) {
        names << list.item(r)->text();
    }
    return names;
}

}  // namespace

void mainWindow::bindBankListExports() {
    connect(gui_createCSV, &QPushButton::clicked, this,
            [this] { gui_createCSV_Action(gui_createCSV); });
    connect(gui_createHTML, &QPushButton::clicked, this,
            [this] { gui_createHTML_Action(gui_createHTML); });
    connect(gui_createXLS, &QPushButton::clicked, this,
            [this] { gui_createXLS_Action(gui_createXLS); });
}

FolderItem mainWindow::exportDestination(const QString& filter, const QString& defaultName) {
    const FolderItem f = platform().GetSaveFolderItem(filter, defaultName);
    // A listing written over the bank it lists would lose the bank: refused, and the listing
    // stays for another choice.
    if (bankListFiles_.isLoadedFile(f)) {
        showMessage(msg::kSameFile);
        return {};
    }
    return f;
}

void mainWindow::gui_createCSV_Action(BevelButton*) {
    const FolderItem f =
        exportDestination(QStringLiteral("text/plain"), QStringLiteral("Bank_Content.csv"));
    if (f.isNil()) {
        return;
    }
    const QStringList names = listedNames(*gui_listProg2);
    const WriteResult written =
        writeFileAtomically(f, [&names](QIODevice& out) { return listing::writeCsv(out, names); });
    if (!written.ok()) {
        showMessage(msg::kFileNotCreated);
        return;
    }
    showMessage(msg::kExportedCsv);
    GUI_reset();
}

void mainWindow::gui_createHTML_Action(BevelButton*) {
    const FolderItem f =
        exportDestination(QStringLiteral("text/html"), QStringLiteral("Bank_Content.html"));
    if (f.isNil()) {
        return;
    }
    // The page takes the raw names the load kept, one per listed row.
    const int count = std::min(gui_listProg2->count(), App::kTableSize);
    const QList<QByteArray> names(app().nomiPatch.begin(), app().nomiPatch.begin() + count);
    const WriteResult written =
        writeFileAtomically(f, [&names](QIODevice& out) { return listing::writeHtml(out, names); });
    if (!written.ok()) {
        showMessage(msg::kFileNotCreated);
        return;
    }
    showMessage(msg::kExportedHtml);
    GUI_reset();
    platform().Launch(f);
}

void mainWindow::gui_createXLS_Action(BevelButton*) {
    const FolderItem f =
        exportDestination(QStringLiteral("text/xls"), QStringLiteral("Bank_Content.xls"));
    if (f.isNil()) {
        return;
    }
    // An existing file is replaced in one step once the new one is complete; there is no
    // separate erase that could fail half-way. When the step fails the old file is still there,
    // and the user learns that it is the old file that could not be replaced.
    const bool replacing = f.Exists();
    const QStringList names = listedNames(*gui_listProg2);
    const WriteResult written =
        writeFileAtomically(f, [&names](QIODevice& out) { return listing::writeXls(out, names); });
    if (!written.ok()) {
        showMessage(replacing ? msg::kCannotEraseXls : msg::kCannotCreateXls);
        return;
    }
    showMessage(msg::kExportedXls);
    GUI_reset();
    platform().Launch(f);
}
