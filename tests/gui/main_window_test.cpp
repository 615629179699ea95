/*
 * Checks the main window and the message window as a user first meets them: the title, the fixed
 * and centred geometry, which controls start enabled, where controls sit and on which tab they
 * show, keyboard order, resetting, message pictures, list row colours, the shared picture cache,
 * and how an exception thrown by a handler is reported. The snapshot helper folds enabled states,
 * texts, list rows, pop-up indexes, the current tab and the count of app().percorsiProg into one
 * string list, so one QCOMPARE can check a whole reset. Message tests watch dialogs through
 * scripted(): onModal runs while a dialog is up and is cleared right after, and modals records
 * each dialog that was shown.
 */
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "app/app.h"
#include "support/gui_test.h"
#include "ui/about_window.h"
#include "ui/centring.h"
#include "ui/message_window.h"
#include "ui/pictures.h"

using namespace guitest;

namespace {

// The 31 controls whose enabled state is checked at start and folded into the snapshot; only their
// isEnabled() is read.
const char* const kInputControls[] = {"gui_performProgChange",
                                      "gui_saveBank",
                                      "gui_saveNumber",
                                      "gui_saveProg",
                                      "gui_loadProg",
                                      "gui_performProgExtract",
                                      "gui_listProg",
                                      "gui_saveProgExt",
                                      "gui_loadBankExt",
                                      "gui_performBankChange",
                                      "gui_saveBank1",
                                      "gui_saveBanco",
                                      "gui_loadBanco",
                                      "gui_performBankSplit",
                                      "gui_listProg1",
                                      "gui_setFolderSplit",
                                      "gui_loadBankSplit",
                                      "gui_listProg2",
                                      "gui_loadBankList",
                                      "gui_createCSV",
                                      "gui_createHTML",
                                      "gui_createXLS",
                                      "gui_performBankCreation",
                                      "gui_saveCreatedBank",
                                      "gui_saveBank2",
                                      "gui_listProg3",
                                      "gui_progDown",
                                      "gui_progUp",
                                      "gui_progRemove",
                                      "gui_progAdd",
                                      "gui_resetButton"};

// The subset expected to be enabled at start; both lists are sorted before comparing, so their
// order here does not matter.
const char* const kEnabledAtStart[] = {"gui_loadProg",      "gui_loadBanco",    "gui_loadBankExt",
                                       "gui_loadBankSplit", "gui_loadBankList", "gui_progAdd",
                                       "gui_listProg3"};

// Names of both line edits and labels, which is why textOf tries QLineEdit before falling back to
// QLabel.
const char* const kEmptyTexts[] = {
    "gui_loadLabel",  "gui_saveLabel",  "gui_loadedBank", "gui_loadedNumber", "gui_loadLabel1",
    "gui_saveLabel1", "gui_loadBank1",  "gui_loadLabel2", "gui_saveLabel2",   "gui_loadLabel3",
    "gui_saveLabel3", "gui_loadLabel4", "gui_saveLabel4", "gui_progNumber"};

// Looks the name up as a QLineEdit first; any name that is not one is read as a QLabel through
// control<QLabel>.
QString textOf(mainWindow& w, const char* name) {
    if (auto* field = w.findChild<QLineEdit*>(QString::fromLatin1(name))) {
        return field->text();
    }
    return control<QLabel>(w, name)->text();
}

// Everything a reset may touch, as one comparable picture of the window.
QStringList snapshot(mainWindow& w) {
    // Each kind of entry uses its own separator (=, quoted text, :, @) and is prefixed with the
    // control's name, so a failing comparison shows which control differs.
    QStringList s;
    for (const char* name : kInputControls) {
        s << QString("%1=%2").arg(name).arg(control(w, name)->isEnabled());
    }
    for (const char* name : kEmptyTexts) {
        s << QString("%1='%2'").arg(name, textOf(w, name));
    }
    for (const char* list : {"gui_listProg", "gui_listProg1", "gui_listProg2", "gui_listProg3"}) {
        s << QString("%1:%2").arg(list, rows(w, list).join(','));
    }
    for (const char* popup : {"gui_saveBank", "gui_saveBank1", "gui_saveBank2"}) {
        s << QString("%1@%2").arg(popup).arg(control<QComboBox>(w, popup)->currentIndex());
    }
    s << QString("tab=%1").arg(w.TabPanel1->currentIndex());
    // Counts app().percorsiProg, which the reset test grows by one, so the reset must also empty
    // it for the snapshot to match the start.
    s << QString("files=%1").arg(app().percorsiProg.size());
    return s;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensCentredWithItsTitleAndSize() {
        // The window must be fixed-size: equal minimum and maximum, no minimize or maximize
        // button, and only a close button.
        auto w = openMainWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvantile " QUORVANTILE_TEST_VERSION));
        QCOMPARE(w->centralWidget()->size(), QSize(752, 415));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const Origin o = centredOrigin(screen.width(), screen.height(), 752, 415);
        // centredOrigin gives an offset inside the screen, so the screen's own x and y are added
        // for a primary screen that does not sit at 0,0.
        QCOMPARE(w->pos(), QPoint(screen.x() + o.left, screen.y() + o.top));
    }

    // Every part of the version is printed, zeros included, and none is left out.
    void titlesCarryTheWholeVersion_data() {
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<QString>("mainTitle");
        QTest::addColumn<QString>("aboutTitle");
        QTest::newRow("1.7.6") << QList<int>{1, 7, 6} << "Quorvantile 1.7.6"
                               << "About Quorvantile 1.7.6";
        QTest::newRow("2.0.0") << QList<int>{2, 0, 0} << "Quorvantile 2.0.0"
                               << "About Quorvantile 2.0.0";
        QTest::newRow("two-digit parts") << QList<int>{10, 0, 12} << "Quorvantile 10.0.12"
                                         << "About Quorvantile 10.0.12";
    }

    // titleFor builds both titles from three integers; the 2.0.0 and 10.0.12 rows catch zero parts
    // being dropped and parts longer than one digit being cut.
    void titlesCarryTheWholeVersion() {
        QFETCH(QList<int>, version);
        QFETCH(QString, mainTitle);
        QFETCH(QString, aboutTitle);
        QCOMPARE(mainWindow::titleFor(version[0], version[1], version[2]), mainTitle);
        QCOMPARE(aboutWindow::titleFor(version[0], version[1], version[2]), aboutTitle);
    }

    void startsWithOnlyLoadButtonsAndTheDropListEnabled() {
        auto w = openMainWindow();
        // Tab index 0 is Program Changer, the first caption listed in
        // hasSixtyThreeNamedControlsInPlace.
        QCOMPARE(w->TabPanel1->currentIndex(), 0);
        QStringList enabled;
        for (const char* name : kInputControls) {
            if (control(*w, name)->isEnabled()) {
                enabled << name;
            }
        }
        QStringList expected;
        for (const char* name : kEnabledAtStart) {
            expected << name;
        }
        enabled.sort();
        expected.sort();
        QCOMPARE(enabled, expected);
        for (const char* name : kEmptyTexts) {
            QCOMPARE(textOf(*w, name), QString());
        }
        // gui_saveNumber is not in kEmptyTexts, so its empty start is checked on its own.
        QCOMPARE(textOf(*w, "gui_saveNumber"), QString());
        for (const char* list :
             {"gui_listProg", "gui_listProg1", "gui_listProg2", "gui_listProg3"}) {
            QCOMPARE(rows(*w, list), QStringList());
        }
        for (const char* popup : {"gui_saveBank", "gui_saveBank1", "gui_saveBank2"}) {
            auto* p = control<QComboBox>(*w, popup);
            QStringList items;
            for (int i = 0; i < p->count(); ++i) {
                items << p->itemText(i);
            }
            // Each bank pop-up offers the eight letters A to H, starts on A and stays disabled
            // until there is something to save.
            QCOMPARE(items, QStringList({"A", "B", "C", "D", "E", "F", "G", "H"}));
            QCOMPARE(p->currentIndex(), 0);
            QVERIFY(!p->isEnabled());
        }
        QCOMPARE(control(*w, "gui_createCSV")->toolTip(),
                 QStringLiteral("Creates an editable CSV file"));
        // Counts the central widget's direct children that carry a tooltip; only one may, the CSV
        // button checked just above.
        int tagged = 0;
        for (QWidget* c :
             w->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            tagged += !c->toolTip().isEmpty();
        }
        QCOMPARE(tagged, 1);
    }

    void hasSixtyThreeNamedControlsInPlace() {
        auto w = openMainWindow();
        const auto controls =
            w->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // 63 direct children of the central widget, including TabPanel1 itself; the tab pages'
        // controls are its siblings, not its children.
        QCOMPARE(controls.size(), 63);
        QCOMPARE(control(*w, "TabPanel1")->geometry(), QRect(20, 87, 712, 258));
        QCOMPARE(control(*w, "gui_loadProg")->geometry(), QRect(40, 151, 163, 38));
        QCOMPARE(control(*w, "gui_listProg3")->geometry(), QRect(454, 161, 181, 165));
        QCOMPARE(control(*w, "gui_PayPalMainWindow")->geometry(), QRect(640, 369, 92, 26));
        QCOMPARE(control<QPushButton>(*w, "gui_setFolderSplit")->text(),
                 QStringLiteral("Set dest. folder"));
        // gui_progUp is an icon-only button: it has no text but must have an icon.
        QVERIFY(control<QPushButton>(*w, "gui_progUp")->text().isEmpty());
        QVERIFY(!control<QPushButton>(*w, "gui_progUp")->icon().isNull());
        QStringList captions;
        for (int i = 0; i < w->TabPanel1->count(); ++i) {
            captions << w->TabPanel1->tabText(i);
        }
        QCOMPARE(captions, QStringList({"Program Changer", "Bank Changer", "SysEx-tractor",
                                        "Bank Splitter", "Bank List", "Bank Creator"}));
    }

    void eachTabShowsItsOwnControlsAndTheWindowOnes() {
        auto w = openMainWindow();
        const auto controls =
            w->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Tabs are numbered 1 to 6 while QTabWidget indexes from 0, hence tab - 1; a control whose
        // tabOf is 0 belongs to the window and must show on every tab.
        for (int tab = 1; tab <= 6; ++tab) {
            w->TabPanel1->setCurrentIndex(tab - 1);
            for (QWidget* c : controls) {
                const int t = mainWindow::tabOf(c);
                QCOMPARE(c->isVisible(), t == 0 || t == tab);
            }
        }
    }

    void keyboardOrderFollowsTheNumbersOfTheTab() {
        auto w = openMainWindow();
        // Program Changer: Go! (0), bank pop-up (3), number field (4); the load and destination
        // buttons take no focus.
        const auto nextFocusable = [](QWidget* from) {
            // Skips widgets that take no focus; since the focus chain wraps around, this stops at
            // the first focusable widget after from.
            QWidget* n = from->nextInFocusChain();
            while (n->focusPolicy() == Qt::NoFocus) {
                n = n->nextInFocusChain();
            }
            return n;
        };
        QCOMPARE(nextFocusable(control(*w, "gui_performProgChange")), control(*w, "gui_saveBank"));
        QCOMPARE(nextFocusable(control(*w, "gui_saveBank")), control(*w, "gui_saveNumber"));
        // The load button takes no focus, so tabbing from Go! reaches the bank pop-up without
        // stopping on it.
        QCOMPARE(control(*w, "gui_loadProg")->focusPolicy(), Qt::NoFocus);
    }

    void resetReturnsEveryTabToItsStartAndIsStable() {
        auto w = openMainWindow();
        // The state to return to is taken before any change, so the comparisons below check a full
        // return rather than a partial one.
        const QStringList start = snapshot(*w);
        w->gui_loadLabel->setText("x.syx");
        w->gui_saveProg->setEnabled(true);
        w->gui_listProg1->AddRow("one");
        w->gui_listProg1->setEnabled(true);
        w->gui_createXLS->setEnabled(true);
        w->gui_listProg3->AddRow("p.syx");
        app().percorsiProg.append(FolderItem("/tmp/p.syx"));
        // The reset button is disabled at start, as kEnabledAtStart shows, and must be enabled for
        // the click to reach it.
        w->gui_resetButton->setEnabled(true);
        click(*w, "gui_resetButton");
        // Reset keeps the current tab, as the next test shows, so the tab is put back by hand
        // before comparing.
        w->TabPanel1->setCurrentIndex(0);
        QCOMPARE(snapshot(*w), start);
        // A second reset on an already reset window must change nothing.
        w->GUI_reset();
        QCOMPARE(snapshot(*w), start);
    }

    void resetKeepsTabLettersRowNumberAndIconButtons() {
        auto w = openMainWindow();
        // Settings that reset must keep: the current tab, the bank letters chosen in the pop-ups,
        // the row number text, the arrow button's state and app().rigaPatch.
        w->TabPanel1->setCurrentIndex(4);
        w->gui_saveBank->setCurrentIndex(3);
        w->gui_saveBank2->setCurrentIndex(7);
        w->gui_progNumber->setText("Nr. 4");
        w->gui_progUp->setEnabled(true);
        app().rigaPatch = 3;
        w->GUI_reset();
        QCOMPARE(w->TabPanel1->currentIndex(), 4);
        QCOMPARE(w->gui_saveBank->currentIndex(), 3);
        QCOMPARE(w->gui_saveBank2->currentIndex(), 7);
        QCOMPARE(w->gui_progNumber->text(), QStringLiteral("Nr. 4"));
        QVERIFY(w->gui_progUp->isEnabled());
        QVERIFY(w->gui_listProg3->isEnabled());
        QCOMPARE(app().rigaPatch, 3);
    }

    // Each kind shows the picture of its own file; any other kind shows none.
    void messageKindsShowTheirPicture_data() {
        QTest::addColumn<int>("kind");
        // Kinds 0 and 4 both show no picture; only kinds 1 to 3 map to a file.
        QTest::addColumn<QString>("pictureFile");  // empty: no picture
        QTest::newRow("none 0") << 0 << "";
        QTest::newRow("success") << 1 << "ok.png";
        QTest::newRow("warning") << 2 << "dialog-warning.png";
        QTest::newRow("error") << 3 << "dialog-error.png";
        QTest::newRow("none 4") << 4 << "";
    }

    void messageKindsShowTheirPicture() {
        QFETCH(int, kind);
        QFETCH(QString, pictureFile);
        auto w = openMainWindow();
        QImage shownPicture;
        // The picture is read while the dialog is up, from the Canvas named gui_msgPicture,
        // because onModal only sees the window at that moment.
        scripted().onModal = [&shownPicture](QDialog& window) {
            shownPicture = window.findChild<Canvas*>("gui_msgPicture")->backdrop().toImage();
        };
        // endOfLine() joins the two lines; the recorded text must come out with a plain newline,
        // and the window's own title stays empty while Title goes into m.title.
        w->showMessage("Title", "first" + endOfLine() + "second", kind);
        scripted().onModal = nullptr;
        QCOMPARE(scripted().modals.size(), 1);
        const auto& m = scripted().modals.constFirst();
        QCOMPARE(m.className, QStringLiteral("messageWindow"));
        QCOMPARE(m.windowTitle, QString());
        QCOMPARE(m.title, QStringLiteral("Title"));
        QCOMPARE(m.text, QStringLiteral("first\nsecond"));
        QCOMPARE(m.kind, kind);
        QCOMPARE(m.pictureShown, !pictureFile.isEmpty());
        if (!pictureFile.isEmpty()) {
            const QImage file(":/pictures/" + pictureFile);
            QVERIFY(!file.isNull());
            // Through a pixmap as the window holds it: the premultiplied round trip rounds
            // differently on different processors, so the file's picture takes the same road.
            const QImage expected = QPixmap::fromImage(file).toImage();
            // Both images are converted to ARGB32 so that a difference in storage format alone
            // cannot fail the comparison.
            QCOMPARE(shownPicture.convertToFormat(QImage::Format_ARGB32),
                     expected.convertToFormat(QImage::Format_ARGB32));
        }
    }

    void messageAfterAnErrorShowsNoStalePicture() {
        auto w = openMainWindow();
        // kCannotWrite is shown with a picture; the plain kind 0 message after it must not keep
        // showing that picture.
        w->showMessage(msg::kCannotWrite);
        w->showMessage("Plain", "", 0);
        QCOMPARE(scripted().modals.size(), 2);
        QVERIFY(scripted().modals[0].pictureShown);
        QVERIFY(!scripted().modals[1].pictureShown);
        QCOMPARE(scripted().modals[1].text, QString());
    }

    void messageWindowLayout() {
        messageWindow window;
        // Filled with a one-character text, the window keeps its base size of 684 by 174 and is
        // centred on the primary screen, as the main window is.
        window.fill("T", "x", 1);
        QCOMPARE(window.size(), QSize(684, 174));
        QVERIFY(window.Label1->font().bold());
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        auto* ok = window.findChild<QPushButton*>("PushButton1");
        // OK is the only button and the default one, which is what lets Return close the window in
        // returnClosesTheMessage.
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(window.findChildren<QPushButton*>().size(), 1);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const Origin o = centredOrigin(screen.width(), screen.height(), 684, 174);
        QCOMPARE(window.pos(), QPoint(screen.x() + o.left, screen.y() + o.top));
    }

    void returnClosesTheMessage() {
        messageWindow window;
        window.fill("T", "x", 2);
        window.show();
        // The window must be exposed before the key press; until then the key does not reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_Return);
        // Return triggers the default OK button, which accepts the dialog and hides it.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
    }

    void evenRowsArePaintedLightBlue() {
        auto w = openMainWindow();
        for (const char* name :
             {"gui_listProg", "gui_listProg1", "gui_listProg2", "gui_listProg3"}) {
            auto* list = control<Listbox>(*w, name);
            // Each list is cleared and given four empty rows, so nothing is drawn over the row
            // background that is sampled.
            list->DeleteAllRows();
            for (int i = 0; i < 4; ++i) {
                list->AddRow(QString());
            }
            list->setEnabled(true);
            // Shows the list's own tab first, so the list is laid out as it would be on screen
            // before it is grabbed.
            w->TabPanel1->setCurrentIndex(mainWindow::tabOf(list) - 1);
            const QImage image = list->viewport()->grab().toImage();
            for (int row = 0; row < 4; ++row) {
                const QRect r = list->visualItemRect(list->item(row));
                // The pixel is taken two pixels inside the row's right edge at its vertical
                // centre; rows 0 and 2 must be the light blue, rows 1 and 3 must not.
                const QColor c = image.pixelColor(r.right() - 2, r.center().y());
                QCOMPARE(c == QColor(232, 239, 255), row % 2 == 0);
            }
        }
    }

    void picturesAreLoadedOnceAndShared() {
        // An equal cacheKey means the same pixmap was handed back, not a second load of the file.
        QVERIFY(pictures::documentopen().cacheKey() == pictures::documentopen().cacheKey());
        for (QPixmap p :
             {pictures::qvBackdrop(), pictures::Quorvantile_scritta_8(), pictures::ok(),
              pictures::dialogwarning(), pictures::dialogerror(), pictures::btn_donate_LG(),
              pictures::btn_donateCC_LG(), pictures::QV_icon_35(), pictures::excelicon()}) {
            QVERIFY(!p.isNull());
        }
        QCOMPARE(pictures::qvBackdrop().size(), QSize(752, 415));
        int loads = 0;
        bool available = false;
        // The loader counts its calls and returns a null pixmap until available is set, so the
        // test can tell a cached result from a retried load.
        PictureCache cache("x.png", [&](const QString&) {
            ++loads;
            return available ? QPixmap(4, 4) : QPixmap();
        });
        QVERIFY(cache.get().isNull());
        QVERIFY(cache.get().isNull());
        // A null result is not kept: each of the two gets above calls the loader again.
        QCOMPARE(loads, 2);  // a failed load is tried again
        available = true;
        const QPixmap first = cache.get();
        // After the first successful load (loads becomes 3) the pixmap is kept, so the next get
        // returns it without calling the loader.
        QCOMPARE(cache.get().cacheKey(), first.cacheKey());
        QCOMPARE(loads, 3);
    }

    void anExceptionFromAHandlerIsReportedAndTheWindowReset() {
        auto w = openMainWindow();
        w->gui_saveProg->setEnabled(true);
        w->gui_loadLabel->setText("x.syx");
        // Drops the button's connections to the window and puts a handler that throws in their
        // place.
        w->gui_loadProg->disconnect(w.get());
        QObject::connect(w->gui_loadProg, &QPushButton::clicked, w.get(),
                         [] { throw std::runtime_error("the disk went away"); });
        click(*w, "gui_loadProg");
        // The exception's text is shown as an Error message of kind 3, and the window is then
        // reset: the save button is disabled again, the label is emptied, and the window stays
        // open.
        QCOMPARE(lastMessage(), QStringLiteral("Error|the disk went away|3"));
        QVERIFY(!w->gui_saveProg->isEnabled());
        QCOMPARE(w->gui_loadLabel->text(), QString());
        QVERIFY(w->isVisible());
    }
};

QV_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
