/*
 * Tests the SysEx-tractor tab through the real window: load a bank, double-click a row, choose a
 * destination and press Go!. The tests then check the written bytes, the message shown and the
 * state the window is reset to. FolderTest supplies one temporary folder, and nothing here renews
 * it, so each test removes the files it leaves. Refusals are tested for a destination named like
 * the bank and for a source or folder that changes between the choice and Go!.
 */
#include <QDir>
#include <QListWidget>

#include "app/app.h"
#include "support/dumps.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/shown_words.h"

using namespace guitest;

namespace {

// Shown when the bank read at Go! is no longer what was loaded: shorter, longer or gone.
const QString kSourceChanged = QStringLiteral(
    "Error|Sorry, the file has changed on disk or can no longer be read since it was loaded.\n"
    "Please load it again.|3");

bool enabled(mainWindow& w, const char* name) {
    return control(w, name)->isEnabled();
}

}  // namespace

class SysExTractorTest : public guitest::FolderTest {
    Q_OBJECT

    // Loads the bank on the tab and double-clicks a row.
    void loadAndChoose(mainWindow& w, const QString& bankPath, int row) {
        scripted().answer(FolderItem(bankPath));
        click(w, "gui_loadBankExt");
        doubleClickRow(w, "gui_listProg", row);
    }

    void chooseDestination(mainWindow& w, const QString& destination) {
        scripted().answer(FolderItem(destination));
        click(w, "gui_saveProgExt");
    }

private slots:
    void writesThePieceOfTheChosenRow_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray full = fixtures::bank(128);
        // Each program is 291 bytes and row k starts at 291 × k, so the last of 128 rows starts at
        // 127 × 291 = 36957.
        QTest::newRow("first row") << full << 0 << full.left(291);
        QTest::newRow("last row") << full << 127 << full.mid(36957, 291);
        // Four programs make 1164 bytes; cut to 1158, the bank's row 3 still starts at 873 but
        // holds only the 285 bytes left.
        const QByteArray partial = fixtures::bank(4).left(1158);
        QTest::newRow("short last piece") << partial << 3 << partial.mid(873);
        // The fat file is read through its repaired copy, so row 0 gives the same bytes as the
        // plain bank.
        QTest::newRow("fat bank, from the repaired copy")
            << fixtures::fatten(full) << 0 << full.left(291);
    }

    void writesThePieceOfTheChosenRow() {
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(QByteArray, expected);
        auto w = openMainWindow();
        const QString out = path("program.syx");
        // An existing destination, to show that it gets replaced.
        fixtures::writeFile(out, "an older file that is replaced");
        loadAndChoose(*w, fixtures::writeFile(path("bank.syx"), file), row);
        QVERIFY(!enabled(*w, "gui_listProg"));
        QVERIFY(enabled(*w, "gui_saveProgExt"));
        QCOMPARE(app().rigaPatch, qint64(row));

        chooseDestination(*w, out);
        QCOMPARE(scripted().dialogs.constLast().title, QStringLiteral("Write to SysEx file"));
        QCOMPARE(w->gui_saveLabel2->text(), QStringLiteral("program.syx"));
        click(*w, "gui_performProgExtract");

        QCOMPARE(lastMessage(), words::kProgramExtracted);
        QCOMPARE(fixtures::readFile(out), expected);
        QVERIFY(rows(*w, "gui_listProg").isEmpty());
        QVERIFY(!enabled(*w, "gui_performProgExtract"));
        // The folder keeps only bank.syx and program.syx; the output is then removed so the next
        // data row starts with the same files.
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 2);  // no stray temporary
        QFile::remove(out);
    }

    void doubleClickBelowTheRowsChoosesNothing() {
        auto w = openMainWindow();
        // Preset to a value that no row of a three-program bank gives, so an unchanged 7 shows
        // that the miss chose nothing.
        app().rigaPatch = 7;
        loadAndChoose(*w, fixtures::writeFile(path("bank.syx"), fixtures::bank(3)), -1);
        QVERIFY(enabled(*w, "gui_listProg"));
        QVERIFY(!enabled(*w, "gui_saveProgExt"));
        QCOMPARE(app().rigaPatch, qint64(7));
        doubleClickRow(*w, "gui_listProg", 2);  // still open for a real choice
        QCOMPARE(app().rigaPatch, qint64(2));
        QVERIFY(!enabled(*w, "gui_listProg"));
    }

    void destinationWithTheBankNameIsRefused_data() {
        QTest::addColumn<QString>("destination");
        QTest::newRow("same name, other folder") << "sub/My Bank.syx";
        QTest::newRow("other letter case") << "sub/my bank.SYX";
    }

    void destinationWithTheBankNameIsRefused() {
        QFETCH(QString, destination);
        auto w = openMainWindow();
        // Both destinations have the bank's name, one in another letter case, but lie in another
        // folder, so the refusal follows the name, not the folder or the case.
        QDir(folder()).mkpath("sub");
        loadAndChoose(*w, fixtures::writeFile(path("My Bank.syx"), fixtures::bank(3)), 1);
        chooseDestination(*w, path(destination));
        QCOMPARE(lastMessage(), words::kSameFile);
        QVERIFY(rows(*w, "gui_listProg").isEmpty());
        QVERIFY(!enabled(*w, "gui_performProgExtract"));
        QVERIFY(!QFile::exists(path(destination)));
    }

    // "Go!" refuses anything it cannot do exactly, writes nothing and resets the window.
    void goRefusesWhatItCannotDoExactly_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("bank shorter") << "truncated" << kSourceChanged;
        QTest::newRow("bank longer") << "grown" << kSourceChanged;
        QTest::newRow("bank removed") << "removed" << kSourceChanged;
        QTest::newRow("destination folder missing") << "no folder" << words::kCannotWrite;
    }

    void goRefusesWhatItCannotDoExactly() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        auto w = openMainWindow();
        const QString bank = fixtures::writeFile(path("bank.syx"), fixtures::bank(3));
        const QString out = path("out.syx");
        QFile::remove(out);
        loadAndChoose(*w, bank, 2);
        // The change comes after both choices, so Go! itself must notice it.
        chooseDestination(*w, situation == "no folder" ? path("missing/out.syx") : out);
        if (situation == "truncated") {
            // 800 bytes is less than the 873 of three programs; bank(4) is one program longer.
            fixtures::writeFile(bank, fixtures::bank(3).left(800));
        } else if (situation == "grown") {
            fixtures::writeFile(bank, fixtures::bank(4));
        } else if (situation == "removed") {
            QFile::remove(bank);
        }
        QVERIFY(enabled(*w, "gui_performProgExtract"));
        click(*w, "gui_performProgExtract");
        QCOMPARE(lastMessage(), message);
        QCOMPARE(scripted().modals.size(), 1);
        QVERIFY(!QFile::exists(out));
        QVERIFY(!enabled(*w, "gui_performProgExtract"));
        QVERIFY(control<QLabel>(*w, "gui_loadLabel2")->text().isEmpty());
        // Removed because the folder is not renewed between data rows.
        QFile::remove(bank);
    }
};

QV_GUI_TEST_MAIN(SysExTractorTest)
#include "sysex_tractor_test.moc"
