// The tabs share App's properties: the Bank Creator stores its "+" file, its clicked row and its
// destination in the same properties that other tabs use, without resetting them, and the other
// tabs store their destinations where the Bank Creator keeps its own. Each "Go!" still writes
// from its own tab's source to its own tab's destination, and only the bytes it loaded.

#include <QDir>
#include <QFile>
#include <QMap>

#include "app/app.h"
#include "support/dumps.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/ready_to_go.h"

using namespace guitest;
using fixtures::withByte;

namespace {

const QString kSourceChanged = QStringLiteral(
    "Error|Sorry, the file has changed on disk or can no longer be read since it was loaded.\n"
    "Please load it again.|3");
const QString kCannotWrite = QStringLiteral("Error|Cannot write to destination folder|3");

using Tab = GoTab;

struct TabUnderTest {
    const char* go;
    QString source;                     // the file the tab loaded
    QString destination;                // the file or folder it writes to
    QString success;                    // its message after writing
    QMap<QString, QByteArray> written;  // what "Go!" writes: file name to bytes
};

}  // namespace

class TabIsolationTest : public guitest::FolderTest {
    Q_OBJECT

    // Loads a source on the tab (fattened when asked) and chooses its destination: "Go!" is
    // ready, and `written` holds the bytes it must write.
    TabUnderTest makeReady(mainWindow& w, Tab tab, bool fat = false) {
        const auto source = [&](const QByteArray& dump) {
            return fixtures::writeFile(path("source.syx"), fat ? fixtures::fatten(dump) : dump);
        };
        TabUnderTest t;
        switch (tab) {
            case Tab::ProgramChanger: {
                const QByteArray in = fixtures::program(1, 2);
                // Bank A, number 7, channel 1.
                t = {nullptr,
                     source(in),
                     path("changed.syx"),
                     "Success!|Everything OK!\nProgram changed succesfully|1",
                     {{"changed.syx", withByte(withByte(in, 8, 0), 9, 6)}}};
                break;
            }
            case Tab::BankChanger: {
                const QByteArray in = fixtures::bank(128);
                QByteArray out = in;
                for (int k = 0; k < 128; ++k) {
                    out[291 * k + 8] = 2;  // bank C
                }
                t = {nullptr,
                     source(in),
                     path("changed.syx"),
                     "Success!|Everything OK!\nBank changed succesfully|1",
                     {{"changed.syx", out}}};
                break;
            }
            case Tab::SysExTractor: {
                // A fat source is a whole fat bank, the only kind of bank that is repaired.
                const QByteArray in = fixtures::bank(fat ? 128 : 3);
                t = {nullptr,
                     source(in),
                     path("extracted.syx"),
                     "Success!|Everything OK!\nProgram extracted succesfully.|1",
                     {{"extracted.syx", in.mid(291, 291)}}};
                break;
            }
            case Tab::BankSplitter: {
                QDir(folder()).mkdir(QStringLiteral("split"));
                const int count = fat ? 128 : 3;
                const QByteArray in = fixtures::bank(count);
                t = {nullptr,
                     source(in),
                     path("split"),
                     "Success!|Everything OK!\nBank splitted succesfully|1",
                     {}};
                for (int k = 0; k < count; ++k) {
                    t.written.insert(QStringLiteral("split/%1_Prog_%1.syx").arg(k + 1),
                                     in.mid(291 * k, 291));
                }
                break;
            }
        }
        t.go = readyToGo(w, tab, t.source, t.destination);
        if (tab == Tab::BankChanger) {
            w.gui_saveBank1->setCurrentIndex(2);
        }
        return t;
    }

private slots:
    void init() { QVERIFY(renewFolder()); }

