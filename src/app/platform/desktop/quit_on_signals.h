#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (a session's logout, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// closing) quit the event loop as the Quit menu item does, so that the program ends the usual
// way and what it made in the temporary folder goes with it; killed by the signal's default
// action, it would leave that behind. A signal the program was started ignoring, as nohup
// starts it ignoring SIGHUP, stays ignored. One instance, alive while the event loop runs.
class QuitOnSignals : public QObject {
public:
    QuitOnSignals();
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    QSocketNotifier* notifier_ = nullptr;
};
