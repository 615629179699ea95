// How the windows draw their rules and pictures, checked on the rendered windows.

#include <QImage>

#include "support/gui_test.h"
#include "ui/about_window.h"
#include "ui/message_window.h"

using namespace guitest;

namespace {

struct Rule {
    const char* name;
    int tab;  // the main window's tab that shows it; 0 in the other windows
    QRect place;
};

const Rule kMainWindowRules[] = {
    {"Separator3", 1, {474, 143, 160, 1}}, {"Separator2", 2, {474, 143, 82, 2}},
    {"Separator4", 3, {454, 148, 181, 1}}, {"Separator5", 4, {454, 148, 181, 1}},
    {"Separator6", 5, {454, 148, 181, 1}}, {"Separator7", 6, {40, 270, 82, 2}},
    {"Separator8", 6, {454, 148, 181, 1}},
};
const Rule kMessageWindowRule{"Separator2", 0, {128, 44, 544, 1}};
const Rule kAboutWindowRule{"Separator1", 0, {94, 67, 374, 5}};

// A rule is seen where its pixels differ clearly from what lies behind it.
constexpr int kClearDifference = 48;
// Share of each of its rows that must differ: the rest may fall on a darker edge behind it.
constexpr double kSeenShare = 0.9;

bool clearlyDiffers(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) >= kClearDifference ||
           std::abs(a.green() - b.green()) >= kClearDifference ||
           std::abs(a.blue() - b.blue()) >= kClearDifference;
}

// Each row of the rule in which too few pixels differ from the same place drawn without the
// rule. `surface` is the widget whose coordinates the rule's place is given in.
QStringList unseenRows(QWidget* surface, const Rule& rule) {
    auto* line = surface->findChild<QWidget*>(QString::fromLatin1(rule.name));
    if (line == nullptr || !line->isVisible()) {
        return {QString("%1: not shown").arg(rule.name)};
    }
    const QImage with = surface->grab().toImage();
    line->hide();
    const QImage without = surface->grab().toImage();
    line->show();
    QStringList unseen;
    for (int y = rule.place.top(); y <= rule.place.bottom(); ++y) {
        int differing = 0;
        for (int x = rule.place.left(); x <= rule.place.right(); ++x) {
            differing += clearlyDiffers(with.pixelColor(x, y), without.pixelColor(x, y));
        }
        if (differing < kSeenShare * rule.place.width()) {
            unseen << QString("%1 row %2: %3 of %4 pixels stand out")
                          .arg(rule.name)
                          .arg(y)
                          .arg(differing)
                          .arg(rule.place.width());
        }
    }
    return unseen;
}

}  // namespace

class WindowDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void everyRuleCanBeSeen() {
        auto w = openMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStringList unseen;
        for (const Rule& rule : kMainWindowRules) {
            w->TabPanel1->setCurrentIndex(rule.tab - 1);
            unseen << unseenRows(w->centralWidget(), rule);
        }

        messageWindow message;
        message.fill("Title", "Text", kError);
        message.show();
        QVERIFY(QTest::qWaitForWindowExposed(&message));
        unseen << unseenRows(&message, kMessageWindowRule);

        aboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        unseen << unseenRows(&about, kAboutWindowRule);
        QVERIFY_NONE(unseen);
    }
};

QV_GUI_TEST_MAIN(WindowDrawingTest)
#include "window_drawing_test.moc"
