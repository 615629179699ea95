/*
 * Builds the preferences dialog that chooses the MIDI receive channel kept in app().CanaleMIDI.
 * instance() hands out the one live window through a file-level pointer; because the window
 * deletes itself on close, its destructor clears that pointer, so the next call builds a new one.
 * Construction runs in a fixed order: flags and size, then the controls with a single row "1" and
 * their connections, then Event_Open, which adds rows 2 to 16 and selects the stored channel.
 * Every change of the menu writes the channel at once; "OK" only closes.
 */
#include "ui/preferences_window.h"

#include <QPushButton>

#include "app/app.h"
#include "ui/controls.h"
#include "ui/system_font.h"

namespace {
// Non-null only while a window made by instance() exists; that window's destructor sets it back to
// nullptr.
preferencesWindow* theOpenWindow = nullptr;
constexpr int kChannels = 16;
}  // namespace

preferencesWindow* preferencesWindow::instance(QWidget* parent) {
    if (theOpenWindow == nullptr) {
        theOpenWindow = new preferencesWindow(parent);
    }
    return theOpenWindow;
}

preferencesWindow* preferencesWindow::openInstance() {
    return theOpenWindow;
}

preferencesWindow::preferencesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("preferencesWindow"));
    // Closing ends the instance: the next opening builds the window afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    Event_Open();
}

preferencesWindow::~preferencesWindow() {
    if (theOpenWindow == this) {
        theOpenWindow = nullptr;
    }
}

void preferencesWindow::Layout() {
    // A movable dialog without a close button: "OK" (or Return) ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(kWidth, kHeight);
}

void preferencesWindow::CreateControls() {
    _CreateControls0();
}

void preferencesWindow::_CreateControls0() {
    Label1 = new Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 20, 194, 20);
    Label1->setFont(systemFont(12));
    Label1->setText(QStringLiteral("Choose MIDI receive channel:"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    gui_MIDIChannel = new PopupMenu(this);
    gui_MIDIChannel->setObjectName(QStringLiteral("gui_MIDIChannel"));
    gui_MIDIChannel->setGeometry(226, 18, 80, 20);
    // The menu starts with the single row "1"; Event_Open adds the other fifteen after the signals
    // are connected.
    gui_MIDIChannel->AddRow(QStringLiteral("1"));
    gui_MIDIChannel->setCurrentIndex(0);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(226, 87, 80, 20);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);

    // Connected before Event_Open runs, so selecting the stored channel there passes through
    // gui_MIDIChannel_Change and stores the same channel back; with channel 1 the index stays 0
    // and no signal fires.
    connect(gui_MIDIChannel, &QComboBox::currentIndexChanged, this,
            [this] { gui_MIDIChannel_Change(gui_MIDIChannel); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(PushButton1); });
}

void preferencesWindow::Event_Open() {
    for (int channel = 2; channel <= kChannels; ++channel) {
        gui_MIDIChannel->AddRow(QString::number(channel));
    }
    // Rows hold the channel minus one: a stored channel 3 selects row 2, whose text is "3".
    gui_MIDIChannel->setCurrentIndex(app().CanaleMIDI - 1);
}

void preferencesWindow::gui_MIDIChannel_Change(PopupMenu* sender) {
    bool ok = false;
    // The channel is read from the row's text rather than its index, so row 2, "3", stores 3.
    const int channel = sender->currentText().toInt(&ok);
    // Only a row of the menu can be chosen; anything else would leave the channel as it was.
    if (ok && channel >= 1 && channel <= kChannels) {
        app().CanaleMIDI = static_cast<qint8>(channel);
    }
}

void preferencesWindow::PushButton1_Action(QPushButton*) {
    close();
}
