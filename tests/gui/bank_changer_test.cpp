/*
 * Tests the bank changer tab: a SysEx bank is loaded through a scripted open dialog, a destination
 * is picked through a scripted save dialog, and "Go!" copies the bank's messages with every bank
 * byte set to the chosen letter and every channel byte to the MIDI channel. Each test runs in a
 * fresh folder and reads the tab through tabState, which folds both labels and four controls'
 * enabled states into one string, so a data row can state the whole expected tab; kStart is that
 * string for the untouched tab.
 */
#include <QDir>
#include <QFile>

#include "app/app.h"
#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/shown_words.h"

using namespace guitest;
using fixtures::withByte;

namespace {

QString tabState(mainWindow& w) {
    // Each flag prints as 1 or 0, so "dest=1 bank=0" reads: destination button enabled, bank menu
    // not.
    return QStringLiteral("'%1' '%2' dest=%3 bank=%4 go=%5 reset=%6")
        .arg(w.gui_loadLabel1->text(), w.gui_loadBank1->text())
        .arg(w.gui_saveBanco->isEnabled())
        .arg(w.gui_saveBank1->isEnabled())
        .arg(w.gui_performBankChange->isEnabled())
        .arg(w.gui_resetButton->isEnabled());
}

const QString kStart = QStringLiteral("'' '' dest=0 bank=0 go=0 reset=0");

}  // namespace

class BankChangerTest : public guitest::FolderTest {
    Q_OBJECT

    FolderItem fileWith(const QByteArray& bytes, const QString& name) {
        // The file is written into the test folder before the dialog is scripted to answer with
        // it.
        return FolderItem(fixtures::writeFile(path(name), bytes));
    }

    void load(mainWindow& w, const FolderItem& file) {
        // The answer is queued before the click, so the open dialog that the button shows returns
        // this file with no user.
        scripted().answer(file);
        click(w, "gui_loadBanco");
    }

    void setDestination(mainWindow& w, const FolderItem& file) {
        scripted().answer(file);
        click(w, "gui_saveBanco");
    }

    void makeReady(mainWindow& w, const FolderItem& source, const FolderItem& destination,
                   int bankRow) {
        load(w, source);
        setDestination(w, destination);
        // The row picks the letter written into every bank byte: row 3 is D.
        w.gui_saveBank1->setCurrentIndex(bankRow);
        QVERIFY(w.gui_performBankChange->isEnabled());
    }

private slots:
    void init() { QVERIFY(renewFolder()); }

    void loadShowsTheBankOrRefusesIt_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("state");
        const QString none;
        // After a good load the file name and the bank letter show, the destination button and
        // reset are enabled, and the bank menu and "Go!" wait for a destination.
        const QString loaded = QStringLiteral("'bank.syx' '%1' dest=1 bank=0 go=0 reset=1");
        // 128 messages of 291 bytes: a full bank is 37248 bytes.
        const QByteArray full = fixtures::bank(128);

