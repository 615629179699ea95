// A long file name stays readable wherever it is shown: a file-name label draws it shortened in
// its middle, keeping its start and its extension, and shows it whole on hover; a message that
// names the file wraps the name inside its text box and grows to hold it. Checked on what the
// widgets draw, not on their properties.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolTip>

#include "support/drawn_text.h"
#include "support/dumps.h"
#include "support/folder_test.h"
#include "support/gui_test.h"

using namespace guitest;

namespace {

const QChar kEllipsis(0x2026);

// 200 characters without a blank, some six times as wide as a file-name label. The middle
// tells two such names apart; their starts and ends are the same.
QString longName(const QString& start, const QString& digits) {
    const QString end = QStringLiteral("_copy.syx");
    return start + digits.repeated(20).left(200 - start.size() - end.size()) + end;
}
const QString kLongName =
    longName(QStringLiteral("Warm_Pad_Factory_"), QStringLiteral("0123456789"));
const QString kOtherLongName =
    longName(QStringLiteral("Warm_Pad_Factory_"), QStringLiteral("9876543210"));
// Looks like markup and has two blanks in a row; it is a name all the same, also where it is
// shown whole.
const QString kMarkupLongName =
    longName(QStringLiteral("<b>R&amp;B  two<br>"), QStringLiteral("0123456789"));
const QString kShortName = QStringLiteral("Warm Pad copy.syx");

struct FileNameLabelRow {
    const char* name;
    int width;
};

const FileNameLabelRow kFileNameLabels[] = {
    {"gui_loadLabel", 227},  {"gui_saveLabel", 227},  {"gui_loadLabel1", 227},
    {"gui_saveLabel1", 227}, {"gui_loadLabel2", 227}, {"gui_saveLabel2", 227},
    {"gui_loadLabel3", 227}, {"gui_saveLabel3", 227}, {"gui_loadLabel4", 227},
    {"gui_saveLabel4", 186},
};

bool isFileNameLabel(const QString& name) {
    for (const FileNameLabelRow& l : kFileNameLabels) {
        if (name == QLatin1String(l.name)) {
            return true;
        }
    }
    return false;
}

void showTabOf(mainWindow& w, QWidget* control) {
    w.TabPanel1->setCurrentIndex(mainWindow::tabOf(control) - 1);
}

// Hovers over the widget as the pointer would; true when a tooltip came up.
bool hover(QWidget* widget) {
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible();
}

// The tooltip's text as a reader sees it: Qt shows a text that may be markup as markup.
QString tooltipAsShown() {
    const QString tip = QToolTip::text();
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

}  // namespace

class LongNamesTest : public guitest::FolderTest {
    Q_OBJECT

private slots:
    void init() {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void aFileNameLabelShortensALongNameInItsMiddle_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        for (const FileNameLabelRow& l : kFileNameLabels) {
            QTest::addRow("%s long", l.name) << l.name << l.width << kLongName << true;
            QTest::addRow("%s short", l.name) << l.name << l.width << kShortName << false;
        }
        QTest::newRow("markup") << "gui_loadLabel" << 227 << kMarkupLongName << true;
    }

    void aFileNameLabelShortensALongNameInItsMiddle() {
        QFETCH(QString, label);
        QFETCH(int, width);
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        auto w = openMainWindow();
        auto* shown = control<QLabel>(*w, label.toLatin1().constData());
        showTabOf(*w, shown);
        QCOMPARE(shown->width(), width);
        shown->setText(name);

        const QList<DrawnText> drawn = drawnTexts(shown);
        QCOMPARE(drawn.size(), 1);
        const DrawnText& text = drawn.first();
        QVERIFY2(QRectF(0, 0, width, 20).contains(text.box),
                 qPrintable(QString("drawn across %1 to %2 in a label %3 wide")
                                .arg(text.box.left())
                                .arg(text.box.right())
                                .arg(width)));
        QCOMPARE(shown->text(), name);
        if (!shortened) {
            QCOMPARE(text.text, name);
            QVERIFY(!hover(shown));
            return;
        }
        // The name's own start and its extension, with the ellipsis for the middle left out.
        QCOMPARE(text.text.count(kEllipsis), 1);
        const QString before = text.text.section(kEllipsis, 0, 0);
        const QString after = text.text.section(kEllipsis, 1, 1);
        QVERIFY2(before.size() >= 8 && name.startsWith(before), qPrintable(text.text));
        QVERIFY2(after.endsWith(QStringLiteral(".syx")) && name.endsWith(after),
                 qPrintable(text.text));
        QVERIFY(hover(shown));
        QCOMPARE(tooltipAsShown(), name);
    }

    // Headings, numbers and bank letters are not names: they are drawn as they are.
    void otherLabelsAreNotShortened() {
        auto w = openMainWindow();
        QStringList shortened;
        for (QLabel* other : w->centralWidget()->findChildren<QLabel*>()) {
            if (isFileNameLabel(other->objectName()) || !other->pixmap().isNull()) {
                continue;
            }
            showTabOf(*w, other);
            other->setText(kLongName);
            QString drawn;
            for (const DrawnText& t : drawnTexts(other)) {
                drawn += t.text;
            }
            if (drawn != kLongName) {
                shortened << other->objectName() + ": " + drawn;
            }
        }
        QVERIFY_NONE(shortened);
    }

