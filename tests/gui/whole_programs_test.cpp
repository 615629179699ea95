// A bank is cut, readdressed, split and listed every 291 bytes, so it is read only where those
// pieces are whole programs. A partial bank between two extra messages, a bank shifted by one
// extra message, programs each between messages of their own, another message of the same
// maker, a stray byte or a short message after the last program (alone or followed by more
// bytes) would be cut across programs: the Bank Changer would write bank and channel bytes into
// the sound data and call it a success, and the Splitter would write the message as a program
// file of its own. Such a file is refused at the load and nothing is written from it; a real
// partial bank goes through whole.

#include "app/app.h"
#include "support/dumps.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/ready_to_go.h"
#include "support/refused_load.h"

using namespace guitest;
using fixtures::extraMessage;

namespace {

const QString kBankRefused = QStringLiteral(
    "Unhandled format|Sorry, the bank you're trying to load does not hold whole programs.\n"
    "Only DeepMind programs of 291 bytes each, back to back, can be read from a bank.|2");
const QString kProgramRefused = QStringLiteral(
    "Unhandled format|Sorry, the program file you're trying to load does not hold a whole "
    "program.|2");

QByteArray repeated(const QByteArray& part, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// One message of the same maker that is no program dump.
QByteArray otherMessage(int length) {
    QByteArray m = fixtures::headed(5) + QByteArray(length - 6, '\x11');
    return m + '\xF7';
}

// Three programs and one cut short after 285 bytes, with bank byte 2 and channel 1 in each.
QByteArray partialBank() {
    QByteArray b;
    for (int i = 0; i < 4; ++i) {
        b += fixtures::program(2, i, "Part " + QByteArray::number(i + 1), 0,
                               static_cast<std::uint8_t>(10 + i));
    }
    return b.left(1158);
}

}  // namespace

class WholeProgramsTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(renewFolder({"out"})); }

    void aFileOfNoWholeProgramsIsRefused_data() {
        QTest::addColumn<Loader>("loader");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");  // pins the fixture
        QTest::addColumn<QString>("message");
        const QByteArray program = fixtures::program(1, 4);
        for (const LoaderCase& l : kLoaders) {
            const auto row = [&](const char* what) {
                return &QTest::newRow(qPrintable(QString("%1, %2").arg(l.name, what)));
            };
            if (l.loader == Loader::ProgramChanger) {
                *row("an extra message and a program cut to 280")
                    << l.loader << extraMessage() + program.left(280) << 291 << kProgramRefused;
                // Repaired to 291 bytes whose last one is no F7.
                *row("a fat program without its F7")
                    << l.loader << fixtures::fatten(fixtures::withByte(program, 290, 0x00)) << 313
                    << kProgramRefused;
                // Ends with F7 short of a program's length: a message, not a program cut short.
                *row("a 100-byte message of the same maker")
                    << l.loader << otherMessage(100) << 100 << kProgramRefused;
                // Its last byte is a program's, but the F7 inside ends a message before it: a
                // program cut short holds none.
                *row("an extra message and the first 100 bytes of a program")
                    << l.loader << extraMessage() + program.left(100) << 111 << kProgramRefused;
                continue;
            }
            *row("extra message, 10 programs, extra message")
                << l.loader << fixtures::fatten(fixtures::bank(10)) << 2932 << kBankRefused;
            *row("extra message and 127 programs")
                << l.loader << extraMessage() + fixtures::bank(127) << 36968 << kBankRefused;
            *row("ten programs each between two extra messages")
                << l.loader << repeated(fixtures::fatten(program), 10) << 3130 << kBankRefused;
            *row("one 2000-byte message of the same maker")
                << l.loader << otherMessage(2000) << 2000 << kBankRefused;
            // Repaired to a full bank whose last program has no F7.
            *row("a fat bank whose last program lacks its F7")
                << l.loader
                << fixtures::fatten(fixtures::withByte(fixtures::bank(128), 37247, 0x00)) << 37270
                << kBankRefused;
            *row("ten programs and a stray byte")
                << l.loader << fixtures::bank(10) + 'x' << 2911 << kBankRefused;
            // A short last piece that ends with F7 is a message of its own, however well it
            // starts.
            *row("ten programs and an 11-byte message")
                << l.loader << fixtures::bank(10) + QByteArray::fromHex("f00020322011023c4000f7")
                << 2921 << kBankRefused;
            // Nor is one that holds an F7 further in: the Bank Changer would readdress the
            // message, and the Splitter would write it out as a program.
            *row("ten programs, an 11-byte message and 12 bytes of a program")
                << l.loader
                << fixtures::bank(10) + QByteArray::fromHex("f00020322011023c4000f7") +
                       program.left(12)
                << 2933 << kBankRefused;
        }
    }

    void aFileOfNoWholeProgramsIsRefused() {
        QFETCH(Loader, loader);
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QFETCH(QString, message);
        QCOMPARE(bytes.size(), length);
        auto w = openMainWindow();
        QVERIFY_NONE(
            refusedLoadProblems(*w, loader, folder(), path("shifted.syx"), bytes, message));
    }

    // The control: whole programs and one cut short at the end go through byte for byte.
    void aPartialBankOfWholeProgramsIsWritten_data() {
        QTest::addColumn<GoTab>("tab");
        QTest::newRow("Bank Changer") << GoTab::BankChanger;
        QTest::newRow("SysEx-tractor") << GoTab::SysExTractor;
        QTest::newRow("Bank Splitter") << GoTab::BankSplitter;
    }

    void aPartialBankOfWholeProgramsIsWritten() {
        QFETCH(GoTab, tab);
        const QByteArray bank = partialBank();
        auto w = openMainWindow();
        app().CanaleMIDI = 5;
        const QString source = fixtures::writeFile(path("partial.syx"), bank);
        const QString destination =
            tab == GoTab::BankSplitter ? path("out") : path("out/result.syx");
        const char* go = readyToGo(*w, tab, source, destination);
        if (tab == GoTab::BankChanger) {
            QCOMPARE(control<QLabel>(*w, "gui_loadBank1")->text(), QStringLiteral("C"));
            control<QComboBox>(*w, "gui_saveBank1")->setCurrentIndex(5);  // "F"
        }
        click(*w, go);
        QCOMPARE(lastMessage().section('|', 0, 0), QStringLiteral("Success!"));

        switch (tab) {
            case GoTab::BankChanger: {
                // Bank F and channel 5 at the start of each of the four programs, and nowhere
                // else.
                QByteArray expected = bank;
                for (const int p : {8, 299, 590, 881}) {
                    expected[p] = 5;
                }
                for (const int p : {5, 296, 587, 878}) {
                    expected[p] = 4;
                }
                QCOMPARE(fixtures::readFile(destination), expected);
                break;
            }
            case GoTab::SysExTractor:
                QCOMPARE(fixtures::readFile(destination), bank.mid(291, 291));
                break;
            case GoTab::BankSplitter:
                QCOMPARE(
                    fixtures::filesUnder(path("out")).keys(),
                    (QStringList{"1_Part_1.syx", "2_Part_2.syx", "3_Part_3.syx", "4_Part_4.syx"}));
                QCOMPARE(fixtures::readFile(path("out/1_Part_1.syx")), bank.left(291));
                QCOMPARE(fixtures::readFile(path("out/4_Part_4.syx")), bank.mid(873));
                QCOMPARE(fixtures::readFile(path("out/4_Part_4.syx")).size(), 285);
                break;
            case GoTab::ProgramChanger:
                QFAIL("not a bank tab");
        }
        QCOMPARE(fixtures::readFile(source), bank);
    }

    void theBankListNamesAPartialBank() {
        auto w = openMainWindow();
        scripted().answer(FolderItem(fixtures::writeFile(path("partial.syx"), partialBank())));
        click(*w, "gui_loadBankList");
        QCOMPARE(scripted().modals.size(), 0);
        QCOMPARE(rows(*w, "gui_listProg2"), (QStringList{"Part 1", "Part 2", "Part 3", "Part 4"}));
    }

    // A program shorter than 291 bytes, or a whole one, is loaded as ever.
    void aProgramIsLoaded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("291 bytes") << fixtures::program(3, 9);
        QTest::newRow("280 bytes") << fixtures::program(3, 9).left(280);
        QTest::newRow("fat, repaired to 291") << fixtures::fatten(fixtures::program(3, 9));
        QTest::newRow("fat, repaired to 270")
            << fixtures::fatten(fixtures::program(3, 9).left(270));
    }

    void aProgramIsLoaded() {
        QFETCH(QByteArray, bytes);
        auto w = openMainWindow();
        scripted().answer(FolderItem(fixtures::writeFile(path("program.syx"), bytes)));
        click(*w, "gui_loadProg");
        QCOMPARE(scripted().modals.size(), 0);
        QCOMPARE(control<QLabel>(*w, "gui_loadedBank")->text(), QStringLiteral("D"));
        QCOMPARE(control<QLabel>(*w, "gui_loadedNumber")->text(), QStringLiteral("10"));
        QVERIFY(control(*w, "gui_saveProg")->isEnabled());
    }
};

QV_GUI_TEST_MAIN(WholeProgramsTest)
#include "whole_programs_test.moc"
