// The floor for start-up: an empty main window shown the same way, then quit.

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
