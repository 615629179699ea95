// Start-up: the SysEx file type, the application object, the desktop platform, the ending
// signals and the main window; then the event loop until the last window closes, the user
// quits or the session asks the program to end.

#include "app/platform/desktop/guarded_application.h"
#include "app/platform/desktop/qt_platform.h"
#include "app/platform/desktop/quit_on_signals.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    QtPlatform desktop;
    prepareApplication(desktop);
    QuitOnSignals quitOnSignals;

    mainWindow window;
    window.show();
    return GuardedApplication::exec();
}
