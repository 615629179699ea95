// The text of the four windows: every control at its text size in pixels and bold where its
// layout says so, and every caption, label and message whole inside its box at that size.

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QtMath>
#include <set>

#include "app/messages.h"
#include "support/gui_test.h"
#include "ui/about_window.h"
#include "ui/message_window.h"
#include "ui/preferences_window.h"

using namespace guitest;

namespace {

constexpr int kDefaultSize = 0;  // the platform's default text size
constexpr int kNoText = -1;      // a picture or a rule: nothing to size
constexpr bool kBold = true;
constexpr bool kPlain = false;

struct TextSize {
    const char* control;
    int pixels;
    bool bold;
};

// clang-format off
const TextSize kMainWindow[] = {
    {"TabPanel1", kDefaultSize, kPlain},
    {"gui_performProgChange", 14, kPlain},
    {"StaticText3", 10, kPlain},
    {"StaticText1", 10, kPlain},
    {"gui_saveBank", 16, kPlain},
    {"gui_saveNumber", 16, kPlain},
    {"gui_loadedNumber", 16, kPlain},
    {"gui_loadedBank", 16, kPlain},
    {"gui_saveLabel", 12, kBold},
    {"gui_loadLabel", 12, kBold},
    {"gui_saveProg", 14, kPlain},
    {"gui_loadProg", 14, kPlain},
    {"Separator3", kNoText, kPlain},
    {"gui_performProgExtract", 14, kPlain},
    {"gui_listProg", 11, kPlain},
    {"gui_loadLabel2", 12, kBold},
    {"gui_saveLabel2", 12, kBold},
    {"gui_saveProgExt", 14, kPlain},
    {"gui_loadBankExt", 14, kPlain},
    {"gui_loadBank1", 16, kPlain},
    {"gui_performBankChange", 14, kPlain},
    {"gui_saveBank1", 16, kPlain},
    {"Separator2", kNoText, kPlain},
    {"Label1", 10, kPlain},
    {"gui_loadLabel1", 12, kBold},
    {"gui_saveLabel1", 12, kBold},
    {"gui_saveBanco", 14, kPlain},
    {"gui_loadBanco", 14, kPlain},
    // 10 in the layout; at 10 its text is three pixels wider than its box in DejaVu Sans.
    {"Label2", 9, kPlain},
    {"Separator4", kNoText, kPlain},
    {"gui_performBankSplit", 14, kPlain},
    {"gui_listProg1", 11, kPlain},
    {"gui_loadLabel3", 12, kBold},
    {"gui_saveLabel3", 12, kBold},
    {"gui_setFolderSplit", 14, kPlain},
    {"gui_loadBankSplit", 14, kPlain},
    {"Label3", 10, kPlain},
    {"Separator5", kNoText, kPlain},
    {"gui_listProg2", 11, kPlain},
    {"gui_loadLabel4", 12, kBold},
    {"gui_loadBankList", 14, kPlain},
    {"Label4", 10, kPlain},
    {"Separator6", kNoText, kPlain},
    {"gui_createCSV", 14, kPlain},
    {"gui_createHTML", 14, kPlain},
    {"gui_createXLS", 14, kPlain},
    {"gui_performBankCreation", 14, kPlain},
    {"gui_saveLabel4", 12, kBold},
    {"gui_saveCreatedBank", 14, kPlain},
    {"gui_saveBank2", 16, kPlain},
    {"Separator7", kNoText, kPlain},
    {"Label5", 10, kPlain},
    {"gui_listProg3", 11, kPlain},
    {"Label6", 10, kPlain},
    {"Separator8", kNoText, kPlain},
    {"gui_progDown", kDefaultSize, kPlain},
    {"gui_progUp", kDefaultSize, kPlain},
    {"gui_progRemove", kDefaultSize, kPlain},
    {"gui_progNumber", 11, kPlain},
    {"gui_progAdd", kDefaultSize, kPlain},
    {"gui_immagineTitolo", kNoText, kPlain},
    {"gui_resetButton", 14, kPlain},
    {"gui_PayPalMainWindow", kNoText, kPlain},
};

const TextSize kMessageWindow[] = {
    {"gui_msgPicture", kNoText, kPlain},
    {"Label1", 14, kBold},
    {"Separator1", kNoText, kPlain},
    {"Separator2", kNoText, kPlain},
    {"TextArea1", 14, kPlain},
    {"PushButton1", 14, kPlain},
};

const TextSize kPreferencesWindow[] = {
    {"Label1", 12, kPlain},
    {"gui_MIDIChannel", kDefaultSize, kPlain},
    {"PushButton1", kDefaultSize, kPlain},
};

const TextSize kAboutWindow[] = {
    {"Canvas1", kNoText, kPlain},
    {"StaticText1", 14, kPlain},
    {"Separator1", kNoText, kPlain},
    {"Label1", 16, kBold},
    {"Canvas2", kNoText, kPlain},
    {"Label2", kDefaultSize, kPlain},
    {"TextArea1", kDefaultSize, kPlain},
    {"Label3", 12, kPlain},
    {"Canvas3", kNoText, kPlain},
};
// clang-format on

// The window's controls: the named widgets placed directly on it.
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->objectName().isEmpty()) {
            controls << w;
        }
    }
    return controls;
}

