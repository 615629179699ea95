/*
 * Tests the bank creator tab: program files are gathered in gui_listProg3 by drops or "+", each
 * checked as it arrives, reordered with the arrows, removed with "-", and joined by "Go!" into a
 * bank file that has the chosen bank letter and the MIDI channel written into each program. Each
 * test starts in a fresh folder, and the helpers queue the scripted dialog answers before the
 * clicks that open the dialogs. entryNames reads app().percorsiProg, the entries behind the list,
 * so verifyListMatchesEntries checks that the rows and the stored entries agree after every
 * change.
 */
#include <QDir>
#include <QHash>

#include <sys/stat.h>

#include "app/app.h"
#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/unprivileged.h"

using namespace guitest;

namespace {

// Counted from 1; showTab subtracts one for the widget's zero-based index.
constexpr int kBankCreatorTab = 6;

// The words of the messages this tab shows, as the user reads them.
const QString kBankAdded = QStringLiteral("Error|Sorry, you've added a bank and not a program|3");
const QString kNotSysEx = QStringLiteral("Error|Sorry, not a valid SysEx file|3");
const QString kTooShort =
    QStringLiteral("Error|Sorry, the file is too short and it's not a valid SysEx file|3");
const QString kFatProgram = QStringLiteral(
    "Error|The program you've added has more SysEx messages than expected.\n"
    "I suggest you to re-save it using the Program Changer tool.|2");
const QString kNotWholeProgram = QStringLiteral(
    "Unhandled format|Sorry, the program file you're trying to load does not hold a whole "
    "program.|2");
const QString kNoFolders = QStringLiteral("Error|Sorry, you can't drop folders.|3");
const QString kTooManyFiles = QStringLiteral("Error|Too many files in the destination bank!|3");
const QString kNotDeepMind = QStringLiteral(
    "Unregular behaviour|The device is from Behringer but it's not a DeepMind 6/12/12D!\n"
    "I'm sorry but I'm not able to load this kind of file|2");
const QString kNoPrograms = QStringLiteral(
    "Error|Sorry, there are no programs to write.\n"
    "Drop program files on the list or add them with +.|3");
const QString kCannotWrite = QStringLiteral("Error|Cannot write to destination folder.|3");

void showTab(mainWindow& w) {
    w.TabPanel1->setCurrentIndex(kBankCreatorTab - 1);
}

// Drops and row clicks always go to gui_listProg3, this tab's list.
void drop(mainWindow& w, const QStringList& paths) {
    dropFiles(w, "gui_listProg3", paths);
}

void clickRow(mainWindow& w, int row) {
    guitest::clickRow(w, "gui_listProg3", row);
}

void setDestination(mainWindow& w, const QString& path) {
    scripted().answer(FolderItem(path));
    click(w, "gui_saveCreatedBank");
}

// The names come from app().percorsiProg, not from the widget, so comparing them with the rows
// shows whether the two stay in step.
QStringList entryNames() {
    QStringList names;
    for (const FolderItem& f : app().percorsiProg) {
        names << f.Name();
    }
    return names;
}

}  // namespace

class BankCreatorTest : public guitest::FolderTest {
    Q_OBJECT

    // A program file named `name` whose data carries `seed`, so every file differs.
    QString programFile(const QString& name, int seed = 1) {
        // The first and fourth arguments, 0 here, are the bank and the device byte, for bank A and
        // channel 1; the second argument, the name and the last argument follow the seed, so files
        // of different seeds differ.
        return fixtures::writeFile(
            path(name), fixtures::program(0, seed % 128, "P" + QByteArray::number(seed), 0,
                                          static_cast<std::uint8_t>(seed)));
    }

    // `count` program files p000.syx, p001.syx, ...
    QStringList programFiles(int count, const QString& prefix = "p") {
        QStringList paths;
        // Names are padded to three digits, so p007.syx sorts before p010.syx; file i gets seed i
        // + 1, which keeps every file's bytes apart from the others'.
        for (int i = 0; i < count; ++i) {
            paths << programFile(QString("%1%2.syx").arg(prefix).arg(i, 3, 10, QChar('0')), i + 1);
        }
        return paths;
    }

    // The list and the entries behind it agree, row for row.
    static void verifyListMatchesEntries(mainWindow& w) {
        QCOMPARE(rows(w, "gui_listProg3"), entryNames());
    }

    // "Go!" to out.syx writes these program files joined in this order, byte for byte: bank A
    // and channel 1, as every listed file has them already.
    void verifyGoWrites(mainWindow& w, const QStringList& programPaths) {
        // The expected bank is the files' bytes in list order, with nothing between them.
        QByteArray expected;
        for (const QString& program : programPaths) {
            expected += fixtures::readFile(program);
        }
        // "Go!" needs a destination; out.syx is chosen just before the click.
        setDestination(w, path("out.syx"));
        click(w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        QCOMPARE(fixtures::readFile(path("out.syx")), expected);
    }

    // One step of a user's in the list or on its buttons: "click N" (-1: below the rows),
    // "ctrl-click N", "drag N M" (pressed on row N, moved to row M and released there), a key
    // pressed in the list ("Down", "Up", "Home", "End", "PageUp", "PageDown"), "+ NAME" (a new
    // program file added with "+"), or a button: "-", "up", "down".
    void perform(mainWindow& w, const QString& step) {
        // The tab is brought up first so the rows have on-screen rectangles for the mouse steps to
        // aim at.
        showTab(w);
        QListWidget* list = w.gui_listProg3;
        const auto pointOf = [list](const QString& row) {
            // A row given as text becomes the centre of that row's rectangle in viewport
            // coordinates, where the mouse events are sent.
            return list->visualItemRect(list->item(row.toInt())).center();
        };
        static const QHash<QString, Qt::Key> keys = {
            {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},         {"Home", Qt::Key_Home},
            {"End", Qt::Key_End},   {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}};
        static const QHash<QString, const char*> buttons = {
            {"-", "gui_progRemove"}, {"up", "gui_progUp"}, {"down", "gui_progDown"}};
        const QStringList word = step.split(' ');
        if (word[0] == "click") {
            clickRow(w, word[1].toInt());
        } else if (word[0] == "ctrl-click") {
            // Ctrl-click on the highlighted row takes its highlight away, which one of the button
            // rows relies on.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              pointOf(word[1]));
        } else if (word[0] == "drag") {
            // Press, move and release are sent as three events; the data rows expect the highlight
            // on the row of the release.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, pointOf(word[1]));
            QTest::mouseMove(list->viewport(), pointOf(word[2]));
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, pointOf(word[2]));
        } else if (word[0] == "+") {
            // Seed 50 gives the added file bytes of its own, unlike p000 to p003 with seeds 1 to
            // 4.
            scripted().answer(FolderItem(programFile(word[1], 50)));
            click(w, "gui_progAdd");
        } else if (keys.contains(step)) {
            QTest::keyClick(list, keys[step]);
        } else if (buttons.contains(step)) {
            click(w, buttons[step]);
        } else {
            QFAIL(qPrintable("no such step: " + step));
        }
    }

private slots:
    void init() { QVERIFY(renewFolder()); }

