// Only regular files are read. A FIFO named like a dump would hold the program until another
// process wrote to it, and a device never ends; chosen in a load dialog, added with "+", dropped
// on the Bank Creator's list or put in the place of a loaded source before "Go!", either is a
// file that cannot be read, and the window is left as that message leaves it: reset after a
// load, and as it was after the Bank Creator's "+" or drop, whose list keeps its files.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <utility>

#include <sys/stat.h>

#include "app/app.h"
#include "support/dumps.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/ready_to_go.h"

using namespace guitest;

namespace {

const QString kCannotRead = QStringLiteral(
    "Error|Sorry, the file could not be read.\n"
    "Check that it still exists and that you may open it.|3");

void makeFifo(const QString& path) {
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) {
        qFatal("cannot make the FIFO %s", qPrintable(path));
    }
}

// What the window still holds that a reset would have taken away.
QStringList leftAfterReset(mainWindow& w) {
    QStringList left;
    for (const char* label : {"gui_loadLabel", "gui_loadLabel1", "gui_loadLabel2", "gui_loadLabel3",
                              "gui_loadLabel4", "gui_saveLabel", "gui_saveLabel1", "gui_saveLabel2",
                              "gui_saveLabel3", "gui_saveLabel4"}) {
        if (!control<QLabel>(w, label)->text().isEmpty()) {
            left << QStringLiteral("%1 shows %2").arg(label, control<QLabel>(w, label)->text());
        }
    }
    for (const char* list : {"gui_listProg", "gui_listProg1", "gui_listProg2", "gui_listProg3"}) {
        if (!rows(w, list).isEmpty()) {
            left << QStringLiteral("%1 lists %2").arg(list, rows(w, list).join(", "));
        }
    }
    for (const char* button :
         {"gui_saveProg", "gui_performProgChange", "gui_saveBanco", "gui_performBankChange",
          "gui_saveProgExt", "gui_performProgExtract", "gui_setFolderSplit", "gui_performBankSplit",
          "gui_createCSV", "gui_saveCreatedBank", "gui_performBankCreation", "gui_resetButton"}) {
        if (control(w, button)->isEnabled()) {
            left << QStringLiteral("%1 is enabled").arg(button);
        }
    }
    if (!app().percorsiProg.isEmpty()) {
        left << QStringLiteral("the Bank Creator still has its files");
    }
    return left;
}

}  // namespace

class OnlyRegularFilesTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(renewFolder()); }

    void aFileThatIsNotRegularIsRefusedAtTheLoad_data() {
        QTest::addColumn<QString>("action");  // a button, or "drop" on the Bank Creator's list
        QTest::addColumn<QString>("kind");
        const std::pair<const char*, const char*> cases[] = {
            {"gui_loadProg", "FIFO"},
            {"gui_loadBanco", "FIFO"},
            {"gui_loadBankExt", "FIFO"},
            {"gui_loadBankSplit", "FIFO"},
            {"gui_loadBankList", "FIFO"},
            {"gui_progAdd", "FIFO"},
            {"drop", "FIFO"},
            {"gui_loadBanco", "link to a FIFO"},
            {"gui_loadProg", "link to a device"},
            {"drop", "link to a device"},
        };
        for (const auto& [action, kind] : cases) {
            QTest::addRow("%s, %s", action, kind) << QString(action) << QString(kind);
        }
    }

    void aFileThatIsNotRegularIsRefusedAtTheLoad() {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        const QString special = path("special.syx");
        if (kind == "FIFO") {
            makeFifo(special);
        } else if (kind == "link to a FIFO") {
            makeFifo(path("fifo"));
            QVERIFY(QFile::link(path("fifo"), special));
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), special));
        }
        auto w = openMainWindow();
        // A listed program, which a reset after the refusal takes away with the rest.
        dropFiles(*w, "gui_listProg3",
                  {fixtures::writeFile(path("listed.syx"), fixtures::program())});
        QCOMPARE(rows(*w, "gui_listProg3"), QStringList{"listed.syx"});
        const QStringList before = fixtures::everythingIn(folder());

        if (action == "drop") {
            dropFiles(*w, "gui_listProg3", {special});
        } else {
            scripted().answer(FolderItem(special));
            click(*w, action.toLatin1().constData());
        }
        QCOMPARE(lastMessage(), kCannotRead);
        QCOMPARE(scripted().modals.size(), 1);
        if (action == "drop" || action == "gui_progAdd") {
            QCOMPARE(leftAfterReset(*w),
                     (QStringList{"gui_listProg3 lists listed.syx",
                                  "gui_saveCreatedBank is enabled", "gui_resetButton is enabled",
                                  "the Bank Creator still has its files"}));
        } else {
            QVERIFY_NONE(leftAfterReset(*w));
        }
        QCOMPARE(fixtures::everythingIn(folder()), before);
    }

    // "Go!" reads its source again: one that has become a FIFO since the load is unreadable.
    void aSourceReplacedByAFifoIsRefusedAtGo_data() {
        QTest::addColumn<GoTab>("tab");
        QTest::addColumn<QString>("message");
        const QString cannotWrite = "Error|Cannot write to destination folder|3";
        const QString changed =
            "Error|Sorry, the file has changed on disk or can no longer be read since it was "
            "loaded.\nPlease load it again.|3";
        QTest::newRow("Program Changer") << GoTab::ProgramChanger << cannotWrite;
        QTest::newRow("Bank Changer") << GoTab::BankChanger << cannotWrite;
        QTest::newRow("SysEx-tractor") << GoTab::SysExTractor << changed;
        QTest::newRow("Bank Splitter") << GoTab::BankSplitter << changed;
    }

    void aSourceReplacedByAFifoIsRefusedAtGo() {
        QFETCH(GoTab, tab);
        QFETCH(QString, message);
        const QString source = fixtures::writeFile(path("source.syx"), tab == GoTab::ProgramChanger
                                                                           ? fixtures::program()
                                                                           : fixtures::bank(3));
        const QString out = path("out");
        QVERIFY(QDir().mkpath(out));
        auto w = openMainWindow();
        const char* go = readyToGo(
            *w, tab, source, tab == GoTab::BankSplitter ? out : QDir(out).filePath("out.syx"));
        QVERIFY(control(*w, go)->isEnabled());
        QVERIFY(QFile::remove(source));
        makeFifo(source);

        click(*w, go);
        QCOMPARE(lastMessage(), message);
        QVERIFY_NONE(leftAfterReset(*w));
        QCOMPARE(fixtures::everythingIn(out), QStringList());
    }
};

QV_GUI_TEST_MAIN(OnlyRegularFilesTest)
#include "only_regular_files_test.moc"
