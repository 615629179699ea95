// A destination that is the loaded file under another name (a symbolic link, a hard link, a
// link made after the choice) is refused like one of the same name: writing through it would
// replace the user's bank or program with the result.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include "app/app.h"
#include "support/dumps.h"
#include "support/folder_test.h"
#include "support/gui_test.h"

using namespace guitest;

namespace {

const QString kSameFile = QStringLiteral(
    "Error|You cannot overwrite the same file.\nPlease, choose a different save file|3");

struct Writer {
    const char* name;
    const char* load;
    const char* destination;  // the button that asks for the destination
    const char* go;           // nullptr: the destination button writes at once
    bool bank;
};

const Writer kWriters[] = {
    {"Program Changer", "gui_loadProg", "gui_saveProg", "gui_performProgChange", false},
    {"Bank Changer", "gui_loadBanco", "gui_saveBanco", "gui_performBankChange", true},
    {"SysEx-tractor", "gui_loadBankExt", "gui_saveProgExt", "gui_performProgExtract", true},
    {"CSV", "gui_loadBankList", "gui_createCSV", nullptr, true},
    {"HTML", "gui_loadBankList", "gui_createHTML", nullptr, true},
    {"XLS", "gui_loadBankList", "gui_createXLS", nullptr, true},
};

QByteArray hashOf(const QString& path) {
    return QCryptographicHash::hash(fixtures::readFile(path), QCryptographicHash::Sha256);
}

}  // namespace

class DestinationIsSourceTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(renewFolder({"other"})); }

    void aLinkToTheSourceIsRefused_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("fat");
        for (int i = 0; i < int(std::size(kWriters)); ++i) {
            QStringList kinds{"symbolic link", "hard link", "link to a link", "fat, symbolic link"};
            if (kWriters[i].go != nullptr) {
                kinds << "symbolic link made after the choice";
            }
            for (const QString& kind : kinds) {
                QTest::newRow(qPrintable(QString("%1, %2").arg(kWriters[i].name, kind)))
                    << i << kind << kind.startsWith("fat");
            }
        }
    }

    void aLinkToTheSourceIsRefused() {
        QFETCH(int, writer);
        QFETCH(QString, link);
        QFETCH(bool, fat);
        const Writer& wr = kWriters[writer];
        auto w = openMainWindow();
        // Only a whole fat bank or a fat program goes through the repair.
        const QByteArray dump = !wr.bank ? fixtures::program(2, 5) : fixtures::bank(fat ? 128 : 3);
        const QString source =
            fixtures::writeFile(path("source.syx"), fat ? fixtures::fatten(dump) : dump);
        const QByteArray sourceHash = hashOf(source);
        // Another name in another folder: the name comparison alone lets it through.
        const QString destination = path("other/result.syx");
        if (link == "hard link") {
            QCOMPARE(::link(QFile::encodeName(source), QFile::encodeName(destination)), 0);
        } else if (link == "link to a link") {
            QVERIFY(QFile::link(source, path("other/step.syx")));
            QVERIFY(QFile::link(path("other/step.syx"), destination));
        } else if (link != "symbolic link made after the choice") {
            QVERIFY(QFile::link(source, destination));
        }

        scripted().answer(FolderItem(source));
        click(*w, wr.load);
        QCOMPARE((wr.bank ? app().bancoInLettura : app().fileInLettura).Name(),
                 QString(!fat      ? "source.syx"
                         : wr.bank ? "temp.syx"
                                   : "tempProg.syx"));
        if (QString(wr.load) == "gui_loadBankExt") {
            doubleClickRow(*w, "gui_listProg", 1);
        }
        scripted().answer(FolderItem(destination));
        click(*w, wr.destination);
        if (link == "symbolic link made after the choice") {
            QCOMPARE(scripted().modals.size(), 0);
            QVERIFY(QFile::link(source, destination));
            if (QString(wr.go) == "gui_performProgChange") {
                typeInto(*w, "gui_saveNumber", "9");
                pressKey(*w, "gui_saveNumber", Qt::Key_Return);
            }
            click(*w, wr.go);
        }

        QCOMPARE(lastMessage(), kSameFile);
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(hashOf(source), sourceHash);
        QCOMPARE(QFileInfo(source).size(), dump.size() + (fat ? 22 : 0));
        if (wr.go != nullptr) {
            QVERIFY(!control(*w, wr.go)->isEnabled());  // as for a destination of the same name
        } else {
            QVERIFY(control(*w, wr.destination)->isEnabled());  // the listing stays for another try
            QCOMPARE(scripted().launched.size(), 0);
        }
    }

    // A destination beside the source that only looks alike is still written.
    void anotherFileOfTheSameContentIsNoSource() {
        auto w = openMainWindow();
        const QString source = fixtures::writeFile(path("source.syx"), fixtures::bank(3));
        const QString copy = fixtures::writeFile(path("other/copy.syx"), fixtures::bank(3));
        scripted().answer(FolderItem(source));
        click(*w, "gui_loadBankList");
        scripted().answer(FolderItem(copy));
        click(*w, "gui_createCSV");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nList exported succesfully in CSV.|1"));
        QCOMPARE(fixtures::readFile(copy).left(9), QByteArray("1;Prog 1\n"));
    }
};

QV_GUI_TEST_MAIN(DestinationIsSourceTest)
#include "destination_is_source_test.moc"
