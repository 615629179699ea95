#pragma once

#include <QDialog>

class Label;
class PopupMenu;
class QPushButton;

// The MIDI receive channel, 1 to 16. A choice is stored at once and lasts until the program
// ends; "OK" only closes the window. One window at a time, shown without blocking.
class preferencesWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 326;
    static constexpr int kHeight = 127;

    // The open preferences window, made (and opened) when there is none.
    static preferencesWindow* instance(QWidget* parent = nullptr);
    // The open one, or nullptr.
    static preferencesWindow* openInstance();

    ~preferencesWindow() override;

    Label* Label1 = nullptr;
    PopupMenu* gui_MIDIChannel = nullptr;
    QPushButton* PushButton1 = nullptr;

    void gui_MIDIChannel_Change(PopupMenu* sender);
    void PushButton1_Action(QPushButton* sender);

private:
    explicit preferencesWindow(QWidget* parent);
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
};
