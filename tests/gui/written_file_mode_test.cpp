// A file the program writes is the user's like any other program's: its mode is what the user's
// umask makes of 0666, so others may read it where the user lets them, whichever way the file
// came to be (replacing by rename, or created only where none was).

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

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

}  // namespace

class WrittenFileModeTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(renewFolder({"out"})); }

    void everyWrittenFileGetsTheModeOfTheUmask_data() {
        QTest::addColumn<WritePath>("writePath");
        QTest::addColumn<QString>("name");  // the file written, or the Bank Splitter's folder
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
        for (const auto& p : paths) {
            for (const auto& [mask, mode] : {std::pair{022, 0644}, std::pair{077, 0600}}) {
                QTest::addRow("%s, umask 0%o", p.row, mask)
                    << p.path << QString::fromLatin1(p.name) << mask << mode;
            }
        }
    }

    void everyWrittenFileGetsTheModeOfTheUmask() {
        QFETCH(WritePath, writePath);
        QFETCH(QString, name);
        QFETCH(int, umask);
        QFETCH(int, mode);
        const QString out = path("out");
        auto w = openMainWindow();
        const char* write = readyToWrite(*w, writePath, folder(), QDir(out).filePath(name));
        {
            Umask asTheUser(static_cast<mode_t>(umask));
            click(*w, write);
        }
        QVERIFY2(lastMessage().startsWith("Success!|"), qPrintable(lastMessage()));
        const QStringList written = QDir(out).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(written.size(), writePath == WritePath::BankSplitter ? 3 : 1);
        for (const QString& file : written) {
            QCOMPARE(QString::number(modeOf(QDir(out).filePath(file)), 8),
                     QString::number(mode, 8));
        }
    }
};

QV_GUI_TEST_MAIN(WrittenFileModeTest)
#include "written_file_mode_test.moc"
