// "Bank Creator": the program files to be joined into a bank, collected by drop or "+" and put
// in order. The list's rows and App.percorsiProg always hold the same files in the same order.

#include <QSignalBlocker>
#include <algorithm>

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "ui/main_window.h"

namespace {

// The row a move or removal acts on, when it names an entry with the neighbour it needs.
bool namesEntry(qint64 row, qint64 first, qint64 last) {
    return row >= first && row <= last;
}

}  // namespace

void mainWindow::bindBankCreator() {
    gui_listProg3->onDropObject = [this](DragItem& item, int action) {
        gui_listProg3_DropObject(gui_listProg3, item, action);
    };
    gui_listProg3->onCellClick = [this](int row) {
        return gui_listProg3_CellClick(gui_listProg3, row);
    };
    gui_listProg3->onChange = [this] { gui_listProg3_Change(gui_listProg3); };
    connect(gui_progAdd, &QPushButton::clicked, this, [this] { gui_progAdd_Action(gui_progAdd); });
    connect(gui_progUp, &QPushButton::clicked, this, [this] { gui_progUp_Action(gui_progUp); });
    connect(gui_progDown, &QPushButton::clicked, this,
            [this] { gui_progDown_Action(gui_progDown); });
    connect(gui_progRemove, &QPushButton::clicked, this,
            [this] { gui_progRemove_Action(gui_progRemove); });
    connect(gui_saveCreatedBank, &QPushButton::clicked, this,
            [this] { gui_saveCreatedBank_Action(gui_saveCreatedBank); });
    connect(gui_performBankCreation, &QPushButton::clicked, this,
            [this] { gui_performBankCreation_Action(gui_performBankCreation); });
    // The list exists by now, so it is "opened" here.
    gui_listProg3_Open(gui_listProg3);
}

void mainWindow::gui_listProg3_Open(Listbox* sender) {
    sender->AcceptFileDrop(myTypes::SysEx());
}

namespace {

// The tests a file passes before it joins the list, and its bytes as they are then, which "Go!"
// expects to find again. False: it was refused and the refusal shown. A refused file costs the
// user nothing already listed: no refusal here resets the window.
bool acceptableProgram(mainWindow& w, const FolderItem& file, QByteArray& bytes) {
    if (file.Directory()) {
        w.showMessage(msg::kNoFolders);
        return false;
    }
    const sysex::SysExFileKind kind = w.judgeDump(file);
    if (kind == sysex::SysExFileKind::Bank) {
        w.showMessage(msg::kBankAdded);
        return false;
    }
    if (kind == sysex::SysExFileKind::Rejected) {
        return false;
    }
    // A fat program is not repaired here: the user is sent to the Program Changer instead.
    if (!sysex::fitsBankCreatorEntry(static_cast<std::uint64_t>(file.Length()))) {
        w.showMessage(msg::kFatProgramAdded);
        return false;
    }
    const ReadResult r = readWholeFile(file, static_cast<qint64>(sysex::kProgramLength));
    if (r.tooLarge) {
        w.showMessage(msg::kFatProgramAdded);  // it grew since it was measured
        return false;
    }
    if (!r.ok()) {
        w.showMessage(msg::kCannotRead);  // as the check reports a file it cannot read
        return false;
    }
    if (!sysex::holdsWholePrograms({reinterpret_cast<const std::uint8_t*>(r.bytes.constData()),
                                    static_cast<std::size_t>(r.bytes.size())})) {
        w.showMessage(msg::kNotWholeProgram);
        return false;
    }
    bytes = r.bytes;
    return true;
}

}  // namespace

void mainWindow::appendListedProgram(const FolderItem& file, const QByteArray& bytes) {
    app().percorsiProg.append(file);
    bankCreatorFiles_.programs.append({file, bytes});
}

void mainWindow::gui_listProg3_DropObject(Listbox*, DragItem& item, int) {
    // A folder first refuses the drop before anything is enabled; a later one is refused like
    // any other file that cannot join the list.
    if (item.folderItem().Directory()) {
        showMessage(msg::kNoFolders);
        return;
    }
    if (!item.FolderItemAvailable()) {
        return;
    }
    gui_progRemove->setEnabled(true);
    gui_saveCreatedBank->setEnabled(true);
    do {
        const FolderItem file = item.folderItem();
        QByteArray bytes;
        if (!acceptableProgram(*this, file, bytes)) {
            return;
        }
        // A drop on a full list refuses the file and keeps the list as it is.
        if (gui_listProg3->LastIndex() >= static_cast<int>(sysex::kMaxPrograms) - 1) {
            showMessage(msg::kTooManyFiles);
            return;
        }
        gui_listProg3->AddRow(file.Name());
        appendListedProgram(file, bytes);
        gui_resetButton->setEnabled(true);
    } while (item.NextItem());
}

void mainWindow::gui_progAdd_Action(BevelButton*) {
    app().fileInLettura =
        platform().OpenDialog(QStringLiteral("Select a SysEx file"), myTypes::SysEx());
    // A cancel, like every refusal below, leaves the list as it was.
    if (app().fileInLettura.isNil()) {
        showMessage(msg::kNothingSelected);
        return;
    }
    QByteArray bytes;
    if (!acceptableProgram(*this, app().fileInLettura, bytes)) {
        return;
    }
    if (gui_listProg3->LastIndex() >= static_cast<int>(sysex::kMaxPrograms) - 1) {
        showMessage(msg::kTooManyFiles);
        return;
    }
    gui_listProg3->AddRow(app().fileInLettura.Name());
    appendListedProgram(app().fileInLettura, bytes);
    gui_saveCreatedBank->setEnabled(true);
    gui_progRemove->setEnabled(true);
    gui_resetButton->setEnabled(true);
}

