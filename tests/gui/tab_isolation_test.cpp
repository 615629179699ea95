// The tabs share App's properties: the Bank Creator stores its "+" file, its clicked row and its
// destination in the same properties that other tabs read at "Go!", without resetting them. A
// "Go!" must still act only on what its own tab loaded and chose, and only on the bytes it loaded.

#include <QDir>
#include <QFile>

#include "app/app.h"
#include "support/dumps.h"
#include "support/gui_test.h"

using namespace guitest;

namespace {

const QString kChangedOnAnotherTab = QStringLiteral(
    "Error|Sorry, another tab has changed what this tab loaded or chose.\n"
    "Nothing was written: please load the file and choose again.|3");
const QString kSourceChanged = QStringLiteral(
    "Error|Sorry, the file has changed on disk or can no longer be read since it was loaded.\n"
    "Please load it again.|3");

// The tabs with a "Go!" that reads a loaded file.
enum class Tab { ProgramChanger, BankChanger, SysExTractor, BankSplitter };

struct TabUnderTest {
    const char* go;
    QString source;       // the file the tab loaded
    QString destination;  // the file or folder it writes to
    QString success;      // its message after writing
};

}  // namespace

Q_DECLARE_METATYPE(Tab)

class TabIsolationTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) { return dir_.filePath(name); }

    // Loads a source on the tab and chooses its destination: "Go!" is ready.
    TabUnderTest makeReady(mainWindow& w, Tab tab) {
        switch (tab) {
            case Tab::ProgramChanger: {
                TabUnderTest t{"gui_performProgChange",
                               fixtures::writeFile(path("source.syx"), fixtures::program(1, 2)),
                               path("changed.syx"),
                               "Success!|Everything OK!\nProgram changed succesfully|1"};
                scripted().answer(FolderItem(t.source));
                click(w, "gui_loadProg");
                scripted().answer(FolderItem(t.destination));
                click(w, "gui_saveProg");
                typeInto(w, "gui_saveNumber", QStringLiteral("7"));
                pressKey(w, "gui_saveNumber", Qt::Key_Return);
                return t;
            }
            case Tab::BankChanger: {
                TabUnderTest t{"gui_performBankChange",
                               fixtures::writeFile(path("source.syx"), fixtures::bank(128)),
                               path("changed.syx"),
                               "Success!|Everything OK!\nBank changed succesfully|1"};
                scripted().answer(FolderItem(t.source));
                click(w, "gui_loadBanco");
                scripted().answer(FolderItem(t.destination));
                click(w, "gui_saveBanco");
                return t;
            }
            case Tab::SysExTractor: {
                TabUnderTest t{"gui_performProgExtract",
                               fixtures::writeFile(path("source.syx"), fixtures::bank(3)),
                               path("extracted.syx"),
                               "Success!|Everything OK!\nProgram extracted succesfully.|1"};
                scripted().answer(FolderItem(t.source));
                click(w, "gui_loadBankExt");
                doubleClickRow(w, "gui_listProg", 1);
                scripted().answer(FolderItem(t.destination));
                click(w, "gui_saveProgExt");
                return t;
            }
            case Tab::BankSplitter: {
                QDir(dir_.path()).mkdir(QStringLiteral("split"));
                TabUnderTest t{"gui_performBankSplit",
                               fixtures::writeFile(path("source.syx"), fixtures::bank(3)),
                               path("split"),
                               "Success!|Everything OK!\nBank splitted succesfully|1"};
                scripted().answer(FolderItem(t.source));
                click(w, "gui_loadBankSplit");
                scripted().answer(FolderItem(t.destination));
                click(w, "gui_setFolderSplit");
                return t;
            }
        }
        return {};
    }

    static bool written(const QString& destination) {
        const QFileInfo info(destination);
        return info.isDir() ? !QDir(destination).isEmpty(QDir::Files) : info.exists();
    }

