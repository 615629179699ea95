// Start-up: the SysEx file type, the application object, the desktop platform and the main
// window; then the event loop until the last window closes or the user quits.

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/desktop/guarded_application.h"
#include "app/platform/desktop/qt_platform.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    GuardedApplication::setApplicationName(QStringLiteral("Quorvantile"));
    GuardedApplication::setApplicationVersion(App::versionText());
    QtPlatform desktop;
    installPlatform(&desktop);
    myTypes::_Initialize();
    app();
    installLastResortReporter();

    mainWindow window;
    window.show();
    return GuardedApplication::exec();
}
