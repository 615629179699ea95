// The bank load shared by the SysEx-tractor, the Bank Splitter and the Bank List, and the
// Bank List tab itself.

#include <QListWidget>

#include "app/app.h"
#include "support/dumps.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/shown_words.h"

using namespace guitest;

namespace {

// The controls of one tab that loads a whole bank.
struct BankTab {
    // The button that opens the file dialog.
    const char* load;
    // The label that shows the loaded file's name.
    const char* label;
    // The list widget with one row per program.
    const char* list;
};

const BankTab kTractor{"gui_loadBankExt", "gui_loadLabel2", "gui_listProg"};
const BankTab kSplitter{"gui_loadBankSplit", "gui_loadLabel3", "gui_listProg1"};
const BankTab kBankList{"gui_loadBankList", "gui_loadLabel4", "gui_listProg2"};

// Any name other than "tractor" or "splitter" selects the Bank List tab.
const BankTab& tabNamed(const QString& name) {
    if (name == "tractor") {
        return kTractor;
    }
    return name == "splitter" ? kSplitter : kBankList;
}

void addTabColumn() {
    QTest::addColumn<QString>("tab");
}

// The names a fixture bank is expected to show, "Prog 1" to "Prog count"; the list is empty when
// count is zero or less.
QStringList expectedRows(int count) {
    QStringList r;
    for (int i = 1; i <= count; ++i) {
        r << QString("Prog %1").arg(i);
    }
    return r;
}

bool enabled(mainWindow& w, const char* name) {
    return control(w, name)->isEnabled();
}

}  // namespace

class BankLoadingTest : public guitest::FolderTest {
    Q_OBJECT

    QString fileWith(const QByteArray& bytes, const QString& name = "bank.syx") {
        // Writes the bytes under the FolderTest folder and returns the path to answer the dialog
        // with.
        return fixtures::writeFile(path(name), bytes);
    }

    // Queues the file dialog's answer, then clicks the tab's load button, which opens that dialog.
    static void load(mainWindow& w, const BankTab& tab, const QString& path) {
        scripted().answer(FolderItem(path));
        click(w, tab.load);
    }

private slots:
    void fullBankOnEveryTab_data() {
        addTabColumn();
        QTest::newRow("SysEx-tractor") << "tractor";
        QTest::newRow("Bank Splitter") << "splitter";
        QTest::newRow("Bank List") << "list";
    }

    void fullBankOnEveryTab() {
        QFETCH(QString, tab);
        const BankTab& t = tabNamed(tab);
        auto w = openMainWindow();
        load(*w, t, fileWith(fixtures::bank(128), "My Bank.syx"));

        QVERIFY(scripted().modals.isEmpty());
        QCOMPARE(scripted().dialogs.constLast().title, QStringLiteral("Select a SysEx file"));
        QCOMPARE(rows(*w, t.list), expectedRows(128));
        QVERIFY(enabled(*w, t.list));
        QCOMPARE(control<QLabel>(*w, t.label)->text(), QStringLiteral("My Bank.syx"));
        QVERIFY(enabled(*w, "gui_resetButton"));
        // Programs are 291 bytes apart: the last starts at 127 × 291 = 36957 and ends at 128 × 291
        // = 37248, and each piece ends where the next begins.
        QCOMPARE(app().offset_start[127], 36957);
        QCOMPARE(app().offset_end[127], 37248);
        QCOMPARE(app().offset_start[1], 291);
        QCOMPARE(app().offset_end[0], 291);

        // Each tab's own last step.
        QCOMPARE(enabled(*w, "gui_setFolderSplit"), tab == "splitter");
        for (const char* b : {"gui_createCSV", "gui_createHTML", "gui_createXLS"}) {
            QCOMPARE(enabled(*w, b), tab == "list");
        }
        // The Splitter stores names with underscores for blanks; the other tabs keep the blanks.
        QCOMPARE(app().nomiPatch[4],
                 tab == "splitter" ? QByteArray("Prog_5") : QByteArray("Prog 5"));
        // Saving a program stays disabled after a bank load on every tab.
        QVERIFY(!enabled(*w, "gui_saveProgExt"));
    }