private slots:
    void init() {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    // What the Bank Creator does between a tab's last step and its "Go!".
    void goActsOnlyOnItsOwnTabsChoices_data() {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("refused");

        QTest::newRow("+ a program, then Program Changer")
            << Tab::ProgramChanger << "plus program" << true;
        QTest::newRow("+ a bank, then Program Changer")
            << Tab::ProgramChanger << "plus bank" << true;
        QTest::newRow("destination, then Program Changer")
            << Tab::ProgramChanger << "destination" << false;
        QTest::newRow("destination, then Bank Changer")
            << Tab::BankChanger << "destination" << true;
        QTest::newRow("destination cancelled, then Bank Changer")
            << Tab::BankChanger << "destination cancelled" << true;
        QTest::newRow("+ a program, then Bank Changer")
            << Tab::BankChanger << "plus program" << false;
        QTest::newRow("row click, then SysEx-tractor") << Tab::SysExTractor << "row click" << true;
        QTest::newRow("destination, then SysEx-tractor")
            << Tab::SysExTractor << "destination" << true;
        QTest::newRow("+ a program, then SysEx-tractor")
            << Tab::SysExTractor << "plus program" << false;
        QTest::newRow("destination, then Bank Splitter")
            << Tab::BankSplitter << "destination" << false;
    }

    void goActsOnlyOnItsOwnTabsChoices() {
        QFETCH(Tab, tab);
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        auto w = openMainWindow();
        const TabUnderTest t = makeReady(*w, tab);
        QVERIFY(control(*w, t.go)->isEnabled());

        const QString creatorProgram =
            fixtures::writeFile(path("creator.syx"), fixtures::program(6, 60));
        const QString creatorBank = path("creator bank.syx");
        if (meanwhile == "plus program") {
            scripted().answer(FolderItem(creatorProgram));
            click(*w, "gui_progAdd");
        } else if (meanwhile == "plus bank") {
            fixtures::writeFile(creatorBank, fixtures::bank(128));
            scripted().answer(FolderItem(creatorBank));
            click(*w, "gui_progAdd");
            QCOMPARE(lastMessage(),
                     QStringLiteral("Error|Sorry, you've added a bank and not a program|3"));
        } else {
            dropFiles(*w, "gui_listProg3", {creatorProgram});
            if (meanwhile == "row click") {
                clickRow(*w, "gui_listProg3", 0);
            } else if (meanwhile == "destination") {
                scripted().answer(FolderItem(path("created.syx")));
                click(*w, "gui_saveCreatedBank");
            } else {
                scripted().answerCancel();
                click(*w, "gui_saveCreatedBank");
            }
        }
        const QByteArray creatorBytes = fixtures::readFile(creatorProgram);

        click(*w, t.go);
        QCOMPARE(lastMessage(), refused ? kChangedOnAnotherTab : t.success);
        QCOMPARE(written(t.destination), !refused);
        QVERIFY(!QFile::exists(path("created.syx")));
        QCOMPARE(fixtures::readFile(creatorProgram), creatorBytes);
        QVERIFY(!control(*w, t.go)->isEnabled());
        if (tab == Tab::SysExTractor && !refused) {
            QCOMPARE(fixtures::readFile(t.destination), fixtures::bank(3).mid(291, 291));
        }
    }

    // Replaced by a file of the same length (every full bank is 37,248 bytes) or cut short: the
    // result would not be what the tab listed, so nothing is written.
    void aSourceChangedSinceItsLoadIsRefused_data() {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QString>("change");
        const std::pair<Tab, const char*> tabs[] = {{Tab::ProgramChanger, "Program Changer"},
                                                    {Tab::BankChanger, "Bank Changer"},
                                                    {Tab::SysExTractor, "SysEx-tractor"},
                                                    {Tab::BankSplitter, "Bank Splitter"}};
        for (const auto& [tab, name] : tabs) {
            for (const char* change : {"same length", "shortened"}) {
                QTest::newRow(QStringLiteral("%1, %2").arg(name, change).toUtf8().constData())
                    << tab << QString::fromLatin1(change);
            }
        }
    }

    void aSourceChangedSinceItsLoadIsRefused() {
        QFETCH(Tab, tab);
        QFETCH(QString, change);
        auto w = openMainWindow();
        const TabUnderTest t = makeReady(*w, tab);
        const QByteArray loaded = fixtures::readFile(t.source);
        // One byte of the last program's name differs: the names listed at the load are wrong.
        const QByteArray now =
            change == "same length"
                ? fixtures::withByte(loaded, 291 * (loaded.size() / 291 - 1) + 265, 'X')
                : loaded.left(loaded.size() / 2);
        QCOMPARE(now.size() == loaded.size(), change == "same length");
        fixtures::writeFile(t.source, now);

        click(*w, t.go);
        QCOMPARE(lastMessage(), kSourceChanged);
        QVERIFY(!written(t.destination));
        QVERIFY(!control(*w, t.go)->isEnabled());
    }
};

QV_GUI_TEST_MAIN(TabIsolationTest)
#include "tab_isolation_test.moc"