        // Byte 8 holds the bank as a row index: 1 shows "B", 3 "D", 6 "G", 7 "H"; 8 shows no
        // letter, yet that load is still accepted.
        QTest::newRow("full bank") << withByte(full, 8, 1) << none << loaded.arg("B");
        // fatten adds 22 bytes, 37248 to 37270; dropping 11 from the end leaves one extra message
        // ahead of the bank, 37259 bytes.
        QTest::newRow("fat 37270, read after repair")
            << fixtures::fatten(withByte(full, 8, 6)) << none << loaded.arg("G");
        QTest::newRow("one leading extra message, 37259")
            << fixtures::fatten(withByte(full, 8, 3)).chopped(11) << none << loaded.arg("D");
        // Cut short in its last message: without the one extra message left, still more than a
        // bank.
        QTest::newRow("fat 37260")
            << fixtures::fatten(full).left(37260) << words::kTooManyMessages << kStart;
        // One byte over 37248 is already refused, while the fattened 37259 and 37270 files are
        // read.
        QTest::newRow("a bank and a stray byte, 37249")
            << full + '\x00' << words::kTooManyMessages << kStart;
        // A file far shorter than a bank is still read; its bank byte 7 shows "H".
        QTest::newRow("314 bytes")
            << withByte(fixtures::headed(314), 8, 7) << none << loaded.arg("H");
        QTest::newRow("bank byte 8") << withByte(full, 8, 8) << none << loaded.arg("");
        // 37271 is one byte past the largest fattened size that is accepted.
        QTest::newRow("37271 bytes")
            << fixtures::headed(37271) << words::kTooManyMessages << kStart;
        QTest::newRow("40000 bytes")
            << fixtures::headed(40000) << words::kTooManyMessages << kStart;
        QTest::newRow("program") << fixtures::program() << words::kProgramInsteadOfBank << kStart;
        // 11 bytes is too short; a wrong first byte and another model byte at position 4 are
        // refused with their own messages.
        QTest::newRow("11 bytes") << fixtures::headed(11) << words::kTooShort << kStart;
        QTest::newRow("wrong header") << withByte(full, 0, 0xF7) << words::kNotSysEx << kStart;
        QTest::newRow("other model") << withByte(full, 4, 0x21) << words::kNotDeepMind << kStart;
    }

    void loadShowsTheBankOrRefusesIt() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, state);
        auto w = openMainWindow();
        load(*w, fileWith(bytes, "bank.syx"));
        QCOMPARE(lastMessage(), message);
        QCOMPARE(tabState(*w), state);
        // Every row opens exactly one dialog, the open dialog with this title, whether the file is
        // refused or not.
        QCOMPARE(scripted().dialogs.size(), 1);
        QCOMPARE(scripted().dialogs[0].kind, QStringLiteral("open"));
        QCOMPARE(scripted().dialogs[0].title, QStringLiteral("Select a SysEx file"));
    }

    void cancelledOrUnreadableLoadIsReportedAndResets_data() {
        QTest::addColumn<QString>("answer");  // empty: the dialog is cancelled
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << QString() << words::kNothingSelected;
        QTest::newRow("a folder") << QStringLiteral("folder") << words::kCannotRead;
        QTest::newRow("gone") << QStringLiteral("gone.syx") << words::kCannotRead;
    }

    void cancelledOrUnreadableLoadIsReportedAndResets() {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        // A directory named "folder" is made so that the "a folder" row answers the dialog with a
        // directory.
        QDir(folder()).mkdir(QStringLiteral("folder"));
        auto w = openMainWindow();
        // A good load first fills the tab, so the reset after the failed second load is seen to
        // clear it.
        load(*w, fileWith(fixtures::bank(3), "earlier.syx"));
        load(*w, answer.isEmpty() ? FolderItem() : FolderItem(path(answer)));
        QCOMPARE(lastMessage(), message);
        // One message only: the earlier good load showed none.
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(tabState(*w), kStart);
    }

    // A destination enables the bank menu and "Go!"; a later cancelled save dialog keeps that
    // destination and its label and shows no message.
    void destinationMakesTheTabReady() {
        auto w = openMainWindow();
        load(*w, fileWith(fixtures::bank(4), "bank.syx"));
        setDestination(*w, FolderItem(path("out.syx")));
        QCOMPARE(scripted().dialogs.last().kind, QStringLiteral("save"));
        QCOMPARE(scripted().dialogs.last().title, QStringLiteral("Write to SysEx file"));
        QCOMPARE(scripted().dialogs.last().suggestedName, QString());
        QCOMPARE(w->gui_saveLabel1->text(), QStringLiteral("out.syx"));
        QCOMPARE(tabState(*w), QStringLiteral("'bank.syx' 'A' dest=1 bank=1 go=1 reset=1"));

        scripted().answerCancel();
        click(*w, "gui_saveBanco");
        QCOMPARE(tabState(*w), QStringLiteral("'bank.syx' 'A' dest=1 bank=1 go=1 reset=1"));
        QCOMPARE(w->gui_saveLabel1->text(), QStringLiteral("out.syx"));
        // bancoInScrittura stays nil both after the chosen destination and after the cancel.
        QVERIFY(app().bancoInScrittura.isNil());
        QVERIFY(scripted().modals.isEmpty());
    }

    void destinationOfTheSameNameIsRefused_data() {
        QTest::addColumn<QString>("destination");
        // Names are compared without their folders and without letter case: "elsewhere/Bank.syx"
        // and "bank.SYX" both match the loaded "Bank.syx", are refused, and put the tab back to
        // its start.
        QTest::newRow("another folder") << QStringLiteral("elsewhere/Bank.syx");
        QTest::newRow("other letter case") << QStringLiteral("bank.SYX");
    }

    void destinationOfTheSameNameIsRefused() {
        QFETCH(QString, destination);
        QDir(folder()).mkdir(QStringLiteral("elsewhere"));
        auto w = openMainWindow();
        load(*w, fileWith(fixtures::bank(2), "Bank.syx"));
        setDestination(*w, FolderItem(path(destination)));
        QCOMPARE(lastMessage(), words::kSameFile);
        QCOMPARE(tabState(*w), kStart);
    }

    void goReaddressesEveryMessage_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("used");  // the bytes the copy is made from
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("bankRow");
        QTest::addColumn<int>("lastBankByte");

        const QByteArray full = fixtures::bank(128);
        // Bank row 3 is D; the last bank byte, 36965, is 127 × 291 + 8, in the 128th message.
        QTest::newRow("full bank to D, channel 3") << full << full << 3 << 3 << 36965;
        // 127 messages and a piece of 281 bytes between the two extra messages.
        QTest::newRow("fat 37260")
            << fixtures::fatten(full.left(37238)) << full.left(37238) << 16 << 7 << 36965;
        // Dropping the first 11 bytes leaves the extra message after the bank; the copy again
        // holds only the full bank.
        QTest::newRow("one trailing extra message, 37259")
            << fixtures::fatten(full).mid(11) << full << 2 << 1 << 36965;
        // The third message starts at 582. In 590 bytes it reaches its channel byte 587 but not
        // its bank byte 590; in 587 bytes it reaches neither. Either way the last bank byte is
        // 299.
        const QByteArray partial = fixtures::bank(3).left(590);
        QTest::newRow("590 bytes") << partial << partial << 1 << 5 << 299;
        const QByteArray short587 = fixtures::bank(3).left(587);
        QTest::newRow("587 bytes") << short587 << short587 << 9 << 2 << 299;
    }

    void goReaddressesEveryMessage() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, used);
        QFETCH(int, channel);
        QFETCH(int, bankRow);
        QFETCH(int, lastBankByte);
        auto w = openMainWindow();
        app().CanaleMIDI = static_cast<qint8>(channel);
        const FolderItem out(path("out.syx"));
        // A 40000-byte file stands at the destination; the size check below shows it was replaced,
        // not written over in place.
        fixtures::writeFile(out.path(), QByteArray(40000, 'x'));  // an earlier file is replaced
        makeReady(*w, fileWith(source, "bank.syx"), out, bankRow);
        click(*w, "gui_performBankChange");
        QCOMPARE(lastMessage(), words::kBankChanged);
        QCOMPARE(tabState(*w), kStart);

        const QByteArray written = fixtures::readFile(out.path());
        QCOMPARE(written.size(), used.size());
        int bankBytes = 0;
        int last = -1;
        // Offsets within each 291-byte message: 8 must hold the bank row, 5 the channel minus one,
        // and every other byte must equal used, so with equal sizes any extra message of the
        // source has been left out.
        for (int i = 0; i < written.size(); ++i) {
            const int inMessage = i % 291;
            if (inMessage == 8) {
                QCOMPARE(int(written[i]), bankRow);
                ++bankBytes;
                last = i;
            } else if (inMessage == 5) {
                QCOMPARE(int(written[i]), channel - 1);
            } else if (written[i] != used[i]) {
                QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(i)));
            }
        }
        QCOMPARE(last, lastBankByte);
        // Counts the messages long enough to reach their bank byte: 37248 bytes give 37239 / 291 +
        // 1 = 128, and 590 bytes give 581 / 291 + 1 = 2.
        QCOMPARE(bankBytes, (used.size() - 9) / 291 + 1);
        // The source file itself is left untouched.
        QCOMPARE(fixtures::readFile(path("bank.syx")), source);
    }

    void goWithoutItsSourceWritesNothing() {
        auto w = openMainWindow();
        const FolderItem source = fileWith(fixtures::bank(5), "bank.syx");
        makeReady(*w, source, FolderItem(path("out.syx")), 2);
        // The source goes between the preparation and "Go!".
        QFile::remove(source.path());
        click(*w, "gui_performBankChange");
        QCOMPARE(lastMessage(), words::kCannotWrite);
        QCOMPARE(tabState(*w), kStart);
        // No file at all is left in the folder, hidden ones included: neither a destination nor a
        // partial copy.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void failureLateInTheWriteLeavesNothing() {
        auto w = openMainWindow();
        const QString folder = path("out");
        QDir().mkdir(folder);
        const FolderItem out(QDir(folder).filePath("out.syx"));
        makeReady(*w, fileWith(fixtures::bank(128), "bank.syx"), out, 3);
        {
            // Files are limited to 30000 bytes, below the 37248 the bank needs, so the write fails
            // partway; the limit ends with the block, before the checks.
            fixtures::FileSizeLimit limit(30000);
            click(*w, "gui_performBankChange");
        }
        QCOMPARE(lastMessage(), words::kCannotWrite);
        QCOMPARE(tabState(*w), kStart);
        // The destination folder must be empty afterwards, hidden entries included: no partial
        // file and nothing else that the write made.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QV_GUI_TEST_MAIN(BankChangerTest)
#include "bank_changer_test.moc"
