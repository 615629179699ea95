/*
 * Exports a 128-program bank to XLS through the Bank List tab, has LibreOffice convert the sheet
 * to CSV in headless mode and checks the rows it reads back; the test is skipped when soffice is
 * not on the path.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "support/dumps.h"
#include "support/gui_test.h"
#include "support/listed_bank.h"
#include "support/shown_words.h"

using namespace guitest;

// A real spreadsheet program must read what the XLS export writes, not only our own reader.
class BankListSpreadsheetTest : public QObject {
    Q_OBJECT

private slots:
    void libreOfficeReadsTheExportedSheet() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) {
            QSKIP("soffice (LibreOffice) is not installed, so the sheet cannot be read back");
        }
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("Bank_Content.xls"));
        auto w = openMainWindow();
        QByteArrayList names = programNames(128);
        // A name with a semicolon and quotes and an empty name check quoting and empty cells in a
        // reader other than labelCells.
        names[0] = "Init; \"Pad\"";
        names[1] = QByteArray();
        showListedBank(*w, names);
        scripted().answer(FolderItem(sheet));
        click(*w, "gui_createXLS");
        QCOMPARE(lastMessage(), words::kExportedXls);

        // Its own home and profile, so that it runs as root and beside a user's own LibreOffice.
        QProcess office;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        office.setProcessEnvironment(env);
        // The CSV lands in the same folder under the sheet's base name, Bank_Content.csv.
        office.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("lo"), "--headless",
                               "--convert-to", "csv", "--outdir", dir.path(), sheet});
        QVERIFY(office.waitForFinished(240000));
        QCOMPARE(office.exitCode(), 0);

        const QString csv = QString::fromUtf8(fixtures::readFile(dir.filePath("Bank_Content.csv")));
        // Lines may end in CR LF or LF, so both are split on.
        QStringList lines = csv.split(QRegularExpression(QStringLiteral("\r?\n")));
        if (lines.constLast().isEmpty()) {
            lines.removeLast();
        }
        // The heading row plus one row per program; the heading's empty second column leaves a
        // trailing comma, and the empty name leaves "2,".
        QCOMPARE(lines.size(), 129);
        QCOMPARE(lines[0], QStringLiteral("Bank content,"));
        QCOMPARE(lines[1], QStringLiteral("1,\"Init; \"\"Pad\"\"\""));
        QCOMPARE(lines[2], QStringLiteral("2,"));
        QCOMPARE(lines[3], QStringLiteral("3,Prog 3"));
        QCOMPARE(lines[128], QStringLiteral("128,Prog 128"));
    }
};

QV_GUI_TEST_MAIN(BankListSpreadsheetTest)
#include "bank_list_spreadsheet_test.moc"
