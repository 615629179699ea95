/*
 * Drives the Bank List tab's CSV, HTML and XLS export buttons through a scripted save dialog. It
 * checks the message shown, the tab's state afterwards, what is launched and the exact bytes
 * written. Each test lists a bank with showListedBank, queues the dialog's answer, clicks a
 * format's button and reads the file back. formatOf supplies each format's button, filter,
 * suggested name and expected messages, while labelCells and lines turn the written bytes into
 * lists that can be compared. A successful export empties the tab, so a test that exports again
 * must list the bank again first.
 */
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "app/app.h"
#include "support/dumps.h"
#include "support/gui_test.h"
#include "support/listed_bank.h"
#include "support/shown_words.h"
#include "support/unprivileged.h"

using namespace guitest;

namespace {

// Per-format expectations; `opened` tells whether a successful export launches the written file,
// which holds for HTML and XLS but not for CSV.
struct Format {
    const char* button;
    const char* filter;
    const char* defaultName;
    QString success;  // the message shown, as "title|text|kind"
    // The message expected when the file cannot be written; CSV and HTML share one text, XLS has
    // its own.
    QString failure;
    bool opened;
};

// Any name other than csv or html falls through to XLS.
Format formatOf(const QString& name) {
    if (name == "csv") {
        return {"gui_createCSV",     "text/plain",           "Bank_Content.csv",
                words::kExportedCsv, words::kFileNotCreated, false};
    }
    if (name == "html") {
        return {"gui_createHTML",       "text/html", "Bank_Content.html", words::kExportedHtml,
                words::kFileNotCreated, true};
    }
    return {"gui_createXLS",         "text/xls", "Bank_Content.xls", words::kExportedXls,
            words::kCannotCreateXls, true};
}

// Data rows shared by the tests that run once per format.
void addFormatRows() {
    QTest::addColumn<QString>("format");
    QTest::newRow("csv") << "csv";
    QTest::newRow("html") << "html";
    QTest::newRow("xls") << "xls";
}

// The text cells of a worksheet stream, as "row,column=text"; anything but the BOF, LABEL and
// EOF records, or a record past the EOF, fails the test.
QStringList labelCells(const QByteArray& sheet) {
    QStringList cells;
    // Reads a little-endian 16-bit value at a byte offset; the loop's bounds checks keep the
    // opcode and length reads inside the stream.
    const auto word = [&sheet](qsizetype at) {
        return qFromLittleEndian<quint16>(sheet.constData() + at);
    };
    qsizetype at = 0;
    bool ended = false;
    // Each record is a 2-byte opcode and a 2-byte body length followed by that many body bytes, so
    // `at` moves by 4 + length; a tail of 1 to 3 bytes ends the loop and is caught after it.
    while (at + 4 <= sheet.size()) {
        const quint16 opcode = word(at);
        const quint16 length = word(at + 2);
        // A record after the end record, an unknown opcode or a body running past the stream
        // yields a one-entry list, which never equals an expected cell list.
        if (ended || (opcode != 0x0809 && opcode != 0x0204 && opcode != 0x000A) ||
            at + 4 + length > sheet.size()) {
            return {QStringLiteral("bad record at %1").arg(at)};
        }
        // In a text cell, row and column sit at body offsets 0 and 2 and the text's byte count at
        // offset 6, with the text read as Latin-1 from offset 8; row 1, column 1 and text "Prog 1"
        // give "1,1=Prog 1".
        if (opcode == 0x0204) {
            const quint16 n = word(at + 10);
            cells << QStringLiteral("%1,%2=%3")
                         .arg(word(at + 4))
                         .arg(word(at + 6))
                         .arg(QString::fromLatin1(sheet.mid(at + 12, n)));
        }
        // Only the last record seen sets `ended`, so the end record must come last; any record
        // after it is refused above.
        ended = opcode == 0x000A;
        at += 4 + length;
    }
    // Catches a stream with no end record and a trailing fragment shorter than a record header.
    if (!ended || at != sheet.size()) {
        cells << QStringLiteral("no EOF at the end");
    }
    return cells;
}

// Splits on line feeds and drops the empty piece left by a final line feed, so "a\nb\n" gives two
// lines and empty input gives none.
QStringList lines(const QByteArray& text) {
    QStringList l = QString::fromUtf8(text).split('\n');
    if (l.constLast().isEmpty()) {
        l.removeLast();
    }
    return l;
}

// The tab still holds a bank of `count` rows, with the list and all three export buttons enabled
// and the file name shown.
bool listingShown(mainWindow& w, int count) {
    return rows(w, "gui_listProg2").size() == count && w.gui_listProg2->isEnabled() &&
           w.gui_createCSV->isEnabled() && w.gui_createHTML->isEnabled() &&
           w.gui_createXLS->isEnabled() && w.gui_loadLabel4->text() == "bank.syx";
}

// The tab's start state, which a successful export returns to.
bool tabEmpty(mainWindow& w) {
    return rows(w, "gui_listProg2").isEmpty() && !w.gui_listProg2->isEnabled() &&
           !w.gui_createCSV->isEnabled() && !w.gui_createHTML->isEnabled() &&
           !w.gui_createXLS->isEnabled() && w.gui_loadLabel4->text().isEmpty();
}

// Exports the listed bank in one format into `path`.
void exportTo(mainWindow& w, const QString& format, const QString& path) {
    // The answer is queued before the click because the save dialog opens during the click.
    scripted().answer(FolderItem(path));
    click(w, formatOf(format).button);
}

}  // namespace

