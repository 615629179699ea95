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
    // A cancel leaves the tab's own choice, which its label still shows, to "Go!".
    if (app().bancoInScrittura.isNil()) {
        return;
    }
    bankCreatorFiles_.destination = app().bancoInScrittura;
    gui_saveLabel4->setText(app().bancoInScrittura.Name());
    gui_saveBank2->setEnabled(true);
    gui_performBankCreation->setEnabled(true);
}

void mainWindow::gui_performBankCreation_Action(BevelButton*) {
    const BankCreatorFiles& files = bankCreatorFiles_;
    if (files.programs.isEmpty()) {
        showMessage(msg::kEmptyProgramList);  // nothing to write, and nothing is created
        return;
    }
    // "Go!" is offered only with a destination; were it pressed without one, the list the user
    // collected would still not be thrown away.
    if (files.destination.isNil()) {
        showMessage(msg::kCannotWritePeriod);
        gui_performBankCreation->setEnabled(false);
        return;
    }
    // Every listed file is read again before anything is written, so the destination may be
    // one of them. One that is not as it was when it was added stops the write, and the list
    // stays as it is for the user to remove that file or add it again.
    if (const ListedProgram* changed = changedListedProgram(files.programs)) {
        showMessage(msg::kListedFileChanged.titleText(),
                    msg::kListedFileChanged.textNaming(changed->file.Name()),
                    msg::kListedFileChanged.kind);
        return;
    }
    QByteArray joined;
    std::vector<sysex::Piece> programs;
    for (const ListedProgram& p : files.programs) {
        const auto start = static_cast<std::size_t>(joined.size());
        joined += p.bytes;
        programs.push_back({start, static_cast<std::size_t>(joined.size())});
    }
    // Each program gets the bank and the channel at its own start, so a short file in the list
    // does not shift the bytes written into the programs after it.
    sysex::rewriteJoinedPrograms(
        {reinterpret_cast<std::uint8_t*>(joined.data()), static_cast<std::size_t>(joined.size())},
        programs, gui_saveBank2->currentIndex(), app().CanaleMIDI);
    // A write that fails leaves nothing at the destination, and the list stays as the user
    // collected it, up to 128 files in their order: another destination, or the same one once
    // there is room, and "Go!" writes the same bank.
    if (!writeFileAtomically(files.destination, joined).ok()) {
        showMessage(msg::kCannotWritePeriod);
        return;
    }
    showMessage(msg::kBankCreated);
    GUI_reset();
}