    // Each item of a drop is tested in turn; the first refusal ends the drop.
    void dropsAddFilesUntilTheFirstRefusal_data() {
        QTest::addColumn<QStringList>("items");  // program, bank, short, fat, tiny, folder
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("listEnablesWriting");
        const QString none;
        // A 12-byte file is listed like a program, while a 5-byte one is refused as too short and
        // a 292-byte one as a fat program.
        QTest::newRow("three programs, 291 and 12 bytes")
            << QStringList{"program", "tiny", "program"}
            << QStringList{"old.syx", "1-program.syx", "2-tiny.syx", "3-program.syx"} << none
            << true;
        // In each refusing row the items before the refusal stay listed and those after it are
        // never looked at.
        QTest::newRow("a bank second")
            << QStringList{"program", "bank", "program"} << QStringList{"old.syx", "1-program.syx"}
            << kBankAdded << true;
        QTest::newRow("a 5-byte file second")
            << QStringList{"program", "short", "program"} << QStringList{"old.syx", "1-program.syx"}
            << kTooShort << true;
        QTest::newRow("a fat program second")
            << QStringList{"program", "fat", "program"} << QStringList{"old.syx", "1-program.syx"}
            << kFatProgram << true;
        // A folder first: the drop adds nothing, though programs follow it.
        QTest::newRow("a folder first")
            << QStringList{"folder", "program"} << QStringList{"old.syx"} << kNoFolders << true;
        QTest::newRow("a folder second")
            << QStringList{"program", "folder", "program"}
            << QStringList{"old.syx", "1-program.syx"} << kNoFolders << true;
        // listEnablesWriting is true in every row because old.syx was listed before the drop.
        QTest::newRow("a bank first")
            << QStringList{"bank"} << QStringList{"old.syx"} << kBankAdded << true;
    }

