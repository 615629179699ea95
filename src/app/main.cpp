// Start-up: the SysEx file type, the application object, the desktop platform, the ending
// signals, the file-size signal and the main window; then the event loop until the last window
// closes, the user quits or the session asks the program to end.

#include "app/platform/desktop/guarded_application.h"
#include "app/platform/desktop/qt_platform.h"
#include "app/platform/desktop/quit_on_signals.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <signal.h>

int main(int argc, char** argv) {
    // A write past a file-size limit (ulimit -f) is a write error like a full disk, told to the
    // user with the usual message; by default its signal would end the program instead. A
    // handler, unlike an ignored signal, goes back to the default in programs started from here.
    struct sigaction fileSizeLimit {};
    fileSizeLimit.sa_handler = [](int) {};
    sigemptyset(&fileSizeLimit.sa_mask);
    sigaction(SIGXFSZ, &fileSizeLimit, nullptr);
    GuardedApplication application(argc, argv);
    QtPlatform desktop;
    prepareApplication(desktop);
    QuitOnSignals quitOnSignals;

    mainWindow window;
    window.show();
    return GuardedApplication::exec();
}
