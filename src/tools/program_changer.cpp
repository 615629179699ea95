// "Program Changer": one program file copied to another bank letter, program number and channel.

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/file_io.h"
#include "app/platform/platform.h"
#include "ui/main_window.h"

namespace {

// The number at the start of a text, read the way the number field has always been read:
// leading blanks, an optional sign, digits and an optional fraction; anything after that is
// ignored, and a text without a number is 0 ("12abc" is 12, "128.5" is 128.5).
double leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    double sign = 1.0;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        sign = text[i] == u'-' ? -1.0 : 1.0;
        ++i;
    }
    double value = 0.0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10.0 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10.0;
            ++i;
        }
    }
    return sign * value;
}

// The same range at Return and at "Go!": 128.5 is refused at both.
bool isProgramNumber(double number) {
    return number >= 1.0 && number <= sysex::kLargestProgramNumber;
}

const std::uint8_t* bytesOf(const QByteArray& b) {
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

}  // namespace

void mainWindow::gui_loadProg_Action(BevelButton*) {
    if (!openAndCheck(app().fileInLettura, sysex::SysExFileKind::Program,
                      msg::kBankInsteadOfProgram, msg::kNothingSelected, true)) {
        return;
    }
    const FolderItem chosen = app().fileInLettura;
    gui_loadLabel->setText(chosen.Name());

    QByteArray original;
    const bool fat = sysex::isFatProgram(static_cast<std::uint64_t>(chosen.Length()));
    if (fat && !correggiProg(&original)) {
        return;
    }

    const ReadResult loaded =
        readWholeFile(app().fileInLettura, static_cast<qint64>(sysex::kLargestProgramSized));
    if (!loaded.ok()) {
        // It was checked a moment ago; it has grown into a bank or gone since.
        showMessage(loaded.tooLarge ? msg::kBankInsteadOfProgram : msg::kCannotRead);
        GUI_reset();
        return;
    }
    // A 291-byte program without its F7 is something else cut to a program's length.
    if (!sysex::holdsWholePrograms(
            {bytesOf(loaded.bytes), static_cast<std::size_t>(loaded.bytes.size())})) {
        showMessage(msg::kNotWholeProgram);
        GUI_reset();
        return;
    }
    programChangerFiles_.recordLoad(chosen, fat ? original : loaded.bytes, app().fileInLettura,
                                    loaded.bytes);
    const auto size = static_cast<std::size_t>(loaded.bytes.size());
    const std::uint8_t* bytes = bytesOf(loaded.bytes);
    if (size > sysex::kBankIndexOffset) {
        gui_loadedBank->setText(
            QString::fromStdString(sysex::bankLetter(bytes[sysex::kBankIndexOffset])));
    }
    if (size > sysex::kProgramIndexOffset) {
        gui_loadedNumber->setText(
            QString::number(sysex::displayedProgramNumber(bytes[sysex::kProgramIndexOffset])));
    }
    gui_saveProg->setEnabled(true);
}

void mainWindow::gui_saveProg_Action(BevelButton*) {
    app().fileInScrittura =
        platform().SaveAsDialog(QStringLiteral("Write to SysEx file"), myTypes::SysEx(), QString());
    // A cancel leaves the tab's own choice, which its label still shows, to "Go!".
    if (app().fileInScrittura.isNil()) {
        return;
    }
    programChangerFiles_.destination = app().fileInScrittura;
    gui_saveLabel->setText(app().fileInScrittura.Name());
    gui_saveBank->setEnabled(true);
    gui_saveNumber->setEnabled(true);
    gui_saveNumber->setFocus();

    if (destinationIsSource(gui_loadLabel->text(), gui_saveLabel->text(), programChangerFiles_)) {
        showMessage(msg::kSameFile);
        GUI_reset();
    }
}

bool mainWindow::gui_saveNumber_KeyDown(TextField*, const QString& key) {
    if (key != QStringLiteral("\r") && key != QString(QChar(3))) {
        return false;
    }
    const double number = leadingNumber(gui_saveNumber->text());
    if (number > sysex::kLargestProgramNumber) {
        showMessage(msg::kPatchNumberTooHigh);
        return false;
    }
    if (!isProgramNumber(number)) {
        showMessage(msg::kPatchNumberOutOfRange);
        return false;
    }
    gui_performProgChange->setEnabled(true);
    return true;
}

void mainWindow::gui_performProgChange_Action(BevelButton*) {
    const FolderItem destination = programChangerFiles_.destination;
    QByteArray out;
    if (const Message* refusal =
            checkBeforeGo(programChangerFiles_, msg::kCannotWrite, msg::kCannotWrite, out)) {
        showMessage(*refusal);
        GUI_reset();
        return;
    }
    // The field may have been edited since Return accepted it.
    const double number = leadingNumber(gui_saveNumber->text());
    if (!isProgramNumber(number)) {
        showMessage(msg::kPatchNumberOutOfRange);
        gui_performProgChange->setEnabled(false);
        gui_saveNumber->setFocus();
        return;
    }

    sysex::rewriteProgram(
        {reinterpret_cast<std::uint8_t*>(out.data()), static_cast<std::size_t>(out.size())},
        app().CanaleMIDI, gui_saveBank->currentIndex(), static_cast<int>(number));
    if (!writeFileAtomically(destination, out).ok()) {
        showMessage(msg::kCannotWrite);
        GUI_reset();
        return;
    }
    showMessage(msg::kProgramChanged);
    GUI_reset();
}

void mainWindow::bindProgramChanger() {
    connect(gui_loadProg, &QPushButton::clicked, this,
            [this] { gui_loadProg_Action(gui_loadProg); });
    connect(gui_saveProg, &QPushButton::clicked, this,
            [this] { gui_saveProg_Action(gui_saveProg); });
    gui_saveNumber->onKeyDown = [this](const QString& key) {
        return gui_saveNumber_KeyDown(gui_saveNumber, key);
    };
    connect(gui_performProgChange, &QPushButton::clicked, this,
            [this] { gui_performProgChange_Action(gui_performProgChange); });
}