// Every control of the window against its row: a missing row, a row without a control, a size
// or a weight that differs. Empty when all agree.
template <std::size_t N>
QStringList differences(QWidget* window, const TextSize (&table)[N]) {
    QStringList found;
    std::set<QString> named;
    for (QWidget* c : controlsOf(window)) {
        named.insert(c->objectName());
    }
    std::set<QString> listed;
    for (const TextSize& row : table) {
        const QString name = QString::fromLatin1(row.control);
        listed.insert(name);
        if (named.count(name) == 0) {
            found << name + ": no such control";
            continue;
        }
        if (row.pixels == kNoText) {
            continue;
        }
        const QFontInfo info(window->findChild<QWidget*>(name)->font());
        const int expected =
            row.pixels == kDefaultSize ? QFontInfo(QApplication::font()).pixelSize() : row.pixels;
        if (info.pixelSize() != expected || info.bold() != row.bold) {
            found << QString("%1: %2 px%3, expected %4 px%5")
                         .arg(name)
                         .arg(info.pixelSize())
                         .arg(info.bold() ? " bold" : "")
                         .arg(expected)
                         .arg(row.bold ? " bold" : "");
        }
    }
    for (const QString& name : named) {
        if (listed.count(name) == 0) {
            found << name + ": not in the table";
        }
    }
    return found;
}

// The room a button leaves its caption: its contents less the icon and the 4 pixels that Qt
// puts between icon and caption.
QSize captionRoom(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    QSize room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
    if (!button->icon().isNull()) {
        room.rwidth() -= button->iconSize().width() + 4;
    }
    return room;
}

// The size a text takes at a font, laid out as Qt lays out text: its lines as they are, or
// each wrapped at words to `wrapWidth` when that is above 0.
QSize textSize(const QFont& font, const QString& text, int wrapWidth) {
    qreal width = 0;
    qreal height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1 << 20);
            width = std::max(width, line.naturalTextWidth());
            height += line.height();
        }
        layout.endLayout();
    }
    return {qCeil(width), qCeil(height)};
}

// Each caption or text of the window that its box cuts, with what it needs and what it has.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const auto check = [&cut](const QWidget* c, const QString& text, QSize needs, QSize room) {
        if (needs.width() > room.width() || needs.height() > room.height()) {
            cut << QString("%1 \"%2\": needs %3x%4 in %5x%6")
                       .arg(c->objectName(), text)
                       .arg(needs.width())
                       .arg(needs.height())
                       .arg(room.width())
                       .arg(room.height());
        }
    };
    for (const auto* b : window->findChildren<QPushButton*>()) {
        if (!b->text().isEmpty()) {
            check(b, b->text(), textSize(b->font(), b->text(), 0), captionRoom(b));
        }
    }
    for (const auto* l : window->findChildren<QLabel*>()) {
        if (!l->text().isEmpty() && l->pixmap().isNull()) {
            const QSize room = l->contentsRect().size();
            check(l, l->text(), textSize(l->font(), l->text(), l->wordWrap() ? room.width() : 0),
                  room);
        }
    }
    // Held to wrapping at words: a text that fits so is drawn as it always was.
    for (const auto* t : window->findChildren<TextArea*>()) {
        const QString text = t->toPlainText();
        if (!text.isEmpty()) {
            const QSize room = t->contentsRect().size();
            check(t, text, textSize(t->font(), text, room.width()), room);
        }
    }
    return cut;
}

}  // namespace

class WindowTextTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasTheTextSizeOfItsLayout() {
        auto w = openMainWindow();
        QVERIFY_NONE(differences(w->centralWidget(), kMainWindow));

        messageWindow message;
        message.fill("Title", "Text", kSuccess);
        QVERIFY_NONE(differences(&message, kMessageWindow));

        QPointer<preferencesWindow> preferences = preferencesWindow::instance();
        QVERIFY_NONE(differences(preferences.data(), kPreferencesWindow));
        delete preferences.data();

        aboutWindow about;
        QVERIFY_NONE(differences(&about, kAboutWindow));
    }

    void noCaptionOrLabelIsCut() {
        auto w = openMainWindow();
        // The result labels with the widest values they show.
        w->gui_loadedBank->setText("H");
        w->gui_loadBank1->setText("H");
        w->gui_loadedNumber->setText("128");
        w->gui_progNumber->setText("Nr. 128");
        QVERIFY_NONE(cutTexts(w->centralWidget()));

        QPointer<preferencesWindow> preferences = preferencesWindow::instance();
        QVERIFY_NONE(cutTexts(preferences.data()));
        delete preferences.data();

        aboutWindow about;
        QVERIFY_NONE(cutTexts(&about));
    }

    void everyMessageFitsTheMessageWindow() {
        QStringList cut;
        for (const Message* m : msg::kAll) {
            messageWindow window;
            window.fill(m->titleText(), m->text(), m->kind);
            cut << cutTexts(&window);
            // Fitting must not come from smaller type or a larger window.
            QCOMPARE(QFontInfo(window.TextArea1->font()).pixelSize(), 14);
            QCOMPARE(window.size(), QSize(684, 174));
        }
        QVERIFY_NONE(cut);
    }

    void aLongLineWrapsAtItsSize() {
        // About 840 pixels of text in a box 536 wide, then a second line: it takes one more
        // line than the text has, inside the box, at the same size.
        const QString longLine = QString("word ").repeated(20).trimmed();
        messageWindow window;
        window.fill("Title", longLine + endOfLine() + "second", kError);
        QCOMPARE(QFontInfo(window.TextArea1->font()).pixelSize(), 14);
        const int unwrapped = window.TextArea1->heightForWidth(1 << 20);
        const int wrapped = window.TextArea1->heightForWidth(536);
        QVERIFY2(wrapped > unwrapped, qPrintable(QString("%1 %2").arg(wrapped).arg(unwrapped)));
        QVERIFY(wrapped <= 64);
    }
};

QV_GUI_TEST_MAIN(WindowTextTest)
#include "window_text_test.moc"
