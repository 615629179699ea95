// The repaired copy of a fat dump goes to a folder of the program's own in the temporary folder.
// Whoever can take that folder away while the program runs (a cleaner of /tmp) may put something
// else under its name: a link to one of the user's folders, or a folder open to everyone. The
// next repair writes into neither, and the end of the program empties neither.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "app/app.h"
#include "app/platform/private_folder.h"
#include "support/dumps.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"

#include <sys/stat.h>

using namespace guitest;

class PrivateTemporaryFolderTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(renewFolder({"tmp", "precious"})); }

    void cleanup() {
        programTemporaryFolder().remove();
        scripted().temporaryFolder = FolderItem();
    }

    void whatIsPutInItsPlaceIsNeitherWrittenNorEmptied_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link to a folder of the user's") << true;
        QTest::newRow("a folder of the same name, mode 0777") << false;
    }

    void whatIsPutInItsPlaceIsNeitherWrittenNorEmptied() {
        QFETCH(bool, link);
        auto w = openMainWindow();
        scripted().temporaryFolder = FolderItem(path("tmp"));
        const QByteArray first = fixtures::program(1, 4);
        scripted().answer(
            FolderItem(fixtures::writeFile(path("first.syx"), fixtures::fatten(first))));
        click(*w, "gui_loadProg");
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(app().fileInLettura.Name(), QStringLiteral("tempProg.syx"));
        QCOMPARE(fixtures::readFile(app().fileInLettura.path()), first);
        const QString made = app().fileInLettura.Parent().path();

        // Taken away, and something else under its name.
        QVERIFY(QDir(made).removeRecursively());
        const QString stranger = link ? path("precious") : made;
        if (link) {
            QVERIFY(QFile::link(stranger, made));
        } else {
            QVERIFY(QDir().mkdir(made));
            QCOMPARE(::chmod(QFile::encodeName(made).constData(), 0777), 0);
        }
        fixtures::writeFile(stranger + "/letter.txt", "Dear friend");
        fixtures::writeFile(stranger + "/tempProg.syx", "not a dump at all");
        QVERIFY(QDir().mkpath(stranger + "/sub"));
        fixtures::writeFile(stranger + "/sub/nested.txt", "deep down");
        const QMap<QString, QByteArray> held = fixtures::filesUnder(stranger);
        QCOMPARE(held.size(), 3);

        const QByteArray second = fixtures::program(6, 100);
        scripted().answer(
            FolderItem(fixtures::writeFile(path("second.syx"), fixtures::fatten(second))));
        click(*w, "gui_loadProg");
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(control<QLabel>(*w, "gui_loadedBank")->text(), QStringLiteral("G"));
        QCOMPARE(control<QLabel>(*w, "gui_loadedNumber")->text(), QStringLiteral("101"));
        const FolderItem copy = app().fileInLettura;
        QCOMPARE(copy.Name(), QStringLiteral("tempProg.syx"));
        QCOMPARE(fixtures::readFile(copy.path()), second);
        const QString renewed = copy.Parent().path();
        QVERIFY2(renewed != made, qPrintable(renewed));
        QCOMPARE(QFileInfo(renewed).absolutePath(), QFileInfo(path("tmp")).absoluteFilePath());
        QVERIFY(!QFileInfo(renewed).isSymLink());
        QCOMPARE(fixtures::filesUnder(stranger), held);

        // What the end of the program does.
        programTemporaryFolder().remove();
        QVERIFY(!QFileInfo::exists(renewed));
        QCOMPARE(fixtures::filesUnder(stranger), held);
        QCOMPARE(QFileInfo(made).isSymLink(), link);
        QVERIFY(QFileInfo(made).isDir());
    }
};

QV_GUI_TEST_MAIN(PrivateTemporaryFolderTest)
#include "private_temporary_folder_test.moc"
