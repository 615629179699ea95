// The menu's actions and the main window's two links: the title picture opens the web site,
// the donate picture the donation page.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <functional>

#include "app/platform/platform.h"
#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/menu_bar.h"
#include "ui/preferences_window.h"
#include "version.h"

namespace {

// Binds an item of the window's menu bar, found by its name, to an action.
void AddMenuHandler(QMainWindow& window, const char* itemName, std::function<bool()> action) {
    auto* item = window.menuBar()->findChild<QAction*>(QString::fromLatin1(itemName));
    if (item == nullptr) {
        return;
    }
    QObject::connect(item, &QAction::triggered, &window,
                     [action = std::move(action)] { action(); });
}

// The manual beside the program (a build tree, or a bundle) wins over the installed one.
FolderItem manualFile() {
    const QString name = QStringLiteral("Manual.pdf");
    const FolderItem besideProgram(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    if (besideProgram.Exists()) {
        return besideProgram;
    }
    return FolderItem(QDir(QString::fromUtf8(QUORVANTILE_DATA_DIR)).filePath(name));
}

}  // namespace

void mainWindow::AddMenuHandlers() {
    AddMenuHandler(*this, "InfosOpenmanual", [this] { return _InfosOpenmanual_Action(); });
    AddMenuHandler(*this, "InfosAbout", [this] { return _InfosAbout_Action(); });
    AddMenuHandler(*this, "InfosPreferences", [this] { return _InfosPreferences_Action(); });
}

bool mainWindow::_InfosOpenmanual_Action() {
    // A missing manual is the desktop's to report; the program shows nothing of its own.
    platform().Launch(manualFile());
    return true;
}

bool mainWindow::_InfosAbout_Action() {
    aboutWindow window(this);
    platform().runModal(window);
    return true;
}

bool mainWindow::_InfosPreferences_Action() {
    preferencesWindow* window = preferencesWindow::instance(this);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool mainWindow::gui_immagineTitolo_MouseDown(ImageWell*, int, int) {
    platform().ShowURL(QString::fromUtf8(quorvantile::build::kWebsiteUrl));
    return false;
}

bool mainWindow::gui_PayPalMainWindow_MouseDown(Canvas*, int, int) {
    platform().ShowURL(QString::fromUtf8(quorvantile::build::kDonationUrl));
    return false;
}

void mainWindow::bindLinksAndMenu() {
    gui_immagineTitolo->onMouseDown = [this](int x, int y) {
        return gui_immagineTitolo_MouseDown(gui_immagineTitolo, x, y);
    };
    gui_PayPalMainWindow->onMouseDown = [this](int x, int y) {
        return gui_PayPalMainWindow_MouseDown(gui_PayPalMainWindow, x, y);
    };
}