    // The labels keep the whole names they were given, so two long names that differ only in
    // their middles are told apart and the Program Changer writes its copy.
    void twoLongNamesAlikeAtBothEndsAreDifferentFiles() {
        auto w = openMainWindow();
        scripted().answer(FolderItem(fixtures::writeFile(path(kLongName), fixtures::program())));
        click(*w, "gui_loadProg");
        scripted().answer(FolderItem(path(kOtherLongName)));
        click(*w, "gui_saveProg");
        QCOMPARE(control<QLabel>(*w, "gui_loadLabel")->text(), kLongName);
        QCOMPARE(control<QLabel>(*w, "gui_saveLabel")->text(), kOtherLongName);
        QVERIFY(scripted().modals.isEmpty());
        typeInto(*w, "gui_saveNumber", "7");
        pressKey(*w, "gui_saveNumber", Qt::Key_Return);
        click(*w, "gui_performProgChange");
        QCOMPARE(scripted().modals.size(), 1);
        QCOMPARE(scripted().modals.constFirst().kind, int(kSuccess));
        QCOMPARE(fixtures::readFile(path(kOtherLongName)).size(), 291);
    }

    // The Bank Creator's list shows file names too: a long one is shortened in its middle like
    // a label's, and shown whole under the pointer.
    void aListedFileNameIsShortenedInItsMiddle() {
        auto w = openMainWindow();
        dropFiles(*w, "gui_listProg3",
                  {fixtures::writeFile(path(kShortName), fixtures::program()),
                   fixtures::writeFile(path(kLongName), fixtures::program())});
        Listbox* list = w->gui_listProg3;
        showTabOf(*w, list);
        QCOMPARE(rows(*w, "gui_listProg3"), (QStringList{kShortName, kLongName}));
        QCoreApplication::processEvents();  // the list lays its rows out when it is idle

        QList<DrawnText> drawn = drawnTexts(list->viewport());
        QCOMPARE(drawn.size(), 2);
        QCOMPARE(drawn[0].text, kShortName);
        const QString shown = drawn[1].text;
        QVERIFY2(QRectF(list->viewport()->rect()).contains(drawn[1].box), qPrintable(shown));
        QCOMPARE(shown.count(kEllipsis), 1);
        QVERIFY2(kLongName.startsWith(shown.section(kEllipsis, 0, 0)), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("_copy.syx")), qPrintable(shown));

        const auto hoverRow = [list](int row) {
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible();
        };
        QVERIFY(!hoverRow(0));
        QVERIFY(hoverRow(1));
        QCOMPARE(tooltipAsShown(), kLongName);
    }

    // The Bank Creator names a listed file that has gone when "Go!" reads it.
    void aMessageNamingALongFileShowsItWhole() {
        auto w = openMainWindow();
        const QString file = fixtures::writeFile(path(kLongName), fixtures::program());
        dropFiles(*w, "gui_listProg3", {file});
        QCOMPARE(rows(*w, "gui_listProg3"), QStringList{kLongName});
        QVERIFY(QFile::remove(file));
        scripted().answer(FolderItem(path(QStringLiteral("bank.syx"))));
        click(*w, "gui_saveCreatedBank");

        QList<DrawnText> drawn;
        QRect window, box, ok;
        scripted().onModal = [&](QDialog& shown) {
            QWidget* text = shown.findChild<QWidget*>(QStringLiteral("TextArea1"));
            drawn = drawnTexts(text);
            window = shown.rect();
            box = text->geometry();
            ok = shown.findChild<QPushButton*>(QStringLiteral("PushButton1"))->geometry();
        };
        click(*w, "gui_performBankCreation");
        scripted().onModal = nullptr;
        QCOMPARE(scripted().modals.size(), 1);
        const QString message = scripted().modals.constFirst().text;
        QVERIFY2(message.contains(kLongName), qPrintable(message));

        // Every character of the text is drawn, and all of it inside the text box.
        QString drawnText;
        qreal textBottom = 0;
        QStringList outside;
        for (const DrawnText& t : drawn) {
            drawnText += t.text;
            textBottom = std::max(textBottom, box.top() + t.box.bottom());
            if (!QRectF(0, 0, box.width(), box.height()).contains(t.box)) {
                outside << QString("\"%1\" at %2,%3 %4x%5")
                               .arg(t.text)
                               .arg(t.box.x())
                               .arg(t.box.y())
                               .arg(t.box.width())
                               .arg(t.box.height());
            }
        }
        QVERIFY_NONE(outside);
        QCOMPARE(withoutBlanks(drawnText), withoutBlanks(message));
        // The box grows downward inside the window, and "OK" stays below the text.
        QCOMPARE(box.topLeft(), QPoint(128, 57));
        QCOMPARE(box.width(), 536);
        QCOMPARE(window.width(), 684);
        QVERIFY(window.contains(box));
        QVERIFY(window.contains(ok));
        QVERIFY2(ok.top() >= box.y() + box.height() && ok.top() >= textBottom,
                 qPrintable(QString("OK at %1, text to %2").arg(ok.top()).arg(textBottom)));
    }
};

QV_GUI_TEST_MAIN(LongNamesTest)
#include "long_names_test.moc"
