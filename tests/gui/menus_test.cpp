/*
 * Drives the main window's single menu, the preferences window and the About window through real
 * key presses, mouse clicks and menu triggers, and checks what they show and what they pass on to
 * the scripted environment. Each test opens a fresh main window with openMainWindow and then reads
 * what scripted() recorded: modal dialogs with their class, title and text, opened URLs, and
 * launched files. openAbout installs a scripted().onModal hook so the About dialog can be
 * inspected while it is open, and clears the hook afterwards. The helpers near the top find menu
 * items by object name, list pop-up rows and pick a row with the mouse.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include "app/app.h"
#include "support/dumps.h"
#include "support/gui_test.h"
#include "support/shown_words.h"
#include "ui/about_window.h"
#include "ui/centring.h"
#include "ui/controls.h"
#include "ui/preferences_window.h"
#include "version.h"

using namespace guitest;

namespace {

// Both addresses come from the build settings, so the click tests compare against whatever the
// build was configured with.
const QString kSite = QString::fromUtf8(quorvantile::build::kWebsiteUrl);
const QString kDonation = QString::fromUtf8(quorvantile::build::kDonationUrl);

// Searches the menu bar's children by object name; a missing item stops the whole run through
// qFatal rather than returning null, so callers use the result directly.
QAction* menuItem(mainWindow& w, const char* name) {
    auto* item = w.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    if (item == nullptr) {
        qFatal("no menu item named %s", name);
    }
    return item;
}

// Only visible top-level preferences windows are counted, so a hidden one does not change the
// count; one window after two triggers means the second trigger showed no extra window.
QList<preferencesWindow*> preferencesWindows() {
    QList<preferencesWindow*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<preferencesWindow*>(top); p != nullptr && p->isVisible()) {
            found << p;
        }
    }
    return found;
}

// Row texts in model order, so the whole channel list can be compared at once.
QStringList rowsOf(const QComboBox* popup) {
    QStringList r;
    for (int i = 0; i < popup->count(); ++i) {
        r << popup->itemText(i);
    }
    return r;
}

// Chooses a row of the pop-up as a user does: open it and click the row.
void choose(QComboBox* popup, const QString& row) {
    popup->showPopup();
    QAbstractItemView* view = popup->view();
    // The click has to wait until the pop-up's window is exposed, or it could land before the view
    // has a visible geometry.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex index = view->model()->index(popup->findText(row), 0);
    // The row is found by its text and scrolled into view first, because rows near the end of a
    // long list, such as 16, may lie outside the visible part and visualRect would then give no
    // clickable point.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// The change log's shape: headings as they are, entries as "*", empty lines as "".
QStringList shapeOf(const QStringList& lines) {
    QStringList shape;
    for (const QString& line : lines) {
        shape << (line.startsWith(QLatin1String("* ")) ? QStringLiteral("*") : line);
    }
    return shape;
}

// Shows the About window through the menu; `inside` runs while it is open.
void openAbout(mainWindow& w, const std::function<void(aboutWindow&)>& inside) {
    // The hook captures inside by reference and is set back to null right after the trigger, so it
    // must not run after openAbout returns or it would use a dangling reference.
    scripted().onModal = [&inside](QDialog& dialog) {
        auto* about = qobject_cast<aboutWindow*>(&dialog);
        QVERIFY(about != nullptr);
        // The dialog is shown here so that size, position and exposure checks inside the callback
        // see a window on screen.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        inside(*about);
    };
    menuItem(w, "InfosAbout")->trigger();
    scripted().onModal = nullptr;
}

}  // namespace

class MenusTest : public QObject {
    Q_OBJECT

private slots:
    // The bar must hold exactly one menu; each item is flattened to "name|text|shortcut", with "-"
    // as the text of separators, so order, captions and shortcuts are checked in one comparison.
    void menuHoldsItsItemsInOrder() {
        auto w = openMainWindow();
        const QList<QAction*> bar = w->menuBar()->actions();
        QCOMPARE(bar.size(), 1);
        QCOMPARE(bar[0]->objectName(), QStringLiteral("MenuFile"));
        QCOMPARE(bar[0]->text(), QStringLiteral("Infos"));
        QStringList items;
        for (const QAction* a : bar[0]->menu()->actions()) {
            items << QStringList{a->objectName(), a->isSeparator() ? "-" : a->text(),
                                 a->shortcut().toString()}
                         .join('|');
        }
        // The preferences caption ends with the single ellipsis character U+2026, not three dots,
        // which is why it is built from a QChar.
        QCOMPARE(items, QStringList({"InfosAbout|About...|Ctrl+I", "InfosOpenmanual|Open manual|",
                                     "InfosPreferences|Preferences" + QString(QChar(0x2026)) + "|",
                                     "UntitledSeparator|-|", "FileQuit|Esci|Ctrl+Q"}));
        // QuitRole lets Qt move the quit item to where the platform expects it, such as an
        // application menu.
        QCOMPARE(menuItem(*w, "FileQuit")->menuRole(), QAction::QuitRole);
        // The menu sits above the content; nothing inside the window moves.
        QCOMPARE(w->centralWidget()->size(), QSize(752, 415));
        QCOMPARE(w->centralWidget()->y(), w->menuBar()->height());
    }

    void commandIOpensTheAboutWindowModally() {
        auto w = openMainWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The window is activated first so that the shortcut reaches it; the About window is
        // recognised by the class name recorded with the modal.
        QTest::keyClick(w.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(scripted().modals[0].className, QStringLiteral("aboutWindow"));
    }

    // Triggering the item twice checks that only one preferences window is shown, along with its
    // title, size, label and the 16 channel rows.
    void preferencesChosenTwiceGiveOneWindow() {
        auto w = openMainWindow();
        menuItem(*w, "InfosPreferences")->trigger();
        menuItem(*w, "InfosPreferences")->trigger();
        const auto windows = preferencesWindows();
        QCOMPARE(windows.size(), 1);
        preferencesWindow* p = windows[0];
        QCOMPARE(p->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(p->size(), QSize(326, 127));
        QCOMPARE(p->Label1->text(), QStringLiteral("Choose MIDI receive channel:"));
        auto* popup = p->findChild<QComboBox*>("gui_MIDIChannel");
        QStringList channels;
        for (int i = 1; i <= 16; ++i) {
            channels << QString::number(i);
        }
        QCOMPARE(rowsOf(popup), channels);
        QCOMPARE(popup->currentText(), QStringLiteral("1"));
        // The window carries no close button hint, so the tests close it with its button or with
        // Return.
        QVERIFY(!(p->windowFlags() & Qt::WindowCloseButtonHint));
        // Shown without blocking: the main window still takes input.
        QVERIFY(!p->isModal());
        // Both checks are kept: activeModalWidget would see a real modal, and scripted().modals
        // one that went through the scripted hook.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(scripted().modals.isEmpty());
    }

    // Two cases: a channel in the middle and 16, the top of the list.
    void aChosenChannelIsStoredAtOnceAndShownAgain_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("channel");
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("last") << "16" << 16;
    }

    void aChosenChannelIsStoredAtOnceAndShownAgain() {
        QFETCH(QString, row);
        QFETCH(int, channel);
        auto w = openMainWindow();
        // The stored channel starts at 1, so a value of 10 or 16 afterwards can only come from the
        // row that was clicked.
        QCOMPARE(app().CanaleMIDI, 1);
        menuItem(*w, "InfosPreferences")->trigger();
        // A QPointer is used because pressing the button deletes the window, and isNull then shows
        // it is gone.
        QPointer<preferencesWindow> first = preferencesWindow::openInstance();
        choose(first->gui_MIDIChannel, row);
        // The channel is stored as soon as the row is clicked, before the button is pressed.
        QCOMPARE(int(app().CanaleMIDI), channel);
        QTest::mouseClick(first->PushButton1, Qt::LeftButton);
        QTRY_VERIFY(first.isNull());
        QCOMPARE(int(app().CanaleMIDI), channel);

        menuItem(*w, "InfosPreferences")->trigger();
        preferencesWindow* second = preferencesWindow::openInstance();
        // A newly opened window must show the stored channel instead of 1, and must still list all
        // 16 rows.
        QCOMPARE(second->gui_MIDIChannel->currentText(), row);
        QCOMPARE(second->gui_MIDIChannel->count(), 16);
        QCOMPARE(int(app().CanaleMIDI), channel);
        QTest::mouseClick(second->PushButton1, Qt::LeftButton);

        // The Program Changer then writes the channel less one as the device byte.
        QTemporaryDir dir;
        const QString source = fixtures::writeFile(dir.filePath("in.syx"), fixtures::program());
        scripted().answer(FolderItem(source));
        click(*w, "gui_loadProg");
        scripted().answer(FolderItem(dir.filePath("out.syx")));
        click(*w, "gui_saveProg");
        typeInto(*w, "gui_saveNumber", "5");
        pressKey(*w, "gui_saveNumber", Qt::Key_Return);
        click(*w, "gui_performProgChange");
        QCOMPARE(lastMessage(), words::kProgramChanged);
        const QByteArray out = fixtures::readFile(dir.filePath("out.syx"));
        // The written file must keep its 291 bytes before its sixth byte is read.
        QCOMPARE(out.size(), 291);
        // Worked through: choosing row 10 must give the value 9 at offset 5, and row 16 must give
        // 15.
        QCOMPARE(int(out[5]), channel - 1);
    }

    void returnClosesThePreferencesAsOkDoes() {
        auto w = openMainWindow();
        menuItem(*w, "InfosPreferences")->trigger();
        QPointer<preferencesWindow> p = preferencesWindow::openInstance();
        QVERIFY(QTest::qWaitForWindowExposed(p.data()));
        // Return acts as the OK button: the window closes and the channel stays 1, since no row
        // was chosen.
        QTest::keyClick(p.data(), Qt::Key_Return);
        QTRY_VERIFY(p.isNull());
        QCOMPARE(app().CanaleMIDI, 1);
    }

    void aboutWindowShowsTheProgramAndItsHistory() {
        auto w = openMainWindow();
        openAbout(*w, [](aboutWindow& about) {
            QCOMPARE(about.size(), QSize(563, 646));
            const QRect s = QGuiApplication::primaryScreen()->geometry();
            // centredOrigin takes the screen size and the dialog's 563 by 646 and returns an
            // offset; adding the screen's own top-left keeps the check true on a screen that does
            // not start at 0,0.
            const Origin o = centredOrigin(s.width(), s.height(), 563, 646);
            QCOMPARE(about.pos(), QPoint(s.x() + o.left, s.y() + o.top));
            QVERIFY(about.windowFlags() & Qt::WindowMinimizeButtonHint);
            QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(about.Canvas1->hasBackdrop());
            QVERIFY(about.Canvas2->hasBackdrop());
            QVERIFY(about.Canvas3->hasBackdrop());
            QCOMPARE(about.Label2->text(), QStringLiteral("ChangeLog:"));
            // The change-log area takes typing; changeLogEditsAreForgottenOnClose checks that what
            // is typed is not kept.
            QVERIFY(!about.TextArea1->isReadOnly());
            // The description is one string split on line ends into five paragraphs, the third one
            // empty.
            const QStringList paragraphs = about.StaticText1->text().split('\n');
            QCOMPARE(paragraphs.size(), 5);
            QCOMPARE(paragraphs[0],
                     QStringLiteral("A simple little tool made to change the default patch "
                                    "number and bank written inside Behringer's DeepMind "
                                    "6/12/12D SysEx files."));
            QCOMPARE(paragraphs[1], QStringLiteral("This program is not affiliated in any way to "
                                                   "Behringer or any other company."));
            QCOMPARE(paragraphs[2], QString());
            // Only parts of the fourth paragraph and of Label3 are fixed here, so the rest of
            // their wording may change.
            QVERIFY(paragraphs[3].contains("2020"));
            QVERIFY(paragraphs[3].contains("free and always will be"));
            QCOMPARE(paragraphs[4], QStringLiteral("You can donate anything you want by clicking "
                                                   "on the button below."));
            QVERIFY(about.Label3->text().contains("2020"));
        });
        // After the callback returns, the record of the modal keeps its window title, its heading
        // and the change log it showed.
        QCOMPARE(scripted().modals.size(), 1);
        const auto& shown = scripted().modals[0];
        // The expected title is built from the test build's version text, so the check follows the
        // version being built.
        QCOMPARE(shown.windowTitle, QStringLiteral("About Quorvantile " QUORVANTILE_TEST_VERSION));
        QCOMPARE(shown.title, QStringLiteral("USE IT AT YOUR OWN RISK!"));

        const QStringList lines = shown.text.split('\n');
        QCOMPARE(shapeOf(lines), QStringList({"- v.1.7.6",
                                              "",
                                              "*",
                                              "",
                                              "- v.1.7.5",
                                              "",
                                              "*",
                                              "*",
                                              "",
                                              "- v.1.7",
                                              "*",
                                              "*",
                                              "",
                                              "- v.1.6",
                                              "*",
                                              "*",
                                              "*",
                                              "*",
                                              "",
                                              "",
                                              "- v.1.5",
                                              "*",
                                              "*",
                                              "",
                                              "",
                                              "- v.1.4 (not released)",
                                              "*",
                                              "*",
                                              "*",
                                              "*",
                                              "",
                                              "- v1.3",
                                              "*",
                                              "*",
                                              "",
                                              "",
                                              "- v1.2",
                                              "*",
                                              "*",
                                              "*",
                                              "",
                                              "",
                                              "- v1.1 (not released)",
                                              "*",
                                              "*",
                                              "",
                                              "",
                                              "- v1.0",
                                              "*"}));
        // The third line is the only entry under the newest heading.
        QVERIFY(lines[2].contains("full banks and not partial ones"));
        QVERIFY(
            lines.contains("* Added the capabilty to choose a different MIDI receive channel "
                           "for SysExs with a new window."));
        QVERIFY(lines.contains("* Adeed a menu item which shows the manual."));
        QVERIFY(
            lines.contains("* Finally handled the \"130 messages\" SysEx problem that appears "
                           "when running a SysEx receiver tool together with the DeepMind "
                           "Editor from Behringer: this last one sets the device in a way that "
                           "EVERY SINGLE keypress sends a SysEx, thus having banks and "
                           "programs \"fatter\" than needed."));
        // The last line is the oldest entry, with no empty line after it.
        QCOMPARE(lines.constLast(),
                 QStringLiteral("* First release, it changes only programs destinations."));
        // The program keeps it carriage-return separated, with no line end after the last line.
        const QString source = aboutWindow::changeLog();
        QVERIFY(!source.contains('\n'));
        // With no line end after the last line, n lines need n - 1 carriage returns: the 49 lines
        // of the shape above need 48.
        QCOMPARE(source.count('\r'), lines.size() - 1);
    }

    void aboutLinksOpenTheirPagesAndLeaveTheWindowOpen() {
        auto w = openMainWindow();
        openAbout(*w, [](aboutWindow& about) {
            // Each click is recorded separately and in order: Canvas1 and Label3 both give the
            // site, and two clicks on Canvas2 give the donation page twice.
            QTest::mouseClick(about.Canvas1, Qt::LeftButton);
            QTest::mouseClick(about.Label3, Qt::LeftButton);
            QTest::mouseClick(about.Canvas2, Qt::LeftButton);
            QTest::mouseClick(about.Canvas2, Qt::LeftButton);
            QVERIFY(about.isVisible());
        });
        QCOMPARE(scripted().urls, QStringList({kSite, kSite, kDonation, kDonation}));
    }

    void changeLogEditsAreForgottenOnClose() {
        auto w = openMainWindow();
        QString typed;
        openAbout(*w, [&typed](aboutWindow& about) {
            // Typing at the very start puts the note before the first heading, which is what the
            // startsWith check below relies on.
            about.TextArea1->moveCursor(QTextCursor::Start);
            QTest::keyClicks(about.TextArea1, "my note ");
            typed = about.TextArea1->toPlainText();
        });
        QVERIFY(typed.startsWith("my note - v.1.7.6"));
        QString again;
        openAbout(*w, [&again](aboutWindow& about) { again = about.TextArea1->toPlainText(); });
        // The second opening shows the stored log with its carriage returns turned into line ends,
        // not the typed note, so edits last only as long as the window stays open.
        QCOMPARE(again, QString(aboutWindow::changeLog()).replace('\r', '\n'));
    }

    void mainWindowPicturesOpenTheSiteAndTheDonationPage() {
        auto w = openMainWindow();
        // Neither picture may open a dialog or switch the tab panel away from its first tab.
        click(*w, "gui_immagineTitolo");
        click(*w, "gui_PayPalMainWindow");
        QCOMPARE(scripted().urls, QStringList({kSite, kDonation}));
        QVERIFY(scripted().modals.isEmpty());
        QCOMPARE(w->TabPanel1->currentIndex(), 0);
    }

    void openManualLaunchesTheManualBesideTheProgramOrTheInstalledOne() {
        // A manual beside the executable is used when it is there; once it is removed the second
        // trigger falls back to the installed data folder, so the two launches come in that order.
        const QString beside = QCoreApplication::applicationDirPath() + "/Manual.pdf";
        // Any earlier copy is removed first because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(beside);
        QVERIFY(QFile::copy(QStringLiteral(QUORVANTILE_TEST_MANUAL_PDF), beside));
        auto w = openMainWindow();
        menuItem(*w, "InfosOpenmanual")->trigger();
        QFile::remove(beside);
        menuItem(*w, "InfosOpenmanual")->trigger();
        QCOMPARE(scripted().launched.size(), 2);
        QCOMPARE(scripted().launched[0].path(), beside);
        QCOMPARE(scripted().launched[1].path(),
                 QStringLiteral(QUORVANTILE_TEST_DATA_DIR "/Manual.pdf"));
        // A missing manual is the desktop's to report.
        QVERIFY(scripted().modals.isEmpty());
        QVERIFY(scripted().msgBoxes.isEmpty());
    }

    // Last: it ends the event loop it starts.
    void commandQEndsTheProgram() {
        auto w = openMainWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The key press is queued with a zero timer so it runs inside exec below; sent before exec
        // it would find no event loop to end.
        QTimer::singleShot(0, w.get(),
                           [&w] { QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier); });
        // If the shortcut fails to quit, this timer ends the loop after five seconds with code 1,
        // so the comparison fails instead of hanging; a real quit returns 0.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
    }
};

QV_GUI_TEST_MAIN(MenusTest)
#include "menus_test.moc"