    // What the Bank Creator does between a tab's last step and its "Go!".
    void goActsOnItsOwnTabsChoices_data() {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QString>("meanwhile");

        QTest::newRow("+ a program, then Program Changer") << Tab::ProgramChanger << "plus program";
        QTest::newRow("+ a bank, then Program Changer") << Tab::ProgramChanger << "plus bank";
        QTest::newRow("destination, then Program Changer") << Tab::ProgramChanger << "destination";
        QTest::newRow("destination, then Bank Changer") << Tab::BankChanger << "destination";
        QTest::newRow("destination cancelled, then Bank Changer")
            << Tab::BankChanger << "destination cancelled";
        QTest::newRow("+ a program, then Bank Changer") << Tab::BankChanger << "plus program";
        QTest::newRow("row click, then SysEx-tractor") << Tab::SysExTractor << "row click";
        QTest::newRow("destination, then SysEx-tractor") << Tab::SysExTractor << "destination";
        QTest::newRow("destination cancelled, then SysEx-tractor")
            << Tab::SysExTractor << "destination cancelled";
        QTest::newRow("+ a program, then SysEx-tractor") << Tab::SysExTractor << "plus program";
        QTest::newRow("destination, then Bank Splitter") << Tab::BankSplitter << "destination";
    }

    void goActsOnItsOwnTabsChoices() {
        QFETCH(Tab, tab);
        QFETCH(QString, meanwhile);
        auto w = openMainWindow();
        const TabUnderTest t = makeReady(*w, tab);
        QVERIFY(control(*w, t.go)->isEnabled());

        const QString creatorProgram =
            fixtures::writeFile(path("creator.syx"), fixtures::program(6, 60));
        if (meanwhile == "plus program") {
            scripted().answer(FolderItem(creatorProgram));
            click(*w, "gui_progAdd");
        } else if (meanwhile == "plus bank") {
            const QString creatorBank =
                fixtures::writeFile(path("creator bank.syx"), fixtures::bank(128));
            scripted().answer(FolderItem(creatorBank));
            click(*w, "gui_progAdd");
            QCOMPARE(lastMessage(),
                     QStringLiteral("Error|Sorry, you've added a bank and not a program|3"));
        } else {
            dropFiles(*w, "gui_listProg3", {creatorProgram});
            if (meanwhile == "row click") {
                clickRow(*w, "gui_listProg3", 0);
                QCOMPARE(app().rigaPatch, qint64(0));
            } else if (meanwhile == "destination") {
                scripted().answer(FolderItem(path("created.syx")));
                click(*w, "gui_saveCreatedBank");
            } else {
                scripted().answerCancel();
                click(*w, "gui_saveCreatedBank");
                QVERIFY(app().bancoInScrittura.isNil());
            }
        }
        const QMap<QString, QByteArray> before = fixtures::filesUnder(folder());
        const int messagesBefore = scripted().modals.size();

        click(*w, t.go);
        QCOMPARE(lastMessage(), t.success);
        QCOMPARE(scripted().modals.size(), messagesBefore + 1);
        // Exactly the tab's own files appear, with the bytes of its own source; nothing else
        // changes, the Bank Creator's files included.
        QMap<QString, QByteArray> expected = before;
        expected.insert(t.written);
        QCOMPARE(fixtures::filesUnder(folder()), expected);
        QVERIFY(!control(*w, t.go)->isEnabled());
    }

    // The other way round: the Bank Creator's "Go!" after another tab chose its destination,
    // which those tabs keep in the property where the Bank Creator keeps its own.
    void theBankCreatorWritesToItsOwnDestination_data() {
        QTest::addColumn<QString>("other");
        QTest::newRow("after the SysEx-tractor's destination") << "SysEx-tractor";
        QTest::newRow("after the Bank Changer's destination") << "Bank Changer";
    }

