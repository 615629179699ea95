#pragma once

// What every widget test shares: a headless start, the scripted platform, and ways to reach
// and press the real controls of the real main window.

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/platform/desktop/scripted_platform.h"
#include "ui/main_window.h"

namespace guitest {

// The scripted platform installed for the whole test run.
ScriptedPlatform& scripted();

// Sets up the environment (offscreen unless a display is asked for, a private runtime folder).
void prepareEnvironment();
int run(QObject& testObject, int argc, char** argv);

// A fresh main window and fresh shared state for one test.
std::unique_ptr<mainWindow> openMainWindow();

template <typename T = QWidget>
T* control(mainWindow& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (c == nullptr) {
        qFatal("no control named %s", name);
    }
    return c;
}

// Shows the control's tab and clicks it as a user would (nothing happens when it is disabled).
void click(mainWindow& w, const char* name);
void typeInto(mainWindow& w, const char* name, const QString& text);
void pressKey(mainWindow& w, const char* name, Qt::Key key);

// Clicks or double-clicks a row of a list where it is drawn, as a user would; row -1 is a point
// just below the last row.
void clickRow(mainWindow& w, const char* listName, int row);
void doubleClickRow(mainWindow& w, const char* listName, int row);
// Drops files on a list as a file manager would: a drag entering, then the drop.
void dropFiles(mainWindow& w, const char* listName, const QStringList& paths);

// The rows a list shows.
QStringList rows(mainWindow& w, const char* listName);

// The last message shown, as "title|text|kind".
QString lastMessage();

}  // namespace guitest

#define QV_GUI_TEST_MAIN(TestClass)                  \
    int main(int argc, char** argv) {                \
        guitest::prepareEnvironment();               \
        TestClass testObject;                        \
        return guitest::run(testObject, argc, argv); \
    }

// Fails with every entry of the list of problems shown, when there is any.
#define QVERIFY_NONE(problems)                                                  \
    do {                                                                        \
        const QStringList found = (problems);                                   \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("; ")))); \
    } while (false)
