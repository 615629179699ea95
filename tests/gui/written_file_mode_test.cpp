// A file the program writes is the user's like any other program's: its mode is what the kernel
// gives any new file in its folder, the folder's default ACL where it has one and else what the
// user's umask makes of 0666, so others may read it where the user lets them, whichever way the
// file came to be (replacing by rename, or created only where none was).

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/folder_test.h"
#include "support/gui_test.h"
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
};

QV_GUI_TEST_MAIN(WrittenFileModeTest)
#include "written_file_mode_test.moc"