    void dropsAddFilesUntilTheFirstRefusal() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, rowsAfter);
        QFETCH(QString, message);
        QFETCH(bool, listEnablesWriting);
        auto w = openMainWindow();
        // old.syx is listed first so each row shows that a refusal leaves earlier entries in
        // place.
        drop(*w, {programFile("old.syx")});
        QCOMPARE(rows(*w, "gui_listProg3"), QStringList{"old.syx"});
        QVERIFY(scripted().modals.isEmpty());

        QStringList paths;
        for (int i = 0; i < items.size(); ++i) {
            // Items are named by position and kind, "2-bank.syx" for a bank second; a folder gets
            // no extension.
            const QString name = QString("%1-%2").arg(i + 1).arg(items[i]);
            const QString file = path(name + (items[i] == "folder" ? "" : ".syx"));
            if (items[i] == "program") {
                // Seed i + 2 keeps every dropped program different from old.syx, which has seed 1.
                programFile(name + ".syx", i + 2);
            } else if (items[i] == "tiny") {
                fixtures::writeFile(file, fixtures::headed(12));
            } else if (items[i] == "bank") {
                fixtures::writeFile(file, fixtures::bank(128));
            } else if (items[i] == "short") {
                fixtures::writeFile(file, fixtures::headed(5));
            } else if (items[i] == "fat") {
                fixtures::writeFile(file, fixtures::headed(292));
            } else {
                QVERIFY(QDir().mkpath(file));
            }
            paths << file;
        }
        drop(*w, paths);
        QCOMPARE(rows(*w, "gui_listProg3"), rowsAfter);
        verifyListMatchesEntries(*w);
        QCOMPARE(lastMessage(), message);
        // A message means exactly one modal; a drop with no refusal shows none.
        QCOMPARE(scripted().modals.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(w->gui_saveCreatedBank->isEnabled(), listEnablesWriting);
        // "-" stays enabled in every row, since at least old.syx stays listed.
        QCOMPARE(w->gui_progRemove->isEnabled(), true);
    }

    // A drop refuses a file once 128 rows are listed, and so does "+".
    void theListHoldsAFullBankAtMost() {
        auto w = openMainWindow();
        // 127 programs, one short of a full bank.
        const QStringList full = programFiles(127);
        drop(*w, full);
        QCOMPARE(rows(*w, "gui_listProg3").size(), 127);
        QVERIFY(scripted().modals.isEmpty());

        // Of the two files, last.syx takes the 128th row and extra.syx is refused with the
        // message.
        drop(*w, {programFile("last.syx"), programFile("extra.syx")});
        QCOMPARE(lastMessage(), kTooManyFiles);
        QCOMPARE(rows(*w, "gui_listProg3").size(), 128);
        QCOMPARE(rows(*w, "gui_listProg3").constLast(), QStringLiteral("last.syx"));
        verifyListMatchesEntries(*w);

        // "+" obeys the same limit, and its refusal keeps last.syx at the end.
        scripted().answer(FolderItem(programFile("plus.syx")));
        click(*w, "gui_progAdd");
        QCOMPARE(lastMessage(), kTooManyFiles);
        QCOMPARE(rows(*w, "gui_listProg3").size(), 128);
        QCOMPARE(rows(*w, "gui_listProg3").constLast(), QStringLiteral("last.syx"));
        verifyListMatchesEntries(*w);
    }

    void plusAddsOneCheckedFileAtATime() {
        auto w = openMainWindow();
        const QString first = programFile("first.syx");
        scripted().answer(FolderItem(first));
        click(*w, "gui_progAdd");
        // One open dialog, whose filter accepts both letter cases of the extension.
        QCOMPARE(scripted().dialogs.size(), 1);
        QCOMPARE(scripted().dialogs[0].kind, QStringLiteral("open"));
        QCOMPARE(scripted().dialogs[0].title, QStringLiteral("Select a SysEx file"));
        QCOMPARE(scripted().dialogs[0].filter, QStringLiteral("SysEx (*.syx *.SYX)"));
        QCOMPARE(rows(*w, "gui_listProg3"), QStringList{"first.syx"});
        // The added file is also stored as fileInLettura.
        QCOMPARE(app().fileInLettura, FolderItem(first));
        QVERIFY(w->gui_saveCreatedBank->isEnabled());
        QVERIFY(w->gui_progRemove->isEnabled());
        QVERIFY(w->gui_resetButton->isEnabled());
        QVERIFY(scripted().modals.isEmpty());

        // Refusals keep what is listed.
        scripted().answer(FolderItem(fixtures::writeFile(path("bank.syx"), fixtures::bank(3))));
        // A three-message bank is refused as a bank, and a 313-byte file as a fat program.
        click(*w, "gui_progAdd");
        QCOMPARE(lastMessage(), kBankAdded);
        scripted().answer(FolderItem(fixtures::writeFile(path("fat.syx"), fixtures::headed(313))));
        click(*w, "gui_progAdd");
        QCOMPARE(lastMessage(), kFatProgram);
        // After two refusals the next good file still goes in after first.syx.
        scripted().answer(FolderItem(programFile("second.syx", 2)));
        click(*w, "gui_progAdd");
        QCOMPARE(rows(*w, "gui_listProg3"), (QStringList{"first.syx", "second.syx"}));
        verifyListMatchesEntries(*w);

        QByteArray notDeepMind = fixtures::program();
        // Byte 4 set to 0x10 is refused with the other-model message, and the list keeps its two
        // files.
        notDeepMind[4] = 0x10;
        scripted().answer(FolderItem(fixtures::writeFile(path("other.syx"), notDeepMind)));
        click(*w, "gui_progAdd");
        QCOMPARE(lastMessage(), kNotDeepMind);
        QCOMPARE(rows(*w, "gui_listProg3"), (QStringList{"first.syx", "second.syx"}));
        verifyListMatchesEntries(*w);
    }

    // Every refusal of one file, by "+" or by a drop, shows its message and keeps every listed
    // entry in its place; the bank written afterwards holds them all, in that order.
    void aRefusedFileKeepsTheList_data() {
        QTest::addColumn<QString>("way");   // "+", "drop" or "cancelled +"
        QTest::addColumn<QString>("file");  // what is offered
        QTest::addColumn<bool>("full");     // 128 entries listed before, not 3
        QTest::addColumn<QString>("message");
        const struct {
            const char* row;
            const char* way;
            const char* file;
            bool full;
            QString message;
        } cases[] = {
            {"129th +", "+", "program", true, kTooManyFiles},
            {"129th dropped", "drop", "program", true, kTooManyFiles},
            {"cancelled +", "cancelled +", "", false,
             "Operation aborted|You haven't selected anything.|2"},
            {"too short, +", "+", "short", false, kTooShort},
            {"too short, dropped", "drop", "short", false, kTooShort},
            {"no dump, +", "+", "no dump", false, kNotSysEx},
            {"no dump, dropped", "drop", "no dump", false, kNotSysEx},
            {"another device, dropped", "drop", "other device", false, kNotDeepMind},
            {"a bank, +", "+", "bank", false, kBankAdded},
            {"a bank, dropped", "drop", "bank", false, kBankAdded},
            {"292 bytes, +", "+", "292", false, kFatProgram},
            {"292 bytes, dropped", "drop", "292", false, kFatProgram},
            {"291 bytes without an F7, +", "+", "no F7", false, kNotWholeProgram},
            {"291 bytes without an F7, dropped", "drop", "no F7", false, kNotWholeProgram},
            {"a 100-byte message, dropped", "drop", "message", false, kNotWholeProgram},
            {"a message and a program cut short, +", "+", "message and more", false,
             kNotWholeProgram},
            {"a folder dropped", "drop", "folder", false, kNoFolders},
        };
        // One data row for each table entry; the way and the file choose the branches of the test.
        for (const auto& r : cases) {
            QTest::newRow(r.row) << QString(r.way) << QString(r.file) << r.full << r.message;
        }
    }

    void aRefusedFileKeepsTheList() {
        QFETCH(QString, way);
        QFETCH(QString, file);
        QFETCH(bool, full);
        QFETCH(QString, message);
        auto w = openMainWindow();
        // Listed out of their names' order, so that a list rebuilt in any sorted order shows.
        QStringList listed = {programFile("c.syx", 3), programFile("a.syx", 1),
                              programFile("b.syx", 2)};
        // The full case adds 125 numbered files to c, a and b: 128 entries, a full bank.
        if (full) {
            listed += programFiles(125);
        }
        drop(*w, listed);
        const QStringList before = rows(*w, "gui_listProg3");
        QCOMPARE(before.size(), full ? 128 : 3);

        const QString offered = path("offered.syx");
        // Each kind writes offered.syx; "cancelled +" writes nothing, since its dialog returns no
        // file.
        if (file == "program") {
            programFile("offered.syx", 200);
        } else if (file == "short") {
            fixtures::writeFile(offered, fixtures::headed(5));
        } else if (file == "no dump") {
            // 291 bytes, a program's length, with no dump in them.
            fixtures::writeFile(offered, QByteArray(291, 'x'));
        } else if (file == "other device") {
            // A whole program with the other-model byte at position 4.
            fixtures::writeFile(offered, fixtures::withByte(fixtures::program(), 4, 0x10));
        } else if (file == "bank") {
            fixtures::writeFile(offered, fixtures::bank(128));
        } else if (file == "292") {
            // One byte over a program.
            fixtures::writeFile(offered, fixtures::headed(292));
        } else if (file == "no F7") {
            // An extra message and the first 280 bytes of a program: a program's length, but
            // the program is cut short.
            fixtures::writeFile(offered, fixtures::extraMessage() + fixtures::program().left(280));
        } else if (file == "message") {
            // Another message of the same maker: shorter than a program and ending with F7, so
            // no program cut short.
            fixtures::writeFile(offered, fixtures::headed(99) + '\xF7');
        } else if (file == "message and more") {
            // An extra message and the first 100 bytes of a program, 111 bytes: it ends like a
            // program cut short, but a cut program holds no F7 before its end.
            fixtures::writeFile(offered, fixtures::extraMessage() + fixtures::program().left(100));
        } else if (file == "folder") {
            // A folder named offered.syx, which only a drop offers in this test.
            QVERIFY(QDir().mkpath(offered));
        }
        // "cancelled +" shares the "+" branch: the dialog is scripted to cancel instead of
        // answering.
        if (way == "drop") {
            drop(*w, {offered});
        } else {
            if (way == "+") {
                scripted().answer(FolderItem(offered));
            } else {
                scripted().answerCancel();
            }
            click(*w, "gui_progAdd");
        }
        // Exactly one message in every row, and the rows and entries exactly as before.
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(rows(*w, "gui_listProg3"), before);
        verifyListMatchesEntries(*w);

        // "Go!" then writes the files listed before, c, a and b first, in that order, so the
        // refusal changed neither the entries nor their order.
        verifyGoWrites(*w, listed);
    }

    // The first and the last row never enable a move button; rows between enable both.
    void clickedRowDecidesTheMoveButtons_data() {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<bool>("movesEnabledBefore");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        // One row is first and last at once, so both arrows stay off; with two rows each row is
        // first or last.
        QTest::newRow("only row") << 1 << false << 0 << false << false;
        QTest::newRow("first of two") << 2 << false << 0 << false << false;
        QTest::newRow("last of two") << 2 << false << 1 << false << false;
        QTest::newRow("middle row") << 10 << false << 3 << true << true;
        // With both enabled before, the first row turns Up off and leaves Down on, and the last
        // row turns Down off and leaves Up on.
        QTest::newRow("first row keeps Down") << 10 << true << 0 << false << true;
        QTest::newRow("last row keeps Up") << 10 << true << 9 << true << false;
        // Row 127 is the 128th and last of a full list.
        QTest::newRow("row 128") << 128 << true << 127 << true << false;
    }

    void clickedRowDecidesTheMoveButtons() {
        QFETCH(int, rowCount);
        QFETCH(bool, movesEnabledBefore);
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, down);
        auto w = openMainWindow();
        drop(*w, programFiles(rowCount));
        // The arrows are set by hand before the click so the rows can show what a click leaves as
        // it was.
        w->gui_progUp->setEnabled(movesEnabledBefore);
        w->gui_progDown->setEnabled(movesEnabledBefore);
        clickRow(*w, row);
        // The clicked row is stored as rigaPatch, counted from 0.
        QCOMPARE(app().rigaPatch, qint64(row));
        QCOMPARE(w->gui_progUp->isEnabled(), up);
        QCOMPARE(w->gui_progDown->isEnabled(), down);
        // The shown number counts from 1: row 3 shows "Nr. 4".
        QCOMPARE(w->gui_progNumber->text(), QString("Nr. %1").arg(row + 1));
        QCOMPARE(w->gui_listProg3->currentRow(), row);  // the list still selects the row
    }

    // The row clicked before is no longer highlighted either: the buttons act on none.
    void clickOffTheRowsStoresNoRow() {
        auto w = openMainWindow();
        drop(*w, programFiles(2));
        clickRow(*w, 1);
        const QRect last = w->gui_listProg3->visualItemRect(w->gui_listProg3->item(1));
        // A click 20 pixels below the second row's bottom lands in the empty part of the viewport.
        QTest::mouseClick(w->gui_listProg3->viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + 20));
        // After a click on no row the stored row is -1 and the number reads "Nr. 0".
        QCOMPARE(app().rigaPatch, qint64(-1));
        QCOMPARE(w->gui_progNumber->text(), QStringLiteral("Nr. 0"));
        QVERIFY(w->gui_listProg3->selectedItems().isEmpty());
    }

    // A move trades the clicked entry with its neighbour in the entries and the rows, and the
    // chosen row travels with it.
    void movesTradePlacesWithTheNeighbour_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("other");
        // Row 3 trades with row 4 going down and with row 2 going up; the first row may go down
        // and the last may go up.
        QTest::newRow("down from row 3") << "gui_progDown" << 3 << 4;
        QTest::newRow("up from row 3") << "gui_progUp" << 3 << 2;
        QTest::newRow("down from the first row") << "gui_progDown" << 0 << 1;
        QTest::newRow("up from the last row") << "gui_progUp" << 9 << 8;
    }

    void movesTradePlacesWithTheNeighbour() {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(int, other);
        auto w = openMainWindow();
        const QStringList paths = programFiles(10);
        drop(*w, paths);
        clickRow(*w, row);
        w->gui_progUp->setEnabled(true);  // a button the click left disabled stays reachable
        w->gui_progDown->setEnabled(true);
        // The names before the press, for the swap to be checked against.
        const QStringList before = entryNames();
        click(*w, button.toLatin1().constData());

        QStringList expected = before;
        // The same names with the two rows traded: row 3 down turns p003 p004 into p004 p003.
        expected.swapItemsAt(row, other);
        QCOMPARE(entryNames(), expected);
        verifyListMatchesEntries(*w);
        // The moved file now sits at the neighbour's index; progSorgente holds the moved file and
        // progDestinazione the one it traded with.
        QCOMPARE(app().percorsiProg[other], FolderItem(paths[row]));
        QCOMPARE(app().progSorgente, FolderItem(paths[row]));
        QCOMPARE(app().progDestinazione, FolderItem(paths[other]));
        // The stored row and the list's current row follow the moved entry, so a second press
        // moves the same entry again.
        QCOMPARE(app().rigaPatch, qint64(other));
        QCOMPARE(w->gui_listProg3->currentRow(), other);
        // The number keeps the clicked row: row 3 moved down to 4 and row 3 moved up to 2 both
        // still read "Nr. 4".
        QCOMPARE(w->gui_progNumber->text(), QString("Nr. %1").arg(row + 1));

        // Moving back restores the order.
        click(*w, button == "gui_progDown" ? "gui_progUp" : "gui_progDown");
        // The reverse press restores the order only because the stored row followed the entry.
        QCOMPARE(entryNames(), before);
        QCOMPARE(app().rigaPatch, qint64(row));
    }

    // Down shows the moved row six rows below the top, or the list's start for the first rows.
    void downScrollsTheMovedRowIntoView_data() {
        // 60 rows. Row 20 moved down sits at 21, and the top row becomes 21 − 6 = 15; row 2 moves
        // to 3, where 3 − 6 is below 0, so the top stays row 0.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("top");
        QTest::newRow("row 20 to 21") << 20 << 15;
        QTest::newRow("row 2 to 3") << 2 << 0;
    }

    void downScrollsTheMovedRowIntoView() {
        QFETCH(int, row);
        QFETCH(int, top);
        auto w = openMainWindow();
        drop(*w, programFiles(60));
        clickRow(*w, row);
        // Scrolled to the bottom first, so the top row read afterwards comes from the move's own
        // scrolling.
        w->gui_listProg3->scrollToBottom();
        click(*w, "gui_progDown");
        // The item at (2, 2) of the viewport is the topmost visible row.
        QCOMPARE(w->gui_listProg3->indexAt(QPoint(2, 2)).row(), top);
    }

    // Buttons pressed while the row clicked last names no entry or no neighbour leave
    // everything be.
    void pressesWithoutAFittingRowDoNothing_data() {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("clickedRow");    // -1: just below the last row; -2: no click
        QTest::addColumn<bool>("removeFirst");  // the clicked entry removed before the press
        QTest::addColumn<QString>("button");
        // Up from row 0 and Down from the last row have no neighbour.
        QTest::newRow("up from the first row") << 3 << 0 << false << "gui_progUp";
        QTest::newRow("down from the last row") << 3 << 2 << false << "gui_progDown";
        // Row 2 of 3 removed leaves two rows and a stored row past them, so "-" and Down have no
        // entry to act on.
        QTest::newRow("remove after the last row") << 3 << 2 << true << "gui_progRemove";
        QTest::newRow("down after the last row") << 3 << 2 << true << "gui_progDown";
        // A click below the rows stores no row, and neither does no click at all.
        QTest::newRow("up off the rows") << 3 << -1 << false << "gui_progUp";
        QTest::newRow("down off the rows") << 3 << -1 << false << "gui_progDown";
        QTest::newRow("remove off the rows") << 3 << -1 << false << "gui_progRemove";
        QTest::newRow("up with no row clicked") << 3 << -2 << false << "gui_progUp";
        // Empty lists: nothing is dropped and no row is clicked.
        QTest::newRow("down on an empty list") << 0 << -2 << false << "gui_progDown";
        QTest::newRow("remove on an empty list") << 0 << -2 << false << "gui_progRemove";
    }

    void pressesWithoutAFittingRowDoNothing() {
        QFETCH(int, rowCount);
        QFETCH(int, clickedRow);
        QFETCH(bool, removeFirst);
        QFETCH(QString, button);
        auto w = openMainWindow();
        if (rowCount > 0) {
            drop(*w, programFiles(rowCount));
        }
        // -1 clicks below the rows; -2 skips the click.
        if (clickedRow >= -1) {
            clickRow(*w, clickedRow);
        }
        if (removeFirst) {
            click(*w, "gui_progRemove");
        }
        // Kept to show that the press leaves the stored row alone.
        const qint64 storedRow = app().rigaPatch;
        // All three buttons are enabled by hand, so the press reaches its handler and only the
        // handler's own checks keep it from acting.
        for (QWidget* b :
             {static_cast<QWidget*>(w->gui_progUp), static_cast<QWidget*>(w->gui_progDown),
              static_cast<QWidget*>(w->gui_progRemove)}) {
            b->setEnabled(true);
        }
        const QStringList before = entryNames();
        click(*w, button.toLatin1().constData());
        QCOMPARE(entryNames(), before);
        verifyListMatchesEntries(*w);
        QCOMPARE(app().rigaPatch, storedRow);
        QVERIFY(scripted().modals.isEmpty());
    }

    // A double-click in the SysEx-tractor's list stores its row in the same shared property as
    // a click here; the buttons of this list still act on the row clicked in it.
    void movesAndRemovalActOnTheRowClickedInThisList_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("after");
        // With row 1 of p000 to p002 clicked here, "-" removes p001, Down trades it with p002 and
        // Up with p000, whatever row the other list stored.
        QTest::newRow("remove") << "gui_progRemove" << QStringList{"p000.syx", "p002.syx"};
        QTest::newRow("down") << "gui_progDown" << QStringList{"p000.syx", "p002.syx", "p001.syx"};
        QTest::newRow("up") << "gui_progUp" << QStringList{"p001.syx", "p000.syx", "p002.syx"};
    }

    void movesAndRemovalActOnTheRowClickedInThisList() {
        QFETCH(QString, button);
        QFETCH(QStringList, after);
        auto w = openMainWindow();
        // A full 128-program bank gives the tractor's list a row 40, far past this list's three
        // rows.
        scripted().answer(FolderItem(fixtures::writeFile(path("bank.syx"), fixtures::bank(128))));
        click(*w, "gui_loadBankExt");
        drop(*w, programFiles(3));
        clickRow(*w, 1);
        // The double-click stores 40 in rigaPatch; the presses below still take row 1 of this
        // list.
        guitest::doubleClickRow(*w, "gui_listProg", 40);
        QCOMPARE(app().rigaPatch, qint64(40));
        w->gui_progUp->setEnabled(true);
        w->gui_progDown->setEnabled(true);
        click(*w, button.toLatin1().constData());
        QCOMPARE(entryNames(), after);
        verifyListMatchesEntries(*w);
    }

    // After a removal the row the buttons act on next is the one highlighted: the entry that
    // moved into the removed one's place, or none after the last row, and then a second press
    // does nothing until a row is clicked.
    void removeActsOnTheHighlightedRow_data() {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QStringList>("afterFirst");
        QTest::addColumn<int>("highlightedAfterFirst");  // -1: none
        QTest::addColumn<QStringList>("afterSecond");
        QTest::addColumn<int>("highlightedAfterSecond");
        // Four files p000 to p003. Row 1 removed: p002 takes row 1 and is highlighted, and the
        // next "-" removes it, highlighting p003.
        QTest::newRow("a middle row") << 1 << QStringList{"p000.syx", "p002.syx", "p003.syx"} << 1
                                      << QStringList{"p000.syx", "p003.syx"} << 1;
        // Row 2 removed: p003 moves into row 2; once it is removed too, no row 2 is left and
        // nothing is highlighted.
        QTest::newRow("the row before the last")
            << 2 << QStringList{"p000.syx", "p001.syx", "p003.syx"} << 2
            << QStringList{"p000.syx", "p001.syx"} << -1;
        // The last row removed leaves no row after it, so nothing is highlighted and the second
        // "-" changes nothing.
        QTest::newRow("the last row") << 3 << QStringList{"p000.syx", "p001.syx", "p002.syx"} << -1
                                      << QStringList{"p000.syx", "p001.syx", "p002.syx"} << -1;
    }

    void removeActsOnTheHighlightedRow() {
        QFETCH(int, clicked);
        QFETCH(QStringList, afterFirst);
        QFETCH(int, highlightedAfterFirst);
        QFETCH(QStringList, afterSecond);
        QFETCH(int, highlightedAfterSecond);
        // -1 when nothing is selected, else the row of the first selected item.
        const auto highlighted = [](mainWindow& w) {
            const QList<QListWidgetItem*> items = w.gui_listProg3->selectedItems();
            return items.isEmpty() ? -1 : w.gui_listProg3->row(items.constFirst());
        };
        auto w = openMainWindow();
        drop(*w, programFiles(4));
        clickRow(*w, clicked);
        QCOMPARE(highlighted(*w), clicked);

        click(*w, "gui_progRemove");
        QCOMPARE(entryNames(), afterFirst);
        verifyListMatchesEntries(*w);
        QCOMPARE(highlighted(*w), highlightedAfterFirst);
        // "-" stays enabled even with no row highlighted; the press then does nothing.
        QVERIFY(w->gui_progRemove->isEnabled());
        QVERIFY(w->gui_saveCreatedBank->isEnabled());

        click(*w, "gui_progRemove");
        QCOMPARE(entryNames(), afterSecond);
        verifyListMatchesEntries(*w);
        QCOMPARE(highlighted(*w), highlightedAfterSecond);
        QVERIFY(scripted().modals.isEmpty());
    }

    // "-" leaves the arrows and the row number as the last click left them, whichever row it
    // removes and whichever row is highlighted afterwards.
    void removalKeepsTheArrowsAsTheyWere_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("number");
        // Five rows. Clicking row 2 enables both arrows and shows "Nr. 3"; "-" keeps both and the
        // number.
        QTest::newRow("a middle row") << QStringList{"click 2"} << true << true << "Nr. 3";
        // The row that takes its place is the last one now, and keeps Down all the same.
        QTest::newRow("the row before the last")
            << QStringList{"click 3"} << true << true << "Nr. 4";
        // Click 2 enables both; click 0 turns Up off and leaves Down on, and the removal keeps
        // that.
        QTest::newRow("the first row after a middle one")
            << QStringList{"click 2", "click 0"} << false << true << "Nr. 1";
        QTest::newRow("the last row after a middle one")
            << QStringList{"click 2", "click 4"} << true << false << "Nr. 5";
        // A fresh window starts with both arrows off; a click on the first or the last row turns
        // one off and enables nothing, so both stay off.
        QTest::newRow("the first row alone") << QStringList{"click 0"} << false << false << "Nr. 1";
        QTest::newRow("the last row alone") << QStringList{"click 4"} << false << false << "Nr. 5";
    }

    void removalKeepsTheArrowsAsTheyWere() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, up);
        QFETCH(bool, down);
        QFETCH(QString, number);
        auto w = openMainWindow();
        drop(*w, programFiles(5));
        // The steps run before the arrows are checked, so the check shows what the clicks left.
        for (const QString& step : clicks) {
            perform(*w, step);
        }
        QCOMPARE(w->gui_progUp->isEnabled(), up);
        QCOMPARE(w->gui_progDown->isEnabled(), down);
        perform(*w, "-");
        // One entry gone of five.
        QCOMPARE(entryNames().size(), 4);
        QCOMPARE(w->gui_progUp->isEnabled(), up);
        QCOMPARE(w->gui_progDown->isEnabled(), down);
        QCOMPARE(w->gui_progNumber->text(), number);
    }

    // However a row comes to be highlighted, by a click, a key or a press dragged to another
    // row, "-" and the arrows act on that row; with none highlighted they do nothing.
    void theButtonsActOnTheHighlightedRow_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("written");  // what "Go!" then writes, in order
        // Four files p000 to p003. Click 1 then Down highlights row 2, so "-" removes p002, and
        // "up" instead trades p002 with p001.
        QTest::newRow("click, Down key, -") << QStringList{"click 1", "Down", "-"}
                                            << QStringList{"p000.syx", "p001.syx", "p003.syx"};
        QTest::newRow("click, Down key, up arrow")
            << QStringList{"click 1", "Down", "up"}
            << QStringList{"p000.syx", "p002.syx", "p001.syx", "p003.syx"};
        // Pressed on row 1 and released on row 2: row 2 is highlighted and p002 removed.
        QTest::newRow("pressed on one row, released on the next, -")
            << QStringList{"drag 1 2", "-"} << QStringList{"p000.syx", "p001.syx", "p003.syx"};
        // Removing the last row leaves none highlighted; new.syx goes to the end, and the second
        // "-" finds no row and removes nothing.
        QTest::newRow("the last row removed, a file added, -")
            << QStringList{"click 3", "-", "+ new.syx", "-"}
            << QStringList{"p000.syx", "p001.syx", "p002.syx", "new.syx"};
        // End reaches row 3, so Up trades p003 with p002; Home reaches row 0, so Down trades p000
        // with p001.
        QTest::newRow("click, End key, up arrow")
            << QStringList{"click 1", "End", "up"}
            << QStringList{"p000.syx", "p001.syx", "p003.syx", "p002.syx"};
        QTest::newRow("click, Home key, down arrow")
            << QStringList{"click 2", "Home", "down"}
            << QStringList{"p001.syx", "p000.syx", "p002.syx", "p003.syx"};
        // In four rows Page Up reaches row 0, so p000 is removed; Up twice from row 3 lands on row
        // 1, and Down trades p001 with p002.
        QTest::newRow("click, Page Up key, -") << QStringList{"click 2", "PageUp", "-"}
                                               << QStringList{"p001.syx", "p002.syx", "p003.syx"};
        QTest::newRow("click, Up key twice, down arrow")
            << QStringList{"click 3", "Up", "Up", "down"}
            << QStringList{"p000.syx", "p002.syx", "p001.syx", "p003.syx"};
        // With the highlight taken away, or after a click below the rows, "-" removes nothing and
        // all four files are written.
        QTest::newRow("the highlight taken away with ctrl-click, -")
            << QStringList{"click 1", "ctrl-click 1", "-"}
            << QStringList{"p000.syx", "p001.syx", "p002.syx", "p003.syx"};
        QTest::newRow("click, then a click below the rows, -")
            << QStringList{"click 1", "click -1", "-"}
            << QStringList{"p000.syx", "p001.syx", "p002.syx", "p003.syx"};
    }

    void theButtonsActOnTheHighlightedRow() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, written);
        auto w = openMainWindow();
        drop(*w, programFiles(4));
        for (const QString& step : steps) {
            perform(*w, step);
        }
        QVERIFY(scripted().modals.isEmpty());
        QCOMPARE(entryNames(), written);
        verifyListMatchesEntries(*w);
        QStringList paths;
        for (const QString& name : written) {
            paths << path(name);
        }
        // The files named, in their new order; verifyGoWrites joins them and compares byte for
        // byte.
        verifyGoWrites(*w, paths);
    }

    // A row highlighted without a click gets what a click on it gives: the row stored, its
    // number shown, and the move buttons by the click's rule (the first row disables Up and the
    // last Down, each leaving the other as it was; rows between enable both).
    void theHighlightedRowGetsWhatAClickGives_data() {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("number");
        // Down from row 0 lands on row 1, a row between, so both arrows go on.
        QTest::newRow("first of four, Down key")
            << 4 << QStringList{"click 0", "Down"} << 1 << true << true << "Nr. 2";
        // Click 1 enables both; End lands on the last row, which turns Down off and keeps Up.
        QTest::newRow("second of four, End key")
            << 4 << QStringList{"click 1", "End"} << 3 << true << false << "Nr. 4";
        QTest::newRow("third of four, Home key")
            << 4 << QStringList{"click 2", "Home"} << 0 << false << true << "Nr. 1";
        // Click 0 enables nothing; Page Down lands on row 3, which turns Down off and leaves Up
        // off, as it was.
        QTest::newRow("first of four, Page Down key")
            << 4 << QStringList{"click 0", "PageDown"} << 3 << false << false << "Nr. 4";
        // In two rows every row is first or last, so nothing is ever enabled.
        QTest::newRow("first of two, Down key")
            << 2 << QStringList{"click 0", "Down"} << 1 << false << false << "Nr. 2";
        QTest::newRow("last of two, Up key")
            << 2 << QStringList{"click 1", "Up"} << 0 << false << false << "Nr. 1";
        // Released on row 2, a row between, both go on; released on row 3, the last, Down goes
        // off.
        QTest::newRow("pressed on the first of four, released on the third")
            << 4 << QStringList{"drag 0 2"} << 2 << true << true << "Nr. 3";
        QTest::newRow("pressed on the second of four, released on the last")
            << 4 << QStringList{"drag 1 3"} << 3 << true << false << "Nr. 4";
    }

    void theHighlightedRowGetsWhatAClickGives() {
        QFETCH(int, rowCount);
        QFETCH(QStringList, steps);
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, down);
        QFETCH(QString, number);
        auto w = openMainWindow();
        drop(*w, programFiles(rowCount));
        for (const QString& step : steps) {
            perform(*w, step);
        }
        QListWidget* list = w->gui_listProg3;
        // Exactly one highlighted row, the expected one.
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(row)});
        QCOMPARE(app().rigaPatch, qint64(row));
        QCOMPARE(w->gui_progNumber->text(), number);
        QCOMPARE(w->gui_progUp->isEnabled(), up);
        QCOMPARE(w->gui_progDown->isEnabled(), down);
    }

    // The bank is written in the order the list shows after moves.
    void goWritesTheListInItsMovedOrder() {
        auto w = openMainWindow();
        const QStringList paths = programFiles(4);
        drop(*w, paths);
        clickRow(*w, 1);
        // From p000 p001 p002 p003, row 1 moved down twice gives p000 p002 p003 p001; then p002,
        // now at row 1, goes up.
        click(*w, "gui_progDown");
        click(*w, "gui_progDown");  // p001 is last now
        clickRow(*w, 1);
        click(*w, "gui_progUp");  // p002 first
        QCOMPARE(rows(*w, "gui_listProg3"),
                 (QStringList{"p002.syx", "p000.syx", "p003.syx", "p001.syx"}));
        const QString out = path("out.syx");
        setDestination(*w, out);
        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        // Bank A and channel 1, as every listed file has them already.
        QCOMPARE(fixtures::readFile(out),
                 fixtures::readFile(paths[2]) + fixtures::readFile(paths[0]) +
                     fixtures::readFile(paths[3]) + fixtures::readFile(paths[1]));
    }

    void removingTheOnlyEntryEmptiesTheTab() {
        auto w = openMainWindow();
        drop(*w, programFiles(1));
        // The destination label and "Go!" are set by hand so that removing the only entry can be
        // seen to clear them.
        w->gui_saveLabel4->setText("dest.syx");
        w->gui_performBankCreation->setEnabled(true);
        clickRow(*w, 0);
        // Removing the last entry empties the list and disables "-", "Set destination", the bank
        // menu and "Go!".
        click(*w, "gui_progRemove");
        QVERIFY(rows(*w, "gui_listProg3").isEmpty());
        QVERIFY(app().percorsiProg.isEmpty());
        QVERIFY(!w->gui_progRemove->isEnabled());
        QVERIFY(!w->gui_saveCreatedBank->isEnabled());
        QCOMPARE(w->gui_saveLabel4->text(), QString());
        QVERIFY(!w->gui_saveBank2->isEnabled());
        QVERIFY(!w->gui_performBankCreation->isEnabled());
    }
    void setDestinationNamesTheBankFile() {
        auto w = openMainWindow();
        drop(*w, programFiles(1));
        // A cancelled save dialog shows no message and keeps the bank menu and "Go!" off.
        scripted().answerCancel();
        click(*w, "gui_saveCreatedBank");
        QVERIFY(scripted().modals.isEmpty());
        QVERIFY(!w->gui_saveBank2->isEnabled());
        QVERIFY(!w->gui_performBankCreation->isEnabled());

        setDestination(*w, path("bank.syx"));
        const auto& dialog = scripted().dialogs.constLast();
        QCOMPARE(dialog.kind, QStringLiteral("save"));
        QCOMPARE(dialog.title, QStringLiteral("Write to SysEx file"));
        QCOMPARE(dialog.filter, QStringLiteral("SysEx (*.syx *.SYX)"));
        // No file name is suggested.
        QCOMPARE(dialog.suggestedName, QString());
        QCOMPARE(w->gui_saveLabel4->text(), QStringLiteral("bank.syx"));
        // Choosing the file shows its name and enables the bank menu and "Go!".
        QVERIFY(w->gui_saveBank2->isEnabled());
        QVERIFY(w->gui_performBankCreation->isEnabled());
    }

    // The files joined in list order, each program given the bank and the channel at its own
    // start; every other byte as it came.
    void goWritesTheJoinedPrograms_data() {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("bankBytes");
        QTest::addColumn<QList<int>>("deviceBytes");
        // Full-length program k starts at 291 × k, its bank byte at +8 and its channel byte at +5.
        // Channel 3 is written as 2, and bank row 2 is C.
        QTest::newRow("three files, C, channel 3")
            << QList<int>{291, 291, 291} << 2 << 3 << QList<int>{8, 299, 590}
            << QList<int>{5, 296, 587};
        QTest::newRow("one file, H, channel 16")
            << QList<int>{291} << 7 << 16 << QList<int>{8} << QList<int>{5};
        // 128 full programs: bank bytes 8, 299, ... up to 291 × 127 + 8 = 36965.
        QList<int> full(128, 291), fullBank, fullDevice;
        for (int k = 0; k < 128; ++k) {
            fullBank << 291 * k + 8;
            fullDevice << 291 * k + 5;
        }
        QTest::newRow("128 files, A, channel 1") << full << 0 << 1 << fullBank << fullDevice;
        // A 100-byte file in the middle moves the third start to 291 + 100 = 391, so its bytes are
        // 399 and 396.
        QTest::newRow("a short file in the middle")
            << QList<int>{291, 100, 291} << 4 << 10 << QList<int>{8, 299, 399}
            << QList<int>{5, 296, 396};
        // The 12-byte file starts at 291 and still reaches its bank byte 299 and channel byte 296.
        QTest::newRow("a 12-byte file last")
            << QList<int>{291, 12} << 1 << 2 << QList<int>{8, 299} << QList<int>{5, 296};
    }

    void goWritesTheJoinedPrograms() {
        QFETCH(QList<int>, lengths);
        QFETCH(int, bank);
        QFETCH(int, channel);
        QFETCH(QList<int>, bankBytes);
        QFETCH(QList<int>, deviceBytes);
        auto w = openMainWindow();
        app().CanaleMIDI = static_cast<qint8>(channel);
        QStringList paths;
        QByteArray expected;
        for (int i = 0; i < lengths.size(); ++i) {
            // Bank 5 and device 9 in the sources, so that every rewritten byte shows.
            const QByteArray bytes = fixtures::program(5, i, "N" + QByteArray::number(i), 9,
                                                       static_cast<std::uint8_t>(i + 3))
                                         .left(lengths[i]);
            // Names padded as in programFiles.
            paths << fixtures::writeFile(path(QString("in%1.syx").arg(i, 3, 10, QChar('0'))),
                                         bytes);
            expected += bytes;
        }
        // The joined files with each listed bank byte set to the row and each channel byte to the
        // channel minus one.
        for (int p : bankBytes) {
            expected[p] = static_cast<char>(bank);
        }
        for (int p : deviceBytes) {
            expected[p] = static_cast<char>(channel - 1);
        }
        drop(*w, paths);
        const QString out = path("out.syx");
        setDestination(*w, out);
        // The letter is picked after the destination, the step that enables its menu.
        w->gui_saveBank2->setCurrentIndex(bank);
        click(*w, "gui_performBankCreation");

        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        // Only the success message.
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(fixtures::readFile(out), expected);
        // The tab starts over; the letter stays chosen.
        QVERIFY(rows(*w, "gui_listProg3").isEmpty());
        QVERIFY(app().percorsiProg.isEmpty());
        QVERIFY(!w->gui_performBankCreation->isEnabled());
        QVERIFY(!w->gui_saveBank2->isEnabled());
        QCOMPARE(w->gui_saveBank2->currentIndex(), bank);
        QCOMPARE(w->gui_saveLabel4->text(), QString());
    }

    void theDestinationMayBeOneOfTheListedFiles() {
        auto w = openMainWindow();
        const QStringList paths = programFiles(2);
        const QByteArray first = fixtures::readFile(paths[0]);
        const QByteArray second = fixtures::readFile(paths[1]);
        drop(*w, paths);
        // The destination is the first listed file itself.
        setDestination(*w, paths[0]);
        w->gui_saveBank2->setCurrentIndex(3);
        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        QByteArray expected = first + second;
        // Row 3, D, at 8 and 299, and 0 at the channel bytes 5 and 296, as the files already hold.
        // The first file's own bytes appear at the start, so they must be read before it is
        // replaced.
        expected[8] = expected[299] = 3;
        expected[5] = expected[296] = 0;
        QCOMPARE(fixtures::readFile(paths[0]), expected);
    }

    // An empty list: reachable by a drop whose first file is refused, which enables "Set
    // destination" before it looks at the file.
    void goWithNoProgramsWritesNothing() {
        auto w = openMainWindow();
        // A two-message bank is refused, and the list stays empty.
        drop(*w, {fixtures::writeFile(path("bank.syx"), fixtures::bank(2))});
        const QString out = path("out.syx");
        setDestination(*w, out);
        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(), kNoPrograms);
        // No programs: a message, and out.syx is never created.
        QVERIFY(!QFile::exists(out));
    }

    // The destination goes with its label when the last entry is removed, and "Go!" with it:
    // files added afterwards wait for a destination of their own and are never thrown away for
    // the lack of one.
    void theLastEntryRemovedTakesTheDestinationAlong() {
        auto w = openMainWindow();
        // An existing file with content of its own, chosen as the destination, to show it is never
        // written.
        const QString precious = fixtures::writeFile(path("precious.syx"), "keep me");
        drop(*w, programFiles(2));
        setDestination(*w, precious);
        for (int i = 0; i < 2; ++i) {
            clickRow(*w, 0);
            click(*w, "gui_progRemove");
        }
        QVERIFY(entryNames().isEmpty());
        QCOMPARE(w->gui_saveLabel4->text(), QString());
        QVERIFY(!w->gui_saveCreatedBank->isEnabled());
        QVERIFY(!w->gui_saveBank2->isEnabled());
        QVERIFY(!w->gui_performBankCreation->isEnabled());

        const QStringList again = {programFile("x.syx", 7), programFile("y.syx", 8),
                                   programFile("z.syx", 9)};
        drop(*w, again);
        // A new drop enables "Set destination" only; the earlier destination does not come back.
        QVERIFY(w->gui_saveCreatedBank->isEnabled());
        QVERIFY(!w->gui_saveBank2->isEnabled());
        QVERIFY(!w->gui_performBankCreation->isEnabled());
        click(*w, "gui_performBankCreation");  // not offered: nothing happens
        QVERIFY(scripted().modals.isEmpty());
        QCOMPARE(entryNames(), (QStringList{"x.syx", "y.syx", "z.syx"}));
        // Neither the removals nor the press on the disabled "Go!" wrote to precious.syx.
        QCOMPARE(fixtures::readFile(precious), QByteArray("keep me"));

        const QString out = path("out.syx");
        setDestination(*w, out);
        QVERIFY(w->gui_performBankCreation->isEnabled());
        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        // out.syx holds x, y and z in their listed order.
        QCOMPARE(fixtures::readFile(out), fixtures::readFile(again[0]) +
                                              fixtures::readFile(again[1]) +
                                              fixtures::readFile(again[2]));
        QCOMPARE(fixtures::readFile(precious), QByteArray("keep me"));
    }

    // A listed file that is not as it was when it was added stops the write before it starts;
    // the list stays for the user to remove the file or add it again.
    void goWithAChangedListedFileWritesNothing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("now");  // the file's bytes after the change
        // The listed p001.syx holds these bytes: programFiles gives index 1 seed 2.
        const QByteArray added = fixtures::program(0, 2, "P2", 0, 2);
        // A change at byte 100, inside the data, is caught, so the check covers more than the
        // header and the length.
        QTest::newRow("a byte flipped") << "bytes" << fixtures::withByte(added, 100, 0x7F);
        // "bytes" rows overwrite the file; the other rows remove it and leave nothing, a folder or
        // a FIFO under its name.
        QTest::newRow("emptied") << "bytes" << QByteArray();
        QTest::newRow("cut to 5 bytes") << "bytes" << added.left(5);
        QTest::newRow("a broken header") << "bytes" << fixtures::withByte(added, 1, 0x01);
        QTest::newRow("another model") << "bytes" << fixtures::withByte(added, 4, 0x10);
        QTest::newRow("grown to a bank") << "bytes" << fixtures::bank(128);
        QTest::newRow("grown by one byte") << "bytes" << added + "x";
        QTest::newRow("deleted") << "deleted" << QByteArray();
        QTest::newRow("replaced by a folder") << "folder" << QByteArray();
        QTest::newRow("replaced by a FIFO") << "fifo" << QByteArray();
    }

    void goWithAChangedListedFileWritesNothing() {
        QFETCH(QString, change);
        QFETCH(QByteArray, now);
        auto w = openMainWindow();
        const QStringList paths = programFiles(3);
        QCOMPARE(fixtures::readFile(paths[1]), fixtures::program(0, 2, "P2", 0, 2));
        drop(*w, paths);
        // out.syx already holds "keep me", which the refused write must leave alone.
        const QString out = fixtures::writeFile(path("out.syx"), "keep me");
        setDestination(*w, out);
        if (change == "bytes") {
            fixtures::writeFile(paths[1], now);
        } else {
            QFile::remove(paths[1]);
            if (change == "folder") {
                QVERIFY(QDir().mkpath(paths[1]));
            } else if (change == "fifo") {
                // mkfifo returns 0 on success.
                QCOMPARE(::mkfifo(QFile::encodeName(paths[1]).constData(), 0600), 0);
            }
        }
        // The rows before the press, to show the refusal keeps them.
        const QStringList listed = rows(*w, "gui_listProg3");
        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Error|Sorry, a program file of the list has changed or cannot be "
                                "read:\np001.syx\nRemove it from the list or add it again.|3"));
        // The destination is untouched and stays chosen, and "Go!" stays enabled for another try.
        QCOMPARE(fixtures::readFile(out), QByteArray("keep me"));
        QCOMPARE(rows(*w, "gui_listProg3"), listed);
        QCOMPARE(entryNames(), listed);
        QCOMPARE(w->gui_saveLabel4->text(), QStringLiteral("out.syx"));
        QVERIFY(w->gui_performBankCreation->isEnabled());

        // Removed from the list, the rest is written.
        clickRow(*w, 1);
        // Removing p001 leaves p000 and p002.
        click(*w, "gui_progRemove");
        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        // 2 × 291 = 582 bytes.
        QCOMPARE(fixtures::readFile(out).size(), 2 * 291);
    }

    // A write that fails writes nothing and throws nothing away: the three files stay listed in
    // their order, and once another destination is chosen "Go!" writes their bank.
    void aFailedWriteKeepsTheList_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("a read-only folder") << "read-only";
        QTest::newRow("a full disk") << "full";
    }

    void aFailedWriteKeepsTheList() {
        QFETCH(QString, failure);
        auto w = openMainWindow();
        // Channel 3 is written as 2 into every channel byte.
        app().CanaleMIDI = 3;
        // Bank 5 and device 9 in the files, so that the bytes the bank is given show.
        const QByteArray c = fixtures::program(5, 30, "Cee", 9, 3);
        const QByteArray a = fixtures::program(5, 10, "Ay", 9, 1);
        const QByteArray b = fixtures::program(5, 20, "Bee", 9, 2);
        // Dropped in the order c, a, b, unlike their names' order.
        drop(*w, {fixtures::writeFile(path("c.syx"), c), fixtures::writeFile(path("a.syx"), a),
                  fixtures::writeFile(path("b.syx"), b)});
        const QStringList listed = {"c.syx", "a.syx", "b.syx"};
        QCOMPARE(rows(*w, "gui_listProg3"), listed);

        const QString target = path("target");
        QVERIFY(QDir().mkpath(target));
        // The destination lies inside target, whose permissions the read-only case changes.
        const QString refused = QDir(target).filePath("bank.syx");
        if (failure == "full") {
            // For a full disk the destination already exists with "keep me", which a failed write
            // must leave as it was.
            fixtures::writeFile(refused, "keep me");
        }
        setDestination(*w, refused);
        w->gui_saveBank2->setCurrentIndex(2);  // "C"
        if (failure == "read-only") {
            // Others get read and search rights on the test folder and on target but no write
            // right on target, so the unprivileged click can reach target yet cannot create
            // bank.syx in it.
            QFile::setPermissions(folder(), QFile::permissions(folder()) | QFileDevice::ExeOther |
                                                QFileDevice::ReadOther);
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
            // asUser lasts only for the click; the size limit in the other branch likewise ends
            // with its block.
            fixtures::Unprivileged asUser;
            click(*w, "gui_performBankCreation");
        } else {
            fixtures::FileSizeLimit full(100);  // less than one program
            click(*w, "gui_performBankCreation");
        }
        // The owner's write right on target is given back once the click is done, in both cases.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);

        QCOMPARE(lastMessage(), kCannotWrite);
        QCOMPARE(scripted().modals.size(), 1);
        // Afterwards target holds nothing in the read-only case and only the old bank.syx in the
        // full-disk case: no partial or extra file.
        QCOMPARE(fixtures::filesUnder(target).keys(),
                 failure == "full" ? QStringList{"bank.syx"} : QStringList());
        if (failure == "full") {
            QCOMPARE(fixtures::readFile(refused), QByteArray("keep me"));
        }
        // The list, the entries and their buttons are as before the failure.
        QCOMPARE(rows(*w, "gui_listProg3"), listed);
        QCOMPARE(entryNames(), listed);
        QVERIFY(w->gui_saveCreatedBank->isEnabled());
        QVERIFY(w->gui_progRemove->isEnabled());
        QVERIFY(w->gui_resetButton->isEnabled());

        const QString out = path("elsewhere.syx");
        setDestination(*w, out);
        QCOMPARE(w->gui_saveLabel4->text(), QStringLiteral("elsewhere.syx"));
        QVERIFY(w->gui_performBankCreation->isEnabled());
        // The bank letter chosen before the failure is still C.
        QCOMPARE(w->gui_saveBank2->currentIndex(), 2);
        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        // The three files in list order, 873 bytes: bank C (2) at 8, 299 and 590, channel 3 (2)
        // at 5, 296 and 587; every other byte as it was in its file.
        QByteArray expected = c + a + b;
        QCOMPARE(expected.size(), 873);
        for (const int p : {8, 299, 590, 5, 296, 587}) {
            expected[p] = 2;
        }
        QCOMPARE(fixtures::readFile(out), expected);
        // After a success the list is emptied.
        QVERIFY(rows(*w, "gui_listProg3").isEmpty());
    }
};

QV_GUI_TEST_MAIN(BankCreatorTest)
#include "bank_creator_test.moc"
