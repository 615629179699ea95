#include <QDir>
#include <QFile>
#include <QLabel>
#include <optional>

#include "app/app.h"
#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/shown_words.h"
#include "support/unprivileged.h"

using namespace guitest;

class DumpCheckTest : public guitest::FolderTest {
    Q_OBJECT

    FolderItem fileWith(const QByteArray& bytes, const QString& name = "f.syx") {
        return FolderItem(fixtures::writeFile(path(name), bytes));
    }

private slots:
    void judgesByLengthAndHeader_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("0 bytes") << QByteArray() << 0 << words::kTooShort;
        QTest::newRow("11 bytes") << fixtures::headed(11) << 0 << words::kTooShort;
        QTest::newRow("12 bytes") << fixtures::headed(12) << 1 << none;
        QTest::newRow("313 bytes") << fixtures::headed(313) << 1 << none;
        QTest::newRow("314 bytes") << fixtures::headed(314) << 2 << none;
        QTest::newRow("40000 bytes") << fixtures::headed(40000) << 2 << none;
        QByteArray wrong3 = fixtures::headed(291);
        wrong3[3] = 0x33;
        QTest::newRow("byte 3 wrong") << wrong3 << 0 << words::kNotSysEx;
        QByteArray wrong1 = fixtures::headed(291);
        wrong1[1] = 0x01;
        QTest::newRow("byte 1 wrong") << wrong1 << 0 << words::kNotSysEx;
        QByteArray otherModel = fixtures::headed(291);
        otherModel[4] = 0x10;
        QTest::newRow("another Behringer") << otherModel << 0 << words::kNotDeepMind;
    }

    void judgesByLengthAndHeader() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, message);
        auto w = openMainWindow();
        w->gui_saveProg->setEnabled(true);
        QCOMPARE(int(w->controllaProgConFurbata(fileWith(bytes))), kind);
        QCOMPARE(lastMessage(), message);
        // A refusal resets the window; an accepted file changes nothing.
        QCOMPARE(w->gui_saveProg->isEnabled(), kind != 0);
    }

    void unreadableFilesAreRefusedClearly() {
        auto w = openMainWindow();
        QCOMPARE(int(w->controllaProgConFurbata(FolderItem(folder()))), 0);
        QCOMPARE(lastMessage(), words::kCannotRead);
        QCOMPARE(int(w->controllaProgConFurbata(FolderItem(path("gone.syx")))), 0);
        QCOMPARE(lastMessage(), words::kCannotRead);

        QFile::setPermissions(folder(), QFile::permissions(folder()) | QFileDevice::ExeOther |
                                            QFileDevice::ReadOther);
        const FolderItem secret = fileWith(fixtures::program(), "secret.syx");
        QFile::setPermissions(secret.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        sysex::SysExFileKind kind;
        {
            fixtures::Unprivileged asUser;
            kind = w->controllaProgConFurbata(secret);
        }
        QCOMPARE(int(kind), 0);
        QCOMPARE(lastMessage(), words::kCannotRead);
    }

    void repairDropsTheExtraMessagesIntoAPrivateCopy() {
        auto w = openMainWindow();
        const QByteArray bank = fixtures::bank(128);
        const FolderItem user = fileWith(fixtures::fatten(bank), "fat.syx");
        app().bancoInLettura = user;
        QVERIFY(w->correggiBank());
        const FolderItem copy = app().bancoInLettura;
        QCOMPARE(copy.Name(), QStringLiteral("temp.syx"));
        QCOMPARE(fixtures::readFile(copy.path()), bank);
        QCOMPARE(fixtures::readFile(user.path()), fixtures::fatten(bank));  // never touched
        const QFileInfo folder(copy.Parent().path());
        QCOMPARE(folder.absolutePath(),
                 QFileInfo(scripted().TemporaryFolder().path()).absoluteFilePath());
        QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                         QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        const QByteArray program = fixtures::program(2, 24);
        app().fileInLettura = fileWith(fixtures::fatten(program), "fat-program.syx");
        QVERIFY(w->correggiProg());
        QCOMPARE(app().fileInLettura.Name(), QStringLiteral("tempProg.syx"));
        QCOMPARE(fixtures::readFile(app().fileInLettura.path()), program);
        QCOMPARE(fixtures::readFile(copy.path()), bank);  // the two copies are separate

        // The next bank repair replaces the copy a previous load still holds.
        app().bancoInLettura = fileWith(fixtures::fatten(fixtures::bank(5)), "fat2.syx");
        QVERIFY(w->correggiBank());
        QCOMPARE(app().bancoInLettura, copy);
        QCOMPARE(fixtures::readFile(copy.path()), fixtures::bank(5));
        QVERIFY(scripted().modals.isEmpty());
    }

    // Every loader that repairs: its repair fails before the copy is made (no folder for it
    // can be created in the temporary folder) or while it is written (the disk fills up).
    void everyLoaderReportsAFailedRepair_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        const char* loaders[] = {"gui_loadProg", "gui_loadBanco", "gui_loadBankExt",
                                 "gui_loadBankSplit", "gui_loadBankList"};
        for (const char* button : loaders) {
            QTest::newRow(QByteArray(button) + ", no temporary folder")
                << button << "no folder"
                << "IO Error|Cannot create temporary bank|3";
            QTest::newRow(QByteArray(button) + ", disk full")
                << button << "disk full"
                << "Error|Cannot create temporary bank|3";
        }
    }

    void everyLoaderReportsAFailedRepair() {
        QFETCH(QString, button);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        const bool program = button == "gui_loadProg";
        const FolderItem user = fileWith(
            fixtures::fatten(program ? fixtures::program(2, 3) : fixtures::bank(128)), "fat.syx");
        auto w = openMainWindow();
        if (failure == "no folder") {
            scripted().temporaryFolder = fileWith("not a folder", "plain file");
        }
        scripted().answer(user);
        {
            std::optional<fixtures::FileSizeLimit> full;
            if (failure == "disk full") {
                full.emplace(100);
            }
            click(*w, button.toLatin1().constData());
        }
        scripted().temporaryFolder = FolderItem();
        QCOMPARE(lastMessage(), message);
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(program ? app().fileInLettura : app().bancoInLettura, user);
        QCOMPARE(fixtures::readFile(user.path()).size(), program ? 313 : 37270);
        // The load ended there: the window is back in its start state.
        for (const char* label : {"gui_loadLabel", "gui_loadLabel1", "gui_loadLabel2",
                                  "gui_loadLabel3", "gui_loadLabel4"}) {
            QVERIFY(control<QLabel>(*w, label)->text().isEmpty());
        }
        for (const char* next : {"gui_saveProg", "gui_saveBanco", "gui_listProg",
                                 "gui_setFolderSplit", "gui_createCSV", "gui_resetButton"}) {
            QVERIFY2(!control(*w, next)->isEnabled(), next);
        }
    }

    void failedRepairIsReportedAndKeepsTheUserFile() {
        auto w = openMainWindow();
        const FolderItem gone(path("vanished.syx"));
        app().bancoInLettura = gone;
        w->gui_saveBanco->setEnabled(true);
        QVERIFY(!w->correggiBank());
        QCOMPARE(app().bancoInLettura, gone);
        QCOMPARE(lastMessage(), words::kCannotRead);
        QVERIFY(!w->gui_saveBanco->isEnabled());
    }
};

QV_GUI_TEST_MAIN(DumpCheckTest)
#include "dump_check_test.moc"