    void theBankCreatorWritesToItsOwnDestination() {
        QFETCH(QString, other);
        auto w = openMainWindow();
        const QString bank = fixtures::writeFile(path("bank.syx"), fixtures::bank(3));
        scripted().answer(FolderItem(bank));
        if (other == "SysEx-tractor") {
            click(*w, "gui_loadBankExt");
            doubleClickRow(*w, "gui_listProg", 2);
        } else {
            click(*w, "gui_loadBanco");
        }
        const QByteArray in = fixtures::program(6, 60, "Creator", 4);
        dropFiles(*w, "gui_listProg3", {fixtures::writeFile(path("creator.syx"), in)});
        scripted().answer(FolderItem(path("created.syx")));
        click(*w, "gui_saveCreatedBank");
        scripted().answer(FolderItem(path("other.syx")));
        click(*w, other == "SysEx-tractor" ? "gui_saveProgExt" : "gui_saveBanco");
        QCOMPARE(app().bancoInScrittura, FolderItem(path("other.syx")));
        QCOMPARE(w->gui_saveLabel4->text(), QStringLiteral("created.syx"));
        const QMap<QString, QByteArray> before = fixtures::filesUnder(folder());

        click(*w, "gui_performBankCreation");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nBank created succesfully|1"));
        QMap<QString, QByteArray> expected = before;
        expected.insert("created.syx", withByte(withByte(in, 8, 0), 5, 0));  // bank A, channel 1
        QCOMPARE(fixtures::filesUnder(folder()), expected);
    }

    // Changed since the load: replaced by a file of the same length (every full bank is 37,248
    // bytes), cut short, grown by a byte or deleted. For a fat dump it is the user's own file that
    // changes, while the repaired copy the tab reads stays as it was. The result would not be what
    // the tab listed, so nothing is written.
    void aSourceChangedSinceItsLoadIsRefused_data() {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<bool>("fat");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const struct {
            Tab tab;
            const char* name;
            QString ifDeleted;  // a source that cannot be read at all
        } tabs[] = {{Tab::ProgramChanger, "Program Changer", kCannotWrite},
                    {Tab::BankChanger, "Bank Changer", kCannotWrite},
                    {Tab::SysExTractor, "SysEx-tractor", kSourceChanged},
                    {Tab::BankSplitter, "Bank Splitter", kSourceChanged}};
        for (const auto& t : tabs) {
            for (const bool fat : {false, true}) {
                for (const char* change : {"same length", "shortened", "grown", "deleted"}) {
                    const QString message =
                        QString(change) == "deleted" ? t.ifDeleted : kSourceChanged;
                    QTest::newRow(QStringLiteral("%1%2, %3")
                                      .arg(t.name, fat ? ", fat" : "", change)
                                      .toUtf8()
                                      .constData())
                        << t.tab << fat << QString::fromLatin1(change) << message;
                }
            }
        }
    }

    void aSourceChangedSinceItsLoadIsRefused() {
        QFETCH(Tab, tab);
        QFETCH(bool, fat);
        QFETCH(QString, change);
        QFETCH(QString, message);
        auto w = openMainWindow();
        const TabUnderTest t = makeReady(*w, tab, fat);
        // A fat source went through the repair: the tab reads the copy, and the user's own file
        // is the one that changes below.
        const bool program = tab == Tab::ProgramChanger;
        QCOMPARE((program ? app().fileInLettura : app().bancoInLettura).Name(),
                 QString(!fat      ? "source.syx"
                         : program ? "tempProg.syx"
                                   : "temp.syx"));
        const QByteArray loaded = fixtures::readFile(t.source);
        if (change == "deleted") {
            QVERIFY(QFile::remove(t.source));
        } else {
            // One byte of the last program's name differs: the names listed at the load are
            // wrong.
            const QByteArray now =
                change == "same length"
                    ? withByte(loaded, 291 * (loaded.size() / 291 - 1) + 265, 'X')
                : change == "grown" ? loaded + QByteArray(1, '\xF7')
                                    : loaded.left(loaded.size() / 2);
            QCOMPARE(now.size() == loaded.size(), change == "same length");
            QVERIFY(now != loaded);
            fixtures::writeFile(t.source, now);
        }
        const QMap<QString, QByteArray> before = fixtures::filesUnder(folder());

        click(*w, t.go);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(fixtures::filesUnder(folder()), before);
        QVERIFY(!control(*w, t.go)->isEnabled());
    }
};

QV_GUI_TEST_MAIN(TabIsolationTest)
#include "tab_isolation_test.moc"
