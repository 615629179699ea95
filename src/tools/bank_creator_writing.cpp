// "Bank Creator": the listed program files joined, in list order, into one bank file.

#include <vector>

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "ui/main_window.h"

void mainWindow::gui_saveCreatedBank_Action(BevelButton*) {
    app().bancoInScrittura =
        platform().SaveAsDialog(QStringLiteral("Write to SysEx file"), myTypes::SysEx(), QString());
    bankCreatorFiles_.destination = app().bancoInScrittura;
    if (app().bancoInScrittura.isNil()) {
        return;
    }
    gui_saveLabel4->setText(app().bancoInScrittura.Name());
    gui_saveBank2->setEnabled(true);
    gui_performBankCreation->setEnabled(true);
}

namespace {

struct JoinedPrograms {
    QByteArray bytes;
    std::vector<sysex::Piece> programs;  // where each file's bytes stand in `bytes`
    FolderItem unreadable;               // the first file that could not be read, if any
};

// Every listed file is read before anything is written, so the destination may be one of them.
// A file grown beyond one program since it was listed counts as unreadable.
JoinedPrograms joinListedFiles() {
    JoinedPrograms joined;
    for (const FolderItem& file : app().percorsiProg) {
        const ReadResult r = readWholeFile(file, static_cast<qint64>(sysex::kProgramLength));
        if (!r.ok()) {
            joined.unreadable = file;
            return joined;
        }
        const auto start = static_cast<std::size_t>(joined.bytes.size());
        joined.bytes += r.bytes;
        joined.programs.push_back({start, static_cast<std::size_t>(joined.bytes.size())});
    }
    return joined;
}

}  // namespace

void mainWindow::gui_performBankCreation_Action(BevelButton*) {
    if (app().percorsiProg.isEmpty()) {
        showMessage(msg::kEmptyProgramList);  // nothing to write, and nothing is created
        return;
    }
    // The programs are this tab's own; the destination is shared with two other tabs.
    if (!(app().bancoInScrittura == bankCreatorFiles_.destination)) {
        showMessage(msg::kChangedOnAnotherTab);
        GUI_reset();
        return;
    }
    if (app().bancoInScrittura.isNil()) {
        showMessage(msg::kCannotWritePeriod);
        GUI_reset();
        return;
    }
    JoinedPrograms joined = joinListedFiles();
    if (!joined.unreadable.isNil()) {
        showMessage(
            QString::fromUtf8(msg::kTitleError),
            QString::fromUtf8(msg::kCannotReadListedFile) + endOfLine() + joined.unreadable.Name(),
            kError);
        GUI_reset();
        return;
    }
    // Each program gets the bank and the channel at its own start, so a short file in the list
    // does not shift the bytes written into the programs after it.
    sysex::rewriteJoinedPrograms({reinterpret_cast<std::uint8_t*>(joined.bytes.data()),
                                  static_cast<std::size_t>(joined.bytes.size())},
                                 joined.programs, gui_saveBank2->currentIndex(), app().CanaleMIDI);
    if (!writeFileAtomically(app().bancoInScrittura, joined.bytes).ok()) {
        showMessage(msg::kCannotWritePeriod);
        GUI_reset();
        return;
    }
    showMessage(msg::kBankCreated);
    GUI_reset();
}
