#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <unistd.h>

#include "app/app.h"
#include "support/dumps.h"
#include "support/files_under.h"
#include "support/gui_test.h"
#include "support/shown_words.h"
#include "support/unprivileged.h"

using namespace guitest;

namespace {

const QString kSourceChanged = QStringLiteral(
    "Error|Sorry, the file has changed on disk or can no longer be read since it was loaded.\n"
    "Please load it again.|3");

bool enabled(mainWindow& w, const char* name) {
    return control(w, name)->isEnabled();
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The file descriptors this process holds open on files, by their entries in /proc/self/fd.
// Pipes, sockets and event counters, which the toolkit may add for threads of its own, are not
// files and are left out.
int openFiles() {
    int files = 0;
    const QString fds = QStringLiteral("/proc/self/fd");
    for (const QString& fd :
         QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const QByteArray link = QFile::encodeName(fds + u'/' + fd);
        const ssize_t n = ::readlink(link.constData(), target, sizeof target);
        files += n > 0 && target[0] == '/' ? 1 : 0;
    }
    return files;
}

}  // namespace

class BankSplitterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    QString path(const QString& name) { return dir_->filePath(name); }

    QString folder(const QString& name) {
        QDir(dir_->path()).mkpath(name);
        return path(name);
    }

    void loadAndChooseFolder(mainWindow& w, const QByteArray& bank, const QString& out) {
        scripted().answer(FolderItem(fixtures::writeFile(path("bank.syx"), bank)));
        click(w, "gui_loadBankSplit");
        scripted().answer(FolderItem(out));
        click(w, "gui_setFolderSplit");
    }

private slots:
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void writesOneFilePerPiece_data() {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<int>("pieces");
        QTest::newRow("full bank") << fixtures::bank(128) << 128;
        QTest::newRow("partial bank with a short last piece") << fixtures::bank(4).left(1158) << 4;
        QTest::newRow("fat bank") << fixtures::fatten(fixtures::bank(128)) << 128;
    }

    void writesOneFilePerPiece() {
        QFETCH(QByteArray, bank);
        QFETCH(int, pieces);
        auto w = openMainWindow();
        const QString out = folder("out");
        loadAndChooseFolder(*w, bank, out);
        QCOMPARE(w->gui_saveLabel3->text(), QStringLiteral("out"));
        QVERIFY(enabled(*w, "gui_performBankSplit"));
        click(*w, "gui_performBankSplit");

        QCOMPARE(lastMessage(), words::kBankSplit);
        const QByteArray content = bank.size() > 37248 ? bank.mid(11, bank.size() - 22) : bank;
        QStringList expected;
        for (int i = 0; i < pieces; ++i) {
            const QString name = QString("%1_Prog_%1.syx").arg(i + 1);
            expected << name;
            QCOMPARE(fixtures::readFile(QDir(out).filePath(name)), content.mid(i * 291, 291));
        }
        expected.sort();
        QCOMPARE(filesIn(out), expected);
        QVERIFY(rows(*w, "gui_listProg1").isEmpty());
        QVERIFY(!enabled(*w, "gui_performBankSplit"));
    }

    // Names become safe file names inside the folder; the rows keep the names as cut.
    void namesBecomeSafeFileNames() {
        const QList<QPair<QByteArray, QString>> cases{
            {QByteArray("AB\0C", 4), "1_ABC.syx"},
            {"Warm Pad  2", "2_Warm_Pad__2.syx"},
            {"a/b:c", "3_a_b_c.syx"},
            {"..", "4_...syx"},
            {"../../escape", "5_.._.._escape.syx"},
            {"", "6_.syx"},
            {"Twin", "7_Twin.syx"},
            {"Twin", "8_Twin.syx"},
            {"Caf\xE9\x01", QString::fromUtf8("9_Caf\xC3\xA9_.syx")},
        };
        QByteArray bank = fixtures::bank(int(cases.size()));
        QStringList rowsExpected;
        QStringList expected;
        for (int i = 0; i < cases.size(); ++i) {
            bank.replace(i * 291 + 265, 17, fixtures::nameField(cases[i].first));
            rowsExpected << QString::fromLatin1(QByteArray(cases[i].first).replace('\0', ""));
            expected << cases[i].second;
        }
        auto w = openMainWindow();
        const QString out = folder("deep/out");
        loadAndChooseFolder(*w, bank, out);
        QCOMPARE(rows(*w, "gui_listProg1"), rowsExpected);
        QCOMPARE(app().nomiPatch[1], QByteArray("Warm_Pad__2"));
        click(*w, "gui_performBankSplit");

        QCOMPARE(lastMessage(), words::kBankSplit);
        expected.sort();
        QCOMPARE(filesIn(out), expected);
        QCOMPARE(filesIn(path("deep")), QStringList());
        QCOMPARE(filesIn(dir_->path()), QStringList{"bank.syx"});
        QCOMPARE(fixtures::readFile(QDir(out).filePath("5_.._.._escape.syx")),
                 bank.mid(4 * 291, 291));
    }

