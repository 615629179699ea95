// Start-up: the SysEx file type, the application object, the desktop platform and the main
// window; then the event loop until the last window closes or the user quits.

#include "app/platform/desktop/guarded_application.h"
#include "app/platform/desktop/qt_platform.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    QtPlatform desktop;
    prepareApplication(desktop);

    mainWindow window;
    window.show();
    return GuardedApplication::exec();
}
