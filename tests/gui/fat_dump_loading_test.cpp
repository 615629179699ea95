// A file of a fat dump's length is repaired only where its extra messages are. A program or a
// bank with one stray byte after it has nothing to drop: cutting 11 bytes from each end would
// write a dump without its header, or shift every program of a bank into the next. Such a file
// is refused at the load and nothing is written from it; a dump with only one extra message
// loses that one and no real byte.

#include <QDir>

#include "app/app.h"
#include "support/dumps.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/ready_to_go.h"
#include "support/refused_load.h"

using namespace guitest;
using fixtures::extraMessage;
using fixtures::withByte;

namespace {

const QString kProgramRefused = QStringLiteral(
    "Unhandled format|Sorry, the program file you're trying to load holds more than one "
    "program's bytes.|2");
const QString kBankRefused = QStringLiteral(
    "Unhandled format|Sorry, the bank you're trying to load has far more SysEx messages than "
    "expected.|2");

}  // namespace

class FatDumpLoadingTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    // Each test starts from a fresh folder holding an empty out subfolder, so destinations such as
    // out/result.syx can be written and outputs of an earlier row cannot be mistaken for new ones.
    void init() { QVERIFY(renewFolder({"out"})); }

    // Sizes in the row names follow from a 291-byte program and an 11-byte extra message: 291 + 1
    // = 292, 291 + 22 = 313, 291 + 2*11 - 1 = 312; a bank is 128*291 = 37248 bytes, so 37248 + 1 =
    // 37249 and 37248 + 22 - 1 = 37269.
    void aFileWithNothingToDropIsRefused_data() {
        QTest::addColumn<Loader>("loader");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray program = fixtures::program(1, 4);
        const QByteArray bank = fixtures::bank(128);
        // Wrapped in an extra message at each end; chopping one byte leaves the trailing message
        // incomplete, so no whole message can be dropped from that end.
        const QByteArray fatBank = extraMessage() + bank + extraMessage();
        for (const LoaderCase& l : kLoaders) {
            // Returns the newly added row so each case can be streamed into with *row(...); the
            // row name pairs the loader's name with the case.
            const auto row = [&](const char* what) {
                return &QTest::newRow(qPrintable(QString("%1, %2").arg(l.name, what)));
            };
            // The Program Changer loader reads single programs and gets the program cases; every
            // other loader reads banks.
            if (l.loader == Loader::ProgramChanger) {
                *row("program and a stray F7, 292")
                    << l.loader << program + '\xF7' << kProgramRefused;
                *row("program and 22 bytes of junk, 313")
                    << l.loader << program + QByteArray(22, 'x') << kProgramRefused;
                *row("fat program cut short, 312")
                    << l.loader << (extraMessage() + program + extraMessage()).chopped(1)
                    << kProgramRefused;
            } else {
                *row("bank and a stray byte, 37249") << l.loader << bank + 'x' << kBankRefused;
                *row("fat bank cut short in its last message, 37269")
                    << l.loader << fatBank.chopped(1) << kBankRefused;
            }
        }
    }

    void aFileWithNothingToDropIsRefused() {
        QFETCH(Loader, loader);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        auto w = openMainWindow();
        // Loads the bytes from stray.syx through the given loader and compares the refusal with
        // the expected message; QVERIFY_NONE fails if any problem comes back.
        QVERIFY_NONE(refusedLoadProblems(*w, loader, folder(), path("stray.syx"), bytes, message));
    }

    // One extra message, at the start or at the end: only that one goes.
    void aDumpWithOneExtraMessageLosesOnlyThatOne_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("leading");
        // Ordered as the GoTab values 0 to 3, since each row's tab number is cast straight to
        // GoTab; each tab gets a leading and a trailing case, eight rows in all.
        const char* names[] = {"Program Changer", "Bank Changer", "SysEx-tractor", "Bank Splitter"};
        for (int tab = 0; tab < 4; ++tab) {
            for (const bool leading : {true, false}) {
                QTest::newRow(qPrintable(
                    QString("%1, %2 only").arg(names[tab], leading ? "leading" : "trailing")))
                    << tab << leading;
            }
        }
    }

    void aDumpWithOneExtraMessageLosesOnlyThatOne() {
        QFETCH(int, tab);
        QFETCH(bool, leading);
        const auto goTab = static_cast<GoTab>(tab);
        const bool isProgram = goTab == GoTab::ProgramChanger;
        const QByteArray dump = isProgram ? fixtures::program(3, 9) : fixtures::bank(128);
        const QByteArray file = leading ? extraMessage() + dump : dump + extraMessage();
        // The dump plus one 11-byte message: 291 + 11 = 302 for a program, 128*291 + 11 = 37259
        // for a bank.
        QCOMPARE(file.size(), isProgram ? 302 : 37259);
        auto w = openMainWindow();
        // MIDI channel 5 comes out as 4 at byte 5 of each written program, as the expected bytes
        // below show.
        app().CanaleMIDI = 5;
        const QString source = fixtures::writeFile(path("one extra.syx"), file);
        const QString destination =
            goTab == GoTab::BankSplitter ? path("out") : path("out/result.syx");
        const char* go = readyToGo(*w, goTab, source, destination);
        // The loaded file is read through a working copy rather than the source, which is checked
        // unchanged at the end.
        QCOMPARE((isProgram ? app().fileInLettura : app().bancoInLettura).Name(),
                 QString(isProgram ? "tempProg.syx" : "temp.syx"));
        click(*w, go);
        QCOMPARE(lastMessage().section('|', 0, 0), QStringLiteral("Success!"));

        switch (goTab) {
            case GoTab::ProgramChanger:
                // Channel 5, bank A, number 7.
                QCOMPARE(fixtures::readFile(destination),
                         withByte(withByte(withByte(dump, 5, 4), 8, 0), 9, 6));
                break;
            case GoTab::BankChanger: {
                QByteArray expected = dump;
                for (int k = 0; k < 128; ++k) {
                    // Programs sit 291 bytes apart; in each one byte 5 takes the channel and byte
                    // 8 the bank index, 0 for the untouched bank A pop-up. For k = 127 these are
                    // offsets 36962 and 36965.
                    expected[291 * k + 5] = 4;
                    expected[291 * k + 8] = 0;
                }
                QCOMPARE(fixtures::readFile(destination), expected);
                break;
            }
            case GoTab::SysExTractor:
                // Bytes 291 to 581, the bank's second program, with no shift from the leading or
                // trailing message.
                QCOMPARE(fixtures::readFile(destination), dump.mid(291, 291));
                break;
            case GoTab::BankSplitter:
                // 128 files whose first and last equal the bank's first and last 291 bytes, so the
                // extra message went into neither end program.
                QCOMPARE(fixtures::filesUnder(path("out")).size(), 128);
                QCOMPARE(fixtures::readFile(path("out/1_Prog_1.syx")), dump.left(291));
                QCOMPARE(fixtures::readFile(path("out/128_Prog_128.syx")), dump.right(291));
                break;
        }
        // The source keeps its extra message: only what is written leaves it out.
        QCOMPARE(fixtures::readFile(source), file);
    }

    // A bank with only a leading extra message must still list Prog 1 to Prog 128, and the CSV
    // writes one number;name line per program in that order.
    void theBankListNamesTheProgramsOfAOneExtraMessageBank() {
        auto w = openMainWindow();
        const QByteArray bank = fixtures::bank(128);
        scripted().answer(
            FolderItem(fixtures::writeFile(path("one extra.syx"), extraMessage() + bank)));
        click(*w, "gui_loadBankList");
        const QStringList listed = rows(*w, "gui_listProg2");
        QCOMPARE(listed.size(), 128);
        QCOMPARE(listed.first(), QStringLiteral("Prog 1"));
        QCOMPARE(listed.last(), QStringLiteral("Prog 128"));
        scripted().answer(FolderItem(path("out/list.csv")));
        click(*w, "gui_createCSV");
        const QByteArray csv = fixtures::readFile(path("out/list.csv"));
        QVERIFY(csv.startsWith("1;Prog 1\n2;Prog 2\n"));
        QVERIFY(csv.endsWith("128;Prog 128\n"));
    }
};

QV_GUI_TEST_MAIN(FatDumpLoadingTest)
#include "fat_dump_loading_test.moc"
