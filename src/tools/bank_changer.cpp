// "Bank Changer": a bank copied with every program moved to one bank letter and channel.

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "tools/bank_loader.h"
#include "ui/main_window.h"

void mainWindow::gui_loadBanco_Action(BevelButton*) {
    // On refusal or cancel, readChosenBank has already spoken to the user, so this handler just
    // returns.
    const std::optional<QByteArray> bank =
        readChosenBank(*this, {gui_loadLabel1, msg::kNothingSelected, true, &bankChangerFiles_});
    if (!bank) {
        return;
    }
    // Only the first message's bank byte is shown.
    if (bank->size() > static_cast<qsizetype>(sysex::kBankIndexOffset)) {
        const auto letter = static_cast<std::uint8_t>(bank->at(sysex::kBankIndexOffset));
        gui_loadBank1->setText(QString::fromStdString(sysex::bankLetter(letter)));
    }
    // Saving becomes possible only after a bank has loaded.
    gui_saveBanco->setEnabled(true);
}

void mainWindow::gui_saveBanco_Action(BevelButton*) {
    // The chosen file lands in the shared app state before the cancel test.
    app().bancoInScrittura =
        platform().SaveAsDialog(QStringLiteral("Write to SysEx file"), myTypes::SysEx(), QString());
    // A cancel leaves the tab's own choice, which its label still shows, to "Go!".
    if (app().bancoInScrittura.isNil()) {
        return;
    }
    bankChangerFiles_.destination = app().bancoInScrittura;
    gui_saveLabel1->setText(app().bancoInScrittura.Name());
    gui_saveBank1->setEnabled(true);
    gui_performBankChange->setEnabled(true);

    // When the destination matches the loaded source, the user is warned and the whole window is
    // reset, dropping both choices.
    if (destinationIsSource(gui_loadLabel1->text(), gui_saveLabel1->text(), bankChangerFiles_)) {
        showMessage(msg::kSameFile);
        GUI_reset();
    }
}

void mainWindow::gui_performBankChange_Action(BevelButton*) {
    const FolderItem destination = bankChangerFiles_.destination;
    QByteArray out;
    // A non-null result is the refusal to show. Otherwise `out` now holds the bank bytes to
    // readdress.
    if (const Message* refusal =
            checkBeforeGo(bankChangerFiles_, msg::kCannotWrite, msg::kCannotWrite, out)) {
        showMessage(*refusal);
        GUI_reset();
        return;
    }
    // The bank combo's index becomes the bank byte, so its item order sets the bank value.
    // CanaleMIDI is taken as 1-based and lowered by one.
    sysex::rewriteBank(
        {reinterpret_cast<std::uint8_t*>(out.data()), static_cast<std::size_t>(out.size())},
        gui_saveBank1->currentIndex(), app().CanaleMIDI);
    // Whether the write fails or succeeds, the window is reset afterwards.
    if (!writeFileAtomically(destination, out).ok()) {
        showMessage(msg::kCannotWrite);
        GUI_reset();
        return;
    }
    showMessage(msg::kBankChanged);
    GUI_reset();
}

void mainWindow::bindBankChanger() {
    connect(gui_loadBanco, &QPushButton::clicked, this,
            [this] { gui_loadBanco_Action(gui_loadBanco); });
    connect(gui_saveBanco, &QPushButton::clicked, this,
            [this] { gui_saveBanco_Action(gui_saveBanco); });
    connect(gui_performBankChange, &QPushButton::clicked, this,
            [this] { gui_performBankChange_Action(gui_performBankChange); });
}
