// A file the program writes is the user's like any other program's: its mode is what the kernel
// gives any new file in its folder, the folder's default ACL where it has one and else what the
// user's umask makes of 0666, so others may read it where the user lets them, whichever way the
// file came to be (replacing by rename, or created only where none was). A file the user chose to
// write over keeps its owner, group, mode and ACL.

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/dumps.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/ownership.h"
#include "support/write_paths.h"

using namespace guitest;

namespace {

// The umask for one scope; the one before it comes back afterwards.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return 07777;
    }
    return st.st_mode & 07777;
}

// What any program's new file gets there: open() with O_CREAT and mode 0666.
mode_t modeOfANewFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY, 0666);
    if (fd < 0) {
        return 07777;
    }
    ::close(fd);
    return modeOf(path);
}

const QString kReference = QStringLiteral("made by open.syx");

}  // namespace

class WrittenFileModeTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(renewFolder({"out"})); }

    void everyWrittenFileGetsTheModeOfANewFile_data() {
        QTest::addColumn<WritePath>("writePath");
        QTest::addColumn<QString>("name");        // the file written, or the Bank Splitter's folder
        QTest::addColumn<QString>("defaultAcl");  // of the folder written to; empty: none
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        const struct {
            WritePath path;
            const char* row;
            const char* name;
        } paths[] = {{WritePath::ProgramChanger, "Program Changer", "changed.syx"},
                     {WritePath::BankChanger, "Bank Changer", "changed.syx"},
                     {WritePath::SysExTractor, "SysEx-tractor", "extracted.syx"},
                     {WritePath::BankSplitter, "Bank Splitter", ""},
                     {WritePath::BankCreator, "Bank Creator", "created.syx"},
                     {WritePath::Csv, "CSV", "Bank_Content.csv"},
                     {WritePath::Html, "HTML", "Bank_Content.html"},
                     {WritePath::Xls, "XLS", "Bank_Content.xls"}};
        const struct {
            const char* acl;
            int umask;
            int mode;
        } folders[] = {{"", 022, 0644},
                       {"", 077, 0600},
                       // The default ACL decides, not the umask: narrower than it, then wider.
                       {"u::rw,g::r,o::-", 022, 0640},
                       {"u::rw,g::rw,o::r", 077, 0664}};
        for (const auto& p : paths) {
            for (const auto& f : folders) {
                QTest::addRow("%s, %s%sumask 0%o", p.row, f.acl, *f.acl ? ", " : "", f.umask)
                    << p.path << QString::fromLatin1(p.name) << QString::fromLatin1(f.acl)
                    << f.umask << f.mode;
            }
        }
    }

    void everyWrittenFileGetsTheModeOfANewFile() {
        QFETCH(WritePath, writePath);
        QFETCH(QString, name);
        QFETCH(QString, defaultAcl);
        QFETCH(int, umask);
        QFETCH(int, mode);
        const QString out = path("out");
        if (!defaultAcl.isEmpty()) {
            QCOMPARE(QProcess::execute("setfacl", {"-d", "-m", defaultAcl, out}), 0);
        }
        auto w = openMainWindow();
        const char* write = readyToWrite(*w, writePath, folder(), QDir(out).filePath(name));
        mode_t reference = 0;
        {
            Umask asTheUser(static_cast<mode_t>(umask));
            click(*w, write);
            reference = modeOfANewFile(QDir(out).filePath(kReference));
        }
        QVERIFY2(lastMessage().startsWith("Success!|"), qPrintable(lastMessage()));
        QCOMPARE(QString::number(reference, 8), QString::number(mode, 8));
        QStringList written = QDir(out).entryList(QDir::Files | QDir::Hidden);
        written.removeOne(kReference);
        QCOMPARE(written.size(), writePath == WritePath::BankSplitter ? 3 : 1);
        for (const QString& file : written) {
            QCOMPARE(QString::number(modeOf(QDir(out).filePath(file)), 8),
                     QString::number(mode, 8));
        }
    }

    // The save dialog asked whether to replace the file, and the user said yes.
    void aReplacedFileKeepsItsOwnerGroupModeAndAcl_data() {
        QTest::addColumn<WritePath>("writePath");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");  // empty: the tab's own tests pin its bytes
        // program.syx, 1 2, as number 7 of bank A on channel 1.
        QTest::addRow("Program Changer")
            << WritePath::ProgramChanger << "changed.syx"
            << fixtures::withByte(fixtures::withByte(fixtures::program(1, 2), 8, 0x00), 9, 0x06);
        QTest::addRow("Bank Changer") << WritePath::BankChanger << "changed.syx" << QByteArray();
        QTest::addRow("SysEx-tractor") << WritePath::SysExTractor << "out.syx" << QByteArray();
        QTest::addRow("Bank Creator") << WritePath::BankCreator << "created.syx" << QByteArray();
        QTest::addRow("CSV") << WritePath::Csv << "Bank_Content.csv" << QByteArray();
        QTest::addRow("HTML") << WritePath::Html << "Bank_Content.html" << QByteArray();
        QTest::addRow("XLS") << WritePath::Xls << "Bank_Content.xls" << QByteArray();
    }

    void aReplacedFileKeepsItsOwnerGroupModeAndAcl() {
        QFETCH(WritePath, writePath);
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        if (::geteuid() != 0) {
            QSKIP("giving the old file to nobody:users needs root");
        }
        const QString old = fixtures::writeFile(QDir(path("out")).filePath(name), "old bytes");
        QCOMPARE(::chmod(QFile::encodeName(old).constData(), 0640), 0);
        QVERIFY(fixtures::giveOwner(old, "nobody", "users"));
        QVERIFY(fixtures::setAcl(old, {"-m", "u:daemon:r"}));
        const QString before = fixtures::ownerGroupModeAcl(old);

        auto w = openMainWindow();
        click(*w, readyToWrite(*w, writePath, folder(), old));

        QVERIFY2(lastMessage().startsWith("Success!|"), qPrintable(lastMessage()));
        const QByteArray written = fixtures::readFile(old);
        QVERIFY(written != "old bytes");
        if (!expected.isEmpty()) {
            QCOMPARE(written.toHex(' '), expected.toHex(' '));
        }
        QCOMPARE(fixtures::ownerGroupModeAcl(old), before);
        QCOMPARE(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }
};

QV_GUI_TEST_MAIN(WrittenFileModeTest)
#include "written_file_mode_test.moc"
