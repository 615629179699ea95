/*
 * Builds the one "Infos" menu: About, Open manual and Preferences items, a separator and a quit
 * item, each action named so the main window can find and bind it by name.
 */
#include "ui/menu_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

MenuBar1::MenuBar1(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0();
}

void MenuBar1::Untitled0() {
    auto* menuFile = addMenu(QStringLiteral("Infos"));
    menuFile->setObjectName(QStringLiteral("MenuFile"));
    menuFile->menuAction()->setObjectName(QStringLiteral("MenuFile"));

    // Adds one action; an empty shortcut string gives an empty key sequence, so that item has no
    // shortcut.
    auto item = [menuFile](const char* name, const QString& text, const char* shortcut) {
        auto* action = menuFile->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        // Qt shows Ctrl as Command on macOS.
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // Other items keep their place; only the quit item moves to the application menu there.
        action->setMenuRole(QAction::NoRole);
        return action;
    };
    item("InfosAbout", QStringLiteral("About..."), "Ctrl+I");
    item("InfosOpenmanual", QStringLiteral("Open manual"), "");
    item("InfosPreferences", QStringLiteral("Preferences") + QChar(0x2026), "");
    menuFile->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    QAction* quit = item("FileQuit", QStringLiteral("Esci"), "Ctrl+Q");
    // This role replaces the NoRole the helper just set, so it must come after item().
    quit->setMenuRole(QAction::QuitRole);
    // Quit is connected here, not through the main window's menu handlers.
    connect(quit, &QAction::triggered, qApp, [] { QCoreApplication::quit(); });
}
