// How the windows draw their rules and pictures, checked on the rendered windows.

#include <QImage>
#include <QPainter>

#include "support/gui_test.h"
#include "ui/about_window.h"
#include "ui/message_window.h"
#include "ui/pictures.h"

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

// The surface drawn as it is, and drawn again with the control hidden.
std::pair<QImage, QImage> drawnWithAndWithout(QWidget* surface, QWidget* control) {
    QImage with = surface->grab().toImage();
    control->hide();
    QImage without = surface->grab().toImage();
    control->show();
    return {with, without};
}

// Each row of the rule in which too few pixels differ from the same place drawn without the
// rule. `surface` is the widget whose coordinates the rule's place is given in.
QStringList unseenRows(QWidget* surface, const Rule& rule) {
    auto* line = surface->findChild<QWidget*>(QString::fromLatin1(rule.name));
    if (line == nullptr || !line->isVisible()) {
        return {QString("%1: not shown").arg(rule.name)};
    }
    const auto [with, without] = drawnWithAndWithout(surface, line);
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

// The box around the pixels that differ clearly between two drawings of the same place.
QRect changedBox(const QImage& a, const QImage& b, const QRect& place) {
    QRect box;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (clearlyDiffers(a.pixelColor(x, y), b.pixelColor(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The box of what a picture shows, drawn at its own size on the colour it is shown on.
QRect inkBox(const QPixmap& picture, QColor background) {
    QImage plain(picture.size(), QImage::Format_RGB32);
    plain.fill(background);
    QImage drawn = plain;
    QPainter(&drawn).drawPixmap(0, 0, picture);
    return changedBox(drawn, plain, plain.rect());
}

double aspect(const QRect& r) {
    return double(r.width()) / r.height();
}

// How the control shows the picture, when it does not show it whole and in its own shape:
// what it shows (the control drawn with and without it) against what the picture holds.
QStringList misshapen(QWidget* surface, const char* name, const QPixmap& picture) {
    auto* control = surface->findChild<QWidget*>(QString::fromLatin1(name));
    if (control == nullptr || !control->isVisible()) {
        return {QString("%1: not shown").arg(name)};
    }
    const auto [with, without] = drawnWithAndWithout(surface, control);
    const QRect place = control->geometry();
    const QRect shown = changedBox(with, without, place);
    if (shown.isEmpty()) {
        return {QString("%1: shows nothing").arg(name)};
    }
    const QRect ink = inkBox(picture, without.pixelColor(place.topLeft()));
    // A pixel more or less at each edge of a small picture is the scaling's rounding.
    const double tolerance = 2.0 / std::min(shown.width(), shown.height());
    const bool reshaped = std::abs(aspect(shown) / aspect(ink) - 1) > tolerance;
    // Cut off: what is shown runs into an edge of the control that the picture's ink stays off.
    const QRect whole = picture.rect();
    const bool cut = (shown.left() == place.left() && ink.left() > whole.left()) ||
                     (shown.right() == place.right() && ink.right() < whole.right()) ||
                     (shown.top() == place.top() && ink.top() > whole.top()) ||
                     (shown.bottom() == place.bottom() && ink.bottom() < whole.bottom());
    if (reshaped || cut) {
        return {QString("%1: shows %2x%3 of a picture whose ink is %4x%5, in %6x%7")
                    .arg(name)
                    .arg(shown.width())
                    .arg(shown.height())
                    .arg(ink.width())
                    .arg(ink.height())
                    .arg(place.width())
                    .arg(place.height())};
    }
    return {};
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

    void picturesKeepTheirShape() {
        auto w = openMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStringList wrong;
        wrong << misshapen(w->centralWidget(), "gui_immagineTitolo",
                           pictures::Quorvantile_scritta_8());
        wrong << misshapen(w->centralWidget(), "gui_PayPalMainWindow", pictures::btn_donate_LG());

        const QPixmap kindPictures[] = {pictures::ok(), pictures::dialogwarning(),
                                        pictures::dialogerror()};
        for (int kind : {kSuccess, kWarning, kError}) {
            messageWindow message;
            message.fill("Title", "Text", kind);
            message.show();
            QVERIFY(QTest::qWaitForWindowExposed(&message));
            wrong << misshapen(&message, "gui_msgPicture", kindPictures[kind - 1]);
        }

        aboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The lettering, 394 x 55, in a canvas of 324 x 35.
        wrong << misshapen(&about, "Canvas1", pictures::Quorvantile_scritta_8());
        wrong << misshapen(&about, "Canvas2", pictures::btn_donateCC_LG());
        wrong << misshapen(&about, "Canvas3", pictures::QV_icon_35());
        QVERIFY_NONE(wrong);
    }
};

QV_GUI_TEST_MAIN(WindowDrawingTest)
#include "window_drawing_test.moc"
