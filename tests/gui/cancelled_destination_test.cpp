// A destination dialog cancelled after a first choice changes nothing: the tab still shows the
// first choice, "Go!" stays offered, and it writes there.

#include <QDir>
#include <QMap>

#include "support/dumps.h"
#include "support/files_under.h"
#include "support/folder_test.h"
#include "support/gui_test.h"
#include "support/ready_to_go.h"

using namespace guitest;
using fixtures::withByte;

namespace {

enum class Tab { ProgramChanger, BankChanger, SysExTractor, BankSplitter, BankCreator };

}  // namespace

Q_DECLARE_METATYPE(Tab)

class CancelledDestinationTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(renewFolder({"in", "out"})); }

    void aCancelledSecondChoiceKeepsTheFirst_data() {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QString>("button");   // the destination button
        QTest::addColumn<QString>("label");    // the destination's label
        QTest::addColumn<QString>("shown");    // what the label shows
        QTest::addColumn<QString>("message");  // shown by the cancel
        QTest::addColumn<QString>("success");
        const struct {
            const char* row;
            Tab tab;
            const char* button;
            const char* label;
            const char* shown;
            const char* message;
            const char* success;
        } cases[] = {
            {"Program Changer", Tab::ProgramChanger, "gui_saveProg", "gui_saveLabel", "first.syx",
             "", "Success!|Everything OK!\nProgram changed succesfully|1"},
            {"Bank Changer", Tab::BankChanger, "gui_saveBanco", "gui_saveLabel1", "first.syx", "",
             "Success!|Everything OK!\nBank changed succesfully|1"},
            {"SysEx-tractor", Tab::SysExTractor, "gui_saveProgExt", "gui_saveLabel2", "first.syx",
             "", "Success!|Everything OK!\nProgram extracted succesfully.|1"},
            {"Bank Splitter", Tab::BankSplitter, "gui_setFolderSplit", "gui_saveLabel3", "out",
             "Error|You haven't chose a directory.|2",
             "Success!|Everything OK!\nBank splitted succesfully|1"},
            {"Bank Creator", Tab::BankCreator, "gui_saveCreatedBank", "gui_saveLabel4", "first.syx",
             "", "Success!|Everything OK!\nBank created succesfully|1"},
        };
        for (const auto& c : cases) {
            QTest::newRow(c.row) << c.tab << QString(c.button) << QString(c.label)
                                 << QString(c.shown) << QString(c.message) << QString(c.success);
        }
    }

    void aCancelledSecondChoiceKeepsTheFirst() {
        QFETCH(Tab, tab);
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, success);
        auto w = openMainWindow();
        const QByteArray program = fixtures::program(1, 2, "One", 4);
        const QByteArray bank = fixtures::bank(3);
        const QString first = path("out/first.syx");
        QMap<QString, QByteArray> written;  // below "out"
        const char* go = nullptr;
        switch (tab) {
            case Tab::ProgramChanger:
                go = readyToGo(*w, GoTab::ProgramChanger,
                               fixtures::writeFile(path("in/program.syx"), program), first);
                // Bank A, number 7, channel 1.
                written["first.syx"] = withByte(withByte(withByte(program, 5, 0), 8, 0), 9, 6);
                break;
            case Tab::BankChanger: {
                go = readyToGo(*w, GoTab::BankChanger,
                               fixtures::writeFile(path("in/bank.syx"), bank), first);
                w->gui_saveBank1->setCurrentIndex(2);
                QByteArray out = bank;
                for (int k = 0; k < 3; ++k) {
                    out[291 * k + 8] = 2;
                }
                written["first.syx"] = out;
                break;
            }
            case Tab::SysExTractor:
                go = readyToGo(*w, GoTab::SysExTractor,
                               fixtures::writeFile(path("in/bank.syx"), bank), first);
                written["first.syx"] = bank.mid(291, 291);
                break;
            case Tab::BankSplitter:
                go = readyToGo(*w, GoTab::BankSplitter,
                               fixtures::writeFile(path("in/bank.syx"), bank), path("out"));
                written = {{"1_Prog_1.syx", bank.mid(0, 291)},
                           {"2_Prog_2.syx", bank.mid(291, 291)},
                           {"3_Prog_3.syx", bank.mid(582, 291)}};
                break;
            case Tab::BankCreator: {
                const QByteArray second = fixtures::program(3, 9, "Two", 5, 9);
                dropFiles(*w, "gui_listProg3",
                          {fixtures::writeFile(path("in/one.syx"), program),
                           fixtures::writeFile(path("in/two.syx"), second)});
                scripted().answer(FolderItem(first));
                click(*w, "gui_saveCreatedBank");
                go = "gui_performBankCreation";
                // Bank A, channel 1.
                written["first.syx"] = withByte(withByte(program, 5, 0), 8, 0) +
                                       withByte(withByte(second, 5, 0), 8, 0);
                break;
            }
        }
        QVERIFY(control(*w, go)->isEnabled());
        const int messagesBefore = scripted().modals.size();

        scripted().answerCancel();
        click(*w, button.toLatin1().constData());
        QCOMPARE(scripted().modals.size(), messagesBefore + (message.isEmpty() ? 0 : 1));
        if (!message.isEmpty()) {
            QCOMPARE(lastMessage(), message);
        }
        QCOMPARE(control<QLabel>(*w, label.toLatin1().constData())->text(), shown);
        QVERIFY(control(*w, go)->isEnabled());

        click(*w, go);
        QCOMPARE(lastMessage(), success);
        QCOMPARE(fixtures::filesUnder(path("out")), written);
    }
};

QV_GUI_TEST_MAIN(CancelledDestinationTest)
#include "cancelled_destination_test.moc"
