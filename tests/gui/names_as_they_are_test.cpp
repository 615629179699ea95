// File names and program names are shown as they are, whatever characters they hold: a name
// that looks like markup ("<b>", "&amp;", "<br>") is still just a name.

#include <QDialog>
#include <QDir>
#include <QLabel>

#include "app/app.h"
#include "support/dumps.h"
#include "support/folder_test.h"
#include "support/gui_test.h"

using namespace guitest;

namespace {

// Each name mixes tags and entities, so a label that read its text as rich text would draw other
// characters than these. The same strings are the expected label texts and, through path(), the
// names used on disk.
const QString kFileName = QStringLiteral("<b>R&amp;B<br>two.syx");
const QString kDestinationName = QStringLiteral("<u>out<br>new.syx");
const QString kFolderName = QStringLiteral("<i>R&amp;B<br>two");
// This is a QByteArray because it is written into the dump's name field as raw bytes. The list
// rows are compared with its Latin-1 reading.
const QByteArray kProgramName = "<b>Pad</b>&amp;";

// Whether a label draws its text character for character, as QLabel decides it.
bool drawnAsTyped(const QLabel* label) {
    // PlainText always draws the characters as they are. AutoText does so only when
    // Qt::mightBeRichText finds no markup, so a label left on AutoText that shows "<b>…" fails
    // here. RichText and MarkdownText always fail.
    return label->textFormat() == Qt::PlainText ||
           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

}  // namespace

class NamesAsTheyAreTest : public guitest::FolderTest {
    Q_OBJECT

    // A bank whose second program carries the markup-like name.
    QString bankFile() {
        QByteArray bank = fixtures::bank(3);
        // Overwrites 17 bytes at offset 556 (291 + 265) with the name field built from
        // kProgramName. The tabs are then expected to list this name in row 1, which is the second
        // row.
        bank.replace(291 + 265, 17, fixtures::nameField(kProgramName));
        return fixtures::writeFile(path(kFileName), bank);
    }

    // The text alone is not enough: text() returns the raw string even when QLabel draws it as
    // markup. The drawing mode is therefore checked too, and the control's name becomes the
    // failure message.
    void verifyLabel(mainWindow& w, const char* name, const QString& text) {
        auto* label = control<QLabel>(w, name);
        QCOMPARE(label->text(), text);
        QVERIFY2(drawnAsTyped(label), name);
    }

private slots:
    // Runs before every row, so rows that write the same kFileName start from a renewed folder.
    void init() { QVERIFY(renewFolder()); }

    void everyTabShowsNamesAsTheyAre_data() {
        QTest::addColumn<QString>("tab");
        for (const char* tab : {"Program Changer", "Bank Changer", "SysEx-tractor", "Bank Splitter",
                                "Bank List", "Bank Creator"}) {
            // The row name is the tab title, which the chain of ifs in the test function compares
            // against.
            QTest::newRow(tab) << QString::fromLatin1(tab);
        }
    }

