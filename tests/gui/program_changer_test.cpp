/*
 * Tests the Program Changer tab through its controls: loading a one-program dump, choosing a
 * destination file, accepting the program number with Return or Enter, and "Go!" writing a copy
 * whose channel, bank and program bytes are rewritten. tabState reduces the tab to one string of
 * label texts and enabled flags, and each test compares it with kStart to see whether the tab was
 * reset. The load, setDestination and makeReady helpers queue the file dialog's answer before each
 * click, in the order the tab needs. init renews the folder before each test, and each test opens
 * its own window.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include "app/app.h"
#include "support/dumps.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/shown_words.h"
#include "support/unprivileged.h"

using namespace guitest;
using fixtures::withByte;

namespace {

// The tab as a user sees it: the three texts of the loaded file, then what can be pressed.
QString tabState(mainWindow& w) {
    // The first arg() fills %1 to %3 with the three texts. Each later arg() fills the lowest
    // placeholder left, and every enabled flag prints as 0 or 1, as kStart shows.
    return QStringLiteral("'%1' '%2' '%3' dest=%4 bank=%5 number=%6 go=%7 reset=%8")
        .arg(w.gui_loadLabel->text(), w.gui_loadedBank->text(), w.gui_loadedNumber->text())
        .arg(w.gui_saveProg->isEnabled())
        .arg(w.gui_saveBank->isEnabled())
        .arg(w.gui_saveNumber->isEnabled())
        .arg(w.gui_performProgChange->isEnabled())
        .arg(w.gui_resetButton->isEnabled());
}

// The tab right after the window opens and after every reset: no texts and nothing enabled.
const QString kStart = QStringLiteral("'' '' '' dest=0 bank=0 number=0 go=0 reset=0");

}  // namespace

class ProgramChangerTest : public guitest::FolderTest {
    Q_OBJECT

    FolderItem fileWith(const QByteArray& bytes, const QString& name) {
        return FolderItem(fixtures::writeFile(path(name), bytes));
    }

    void load(mainWindow& w, const FolderItem& file) {
        // The answer is queued first, because the click opens the dialog that takes it.
        scripted().answer(file);
        click(w, "gui_loadProg");
    }

    void setDestination(mainWindow& w, const FolderItem& file) {
        scripted().answer(file);
        click(w, "gui_saveProg");
    }

    // Loads, sets the destination and has the number accepted: the tab is ready for "Go!".
    void makeReady(mainWindow& w, const FolderItem& source, const FolderItem& destination,
                   int bankRow, const QString& number) {
        // The order matters: choosing the destination enables the bank and number fields, and only
        // Return on the number enables "Go!".
        load(w, source);
        setDestination(w, destination);
        // The row, 0 to 7, becomes byte 8 of the written copy, as goWritesTheReaddressedCopy
        // checks.
        w.gui_saveBank->setCurrentIndex(bankRow);
        typeInto(w, "gui_saveNumber", number);
        pressKey(w, "gui_saveNumber", Qt::Key_Return);
        QVERIFY(w.gui_performProgChange->isEnabled());
    }

private slots:
    void init() { QVERIFY(renewFolder()); }

    void loadShowsTheFileOrRefusesIt_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("state");
        const QString none;
        // %1 is the bank letter and %2 the shown number.
        const QString loaded =
            QStringLiteral("'prog.syx' '%1' '%2' dest=1 bank=0 number=0 go=0 reset=1");

        // Bank byte 2 is the third letter, "C". Program byte 24 is shown plus one, as "25".
        QTest::newRow("program") << fixtures::program(2, 24) << none << loaded.arg("C", "25");
        QTest::newRow("fat 313, read after repair")
            << fixtures::fatten(fixtures::program(5, 127)) << none << loaded.arg("F", "128");
        // A 12-byte file is enough: bytes 8 and 9, here 7 and 0x7F, show as "H" and "128".
        QTest::newRow("12 bytes") << withByte(withByte(fixtures::headed(12), 8, 7), 9, 0x7F) << none
                                  << loaded.arg("H", "128");
        // Bank 8 lies past "H" and shows no letter. Byte 0x80 read as a signed char is -128, and
        // -128 + 1 = -127.
        QTest::newRow("bank byte 8, program byte 0x80")
            << fixtures::program(8, 0x80) << none << loaded.arg("", "-127");
        // 0xFF read as signed is -1, and -1 + 1 = 0.
        QTest::newRow("program byte 0xFF")
            << fixtures::program(0, 0xFF) << none << loaded.arg("A", "0");
        // Every refusal leaves the tab as it was at the start, kStart.
        QTest::newRow("11 bytes") << fixtures::headed(11) << words::kTooShort << kStart;
        QTest::newRow("wrong header")
            << withByte(fixtures::program(), 2, 0x21) << words::kNotSysEx << kStart;
        QTest::newRow("other model")
            << withByte(fixtures::program(), 4, 0x10) << words::kNotDeepMind << kStart;
        // 313 bytes are repaired and read, while 314 bytes are refused as a bank.
        QTest::newRow("314 bytes")
            << fixtures::headed(314) << words::kBankInsteadOfProgram << kStart;
    }

    void loadShowsTheFileOrRefusesIt() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, state);
        auto w = openMainWindow();
        load(*w, fileWith(bytes, "prog.syx"));
        QCOMPARE(lastMessage(), message);
        QCOMPARE(tabState(*w), state);
        // A refused load opens no second dialog.
        QCOMPARE(scripted().dialogs.size(), 1);
        QCOMPARE(scripted().dialogs[0].kind, QStringLiteral("open"));
        QCOMPARE(scripted().dialogs[0].title, QStringLiteral("Select a SysEx file"));
    }

    void fatProgramIsReadFromItsRepairedCopy() {
        auto w = openMainWindow();
        const FolderItem user = fileWith(fixtures::fatten(fixtures::program(3, 9)), "fat.syx");
        load(*w, user);
        // The program is read from the repaired copy, the label still shows the user's name, and
        // the user's file keeps its fat bytes.
        QCOMPARE(app().fileInLettura.Name(), QStringLiteral("tempProg.syx"));
        QCOMPARE(w->gui_loadLabel->text(), QStringLiteral("fat.syx"));
        QCOMPARE(fixtures::readFile(user.path()), fixtures::fatten(fixtures::program(3, 9)));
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
        // Made for every row, but only the "a folder" row answers with it. "gone.syx" is never
        // written.
        QDir(folder()).mkdir(QStringLiteral("folder"));
        auto w = openMainWindow();
        // A good load comes first, so the reset back to kStart can be seen.
        load(*w, fileWith(fixtures::program(1, 1), "earlier.syx"));
        load(*w, answer.isEmpty() ? FolderItem() : FolderItem(path(answer)));
        QCOMPARE(lastMessage(), message);
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(tabState(*w), kStart);
    }

    void destinationOpensTheNumberEntry() {
        auto w = openMainWindow();
        // The window must be active, or the focus check further on could never succeed.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        load(*w, fileWith(fixtures::program(), "prog.syx"));
        setDestination(*w, FolderItem(path("out.syx")));
        QCOMPARE(scripted().dialogs.last().kind, QStringLiteral("save"));
        QCOMPARE(scripted().dialogs.last().title, QStringLiteral("Write to SysEx file"));
        QCOMPARE(scripted().dialogs.last().suggestedName, QString());
        QCOMPARE(w->gui_saveLabel->text(), QStringLiteral("out.syx"));
        QCOMPARE(tabState(*w),
                 QStringLiteral("'prog.syx' 'A' '1' dest=1 bank=1 number=1 go=0 reset=1"));
        QVERIFY(w->gui_saveNumber->hasFocus());

        // Cancelling a later choice changes nothing on screen but forgets the destination.
        scripted().answerCancel();
        click(*w, "gui_saveProg");
        QCOMPARE(w->gui_saveLabel->text(), QStringLiteral("out.syx"));
        QVERIFY(w->gui_saveNumber->isEnabled());
        QVERIFY(app().fileInScrittura.isNil());
        QVERIFY(scripted().modals.isEmpty());
    }

    void destinationOfTheSameNameIsRefused_data() {
        QTest::addColumn<QString>("destination");
        // Both rows reuse the loaded file's name "Prog.syx", one in another folder and one in
        // another letter case. Both are refused, so only the file name is compared, without regard
        // to case.
        QTest::newRow("another folder") << QStringLiteral("elsewhere/Prog.syx");
        QTest::newRow("other letter case") << QStringLiteral("PROG.SYX");
    }

    void destinationOfTheSameNameIsRefused() {
        QFETCH(QString, destination);
        QDir(folder()).mkdir(QStringLiteral("elsewhere"));
        auto w = openMainWindow();
        load(*w, fileWith(fixtures::program(), "Prog.syx"));
        setDestination(*w, FolderItem(path(destination)));
        QCOMPARE(lastMessage(), words::kSameFile);
        QCOMPARE(tabState(*w), kStart);
    }

    void returnOrEnterAcceptsOnlyNumbersFrom1To128_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("goEnabled");
        QTest::addColumn<QString>("message");
        const QString none;
        const QString tooHigh = words::kPatchNumberTooHigh;
        const QString outOfRange = words::kPatchNumberOutOfRange;
        QTest::newRow("128 Return") << "128" << int(Qt::Key_Return) << true << none;
        QTest::newRow("1 Enter") << "1" << int(Qt::Key_Enter) << true << none;
        // Parsing takes the leading number, with blanks and a sign allowed. "abc12" has no leading
        // number and is refused as out of range.
        QTest::newRow("12abc counts as 12") << "12abc" << int(Qt::Key_Return) << true << none;
        QTest::newRow("leading blanks and sign") << "  +7" << int(Qt::Key_Return) << true << none;
        QTest::newRow("1.5") << "1.5" << int(Qt::Key_Enter) << true << none;
        QTest::newRow("129") << "129" << int(Qt::Key_Return) << false << tooHigh;
        // The range is checked on the value with its fraction: 128.5 and 0.9 are refused, while
        // 1.5 is accepted.
        QTest::newRow("128.5") << "128.5" << int(Qt::Key_Enter) << false << tooHigh;
        QTest::newRow("huge") << "99999999999999999999999" << int(Qt::Key_Return) << false
                              << tooHigh;
        QTest::newRow("0") << "0" << int(Qt::Key_Return) << false << outOfRange;
        QTest::newRow("0.9") << "0.9" << int(Qt::Key_Return) << false << outOfRange;
        QTest::newRow("-5") << "-5" << int(Qt::Key_Enter) << false << outOfRange;
        QTest::newRow("empty") << "" << int(Qt::Key_Return) << false << outOfRange;
        QTest::newRow("no number") << "abc12" << int(Qt::Key_Return) << false << outOfRange;
        // Keys other than Return and Enter neither enable "Go!" nor show a message.
        QTest::newRow("another key") << "5" << int(Qt::Key_Tab) << false << none;
        QTest::newRow("a letter") << "5" << int(Qt::Key_A) << false << none;
    }

    void returnOrEnterAcceptsOnlyNumbersFrom1To128() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(bool, goEnabled);
        QFETCH(QString, message);
        auto w = openMainWindow();
        load(*w, fileWith(fixtures::program(), "prog.syx"));
        setDestination(*w, FolderItem(path("out.syx")));
        typeInto(*w, "gui_saveNumber", text);
        pressKey(*w, "gui_saveNumber", static_cast<Qt::Key>(key));
        QCOMPARE(w->gui_performProgChange->isEnabled(), goEnabled);
        QCOMPARE(lastMessage(), message);
        if (!message.isEmpty()) {
            // After a refusal the field stays enabled with the text unchanged, so the user can
            // correct it.
            QCOMPARE(w->gui_saveNumber->text(), text);  // a refusal keeps the text
            QVERIFY(w->gui_saveNumber->isEnabled());
        }
    }

    // Key events as X11 delivers them: Ctrl+C carries the text "\x03" and Ctrl+M "\r", as Enter
    // and Return do. Only the Return and Enter keys act; the others stay the field's own.
    void onlyTheReturnAndEnterKeysAct_data() {
        // Ctrl+M carries the same "\r" as Return but must not act, so the key code decides and not
        // the text.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<bool>("goEnabled");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("clipboardAfter");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Return") << "7" << int(Qt::Key_Return) << 0 << "\r" << true << "7"
                                << "42";
        QTest::newRow("keypad Enter")
            << "7" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << true << "7"
            << "42";
        QTest::newRow("Ctrl+C copies 7") << "7" << int(Qt::Key_C) << ctrl << "\x03" << false << "7"
                                         << "7";
        QTest::newRow("Ctrl+C copies 200")
            << "200" << int(Qt::Key_C) << ctrl << "\x03" << false << "200"
            << "200";
        QTest::newRow("Ctrl+M") << "200" << int(Qt::Key_M) << ctrl << "\r" << false << "200"
                                << "42";
        QTest::newRow("Ctrl+V pastes") << "" << int(Qt::Key_V) << ctrl << "\x16" << false << "42"
                                       << "42";
    }

    void onlyTheReturnAndEnterKeysAct() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, keyText);
        QFETCH(bool, goEnabled);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, clipboardAfter);
        auto w = openMainWindow();
        load(*w, fileWith(fixtures::program(), "prog.syx"));
        setDestination(*w, FolderItem(path("out.syx")));
        // The clipboard is seeded with "42" so that both a copy and a paste show up in it.
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        typeInto(*w, "gui_saveNumber", typed);
        // With the whole field selected, Ctrl+C copies all of it and Ctrl+V replaces it: an empty
        // field plus a paste gives "42".
        w->gui_saveNumber->selectAll();
        const auto mods = static_cast<Qt::KeyboardModifiers>(modifiers);
        // The events are built by hand so that their text matches what X11 delivers.
        QKeyEvent press(QEvent::KeyPress, key, mods, keyText);
        QApplication::sendEvent(w->gui_saveNumber, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, keyText);
        QApplication::sendEvent(w->gui_saveNumber, &release);
        QCOMPARE(w->gui_performProgChange->isEnabled(), goEnabled);
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(w->gui_saveNumber->text(), fieldAfter);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    }

    void goWritesTheReaddressedCopy_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("used");  // the bytes the copy is made from
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("bankRow");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("programByte");

        const QByteArray program = fixtures::program(2, 24, "Brass", 4);
        // Channel 16 makes byte 5 equal 15, row 7 makes byte 8 equal 7, and number "1" makes byte
        // 9 equal 0.
        QTest::newRow("channel 16, H, 1") << program << program << 16 << 7 << "1" << 0;
        QTest::newRow("channel 1, A, 128") << program << program << 1 << 0 << "128" << 127;
        // "12.9" is cut to 12, which is written as byte 11.
        QTest::newRow("fraction is cut off") << program << program << 5 << 3 << "12.9" << 11;
        const QByteArray twelve = fixtures::headed(12);
        QTest::newRow("12-byte program") << twelve << twelve << 3 << 1 << "10" << 9;
        const QByteArray inner = fixtures::program(6, 50, "Fat", 9);
        // From a fat source the copy is made from the inner program, not from the fattened file.
        QTest::newRow("fat 313") << fixtures::fatten(inner) << inner << 2 << 4 << "77" << 76;
    }

    void goWritesTheReaddressedCopy() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, used);
        QFETCH(int, channel);
        QFETCH(int, bankRow);
        QFETCH(QString, number);
        QFETCH(int, programByte);
        auto w = openMainWindow();
        // The channel is set on the app directly, and the written byte is the channel minus one.
        app().CanaleMIDI = static_cast<qint8>(channel);
        const FolderItem out(path("out.syx"));
        // The copy must replace this longer file entirely, since the comparison below is on the
        // exact bytes.
        fixtures::writeFile(out.path(), QByteArray(1000, 'x'));  // an earlier file is replaced
        makeReady(*w, fileWith(source, "prog.syx"), out, bankRow, number);
        click(*w, "gui_performProgChange");

        // Only bytes 5, 8 and 9 differ from the bytes the copy is made from, and every other byte
        // must match.
        QByteArray expected = used;
        expected[5] = static_cast<char>(channel - 1);
        expected[8] = static_cast<char>(bankRow);
        expected[9] = static_cast<char>(programByte);
        QCOMPARE(fixtures::readFile(out.path()), expected);
        QCOMPARE(lastMessage(), words::kProgramChanged);
        QCOMPARE(tabState(*w), kStart);
        // The source file is left unchanged.
        QCOMPARE(fixtures::readFile(path("prog.syx")), source);
    }

    void goRefusesANumberEditedOutOfRange_data() {
        QTest::addColumn<QString>("edited");
        QTest::newRow("above 128") << QStringLiteral("200");
        QTest::newRow("128.5") << QStringLiteral("128.5");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-1");
        QTest::newRow("no number") << QString();
    }

    void goRefusesANumberEditedOutOfRange() {
        QFETCH(QString, edited);
        auto w = openMainWindow();
        const FolderItem out(path("out.syx"));
        makeReady(*w, fileWith(fixtures::program(), "prog.syx"), out, 1, "5");
        // The text is edited without pressing Return, so "Go!" stays enabled and has to check the
        // number again itself.
        w->gui_saveNumber->setText(edited);
        click(*w, "gui_performProgChange");
        QCOMPARE(lastMessage(), words::kPatchNumberOutOfRange);
        QVERIFY(!out.Exists());
        // The rest stays: a valid number and Return make the tab ready again.
        QCOMPARE(tabState(*w),
                 QStringLiteral("'prog.syx' 'A' '1' dest=1 bank=1 number=1 go=0 reset=1"));
    }

    void goWithoutItsSourceWritesNothing() {
        auto w = openMainWindow();
        const FolderItem source = fileWith(fixtures::program(), "prog.syx");
        const FolderItem out(path("out.syx"));
        makeReady(*w, source, out, 1, "5");
        // The source disappears after the tab is ready. The message is the write error, and the
        // folder, hidden entries included, is left empty.
        QFile::remove(source.path());
        click(*w, "gui_performProgChange");
        QCOMPARE(lastMessage(), words::kCannotWrite);
        QCOMPARE(tabState(*w), kStart);
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void readOnlyDestinationFolderIsReportedAndLeftClean() {
        // The test folder is made 0755 and "locked" 0555, so its owner cannot create files in it.
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
        const QString locked = path("locked");
        QDir().mkdir(locked);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
        auto w = openMainWindow();
        makeReady(*w, fileWith(fixtures::program(), "prog.syx"),
                  FolderItem(QDir(locked).filePath("out.syx")), 1, "5");
        {
            // Only the click runs inside the Unprivileged scope, which ends at the closing brace.
            fixtures::Unprivileged asUser;
            click(*w, "gui_performProgChange");
        }
        QCOMPARE(lastMessage(), words::kCannotWrite);
        QCOMPARE(tabState(*w), kStart);
        // No entry at all, hidden ones included, is left in the locked folder.
        QCOMPARE(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // Owner write permission is restored, so the locked folder can be changed or removed
        // again.
        QFile::setPermissions(locked, QFile::permissions(locked) | QFileDevice::WriteOwner);
    }
};

QV_GUI_TEST_MAIN(ProgramChangerTest)
#include "program_changer_test.moc"
