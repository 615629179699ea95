// A write the disk refuses (no space left, a file-size limit) is a failure like any other: the
// tab reports it, and the file or folder the user already had stays exactly as it was. Every
// output here is small enough to sit whole in a file's write buffer, so the disk only refuses it
// when that buffer is flushed, after every write call has reported success.

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/ownership.h"
#include "support/unprivileged.h"
#include "support/write_hook.h"
#include "support/write_paths.h"

using namespace guitest;

namespace {

// Far below every output of these rows: the first bytes are taken, the rest refused.
constexpr rlim_t kRoomOnDisk = 10;

const QByteArray kOldBytes = "the user's file from before";

}  // namespace

class RefusedWriteTest : public guitest::FolderTest {
    Q_OBJECT

    // A file of nobody and users in a folder of nobody's: nobody may write it but can't give a
    // new file its group, and so writes over it in place. Empty where it could not be made so.
    QString aFileWrittenInPlace(const QString& name, const QByteArray& bytes) {
        const QString out = path("out");
        if (::chmod(QFile::encodeName(folder()).constData(), 0755) != 0 ||
            !fixtures::giveOwner(out, "nobody", "nogroup")) {
            return QString();
        }
        const QString file = fixtures::writeFile(QDir(out).filePath(name), bytes);
        return fixtures::giveOwner(file, "nobody", "users") &&
                       ::chmod(QFile::encodeName(file).constData(), 0664) == 0
                   ? file
                   : QString();
    }

private slots:
    void init() { QVERIFY(renewFolder({"out"})); }

    // Each row's folder holds one file of the user's: the destination the write would replace,
    // or for the Bank Splitter a file beside the new ones it would add.
    void aRefusedWriteFailsAndKeepsWhatWasThere_data() {
        QTest::addColumn<WritePath>("writePath");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("message");
        const QString cannotWrite = "Error|Cannot write to destination folder|3";
        const QString cannotWritePeriod = "Error|Cannot write to destination folder.|3";
        const QString notCreated = "Error|The file could not be created!|3";
        QTest::newRow("Program Changer")
            << WritePath::ProgramChanger << "changed.syx" << cannotWrite;
        QTest::newRow("Bank Changer") << WritePath::BankChanger << "changed.syx" << cannotWrite;
        QTest::newRow("SysEx-tractor") << WritePath::SysExTractor << "extracted.syx" << cannotWrite;
        QTest::newRow("Bank Splitter")
            << WritePath::BankSplitter << "kept.syx" << cannotWritePeriod;
        QTest::newRow("Bank Creator")
            << WritePath::BankCreator << "created.syx" << cannotWritePeriod;
        QTest::newRow("CSV") << WritePath::Csv << "Bank_Content.csv" << notCreated;
        QTest::newRow("HTML") << WritePath::Html << "Bank_Content.html" << notCreated;
        QTest::newRow("XLS") << WritePath::Xls << "Bank_Content.xls"
                             << "Error|Unable to erase XLS file and create new version.|3";
    }

    void aRefusedWriteFailsAndKeepsWhatWasThere() {
        QFETCH(WritePath, writePath);
        QFETCH(QString, existing);
        QFETCH(QString, message);
        const QString out = path("out");
        const QString old = fixtures::writeFile(QDir(out).filePath(existing), kOldBytes);
        auto w = openMainWindow();
        const char* write =
            readyToWrite(*w, writePath, folder(), writePath == WritePath::BankSplitter ? out : old);
        QVERIFY(control(*w, write)->isEnabled());
        {
            fixtures::FileSizeLimit full(kRoomOnDisk);
            click(*w, write);
        }
        QCOMPARE(lastMessage(), message);
        QCOMPARE(fixtures::readFile(old), kOldBytes);
        QCOMPARE(fixtures::everythingIn(out), QStringList{existing});
        QVERIFY(scripted().launched.isEmpty());
    }

    // A file the user may write but not give away (of another group) is written over in place.
    // A file-size limit below the new length refuses that write before its first byte: the
    // longer old file keeps every byte and its length, not the new content's first bytes and
    // the rest of its own.
    void anInPlaceWriteUnderASizeLimitKeepsEveryOldByte_data() {
        aRefusedWriteFailsAndKeepsWhatWasThere_data();
    }

    void anInPlaceWriteUnderASizeLimitKeepsEveryOldByte() {
        QFETCH(WritePath, writePath);
        QFETCH(QString, existing);
        QFETCH(QString, message);
        if (writePath == WritePath::BankSplitter) {
            QSKIP("the Bank Splitter writes over no file");
        }
        if (::geteuid() != 0) {
            QSKIP("a file of nobody and users, written by nobody, needs root");
        }
        QByteArray oldBytes(10240, Qt::Uninitialized);
        for (int i = 0; i < oldBytes.size(); ++i) {
            oldBytes[i] = static_cast<char>('a' + i % 26);
        }
        const QString old = aFileWrittenInPlace(existing, oldBytes);
        QVERIFY(!old.isEmpty());
        const QString out = path("out");
        const QString before = fixtures::ownerGroupModeAcl(old);
        auto w = openMainWindow();
        const char* write = readyToWrite(*w, writePath, folder(), old);
        QVERIFY(control(*w, write)->isEnabled());
        {
            fixtures::Unprivileged asNobody;
            fixtures::FileSizeLimit limit(kRoomOnDisk);
            click(*w, write);
        }
        QCOMPARE(lastMessage(), message);
        QCOMPARE(fixtures::readFile(old), oldBytes);
        QCOMPARE(fixtures::ownerGroupModeAcl(old), before);
        QCOMPARE(fixtures::everythingIn(out), QStringList{existing});
    }

    // Written in place over a longer file, the program is whole and the file cut to its length
    // before the sync that fails: the old tail is gone, so the write has succeeded, and the
    // file is the new program, not the old file's start followed by zeros.
    void aSyncThatFailsAfterTheCutLeavesTheNewProgram() {
        if (::geteuid() != 0) {
            QSKIP("a file of nobody and users, written by nobody, needs root");
        }
        const QString old = aFileWrittenInPlace("changed.syx", QByteArray(10240, 'o'));
        QVERIFY(!old.isEmpty());
        const QString out = path("out");
        const QString before = fixtures::ownerGroupModeAcl(old);
        auto w = openMainWindow();
        const char* write = readyToWrite(*w, WritePath::ProgramChanger, folder(), old);
        QVERIFY(control(*w, write)->isEnabled());
        int failed = 0;
        {
            fixtures::WriteHook failing([&failed](write_seam::Moment m, const QByteArray&) {
                return m == write_seam::Moment::InPlaceCutSync ? (++failed, EIO) : 0;
            });
            fixtures::Unprivileged asNobody;
            click(*w, write);
        }
        QCOMPARE(failed, 1);
        QCOMPARE(lastMessage(), "Success!|Everything OK!\nProgram changed succesfully|1");
        // The loaded program(1, 2) as A 7: bank byte 0, program byte 6.
        QCOMPARE(fixtures::readFile(old),
                 fixtures::withByte(fixtures::withByte(fixtures::program(1, 2), 8, 0), 9, 6));
        QCOMPARE(fixtures::ownerGroupModeAcl(old), before);
        QCOMPARE(fixtures::everythingIn(out), QStringList{"changed.syx"});
    }
};

QV_GUI_TEST_MAIN(RefusedWriteTest)
#include "refused_write_test.moc"
