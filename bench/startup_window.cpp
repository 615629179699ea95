// The program's own start-up, as in src/app/main.cpp, except that it quits as soon as the
// main window is on screen: scripts/bench-startup times it against bare_window.

#include <QTest>
#include <QTimer>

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
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return GuardedApplication::exec();
}