    void everyTabShowsNamesAsTheyAre() {
        QFETCH(QString, tab);
        auto w = openMainWindow();
        const QString destination = path(kDestinationName);
        const QString listed = QString::fromLatin1(kProgramName);
        // The answer is queued before the click, because the click opens the dialog that takes it.
        if (tab == "Program Changer") {
            scripted().answer(
                FolderItem(fixtures::writeFile(path(kFileName), fixtures::program())));
            click(*w, "gui_loadProg");
            scripted().answer(FolderItem(destination));
            click(*w, "gui_saveProg");
            verifyLabel(*w, "gui_loadLabel", kFileName);
            verifyLabel(*w, "gui_saveLabel", kDestinationName);
        } else if (tab == "Bank Changer") {
            scripted().answer(FolderItem(bankFile()));
            click(*w, "gui_loadBanco");
            scripted().answer(FolderItem(destination));
            click(*w, "gui_saveBanco");
            verifyLabel(*w, "gui_loadLabel1", kFileName);
            verifyLabel(*w, "gui_saveLabel1", kDestinationName);
        } else if (tab == "SysEx-tractor") {
            scripted().answer(FolderItem(bankFile()));
            click(*w, "gui_loadBankExt");
            // value(1) returns an empty string when the list has fewer rows, so a missing row
            // fails as a mismatch.
            QCOMPARE(rows(*w, "gui_listProg").value(1), listed);
            doubleClickRow(*w, "gui_listProg", 1);
            scripted().answer(FolderItem(destination));
            click(*w, "gui_saveProgExt");
            verifyLabel(*w, "gui_loadLabel2", kFileName);
            verifyLabel(*w, "gui_saveLabel2", kDestinationName);
        } else if (tab == "Bank Splitter") {
            // The Splitter's destination is a folder, so the folder with the markup name has to
            // exist before it is chosen.
            QDir(folder()).mkdir(kFolderName);
            scripted().answer(FolderItem(bankFile()));
            click(*w, "gui_loadBankSplit");
            QCOMPARE(rows(*w, "gui_listProg1").value(1), listed);
            scripted().answer(FolderItem(path(kFolderName)));
            click(*w, "gui_setFolderSplit");
            verifyLabel(*w, "gui_loadLabel3", kFileName);
            verifyLabel(*w, "gui_saveLabel3", kFolderName);
        } else if (tab == "Bank List") {
            scripted().answer(FolderItem(bankFile()));
            click(*w, "gui_loadBankList");
            QCOMPARE(rows(*w, "gui_listProg2").value(1), listed);
            verifyLabel(*w, "gui_loadLabel4", kFileName);
        } else {
            dropFiles(*w, "gui_listProg3",
                      {fixtures::writeFile(path(kFileName), fixtures::program())});
            QCOMPARE(rows(*w, "gui_listProg3"), QStringList{kFileName});
            clickRow(*w, "gui_listProg3", 0);
            verifyLabel(*w, "gui_progNumber", QStringLiteral("Nr. 1"));
            scripted().answer(FolderItem(destination));
            click(*w, "gui_saveCreatedBank");
            verifyLabel(*w, "gui_saveLabel4", kDestinationName);
        }
        // No error or other modal window appeared at any step of the branch.
        QVERIFY(scripted().modals.isEmpty());
    }

    // The one message that names a file: a listed program that has gone since it was added.
    void aMessageNamesTheFileAsItIs() {
        auto w = openMainWindow();
        // The file is listed and a destination is set before it is removed. The removal makes
        // "Go!" fail with the one message that quotes the file name.
        const QString file = fixtures::writeFile(path(kFileName), fixtures::program());
        dropFiles(*w, "gui_listProg3", {file});
        scripted().answer(FolderItem(path("bank.syx")));
        click(*w, "gui_saveCreatedBank");
        QFile::remove(file);
        QStringList notDrawnAsTyped;
        // The handler runs while the dialog is open, the only time its labels can be inspected. It
        // collects the object name of each label that would draw markup.
        scripted().onModal = [&](QDialog& window) {
            for (const QLabel* label : window.findChildren<QLabel*>()) {
                if (!drawnAsTyped(label)) {
                    notDrawnAsTyped << label->objectName();
                }
            }
        };
        click(*w, "gui_performBankCreation");
        // Cleared so that no later modal calls a handler holding a reference to this function's
        // local list.
        scripted().onModal = nullptr;
        // The recorded message joins a kind, a text and a last field with "|". The file name must
        // appear inside the text unchanged.
        QCOMPARE(lastMessage(),
                 "Error|Sorry, a program file of the list has changed or cannot be read:\n" +
                     kFileName + "\nRemove it from the list or add it again.|3");
        QCOMPARE(notDrawnAsTyped, QStringList());
    }
};

QV_GUI_TEST_MAIN(NamesAsTheyAreTest)
#include "names_as_they_are_test.moc"
