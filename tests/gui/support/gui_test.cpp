/*
 * Runs widget tests against the real main window the way a user would. run() creates the
 * application and one ScriptedPlatform for the whole run, reachable through scripted(). Each test
 * opens a fresh window, and the helpers find controls by object name, bring their tab forward and
 * send real mouse, key and drag events to them.
 */
#include "support/gui_test.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include "app/app.h"
#include "app/my_types.h"
#include "app/platform/desktop/guarded_application.h"
#include "ui/startup.h"

namespace guitest {

namespace {
// Set only while run() is running; scripted() dereferences it unchecked, so the helpers work only
// inside test functions.
ScriptedPlatform* thePlatform = nullptr;
}

ScriptedPlatform& scripted() {
    return *thePlatform;
}

void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Static, so the folder lasts as long as the process; the permissions are owner-only, as a
        // runtime folder needs.
        static QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
}

int run(QObject& testObject, int argc, char** argv) {
    GuardedApplication application(argc, argv);
    ScriptedPlatform platform;
    // Set before prepareApplication so anything it starts can reach scripted(); cleared again
    // before `platform` is destroyed at the end of the scope.
    thePlatform = &platform;
    prepareApplication(platform);
    const int result = QTest::qExec(&testObject, argc, argv);
    installPlatform(nullptr);
    thePlatform = nullptr;
    return result;
}

std::unique_ptr<mainWindow> openMainWindow() {
    // Reset before the window is built, so the window never sees state or queued answers left by
    // an earlier test.
    app() = App();
    scripted().clear();
    auto w = std::make_unique<mainWindow>();
    w->show();
    return w;
}

namespace {
void showTabOf(mainWindow& w, QWidget* c) {
    // tabOf gives 0 for a control on no tab, and otherwise the tab index plus one: a result of 3
    // selects index 2.
    const int tab = mainWindow::tabOf(c);
    if (tab != 0) {
        w.TabPanel1->setCurrentIndex(tab - 1);
    }
}
}  // namespace

void click(mainWindow& w, const char* name) {
    QWidget* c = control(w, name);
    showTabOf(w, c);
    QTest::mouseClick(c, Qt::LeftButton);
}

void typeInto(mainWindow& w, const char* name, const QString& text) {
    QWidget* c = control(w, name);
    showTabOf(w, c);
    QTest::keyClicks(c, text);
}

void pressKey(mainWindow& w, const char* name, Qt::Key key) {
    QWidget* c = control(w, name);
    showTabOf(w, c);
    QTest::keyClick(c, key);
}

namespace {
// A negative row scrolls to the bottom and aims 5 pixels below the last row, on empty viewport, so
// the list needs at least one row; the points are in viewport coordinates, where the clicks go.
QPoint pointOfRow(QListWidget* list, int row) {
    if (row >= 0) {
        list->scrollToItem(list->item(row));
        return list->visualItemRect(list->item(row)).center();
    }
    list->scrollToBottom();
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    return QPoint(last.center().x(), last.bottom() + 5);
}
}  // namespace

void clickRow(mainWindow& w, const char* listName, int row) {
    auto* list = control<QListWidget>(w, listName);
    showTabOf(w, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointOfRow(list, row));
}

void doubleClickRow(mainWindow& w, const char* listName, int row) {
    auto* list = control<QListWidget>(w, listName);
    showTabOf(w, list);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, pointOfRow(list, row));
}

void dropFiles(mainWindow& w, const char* listName, const QStringList& paths) {
    auto* list = control<QListWidget>(w, listName);
    showTabOf(w, list);
    QList<QUrl> urls;
    for (const QString& p : paths) {
        urls << QUrl::fromLocalFile(p);
    }
    QMimeData mime;
    mime.setUrls(urls);
    QWidget* target = list->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // QVERIFY returns on failure, so a refused drag never gets its drop, just as with a real drag.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

QStringList rows(mainWindow& w, const char* listName) {
    auto* list = control<QListWidget>(w, listName);
    QStringList r;
    for (int i = 0; i < list->count(); ++i) {
        r << list->item(i)->text();
    }
    return r;
}

QString lastMessage() {
    // Empty when no message has been shown since the last clear.
    if (scripted().modals.isEmpty()) {
        return QString();
    }
    const auto& m = scripted().modals.constLast();
    return m.title + "|" + m.text + "|" + QString::number(m.kind);
}

}  // namespace guitest
