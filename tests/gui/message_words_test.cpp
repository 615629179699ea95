// The words of the messages the program shows, written here as literals, with the case of the
// tab that shows each one. Each case is brought about through the real window and the message
// window it opens must carry exactly this title, text and kind (the kind picks the picture).
// The tests of each tab check what a case does; this table is where its words are held.

#include <QDir>
#include <QFile>
#include <iterator>

#include "support/dumps.h"
#include "support/file_size_limit.h"
#include "support/gui_test.h"
#include "support/unprivileged.h"

using namespace guitest;
using fixtures::withByte;

namespace {

// A fresh window and a folder of its own for one case.
struct Stage {
    // A Stage holds only references: the window and folder belong to the test method, and a Stage
    // built for one case must not outlive them.
    mainWindow& w;
    const QTemporaryDir& dir;

    // Every path lies inside the case's own temporary folder, so no files pass from one case to
    // the next.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Returns the written path, which load hands straight on as the dialog's answer.
    QString file(const QString& name, const QByteArray& bytes) const {
        return fixtures::writeFile(path(name), bytes);
    }
    QString folder(const QString& name) const {
        // mkpath also succeeds when the folder already exists, so asking twice for one name is
        // allowed.
        QDir(dir.path()).mkpath(name);
        return path(name);
    }
    // Presses the button; its dialog answers with `answer`.
    void choose(const char* button, const QString& answer) const {
        // The answer is queued before the click so that it is waiting when the button's dialog
        // asks for a file.
        scripted().answer(FolderItem(answer));
        click(w, button);
    }
    void cancel(const char* button) const {
        // The next dialog reports that nothing was chosen, which is how the "Operation aborted"
        // cases are reached.
        scripted().answerCancel();
        click(w, button);
    }
    void load(const char* button, const QByteArray& bytes) const {
        // Every load writes in.syx, so the cases that then choose in.syx as the destination meet
        // the same-name check.
        choose(button, file("in.syx", bytes));
    }
    // Program files p1.syx, p2.syx, ... in the folder.
    QStringList programs(int count) const {
        QStringList paths;
        for (int i = 1; i <= count; ++i) {
            // i % 128 changes the second argument from file to file and keeps it below 128:
            // p127.syx gets 127, p128.syx gets 0 and p129.syx gets 1.
            paths << file(QString("p%1.syx").arg(i), fixtures::program(0, i % 128));
        }
        return paths;
    }
};

// One row of the table; bringAbout must leave exactly one message recorded, since the test
// requires the count of modals to be one.
struct Words {
    const char* tab;
    const char* situation;
    // A plain function pointer, so the lambdas in the table must capture nothing and take
    // everything from the Stage.
    void (*bringAbout)(const Stage&);
    const char* title;
    const char* line1;
    const char* line2;  // nullptr for a one-line text
    int kind;           // 1 success, 2 warning, 3 error
};

// Loads a program, chooses out.syx and confirms number 5, leaving only the Go! click for the
// success case.
void programChangerReady(const Stage& s) {
    s.load("gui_loadProg", fixtures::program());
    s.choose("gui_saveProg", s.path("out.syx"));
    typeInto(s.w, "gui_saveNumber", "5");
    pressKey(s.w, "gui_saveNumber", Qt::Key_Return);
}

// Loads a three-program bank and chooses out.syx, leaving Go! to the case.
void bankChangerReady(const Stage& s) {
    s.load("gui_loadBanco", fixtures::bank(3));
    s.choose("gui_saveBanco", s.path("out.syx"));
}

// The same steps on the tractor tab, with a double-click on row 1 of gui_listProg between loading
// and choosing the output.
void tractorReady(const Stage& s) {
    s.load("gui_loadBankExt", fixtures::bank(3));
    doubleClickRow(s.w, "gui_listProg", 1);
    s.choose("gui_saveProgExt", s.path("out.syx"));
}

// Loads a bank on the list tab; each export case then picks the file to write.
void bankListed(const Stage& s) {
    s.load("gui_loadBankList", fixtures::bank(3));
}

// Drops p1.syx and p2.syx on the creator's list and chooses out.syx; the removal case deletes the
// p2.syx made here.
void creatorReady(const Stage& s) {
    dropFiles(s.w, "gui_listProg3", s.programs(2));
    s.choose("gui_saveCreatedBank", s.path("out.syx"));
}

// A fat bank loaded while no private temporary folder can be made for its repaired copy.
void fatBankWithoutATemporaryFolder(const Stage& s) {
    // The folder in which the program makes its private temporary folders, as scripted() reports
    // it.
    const QString temporary = scripted().TemporaryFolder().path();
    // The folder an earlier repair made would be used again: take it away.
    for (const QFileInfo& made :
         QDir(temporary).entryInfoList({QStringLiteral("quorvantile-*")}, QDir::Dirs)) {
        QDir(made.filePath()).removeRecursively();
    }
    // Other users must be able to enter and read the case folder, since the load below runs
    // unprivileged and must still reach fat.syx.
    QFile::setPermissions(s.dir.path(), QFile::permissions(s.dir.path()) | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    // A fattened 128-program bank is the kind whose repaired copy needs a private temporary
    // folder.
    const QString fat = s.file("fat.syx", fixtures::fatten(fixtures::bank(128)));
    const QFileDevice::Permissions kept = QFile::permissions(temporary);
    // The owner keeps only read and enter, with no write, so no folder can be made inside it
    // during the load.
    QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // The load runs as a plain user because a privileged process could still write into the
        // folder despite its mode; the braces end asUser before the mode is put back.
        fixtures::Unprivileged asUser;
        s.choose("gui_loadBanco", fat);
    }
    // The temporary folder's earlier mode is restored so later cases can make folders in it again.
    QFile::setPermissions(temporary, kept);
}

// New cases go anywhere in this table: a tab, what happens, how to bring it about through the
// window, and the title, the text's lines and the kind it must show.
const Words kWords[] = {
    // Program Changer
    {"Program Changer", "open dialog cancelled", [](const Stage& s) { s.cancel("gui_loadProg"); },
     "Operation aborted", "You haven't selected anything.", nullptr, 2},
    {"Program Changer", "file under 12 bytes",
     [](const Stage& s) { s.load("gui_loadProg", fixtures::headed(11)); }, "Error",
     "Sorry, the file is too short and it's not a valid SysEx file", nullptr, 3},
    {"Program Changer", "no SysEx header",
     [](const Stage& s) { s.load("gui_loadProg", withByte(fixtures::program(), 2, 0x21)); },
     "Error", "Sorry, not a valid SysEx file", nullptr, 3},
    {"Program Changer", "another Behringer device",
     [](const Stage& s) { s.load("gui_loadProg", withByte(fixtures::program(), 4, 0x10)); },
     "Unregular behaviour", "The device is from Behringer but it's not a DeepMind 6/12/12D!",
     "I'm sorry but I'm not able to load this kind of file", 2},
    {"Program Changer", "a folder chosen",
     [](const Stage& s) { s.choose("gui_loadProg", s.folder("sub")); }, "Error",
     "Sorry, the file could not be read.", "Check that it still exists and that you may open it.",
     3},
    {"Program Changer", "bank-sized file",
     [](const Stage& s) { s.load("gui_loadProg", fixtures::headed(314)); }, "Error",
     "Sorry, you are trying to load a bank instead of a program.", "Try selecting another file.",
     3},
    {"Program Changer", "a program and a stray byte, nothing to repair",
     [](const Stage& s) { s.load("gui_loadProg", fixtures::program() + '\xF7'); },
     "Unhandled format",
     "Sorry, the program file you're trying to load holds more than one program's bytes.", nullptr,
     2},
    {"Program Changer", "fat program whose repaired copy cannot be written",
     [](const Stage& s) {
         // The fat file is written before the limit exists, so only writes made during the load
         // meet the 100-byte cap, the repaired copy among them.
         const QString fat = s.file("fat.syx", fixtures::fatten(fixtures::program()));
         fixtures::FileSizeLimit limit(100);
         s.choose("gui_loadProg", fat);
     },
     "Error", "Cannot create temporary bank", nullptr, 3},
    {"Program Changer", "destination of the same name",
     [](const Stage& s) {
         s.load("gui_loadProg", fixtures::program());
         // in.syx is the name load used, so the destination chosen here is the source itself.
         s.choose("gui_saveProg", s.path("in.syx"));
     },
     "Error", "You cannot overwrite the same file.", "Please, choose a different save file", 3},
    {"Program Changer", "number above 128",
     [](const Stage& s) {
         s.load("gui_loadProg", fixtures::program());
         s.choose("gui_saveProg", s.path("out.syx"));
         // 129 is one past the top of the allowed 1 to 128.
         typeInto(s.w, "gui_saveNumber", "129");
         pressKey(s.w, "gui_saveNumber", Qt::Key_Return);
     },
     "Error", "The number of the patch is too high!", "The maximum allowed is 128", 3},
    {"Program Changer", "number below 1",
     [](const Stage& s) {
         s.load("gui_loadProg", fixtures::program());
         s.choose("gui_saveProg", s.path("out.syx"));
         // 0 is one below the range and gets other words than 129 does.
         typeInto(s.w, "gui_saveNumber", "0");
         pressKey(s.w, "gui_saveNumber", Qt::Key_Return);
     },
     "Error", "The number of the patch must be between 1 and 128.",
     "Type a number from 1 to 128 and press Return.", 3},
    {"Program Changer", "destination in a folder that is not there",
     [](const Stage& s) {
         s.load("gui_loadProg", fixtures::program());
         // Choosing a name in a folder that does not exist brings no message; the error only comes
         // with Go!, which keeps the count at one.
         s.choose("gui_saveProg", s.path("missing/out.syx"));
         typeInto(s.w, "gui_saveNumber", "5");
         pressKey(s.w, "gui_saveNumber", Qt::Key_Return);
         click(s.w, "gui_performProgChange");
     },
     "Error", "Cannot write to destination folder", nullptr, 3},
    {"Program Changer", "program written",
     [](const Stage& s) {
         programChangerReady(s);
         click(s.w, "gui_performProgChange");
     },
     "Success!", "Everything OK!", "Program changed succesfully", 1},

    // Bank Changer
    {"Bank Changer", "open dialog cancelled", [](const Stage& s) { s.cancel("gui_loadBanco"); },
     "Operation aborted", "You haven't selected anything.", nullptr, 2},
    {"Bank Changer", "program-sized file",
     [](const Stage& s) { s.load("gui_loadBanco", fixtures::program()); }, "Error",
     "Sorry, you are trying to load a program instead of a bank", nullptr, 3},
    {"Bank Changer", "more than 37,270 bytes",
     [](const Stage& s) { s.load("gui_loadBanco", fixtures::headed(37271)); }, "Unhandled format",
     "Sorry, the bank you're trying to load has far more SysEx messages than expected.", nullptr,
     2},
    {"Bank Changer", "fat bank while no temporary folder can be made",
     fatBankWithoutATemporaryFolder, "IO Error", "Cannot create temporary bank", nullptr, 3},
    {"Bank Changer", "destination of the same name",
     [](const Stage& s) {
         s.load("gui_loadBanco", fixtures::bank(3));
         s.choose("gui_saveBanco", s.path("in.syx"));
     },
     "Error", "You cannot overwrite the same file.", "Please, choose a different save file", 3},
    {"Bank Changer", "destination in a folder that is not there",
     [](const Stage& s) {
         s.load("gui_loadBanco", fixtures::bank(3));
         s.choose("gui_saveBanco", s.path("missing/out.syx"));
         click(s.w, "gui_performBankChange");
     },
     "Error", "Cannot write to destination folder", nullptr, 3},
    {"Bank Changer", "bank changed on disk before Go!",
     [](const Stage& s) {
         bankChangerReady(s);
         // Rewriting in.syx with a two-program bank after the load makes the disk differ from what
         // was loaded, which Go! must notice.
         s.file("in.syx", fixtures::bank(2));
         click(s.w, "gui_performBankChange");
     },
     "Error", "Sorry, the file has changed on disk or can no longer be read since it was loaded.",
     "Please load it again.", 3},
    {"Bank Changer", "bank written",
     [](const Stage& s) {
         bankChangerReady(s);
         click(s.w, "gui_performBankChange");
     },
     "Success!", "Everything OK!", "Bank changed succesfully", 1},

    // SysEx-tractor
    {"SysEx-tractor", "open dialog cancelled", [](const Stage& s) { s.cancel("gui_loadBankExt"); },
     "Operation aborted", "You haven't selected anything.", nullptr, 2},
    {"SysEx-tractor", "program-sized file",
     [](const Stage& s) { s.load("gui_loadBankExt", fixtures::program()); }, "Error",
     "Sorry, you are trying to load a program instead of a bank", nullptr, 3},
    {"SysEx-tractor", "destination of the same name",
     [](const Stage& s) {
         s.load("gui_loadBankExt", fixtures::bank(3));
         doubleClickRow(s.w, "gui_listProg", 1);
         s.choose("gui_saveProgExt", s.path("in.syx"));
     },
     "Error", "You cannot overwrite the same file.", "Please, choose a different save file", 3},
    {"SysEx-tractor", "row clicked in the Bank Creator's list before Go!",
     [](const Stage& s) {
         tractorReady(s);
         // Dropping five programs and clicking a row on the creator's list must not disturb the
         // tractor: its Go! still ends in success.
         dropFiles(s.w, "gui_listProg3", s.programs(5));
         clickRow(s.w, "gui_listProg3", 4);
         click(s.w, "gui_performProgExtract");
     },
     "Success!", "Everything OK!", "Program extracted succesfully.", 1},
    {"SysEx-tractor", "destination in a folder that is not there",
     [](const Stage& s) {
         s.load("gui_loadBankExt", fixtures::bank(3));
         doubleClickRow(s.w, "gui_listProg", 1);
         s.choose("gui_saveProgExt", s.path("missing/out.syx"));
         click(s.w, "gui_performProgExtract");
     },
     "Error", "Cannot write to destination folder", nullptr, 3},
    {"SysEx-tractor", "program written",
     [](const Stage& s) {
         tractorReady(s);
         click(s.w, "gui_performProgExtract");
     },
     "Success!", "Everything OK!", "Program extracted succesfully.", 1},

    // Bank Splitter
    {"Bank Splitter", "open dialog cancelled",
     [](const Stage& s) { s.cancel("gui_loadBankSplit"); }, "Operation aborted",
     "You haven't selected anything", nullptr, 2},
    {"Bank Splitter", "program-sized file",
     [](const Stage& s) { s.load("gui_loadBankSplit", fixtures::program()); }, "Error",
     "Sorry, you are trying to load a program instead of a bank", nullptr, 3},
    {"Bank Splitter", "folder chooser cancelled",
     [](const Stage& s) {
         s.load("gui_loadBankSplit", fixtures::bank(3));
         // Cancelling the folder chooser gives a warning, kind 2, under the title Error.
         s.cancel("gui_setFolderSplit");
     },
     "Error", "You haven't chose a directory.", nullptr, 2},
    {"Bank Splitter", "a file of that name exists",
     [](const Stage& s) {
         const QString out = s.folder("out");
         // A file already named 1_Prog_1.syx in the output folder makes the split end in an error.
         fixtures::writeFile(QDir(out).filePath("1_Prog_1.syx"), "mine");
         s.load("gui_loadBankSplit", fixtures::bank(3));
         s.choose("gui_setFolderSplit", out);
         click(s.w, "gui_performBankSplit");
     },
     "Error", "Cannot write to destination folder.", nullptr, 3},
    {"Bank Splitter", "bank split",
     [](const Stage& s) {
         s.load("gui_loadBankSplit", fixtures::bank(3));
         s.choose("gui_setFolderSplit", s.folder("out"));
         click(s.w, "gui_performBankSplit");
     },
     "Success!", "Everything OK!", "Bank splitted succesfully", 1},

    // Bank List
    {"Bank List", "open dialog cancelled", [](const Stage& s) { s.cancel("gui_loadBankList"); },
     "Operation aborted", "You haven't selected anything", nullptr, 2},
    {"Bank List", "program-sized file",
     [](const Stage& s) { s.load("gui_loadBankList", fixtures::program()); }, "Error",
     "Sorry, you are trying to load a program instead of a bank", nullptr, 3},
    {"Bank List", "more than 37,270 bytes",
     [](const Stage& s) { s.load("gui_loadBankList", fixtures::headed(37271)); },
     "Unhandled format",
     "Sorry, the bank you're trying to load has far more SysEx messages than expected.", nullptr,
     2},
    {"Bank List", "CSV file cannot be created",
     [](const Stage& s) {
         bankListed(s);
         // The missing subfolder makes creating the file fail; the HTML and XLS cases below use
         // the same setup.
         s.choose("gui_createCSV", s.path("missing/listing.csv"));
     },
     "Error", "The file could not be created!", nullptr, 3},
    {"Bank List", "HTML file cannot be created",
     [](const Stage& s) {
         bankListed(s);
         s.choose("gui_createHTML", s.path("missing/listing.html"));
     },
     "Error", "The file could not be created!", nullptr, 3},
    {"Bank List", "XLS file cannot be created",
     [](const Stage& s) {
         bankListed(s);
         s.choose("gui_createXLS", s.path("missing/listing.xls"));
     },
     "Error", "Cannot create binary output for XLS file", nullptr, 3},
    {"Bank List", "XLS file there that cannot be replaced",
     [](const Stage& s) {
         bankListed(s);
         const QString locked = s.folder("locked");
         // An old listing.xls is put in a folder that will lose its write permission, so it can be
         // neither deleted nor replaced.
         const QString old = fixtures::writeFile(QDir(locked).filePath("listing.xls"), "old");
         QFile::setPermissions(s.dir.path(), QFile::permissions(s.dir.path()) |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
         // Owner and others keep read and enter but nobody gets write, and the unprivileged user
         // below cannot get around that.
         QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
         {
             fixtures::Unprivileged asUser;
             s.choose("gui_createXLS", old);
         }
         // Write is given back so the temporary folder can remove this folder and its file when it
         // is cleaned up.
         QFile::setPermissions(locked, QFile::permissions(locked) | QFileDevice::WriteOwner);
     },
     "Error", "Unable to erase XLS file and create new version.", nullptr, 3},
    {"Bank List", "CSV exported",
     [](const Stage& s) {
         bankListed(s);
         s.choose("gui_createCSV", s.path("listing.csv"));
     },
     "Success!", "Everything OK!", "List exported succesfully in CSV.", 1},
    {"Bank List", "HTML exported",
     [](const Stage& s) {
         bankListed(s);
         s.choose("gui_createHTML", s.path("listing.html"));
     },
     "Success!", "Everything OK!", "List exported succesfully in HTML.", 1},
    {"Bank List", "XLS exported",
     [](const Stage& s) {
         bankListed(s);
         s.choose("gui_createXLS", s.path("listing.xls"));
     },
     "Success!", "Everything OK!", "List exported succesfully in Excel format.", 1},

    // Bank Creator
    {"Bank Creator", "a folder dropped first",
     [](const Stage& s) {
         // The folder comes first in the drop, so its refusal is the one message shown and the
         // program after it adds none.
         dropFiles(s.w, "gui_listProg3", {s.folder("sub"), s.programs(1)[0]});
     },
     "Error", "Sorry, you can't drop folders.", nullptr, 3},
    {"Bank Creator", "a bank dropped",
     [](const Stage& s) {
         dropFiles(s.w, "gui_listProg3", {s.file("bank.syx", fixtures::bank(2))});
     },
     "Error", "Sorry, you've added a bank and not a program", nullptr, 3},
    {"Bank Creator", "a bank added with +",
     [](const Stage& s) { s.choose("gui_progAdd", s.file("bank.syx", fixtures::bank(2))); },
     "Error", "Sorry, you've added a bank and not a program", nullptr, 3},
    {"Bank Creator", "a 5-byte file dropped",
     [](const Stage& s) {
         dropFiles(s.w, "gui_listProg3", {s.file("short.syx", fixtures::headed(5))});
     },
     "Error", "Sorry, the file is too short and it's not a valid SysEx file", nullptr, 3},
    {"Bank Creator", "a program of 292 bytes dropped",
     [](const Stage& s) {
         dropFiles(s.w, "gui_listProg3", {s.file("fat.syx", fixtures::headed(292))});
     },
     "Error", "The program you've added has more SysEx messages than expected.",
     "I suggest you to re-save it using the Program Changer tool.", 2},
    {"Bank Creator", "a drop of 129 programs",
     [](const Stage& s) { dropFiles(s.w, "gui_listProg3", s.programs(129)); }, "Error",
     "Too many files in the destination bank!", nullptr, 3},
    {"Bank Creator", "+ on a full list",
     [](const Stage& s) {
         // 128 programs fill the list and the 129th is held back for +; takeLast removes p129.syx
         // from the drop.
         QStringList paths = s.programs(129);
         const QString last = paths.takeLast();
         dropFiles(s.w, "gui_listProg3", paths);
         s.choose("gui_progAdd", last);
     },
     "Error", "Too many files in the destination bank!", nullptr, 3},
    {"Bank Creator", "+ dialog cancelled", [](const Stage& s) { s.cancel("gui_progAdd"); },
     "Operation aborted", "You haven't selected anything.", nullptr, 2},
    {"Bank Creator", "Go! with no program listed",
     [](const Stage& s) {
         dropFiles(s.w, "gui_listProg3", {s.file("bank.syx", fixtures::bank(2))});
         // Clearing the record drops the bank's refusal, so the count check sees only the Go!
         // message.
         scripted().modals.clear();  // the bank's refusal
         s.choose("gui_saveCreatedBank", s.path("out.syx"));
         click(s.w, "gui_performBankCreation");
     },
     "Error", "Sorry, there are no programs to write.",
     "Drop program files on the list or add them with +.", 3},
    {"Bank Creator", "destination in a folder that is not there",
     [](const Stage& s) {
         dropFiles(s.w, "gui_listProg3", s.programs(2));
         s.choose("gui_saveCreatedBank", s.path("missing/out.syx"));
         click(s.w, "gui_performBankCreation");
     },
     "Error", "Cannot write to destination folder.", nullptr, 3},
    // The file's name stands between the two lines.
    {"Bank Creator", "a listed file removed before Go!",
     [](const Stage& s) {
         creatorReady(s);
         // p2.syx came from creatorReady; deleting it after it was listed is only noticed at Go!,
         // and its name comes after a line break in the second line.
         QFile::remove(s.path("p2.syx"));
         click(s.w, "gui_performBankCreation");
     },
     "Error", "Sorry, a program file of the list has changed or cannot be read:",
     "p2.syx\nRemove it from the list or add it again.", 3},
    {"Bank Creator", "bank written",
     [](const Stage& s) {
         creatorReady(s);
         click(s.w, "gui_performBankCreation");
     },
     "Success!", "Everything OK!", "Bank created succesfully", 1},
};

}  // namespace

class MessageWordsTest : public QObject {
    Q_OBJECT

private slots:
    // One data row per table entry, tagged "tab: situation" so that a failure names its case; only
    // the index is passed, and the row is looked up again in the test.
    void eachCaseShowsItsOwnWords_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kWords)); ++i) {
            const QString tag = QString("%1: %2").arg(kWords[i].tab, kWords[i].situation);
            QTest::newRow(qPrintable(tag)) << i;
        }
    }

    void eachCaseShowsItsOwnWords() {
        QFETCH(int, index);
        // Each row gets a new folder and a new window, so one case never sees another's files or
        // list contents.
        const Words& expected = kWords[index];
        QTemporaryDir dir;
        auto w = openMainWindow();
        expected.bringAbout(Stage{*w, dir});
        QCOMPARE(scripted().modals.size(), 1);
        const auto& shown = scripted().modals.constFirst();
        QCOMPARE(shown.className, QStringLiteral("messageWindow"));
        QCOMPARE(shown.title, QString::fromUtf8(expected.title));
        QString text = QString::fromUtf8(expected.line1);
        if (expected.line2 != nullptr) {
            // A two-line text is joined with endOfLine() rather than a fixed character, so the
            // expectation uses the same line end as the program.
            text += endOfLine() + QString::fromUtf8(expected.line2);
        }
        QCOMPARE(shown.text, text);
        // kind is compared as a number, with the meanings given at the field.
        QCOMPARE(shown.kind, expected.kind);
    }
};

QV_GUI_TEST_MAIN(MessageWordsTest)
#include "message_words_test.moc"
