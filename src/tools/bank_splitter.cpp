// "Bank Splitter": every program of a bank into a file of its own, in a chosen folder.

#include "app/app.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "app/platform/safe_file_name.h"
#include "tools/bank_loader.h"
#include "ui/main_window.h"

#include <QDir>

namespace {
// A program's name as its file is named: blanks make poor file names.
QByteArray fileNameStem(QByteArray name) {
    return name.replace(' ', '_');
}

bool liesIn(const FolderItem& file, const FolderItem& folder) {
    return QDir::cleanPath(file.Parent().path()) == QDir::cleanPath(folder.path());
}
}  // namespace

void mainWindow::gui_loadBankSplit_Action(BevelButton*) {
    loadBank(*this, {{gui_loadLabel3, msg::kNothingSelectedNoPeriod, false, &bankSplitterFiles_},
                     gui_listProg1,
                     [this] {
                         // The rows keep their blanks.
                         for (QByteArray& name : app().nomiPatch) {
                             name = fileNameStem(name);
                         }
                         gui_setFolderSplit->setEnabled(true);
                     }});
}

// The list only shows the names: a selection never stays.
void mainWindow::gui_listProg1_Change(Listbox* sender) {
    sender->setCurrentRow(-1);
    sender->clearSelection();
}

bool mainWindow::gui_listProg1_CellClick(Listbox*, int) {
    return false;
}

void mainWindow::gui_setFolderSplit_Action(BevelButton*) {
    App& a = app();
    a.directoryInScrittura = platform().SelectFolder();
    // A cancel is reported, and leaves the tab's own folder, which its label still shows, to
    // "Go!".
    if (a.directoryInScrittura.isNil()) {
        showMessage(msg::kNoDirectory);
        return;
    }
    bankSplitterFiles_.destination = a.directoryInScrittura;
    gui_saveLabel3->setText(a.directoryInScrittura.Name());
    gui_performBankSplit->setEnabled(true);
}

void mainWindow::gui_performBankSplit_Action(BevelButton*) {
    App& a = app();
    const FolderItem folder = bankSplitterFiles_.destination;
    QByteArray bank;
    if (const Message* refusal = checkBeforeGo(bankSplitterFiles_, msg::kCannotWritePeriod,
                                               msg::kSourceChangedSinceLoad, bank)) {
        showMessage(*refusal);
        GUI_reset();
        return;
    }
    // Pieces and names come from the bank just compared with this tab's load, named as the load
    // named them in App.nomiPatch.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bank.constData());
    const std::vector<sysex::Piece> pieces = sysex::cut(static_cast<std::uint64_t>(bank.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const sysex::Piece& p = pieces[i];
        const std::string name = sysex::pieceName({bytes + p.start, p.length()});
        const QByteArray fileName =
            QByteArray::number(static_cast<qulonglong>(i + 1)) + '_' +
            fileNameStem(QByteArray(name.data(), static_cast<qsizetype>(name.size()))) + ".syx";
        a.fileInScrittura = folder.Child(safeFileName(fileName));
        // Each file appears whole or not at all, and an existing one stops the split.
        if (!liesIn(a.fileInScrittura, folder) ||
            !writeFileAtomically(
                 a.fileInScrittura,
                 bank.mid(static_cast<qsizetype>(p.start), static_cast<qsizetype>(p.length())),
                 WriteMode::CreateOnlyIfAbsent)
                 .ok()) {
            showMessage(msg::kCannotWritePeriod);
            GUI_reset();
            return;
        }
    }
    showMessage(msg::kBankSplit);
    GUI_reset();
}

void mainWindow::bindBankSplitter() {
    connect(gui_loadBankSplit, &QPushButton::clicked, this,
            [this] { gui_loadBankSplit_Action(gui_loadBankSplit); });
    gui_listProg1->onChange = [this] { gui_listProg1_Change(gui_listProg1); };
    gui_listProg1->onCellClick = [this](int row) {
        return gui_listProg1_CellClick(gui_listProg1, row);
    };
    connect(gui_setFolderSplit, &QPushButton::clicked, this,
            [this] { gui_setFolderSplit_Action(gui_setFolderSplit); });
    connect(gui_performBankSplit, &QPushButton::clicked, this,
            [this] { gui_performBankSplit_Action(gui_performBankSplit); });
}