class BankListExportsTest : public QObject {
    Q_OBJECT

private slots:
    void exportsAWholeBankThenResetsAndOpens_data() { addFormatRows(); }
    void exportsAWholeBankThenResetsAndOpens() {
        QFETCH(QString, format);
        const Format f = formatOf(format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("listing.") + format);
        auto w = openMainWindow();
        showListedBank(*w, programNames(128));
        // The success message comes first: the listing is still there and nothing is opened.
        QStringList atMessage;
        // Runs while the message box is open and captures the row count and the number of launched
        // items at that moment.
        scripted().onModal = [&](QDialog&) {
            atMessage << QString::number(rows(*w, "gui_listProg2").size())
                      << QString::number(scripted().launched.size());
        };
        exportTo(*w, format, path);
        // Cleared so no later modal appends to the captured list.
        scripted().onModal = nullptr;

        QCOMPARE(scripted().dialogs.size(), 1);
        QCOMPARE(scripted().dialogs[0].kind, QStringLiteral("saveItem"));
        QCOMPARE(scripted().dialogs[0].filter, QString::fromLatin1(f.filter));
        QCOMPARE(scripted().dialogs[0].suggestedName, QString::fromLatin1(f.defaultName));
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(lastMessage(), f.success);
        QCOMPARE(atMessage, QStringList({"128", "0"}));
        QVERIFY(tabEmpty(*w));
        // HTML and XLS open the written file; CSV launches nothing.
        QCOMPARE(scripted().launched,
                 f.opened ? QList<FolderItem>{FolderItem(path)} : QList<FolderItem>{});

        const QByteArray written = fixtures::readFile(path);
        if (format == "csv") {
            const QStringList l = lines(written);
            // One line per program, with the number and the name joined by a semicolon.
            QCOMPARE(l.size(), 128);
            QCOMPARE(l.first(), QStringLiteral("1;Prog 1"));
            QCOMPARE(l.last(), QStringLiteral("128;Prog 128"));
        } else if (format == "html") {
            const QStringList l = lines(written);
            QCOMPARE(l.size(), 393);
            QCOMPARE(l[0], QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                          "\"http://www.w3.org/TR/html4/strict.dtd\">"));
            QCOMPARE(l[7], QStringLiteral(" <tr><th>Number</th><th>Name</th></tr>"));
            QCOMPARE(l.mid(8, 3), QStringList({"<tr>", "<td id =\"td_spec\" width=\"50px\">1</td>",
                                               "<td id =\"td_spec_alt\" width=\"200px\">Prog "
                                               "1</td></tr>"}));
            QCOMPARE(l[390], QStringLiteral("<td id =\"td_spec\" width=\"50px\">128</td>"));
            QCOMPARE(l[392], QStringLiteral("</table></BODY></HTML> "));
        } else {
            const QStringList cells = labelCells(written);
            // A heading cell plus a number cell and a name cell for each program: 1 + 2 × 128 =
            // 257.
            QCOMPARE(cells.size(), 257);
            QCOMPARE(cells.mid(0, 3), QStringList({"0,0=Bank content", "1,0=1", "1,1=Prog 1"}));
            QCOMPARE(cells.mid(255), QStringList({"128,0=128", "128,1=Prog 128"}));
            // labelCells accepts any body in the first record, so the stream's leading bytes are
            // pinned here.
            QVERIFY(written.startsWith(QByteArray::fromHex("090808000000100000000000")));
        }
        // The folder holds only the written file, with no temporary or backup file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()});
    }

    // The page as a whole, byte for byte: its fixed lines, one block of three lines per program
    // and the closing line, each ended by a line feed.
    void htmlPageIsWrittenWhole() {
        QTemporaryDir dir;
        auto w = openMainWindow();
        showListedBank(*w, {"Warm Pad", "Bass"});
        exportTo(*w, "html", dir.filePath("listing.html"));
        // Kind 1 marks success, against kind 3 for the error in the XLS replacement test.
        QCOMPARE(lastMessage(),
                 QStringLiteral("Success!|Everything OK!\nList exported succesfully in HTML.|1"));
        // Two programs give 8 fixed lines, two 3-line blocks and the closing line, which keeps a
        // blank before its line feed.
        const QByteArray page =
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
            "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
            "<HTML><HEAD><meta http-equiv=\"Content-Type\" "
            "content=\"text/html;charset=UTF-8\"><TITLE>Resoconto</TITLE>\n"
            "<style> th {font-size:large;} #td_spec { border-bottom:1px dashed grey;height:25px;"
            "font-size:large;font-style: italic;} #td_spec_alt { border-bottom:1px dashed grey;"
            "height:25px;font-size:large;}#tr_spec { padding-top:15px; padding-bottom:15px} th "
            "{text-align: left;}</style>\n"
            "</HEAD><BODY style=\"font-family:Arial; font-size:80%; \">\n"
            "<H3>Bank Listing</h3>\n"
            "<hr>\n"
            "<table style=\"border: 1px solid #cccccc;\">\n"
            " <tr><th>Number</th><th>Name</th></tr>\n"
            "<tr>\n"
            "<td id =\"td_spec\" width=\"50px\">1</td>\n"
            "<td id =\"td_spec_alt\" width=\"200px\">Warm Pad</td></tr>\n"
            "<tr>\n"
            "<td id =\"td_spec\" width=\"50px\">2</td>\n"
            "<td id =\"td_spec_alt\" width=\"200px\">Bass</td></tr>\n"
            "</table></BODY></HTML> \n";
        QCOMPARE(fixtures::readFile(dir.filePath("listing.html")), page);
    }

    // After a full bank, a bank of three: the names the first load left beyond the third entry
    // must not reach the files.
    void exportsOnlyTheLoadedBankAfterALargerOne_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("lineCount");
        // CSV has one line per program; HTML has 8 + 3 × 3 + 1 = 18.
        QTest::newRow("csv") << "csv" << 3;
        QTest::newRow("html") << "html" << 18;
    }

    void exportsOnlyTheLoadedBankAfterALargerOne() {
        QFETCH(QString, format);
        QFETCH(int, lineCount);
        QTemporaryDir dir;
        // There is no extension: the format comes from the button clicked, not from the file name.
        const QString path = dir.filePath("listing");
        auto w = openMainWindow();
        showListedBank(*w, programNames(128));
        showListedBank(*w, {"Alpha", "Beta", "Gamma"});
        QCOMPARE(app().nomiPatch[3], QByteArray("Prog 4"));  // left by the first load
        exportTo(*w, format, path);
        QCOMPARE(lastMessage(), formatOf(format).success);
        const QByteArray written = fixtures::readFile(path);
        QCOMPARE(lines(written).size(), lineCount);
        // Any "Prog" text would be a name from the first, 128-entry load leaking past the three
        // loaded entries.
        QVERIFY2(!written.contains("Prog"), written.constData());
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            QVERIFY2(written.contains(name), name);
        }
    }

    // Names are bytes from a dump file: each format must keep them one cell and harmless.
    void writesEachNameAsOneSafeCell_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("csvCell");
        QTest::addColumn<QString>("htmlCell");
        QTest::addColumn<QString>("xlsCell");
        QTest::newRow("empty") << QByteArray() << ""
                               << ""
                               << "";
        QTest::newRow("blanks") << QByteArray("Fat  Bass ") << "Fat  Bass "
                                << "Fat  Bass "
                                << "Fat  Bass ";
        // CSV quotes a cell that holds the separator, a double quote or a line break and doubles
        // the quotes inside it, while a comma stays bare; HTML escapes markup characters and
        // quotes.
        QTest::newRow("semicolon") << QByteArray("Bass;Lead") << "\"Bass;Lead\""
                                   << "Bass;Lead"
                                   << "Bass;Lead";
        QTest::newRow("comma") << QByteArray("Pad, warm") << "Pad, warm"
                               << "Pad, warm"
                               << "Pad, warm";
        QTest::newRow("markup") << QByteArray("<b>R&B</b>") << "<b>R&B</b>"
                                << "&lt;b&gt;R&amp;B&lt;/b&gt;"
                                << "<b>R&B</b>";
        QTest::newRow("quotes") << QByteArray("Say \"hi\"") << "\"Say \"\"hi\"\"\""
                                << "Say &quot;hi&quot;"
                                << "Say \"hi\"";
        // The bytes are Latin-1: CSV and HTML write them as UTF-8 characters, and XLS writes each
        // as a question mark.
        QTest::newRow("high bytes") << QByteArray("Caf\xE9 \xB5") << QString::fromUtf8("Café µ")
                                    << QString::fromUtf8("Café µ") << "Caf? ?";
        // XLS drops the CR and LF; CSV keeps them inside quotes.
        QTest::newRow("line break") << QByteArray("Up\r\nDown") << "\"Up\r\nDown\""
                                    << "Up\r\nDown"
                                    << "UpDown";
    }
    void writesEachNameAsOneSafeCell() {
        QFETCH(QByteArray, name);
        QFETCH(QString, csvCell);
        QFETCH(QString, htmlCell);
        QFETCH(QString, xlsCell);
        QTemporaryDir dir;
        auto w = openMainWindow();

        // A successful export empties the tab, so the bank is listed again before each format.
        showListedBank(*w, {name, "Next"});
        exportTo(*w, "csv", dir.filePath("l.csv"));
        QCOMPARE(QString::fromUtf8(fixtures::readFile(dir.filePath("l.csv"))),
                 "1;" + csvCell + "\n2;Next\n");

        showListedBank(*w, {name, "Next"});
        exportTo(*w, "html", dir.filePath("l.html"));
        const QString page = QString::fromUtf8(fixtures::readFile(dir.filePath("l.html")));
        QVERIFY2(page.contains("<td id =\"td_spec\" width=\"50px\">1</td>\n"
                               "<td id =\"td_spec_alt\" width=\"200px\">" +
                               htmlCell + "</td></tr>\n<tr>\n"),
                 qPrintable(page));

        showListedBank(*w, {name, "Next"});
        exportTo(*w, "xls", dir.filePath("l.xls"));
        QCOMPARE(labelCells(fixtures::readFile(dir.filePath("l.xls"))),
                 QStringList({"0,0=Bank content", "1,0=1", "1,1=" + xlsCell, "2,0=2", "2,1=Next"}));
        // One success message per export.
        QCOMPARE(scripted().modals.size(), 3);
    }

    void cancelledDialogWritesNothingAndKeepsTheListing_data() { addFormatRows(); }
    void cancelledDialogWritesNothingAndKeepsTheListing() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        auto w = openMainWindow();
        showListedBank(*w, programNames(10));
        // A cancelled save dialog writes nothing and opens no message box.
        scripted().answerCancel();
        click(*w, formatOf(format).button);
        QCOMPARE(scripted().dialogs.size(), 1);
        QVERIFY(scripted().modals.isEmpty());
        QVERIFY(scripted().launched.isEmpty());
        QVERIFY(listingShown(*w, 10));

        // The user may try again at once.
        exportTo(*w, format, dir.filePath("again"));
        QCOMPARE(lastMessage(), formatOf(format).success);
        QVERIFY(QFile::exists(dir.filePath("again")));
    }

    void replacesAnExistingFile_data() { addFormatRows(); }
    void replacesAnExistingFile() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        // The old content is 12 × 400 = 4800 bytes, longer than a two-program export, so any old
        // bytes the new file fails to cut off would still contain "old listing".
        const QString path =
            fixtures::writeFile(dir.filePath("old"), QByteArray("old listing ").repeated(400));
        auto w = openMainWindow();
        showListedBank(*w, programNames(2));
        exportTo(*w, format, path);
        QCOMPARE(lastMessage(), formatOf(format).success);
        const QByteArray written = fixtures::readFile(path);
        QVERIFY(!written.contains("old listing"));
        QVERIFY(written.contains("Prog 2"));
        // The file is replaced in place and no second file appears.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old"});
    }

    // The old file stays whole when it cannot be replaced, and the listing stays for a retry.
    void anXlsFileThatCannotBeReplacedIsKept() {
        QTemporaryDir dir;
        // Others may read and enter the temporary folder, so the unprivileged export can reach the
        // inner one.
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        const QString locked = dir.filePath("locked");
        QVERIFY(QDir().mkdir(locked));
        const QString old = fixtures::writeFile(QDir(locked).filePath("listing.xls"), "old");
        // No one may write to `locked`, so no entry in it can be removed or added.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
        auto w = openMainWindow();
        showListedBank(*w, programNames(4));
        {
            // The export runs inside this scope, and the permissions are restored only after the
            // scope ends.
            fixtures::Unprivileged asUser;
            exportTo(*w, "xls", old);
        }
        // Write permission is given back so the temporary folder can be removed at the end.
        QFile::setPermissions(locked, QFile::permissions(locked) | QFileDevice::WriteOwner);
        QCOMPARE(lastMessage(),
                 QStringLiteral("Error|Unable to erase XLS file and create new version.|3"));
        QCOMPARE(fixtures::readFile(old), QByteArray("old"));
        QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"listing.xls"});
        QVERIFY(scripted().launched.isEmpty());
        QVERIFY(listingShown(*w, 4));
    }

    void unwritableFolderReportsAndKeepsTheListing_data() { addFormatRows(); }
    void unwritableFolderReportsAndKeepsTheListing() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        // The owner keeps full rights and others may read and enter, so the unprivileged export
        // reaches `locked`.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        const QString locked = dir.filePath("locked");
        QVERIFY(QDir().mkdir(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
        auto w = openMainWindow();
        showListedBank(*w, programNames(4));
        {
            fixtures::Unprivileged asUser;
            exportTo(*w, format, locked + "/listing");
        }
        QCOMPARE(lastMessage(), formatOf(format).failure);
        QCOMPARE(scripted().modals.size(), 1);
        QVERIFY(scripted().launched.isEmpty());
        QVERIFY(listingShown(*w, 4));
        // No partial or temporary file is left in the locked folder.
        QVERIFY(QDir(locked)
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    }
};

QV_GUI_TEST_MAIN(BankListExportsTest)
#include "bank_list_exports_test.moc"