    // The split never replaces a file: it stops at the first one that exists.
    void anExistingFileStopsTheSplit() {
        auto w = openMainWindow();
        const QString out = folder("out");
        const QString fifth = fixtures::writeFile(QDir(out).filePath("5_Prog_5.syx"), "mine");
        loadAndChooseFolder(*w, fixtures::bank(8), out);
        click(*w, "gui_performBankSplit");
        QCOMPARE(lastMessage(), words::kCannotWritePeriod);
        QCOMPARE(filesIn(out), (QStringList{"1_Prog_1.syx", "2_Prog_2.syx", "3_Prog_3.syx",
                                            "4_Prog_4.syx", "5_Prog_5.syx"}));
        QCOMPARE(fixtures::readFile(fifth), QByteArray("mine"));
        QVERIFY(rows(*w, "gui_listProg1").isEmpty());
        QVERIFY(!enabled(*w, "gui_performBankSplit"));

        // Splitting again into the same folder stops at the first file and changes nothing.
        const QByteArray first = fixtures::readFile(QDir(out).filePath("1_Prog_1.syx"));
        QByteArray other = fixtures::bank(8);
        other[100] = 0x11;
        loadAndChooseFolder(*w, other, out);
        click(*w, "gui_performBankSplit");
        QCOMPARE(lastMessage(), words::kCannotWritePeriod);
        QCOMPARE(filesIn(out).size(), 5);
        QCOMPARE(fixtures::readFile(QDir(out).filePath("1_Prog_1.syx")), first);
    }

    // Another user may have put a link, leading where they choose, under a name the split is
    // about to write. It is a name in use like any other: the split stops there, the link stays
    // as it was, and nothing is written where it leads.
    void aLinkUnderASplitNameStopsTheSplit() {
        auto w = openMainWindow();
        const QString out = folder("out");
        const QString elsewhere = folder("elsewhere");
        const QString planted = QDir(out).filePath("3_Prog_3.syx");
        QVERIFY(QFile::link(QDir(elsewhere).filePath("planted.syx"), planted));
        loadAndChooseFolder(*w, fixtures::bank(8), out);
        click(*w, "gui_performBankSplit");
        QCOMPARE(lastMessage(), words::kCannotWritePeriod);
        QCOMPARE(QFileInfo(planted).symLinkTarget(), QDir(elsewhere).filePath("planted.syx"));
        QCOMPARE(fixtures::everythingIn(out),
                 (QStringList{"1_Prog_1.syx", "2_Prog_2.syx", "3_Prog_3.syx"}));
        QCOMPARE(fixtures::everythingIn(elsewhere), QStringList());
    }

    void readOnlyFolderLeavesNoPartialFile() {
        auto w = openMainWindow();
        QFile::setPermissions(dir_->path(), QFile::permissions(dir_->path()) |
                                                QFileDevice::ExeOther | QFileDevice::ReadOther);
        const QString out = folder("locked");
        loadAndChooseFolder(*w, fixtures::bank(3), out);
        QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadOther | QFileDevice::ExeOther);
        {
            fixtures::Unprivileged asUser;
            click(*w, "gui_performBankSplit");
        }
        QCOMPARE(lastMessage(), words::kCannotWritePeriod);
        QCOMPARE(filesIn(out), QStringList());
    }

    // 128 files are written one after another; each is closed once written, or a user who
    // splits a few banks in one run would meet the process's limit of open files.
    void aFullSplitLeavesNoFileOpen() {
        if (!QDir(QStringLiteral("/proc/self/fd")).exists()) {
            QSKIP("no /proc/self/fd to count open files in");
        }
        auto w = openMainWindow();
        // One split first, so that whatever the window opens once and keeps is open already.
        loadAndChooseFolder(*w, fixtures::bank(2), folder("first"));
        click(*w, "gui_performBankSplit");
        QCOMPARE(lastMessage(), words::kBankSplit);

        const int before = openFiles();
        const QString out = folder("out");
        loadAndChooseFolder(*w, fixtures::bank(128), out);
        click(*w, "gui_performBankSplit");
        QCOMPARE(lastMessage(), words::kBankSplit);
        QCOMPARE(filesIn(out).size(), 128);
        QCOMPARE(openFiles(), before);
    }

    void aBankChangedSinceTheLoadIsNotSplit_data() {
        QTest::addColumn<QByteArray>("now");
        QTest::newRow("shorter") << fixtures::bank(2);
        QTest::newRow("longer") << fixtures::bank(4);
        QTest::newRow("removed") << QByteArray();
    }

    void aBankChangedSinceTheLoadIsNotSplit() {
        QFETCH(QByteArray, now);
        auto w = openMainWindow();
        const QString out = folder("out");
        loadAndChooseFolder(*w, fixtures::bank(3), out);
        QFile::remove(path("bank.syx"));
        if (!now.isEmpty()) {
            fixtures::writeFile(path("bank.syx"), now);
        }
        click(*w, "gui_performBankSplit");
        QCOMPARE(lastMessage(), kSourceChanged);
        QCOMPARE(filesIn(out), QStringList());
        QVERIFY(rows(*w, "gui_listProg1").isEmpty());
    }

    void listKeepsNoSelection() {
        auto w = openMainWindow();
        scripted().answer(FolderItem(fixtures::writeFile(path("bank.syx"), fixtures::bank(5))));
        click(*w, "gui_loadBankSplit");
        auto* list = w->gui_listProg1;
        for (int r : {0, 4}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(r)).center());
            QVERIFY(list->selectedItems().isEmpty());
        }
    }
};

QV_GUI_TEST_MAIN(BankSplitterTest)
#include "bank_splitter_test.moc"