// The list then highlights the clicked row, or none after a click below the rows.
bool mainWindow::gui_listProg3_CellClick(Listbox*, int row) {
    chooseListedRow(row);
    return false;
}

// The highlighted row is the one the buttons act on, however it came to be highlighted: a
// click, a key, or a press dragged to another row. With none highlighted they do nothing.
void mainWindow::gui_listProg3_Change(Listbox* sender) {
    const QList<QListWidgetItem*> highlighted = sender->selectedItems();
    if (highlighted.isEmpty()) {
        bankCreatorFiles_.row = -1;
        return;
    }
    chooseListedRow(sender->row(highlighted.constFirst()));
}

// What a click on a row gives: the row stored, its number shown, and the move buttons. The
// first row disables Up and the last disables Down, each leaving the other as it was, so that
// choosing either never enables a move; a row between them enables both.
void mainWindow::chooseListedRow(int row) {
    app().rigaPatch = row;
    bankCreatorFiles_.row = row;
    const int lastEntry = static_cast<int>(app().percorsiProg.size()) - 1;
    if (row == 0) {
        gui_progUp->setEnabled(false);
    } else if (row == static_cast<int>(sysex::kMaxPrograms) - 1 || row == lastEntry) {
        gui_progDown->setEnabled(false);
    } else {
        gui_progUp->setEnabled(true);
        gui_progDown->setEnabled(true);
    }
    gui_progNumber->setText(QStringLiteral("Nr. ") + QString::number(app().rigaPatch + 1));
}

namespace {

void showEntries(Listbox& list) {
    list.DeleteAllRows();
    for (const FolderItem& file : app().percorsiProg) {
        list.AddRow(file.Name());
    }
}

}  // namespace

// Entries `upper` and `upper + 1` trade places, in App.percorsiProg as the neighbour passes
// through progDestinazione, and in the tab's own record.
void mainWindow::swapListedPrograms(qsizetype upper, qsizetype moved, qsizetype neighbour) {
    App& a = app();
    a.progSorgente = a.percorsiProg[moved];
    a.progDestinazione = a.percorsiProg[neighbour];
    a.progTemporaneo = a.progDestinazione;
    std::swap(a.percorsiProg[upper], a.percorsiProg[upper + 1]);
    bankCreatorFiles_.programs.swapItemsAt(upper, upper + 1);
}

// The move and remove buttons act on the row highlighted in this list, not on App.rigaPatch,
// which a double-click in the SysEx-tractor's list also sets. When they show the rows anew and
// highlight the one they act on next, the list stays quiet: a move or a removal keeps the row
// number and the move buttons as they were.
void mainWindow::gui_progDown_Action(BevelButton*) {
    const qint64 r = bankCreatorFiles_.row;
    const qint64 last = app().percorsiProg.size() - 1;
    if (!namesEntry(r, 0, last - 1)) {
        return;  // no entry below to trade places with
    }
    swapListedPrograms(r, r, r + 1);
    const QSignalBlocker quiet(gui_listProg3);
    showEntries(*gui_listProg3);
    gui_listProg3->setCurrentRow(static_cast<int>(r + 1));
    app().rigaPatch = r + 1;
    bankCreatorFiles_.row = r + 1;
    // The moved row's new place, six rows below the top where the list reaches that far.
    const int top = static_cast<int>(std::clamp<qint64>(r + 1 - 6, 0, last));
    gui_listProg3->scrollToItem(gui_listProg3->item(top), QAbstractItemView::PositionAtTop);
}

void mainWindow::gui_progUp_Action(BevelButton*) {
    const qint64 r = bankCreatorFiles_.row;
    const qint64 last = app().percorsiProg.size() - 1;
    if (!namesEntry(r, 1, last)) {
        return;  // no entry above to trade places with
    }
    swapListedPrograms(r - 1, r, r - 1);
    const QSignalBlocker quiet(gui_listProg3);
    showEntries(*gui_listProg3);
    gui_listProg3->setCurrentRow(static_cast<int>(r - 1));
    app().rigaPatch = r - 1;
    bankCreatorFiles_.row = r - 1;
}

void mainWindow::gui_progRemove_Action(BevelButton*) {
    const qint64 r = bankCreatorFiles_.row;
    if (!namesEntry(r, 0, app().percorsiProg.size() - 1)) {
        return;
    }
    const QSignalBlocker quiet(gui_listProg3);
    app().percorsiProg.removeAt(r);
    bankCreatorFiles_.programs.removeAt(r);
    showEntries(*gui_listProg3);
    // The next press acts on the entry that moved up into this row, so it is shown highlighted;
    // after the last row there is none, and the buttons wait for a click.
    if (r < app().percorsiProg.size()) {
        gui_listProg3->setCurrentRow(static_cast<int>(r));
    } else {
        bankCreatorFiles_.row = -1;
    }
    if (app().percorsiProg.isEmpty()) {
        gui_progRemove->setEnabled(false);
        // With its label the destination goes too, and what needs one waits for the next: "Go!"
        // must not write to a file that the tab no longer shows.
        gui_saveLabel4->setText(QString());
        bankCreatorFiles_.destination = FolderItem();
        gui_saveCreatedBank->setEnabled(false);
        gui_saveBank2->setEnabled(false);
        gui_performBankCreation->setEnabled(false);
    }
}