    // Partial banks give one row per piece; the last piece keeps its own length, and entries
    // beyond the pieces keep what an earlier, larger load left there.
    void partialBanks_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("two programs") << 582 << 2 << "Prog 2";
        // 1158 = 3 × 291 + 285 gives four pieces, and the last one, 285 bytes long, holds the
        // whole name field from byte 265 to 281.
        QTest::newRow("three and a 285-byte piece") << 1158 << 4 << "Prog 4";
        QTest::newRow("ten programs") << 2910 << 10 << "Prog 10";
        // 314 = 291 + 23: the second piece ends before the name field at byte 265, so its name is
        // empty.
        QTest::newRow("one and a 23-byte piece") << 314 << 2 << "";
        // The second piece is 268 bytes long and reaches 3 bytes into the name field, so its name
        // is "Pro".
        QTest::newRow("name field cut after 3 bytes") << 291 + 268 << 2 << "Pro";
    }

    void partialBanks() {
        QFETCH(int, length);
        QFETCH(int, pieces);
        QFETCH(QString, lastName);
        auto w = openMainWindow();
        load(*w, kBankList, fileWith(fixtures::bank(128), "big.syx"));
        load(*w, kBankList, fileWith(fixtures::bank(128).left(length), "small.syx"));

        QStringList expected = expectedRows(pieces - 1);
        expected << lastName;
        QCOMPARE(rows(*w, "gui_listProg2"), expected);
        // Piece n starts at 291 × n, and the last piece ends at the file length, so four pieces
        // end at 1158.
        QCOMPARE(app().offset_start[pieces - 1], qint64(291) * (pieces - 1));
        QCOMPARE(app().offset_end[pieces - 1], qint64(length));
        QCOMPARE(app().nomiPatch[pieces - 1], lastName.toLatin1());
        // Left from the full bank.
        QCOMPARE(app().offset_end[pieces], qint64(291) * (pieces + 1));
        QCOMPARE(app().nomiPatch[127], QByteArray("Prog 128"));
        QVERIFY(enabled(*w, "gui_createXLS"));
    }

    void fatBanksAreCutFromTheRepairedCopy_data() {
        QTest::addColumn<int>("content");
        QTest::newRow("37270 bytes, a whole bank inside") << 37248;
        QTest::newRow("37260 bytes, 127 and a 281-byte piece") << 37238;
    }

    void fatBanksAreCutFromTheRepairedCopy() {
        QFETCH(int, content);
        QByteArray bank = fixtures::bank(128);
        // Gives the last program a name that fills all 17 bytes of its name field.
        bank.replace(127 * 291 + 265, 17, "ABCDEFGHIJKLMNOPQ");
        const QByteArray inner = bank.left(content);
        auto w = openMainWindow();
        load(*w, kTractor, fileWith(fixtures::fatten(inner), "Fat One.syx"));

        QVERIFY(scripted().modals.isEmpty());
        QCOMPARE(control<QLabel>(*w, "gui_loadLabel2")->text(), QStringLiteral("Fat One.syx"));
        // The rows are cut from a repaired copy named temp.syx, while the label keeps the user's
        // file name.
        QCOMPARE(app().bancoInLettura.Name(), QStringLiteral("temp.syx"));
        QStringList expected = expectedRows(127);
        // A piece that ends inside the name field is named by the part it holds.
        expected << (content == 37248 ? "ABCDEFGHIJKLMNOPQ" : "ABCDEFGHIJKLMNOP");
        QCOMPARE(rows(*w, "gui_listProg"), expected);
        QCOMPARE(app().offset_end[127], qint64(content));
    }

    void refusedFilesLeaveTheStartState_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("37271 bytes") << fixtures::headed(37271) << words::kTooManyMessages;
        QTest::newRow("40000 bytes") << fixtures::headed(40000) << words::kTooManyMessages;
        QTest::newRow("313 bytes") << fixtures::headed(313) << words::kProgramInsteadOfBank;
        QTest::newRow("a program") << fixtures::program() << words::kProgramInsteadOfBank;
        QByteArray notSysEx = fixtures::bank(4);
        // Only the first byte changes, and that alone gets the file refused as not SysEx.
        notSysEx[0] = 0x00;
        QTest::newRow("not SysEx") << notSysEx << words::kNotSysEx;
    }

    void refusedFilesLeaveTheStartState() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Each tab gets a fresh window, so no earlier load can hide a departure from the start
        // state.
        for (const BankTab* t : {&kTractor, &kSplitter, &kBankList}) {
            auto w = openMainWindow();
            load(*w, *t, fileWith(bytes, "refused.syx"));
            QCOMPARE(lastMessage(), message);
            QCOMPARE(scripted().modals.size(), 1);
            QVERIFY(rows(*w, t->list).isEmpty());
            QVERIFY(!enabled(*w, t->list));
            QVERIFY(control<QLabel>(*w, t->label)->text().isEmpty());
            QVERIFY(!enabled(*w, "gui_resetButton"));
            QVERIFY(!enabled(*w, "gui_setFolderSplit"));
            QVERIFY(!enabled(*w, "gui_createCSV"));
        }
    }

    void cancelTextsPerTab_data() {
        addTabColumn();
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("resetEnabled");
        QTest::newRow("SysEx-tractor") << "tractor" << words::kNothingSelected << false;
        QTest::newRow("Bank Splitter") << "splitter" << words::kNothingSelectedNoPeriod << true;
        QTest::newRow("Bank List") << "list" << words::kNothingSelectedNoPeriod << true;
    }

    void cancelTextsPerTab() {
        QFETCH(QString, tab);
        QFETCH(QString, message);
        QFETCH(bool, resetEnabled);
        const BankTab& t = tabNamed(tab);
        auto w = openMainWindow();
        // A bank is loaded first, so the cancel has a loaded state to clear.
        load(*w, t, fileWith(fixtures::bank(3)));
        scripted().answerCancel();
        click(*w, t.load);
        // The tractor tab's text differs from the one the other two tabs show, and only on that
        // tab does Reset end up disabled.
        QCOMPARE(lastMessage(), message);
        QVERIFY(app().bancoInLettura.isNil());
        QVERIFY(rows(*w, t.list).isEmpty());
        QVERIFY(control<QLabel>(*w, t.label)->text().isEmpty());
        QCOMPARE(enabled(*w, "gui_resetButton"), resetEnabled);
        QVERIFY(!enabled(*w, "gui_createCSV"));
    }

    // Names are bytes: zero bytes vanish wherever they stand, blanks stay in the rows, bytes
    // from 0x80 show as Latin-1, and seventeen zero bytes give an empty row.
    void namesAreShownAsCut() {
        QByteArray bank = fixtures::bank(4);
        // Each program's 17-byte name field starts 265 bytes into its 291-byte piece; the first
        // name has a zero byte in its middle.
        bank.replace(265, 17, fixtures::nameField(QByteArray("AB\0C", 4)));
        bank.replace(291 + 265, 17, fixtures::nameField("  Two  Blanks  "));
        bank.replace(2 * 291 + 265, 17, fixtures::nameField("Caf\xE9"));
        bank.replace(3 * 291 + 265, 17, QByteArray(17, '\0'));
        const QStringList expected{"ABC", "  Two  Blanks  ", QString::fromUtf8("Caf\xC3\xA9"), ""};
        for (const BankTab* t : {&kTractor, &kSplitter, &kBankList}) {
            auto w = openMainWindow();
            load(*w, *t, fileWith(bank));
            QCOMPARE(rows(*w, t->list), expected);
        }
        // The stored name keeps the raw byte, not the character shown for it.
        QCOMPARE(app().nomiPatch[2], QByteArray("Caf\xE9"));
    }

    void bankListKeepsNoSelection() {
        auto w = openMainWindow();
        load(*w, kBankList, fileWith(fixtures::bank(10)));
        auto* list = control<QListWidget>(*w, "gui_listProg2");
        // Clicking the first, a middle and the last row, and then pressing Down, must neither
        // select a row nor set a current row.
        for (int r : {0, 3, 9}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(r)).center());
            QVERIFY(list->selectedItems().isEmpty());
            QCOMPARE(list->currentRow(), -1);
        }
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(list->selectedItems().isEmpty());
    }

    // A load on any tab ends what another tab had pending, the Bank List included.
    void aLoadElsewhereEmptiesTheBankList() {
        auto w = openMainWindow();
        load(*w, kBankList, fileWith(fixtures::bank(10)));
        load(*w, kSplitter, fileWith(fixtures::bank(3), "other.syx"));
        QVERIFY(rows(*w, "gui_listProg2").isEmpty());
        QVERIFY(!enabled(*w, "gui_createHTML"));
        // The Splitter's own list shows the newly loaded bank.
        QCOMPARE(rows(*w, "gui_listProg1"), expectedRows(3));
    }
};

QV_GUI_TEST_MAIN(BankLoadingTest)
#include "bank_loading_test.moc"
