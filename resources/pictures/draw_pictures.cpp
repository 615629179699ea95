// Draws the pictures used by Quorvantile (icons, title lettering, backdrop).
// Standalone helper, not part of the normal build: draw.sh compiles and runs it.
//
// Usage: draw_pictures <output-dir>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QDir>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// One palette for every picture.
const QColor kInk(0x2B, 0x24, 0x6B);      // dark indigo: outlines, lettering
const QColor kViolet(0x5A, 0x3E, 0xD0);   // brand violet
const QColor kBlue(0x2F, 0x6F, 0xDB);     // action blue
const QColor kBlueDark(0x1F, 0x4F, 0xA8);
const QColor kGreen(0x2E, 0xA8, 0x5A);
const QColor kGreenDark(0x1E, 0x7D, 0x41);
const QColor kRed(0xD8, 0x3F, 0x3F);
const QColor kRedDark(0xA8, 0x2B, 0x2B);
const QColor kAmber(0xF4, 0xB4, 0x1A);
const QColor kAmberDark(0xC9, 0x8A, 0x06);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kPaperEdge(0x8A, 0x92, 0xA6);
const QColor kFolder(0xF2, 0xB8, 0x3E);
const QColor kFolderBack(0xD9, 0x9A, 0x24);

// Set once by main before any render call; render joins it and the picture's name with '/' to get
// the output path.
QString gOutDir;

QFont uiFont(qreal pixelSize, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Creates a transparent image, hands the painter (scaled so the drawing code
// can work in a fixed logical box) to `draw`, then saves the result.
bool render(const QString &name, int w, int h, qreal logicalW, qreal logicalH,
            const std::function<void(QPainter &)> &draw, bool opaque = false)
{
    // Opaque pictures use RGB32, which has no alpha channel; the others use premultiplied ARGB. A
    // new QImage holds undefined pixels, so the fill is needed before drawing.
    QImage img(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    img.fill(opaque ? Qt::white : Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Maps the logical box onto the pixels, so drawing code never sees the output size: the
        // program icon drawn in a 256 box at 35 px gets a factor of 35/256 (about 0.137), and the
        // 32 px toolbar icons get a factor of 1.
        p.scale(w / logicalW, h / logicalH);
        draw(p);
    }
    const QString path = gOutDir + QLatin1Char('/') + name;
    // The format comes from the file suffix because the format argument is nullptr. Quality 88
    // applies only to .jpg names; -1 lets Qt use its default for the PNGs.
    const bool isJpeg = name.endsWith(QLatin1String(".jpg"));
    const bool ok = img.save(path, nullptr, isJpeg ? 88 : -1);
    // Each outcome is reported on stderr. "wrote " carries a trailing space so it is as wide as
    // "FAILED" and the paths line up.
    std::fprintf(stderr, "%s %s\n", ok ? "wrote " : "FAILED", qPrintable(path));
    return ok;
}

// Toolbar icons are 32 px and drawn in a 32-unit box, so one unit is one pixel.
bool icon32(const QString &name, const std::function<void(QPainter &)> &draw)
{
    return render(name, 32, 32, 32, 32, draw);
}

// Round caps and joins keep the ends and corners of strokes soft at small sizes.
QPen roundPen(const QColor &c, qreal width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded top-right corner.
void drawPage(QPainter &p, const QRectF &r, const QColor &edge = kPaperEdge)
{
    // The corner cut is 32% of the width: the 20-wide page of drawBadgePage gets a fold of 6.4
    // units each way.
    const qreal fold = r.width() * 0.32;
    // The outline skips the folded corner and runs diagonally from (right - fold, top) to (right,
    // top + fold).
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(roundPen(edge, 1.2));
    p.setBrush(kPaper);
    p.drawPath(page);

    // The ear is drawn after the page, with the page's pen still set, so it lies on top of the cut
    // corner as the turned-over flap.
    QPainterPath ear;
    ear.moveTo(r.right() - fold, r.top());
    ear.lineTo(r.right() - fold, r.top() + fold);
    ear.lineTo(r.right(), r.top() + fold);
    ear.closeSubpath();
    p.setBrush(QColor(0xE3, 0xE7, 0xEF));
    p.drawPath(ear);
}

// Filled arrow pointing along +x, base at x=0, tip at x=len, centred on y=0.
QPainterPath arrowShape(qreal len, qreal shaft, qreal head, qreal headLen)
{
    // headLen is measured back from the tip, so headLen must not exceed len. drawOpen's call
    // (15.5, 4.4, 10, 6) gives a shaft from 0 to 9.5 that is 4.4 wide and a head whose base is 10
    // wide.
    QPainterPath a;
    a.moveTo(0, -shaft / 2);
    a.lineTo(len - headLen, -shaft / 2);
    a.lineTo(len - headLen, -head / 2);
    a.lineTo(len, 0);
    a.lineTo(len - headLen, head / 2);
    a.lineTo(len - headLen, shaft / 2);
    a.lineTo(0, shaft / 2);
    a.closeSubpath();
    return a;
}

// A smooth, slightly irregular wave (sum of two sines) as a polyline path.
QPainterPath wavePath(qreal x0, qreal x1, qreal yMid, qreal amp, qreal cycles, qreal phase = 0)
{
    QPainterPath path;
    // 160 segments (161 points). Across the 752-wide backdrop that is about 4.7 units per segment.
    const int steps = 160;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal x = x0 + (x1 - x0) * t;
        // The angle runs from phase to phase + 2π·cycles as x goes from x0 to x1.
        const qreal a = 2 * M_PI * cycles * t + phase;
        // The third harmonic, weighted 0.2, makes the wave uneven. The weights sum to 1, so y
        // never strays more than amp from yMid. The minus sign makes positive sine values rise,
        // because screen y grows downward.
        const qreal y = yMid - amp * (0.8 * std::sin(a) + 0.2 * std::sin(3 * a));
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

// ---------------------------------------------------------------- toolbar icons

void drawOpen(QPainter &p)
{
    // back of the folder with its tab
    QPainterPath back;
    // The tab runs from x 4 to 11.5 along y 6.5, then slants down to the back's top edge at (14,
    // 10); the quadTo rounds the top-left corner.
    back.moveTo(2.5, 8);
    back.lineTo(2.5, 26.5);
    back.lineTo(27.5, 26.5);
    back.lineTo(27.5, 10);
    back.lineTo(14, 10);
    back.lineTo(11.5, 6.5);
    back.lineTo(4, 6.5);
    back.quadTo(2.5, 6.5, 2.5, 8);
    // This pen stays set for the front flap as well.
    p.setPen(roundPen(kAmberDark, 1.2));
    p.setBrush(kFolderBack);
    p.drawPath(back);

    // open front flap
    QPainterPath front;
    // The flap's top edge starts 4 units in and reaches past the back to x 30.5, which makes the
    // folder look open.
    front.moveTo(2.5, 26.5);
    front.lineTo(6.5, 14);
    front.lineTo(30.5, 14);
    front.lineTo(27.5, 26.5);
    front.closeSubpath();
    p.setBrush(kFolder);
    p.drawPath(front);

    // arrow coming out of the folder
    p.save();
    p.translate(17.5, 19);
    // With screen y pointing down, -90 degrees turns the +x arrow to point up, so its tip lands at
    // y 19 - 15.5 = 3.5.
    p.rotate(-90);
    p.setPen(roundPen(kBlueDark, 1.0));
    p.setBrush(kBlue);
    p.drawPath(arrowShape(15.5, 4.4, 10, 6));
    p.restore();
}

void drawSave(QPainter &p)
{
    // The outline cuts the top-right corner by 4 units and rounds the other three corners with
    // radius-2 quad curves.
    const QRectF body(3.5, 3.5, 25, 25);
    QPainterPath disk;
    disk.moveTo(body.left() + 2, body.top());
    disk.lineTo(body.right() - 4, body.top());
    disk.lineTo(body.right(), body.top() + 4);
    disk.lineTo(body.right(), body.bottom() - 2);
    disk.quadTo(body.right(), body.bottom(), body.right() - 2, body.bottom());
    disk.lineTo(body.left() + 2, body.bottom());
    disk.quadTo(body.left(), body.bottom(), body.left(), body.bottom() - 2);
    disk.lineTo(body.left(), body.top() + 2);
    disk.quadTo(body.left(), body.top(), body.left() + 2, body.top());
    p.setPen(roundPen(kBlueDark, 1.2));
    p.setBrush(kBlue);
    p.drawPath(disk);

    // shutter
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0xE2, 0xF2));
    p.drawRoundedRect(QRectF(9, 3.5, 13, 8.5), 1, 1);
    p.setBrush(kBlueDark);
    p.drawRect(QRectF(17.5, 5, 3, 5.5));

    // label
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(7.5, 16, 17, 10.5), 1.5, 1.5);
    p.setPen(roundPen(QColor(0xB4, 0xBE, 0xD2), 1.1));
    p.drawLine(QPointF(10, 19.5), QPointF(22, 19.5));
    p.drawLine(QPointF(10, 23), QPointF(19, 23));
}

void drawFindReplace(QPainter &p)
{
    // Two curved arrows chasing each other: "convert / run".
    auto arc = [&](qreal startDeg, const QColor &c, const QColor &dark) {
        const QRectF box(5, 5, 22, 22);
        QPainterPath path;
        path.arcMoveTo(box, startDeg);
        // Qt measures arc angles counter-clockwise from 3 o'clock.
        path.arcTo(box, startDeg, 125);
        p.setBrush(Qt::NoBrush);
        p.setPen(roundPen(c, 3.6));
        p.drawPath(path);

        // arrow head at the end of the arc, tangent to it
        const qreal endDeg = startDeg + 125;
        const qreal rad = endDeg * M_PI / 180.0;
        // Qt's angles assume y points up, hence the minus on sin. For startDeg 20 the end is at
        // 145 degrees: cos ≈ -0.819 and sin ≈ 0.574, which puts the end near (7.0, 9.7).
        const QPointF end(16 + 11 * std::cos(rad), 16 - 11 * std::sin(rad));
        // counter-clockwise tangent direction in screen coordinates
        const QPointF dir(-std::sin(rad), -std::cos(rad));
        // n is dir turned 90 degrees. The head's tip lies 5.5 ahead of the end point and its base
        // is 10 wide across it.
        const QPointF n(-dir.y(), dir.x());
        QPolygonF head;
        head << end + dir * 5.5 << end + n * 5.0 << end - n * 5.0;
        p.setPen(roundPen(dark, 1.0));
        p.setBrush(c);
        p.drawPolygon(head);
    };
    // The two arcs start 180 degrees apart; each covers 125 degrees, leaving 55-degree gaps for
    // the heads.
    arc(20, kBlue, kBlueDark);
    arc(200, kViolet, kInk);

    // little play triangle in the middle
    QPolygonF play;
    // The play triangle spans x 13.5 to 21 and y 11.5 to 20.5, around the circle's centre at
    // (16,16).
    play << QPointF(13.5, 11.5) << QPointF(21, 16) << QPointF(13.5, 20.5);
    p.setPen(roundPen(kGreenDark, 1.0));
    p.setBrush(kGreen);
    p.drawPolygon(play);
}

void drawBadgePage(QPainter &p, const QString &label, const QColor &badge, qreal labelSize)
{
    drawPage(p, QRectF(6.5, 2.5, 20, 27));
    // ruled lines
    p.setPen(roundPen(QColor(0xC5, 0xCC, 0xDA), 1.0));
    // The ruled lines sit above the tag at y 10 and 13.5, plus one longer line below it at y 27;
    // the tag covers y 15.5 to 25.5.
    for (qreal y : {10.0, 13.5})
        p.drawLine(QPointF(9.5, y), QPointF(19, y));
    p.drawLine(QPointF(9.5, 27), QPointF(23.5, 27));

    // The tag runs from x 1.5 to 30.5, wider than the page (6.5 to 26.5), so it overhangs on both
    // sides.
    const QRectF tag(1.5, 15.5, 29, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(badge);
    p.drawRoundedRect(tag, 2, 2);
    p.setPen(Qt::white);
    p.setFont(uiFont(labelSize));
    // Raising the top by 0.5 shrinks the box from above, so the centred text drops by 0.25.
    p.drawText(tag.adjusted(0, 0.5, 0, 0), Qt::AlignCenter, label);
}

void drawCsv(QPainter &p)
{
    // uiFont rounds 8.6 up to 9 px.
    drawBadgePage(p, QStringLiteral("CSV"), QColor(0x1F, 0x8F, 0x8A), 8.6);
}

void drawHtml(QPainter &p)
{
    // 9.0 also gives 9 px, so both badge labels end up the same size.
    drawBadgePage(p, QStringLiteral("</>"), QColor(0xE0, 0x6A, 0x1F), 9.0);
}

void drawExcel(QPainter &p)
{
    const QColor green(0x1D, 0x8A, 0x4E);
    const QColor greenDark(0x14, 0x66, 0x38);

    // grid sheet behind
    const QRectF sheet(11.5, 4.5, 18, 23);
    p.setPen(roundPen(greenDark, 1.1));
    p.setBrush(kPaper);
    p.drawRoundedRect(sheet, 1.5, 1.5);
    p.setPen(roundPen(QColor(0x8C, 0xC7, 0xA4), 1.0));
    // Draws rows at y 9.5, 14, 18.5 and 23; the next step, 27.5, fails the y < 27 test, so there
    // are four rows.
    for (qreal y = 9.5; y < 27; y += 4.5)
        p.drawLine(QPointF(sheet.left() + 5, y), QPointF(sheet.right() - 1.5, y));
    p.drawLine(QPointF(21.5, 6), QPointF(21.5, 26));

    // green tile with the X
    const QRectF tile(2.5, 8, 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRoundedRect(tile, 2.5, 2.5);
    p.setPen(roundPen(Qt::white, 2.6));
    p.drawLine(QPointF(7, 12.5), QPointF(15, 20.5));
    p.drawLine(QPointF(15, 12.5), QPointF(7, 20.5));
}

void drawVerticalArrow(QPainter &p, bool up)
{
    p.save();
    // The shape is rotated about the icon's centre (16,16), then shifted back by half its 25-unit
    // length. The arrow therefore spans 3.5 to 28.5 along its axis; up uses -90 degrees and down
    // uses +90.
    p.translate(16, 16);
    p.rotate(up ? -90 : 90);
    p.translate(-12.5, 0);
    p.setPen(roundPen(kBlueDark, 1.2));
    p.setBrush(kBlue);
    QPainterPath a;
    // rounded-looking arrow: shaft + wide head
    a.moveTo(0, -3.5);
    a.lineTo(12, -3.5);
    a.lineTo(12, -10);
    a.lineTo(25, 0);
    a.lineTo(12, 10);
    a.lineTo(12, 3.5);
    a.lineTo(0, 3.5);
    a.closeSubpath();
    p.drawPath(a);
    p.restore();
}

void drawCircleSign(QPainter &p, const QColor &fill, const QColor &dark, bool plus)
{
    // The gradient's centre (12,11) lies up and to the left of the circle's centre (16,16), so the
    // lighter tone appears on that side.
    QRadialGradient g(QPointF(12, 11), 16);
    g.setColorAt(0, fill.lighter(118));
    g.setColorAt(1, fill);
    p.setPen(roundPen(dark, 1.2));
    p.setBrush(g);
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    p.setPen(roundPen(Qt::white, 3.6));
    p.drawLine(QPointF(9.5, 16), QPointF(22.5, 16));
    // The horizontal bar is always drawn; only plus adds the vertical bar, which turns the minus
    // into a plus.
    if (plus)
        p.drawLine(QPointF(16, 9.5), QPointF(16, 22.5));
}

void drawUndo(QPainter &p)
{
    // curved shaft: from lower right, up and over to the left
    QPainterPath shaft;
    // The curve ends at x 11, inside the head (x 2.5 to 12.5), so the joint between shaft and head
    // is hidden.
    shaft.moveTo(25.5, 26);
    shaft.cubicTo(29, 16, 22, 10.5, 14, 10.5);
    shaft.lineTo(11, 10.5);
    p.setBrush(Qt::NoBrush);
    // The path is stroked twice: the wide dark stroke under the narrower blue one leaves an edge
    // of (6.4 - 4) / 2 = 1.2 on each side.
    p.setPen(QPen(kBlueDark, 6.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shaft);
    p.setPen(QPen(kBlue, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shaft);

    QPolygonF head;
    // The tip sits at y 10.5, the same height as the shaft's end.
    head << QPointF(2.5, 10.5) << QPointF(12.5, 2.5) << QPointF(12.5, 18.5);
    p.setPen(roundPen(kBlueDark, 1.2));
    p.setBrush(kBlue);
    p.drawPolygon(head);
}

// ---------------------------------------------------------------- dialog icons

void drawOk(QPainter &p)
{
    // The dialog icons use a 96 box. The gradient centre (38,34) lies up and to the left of the
    // circle's centre (48,48).
    QRadialGradient g(QPointF(38, 34), 52);
    g.setColorAt(0, kGreen.lighter(120));
    g.setColorAt(1, kGreen);
    p.setPen(roundPen(kGreenDark, 2.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(6, 6, 84, 84));
    QPainterPath check;
    check.moveTo(27, 49);
    check.lineTo(41, 63);
    check.lineTo(69, 34);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(check);
}

void drawWarning(QPainter &p)
{
    QPainterPath tri;
    tri.moveTo(48, 9);
    tri.lineTo(89, 83);
    tri.lineTo(7, 83);
    tri.closeSubpath();
    // The gradient runs vertically from the triangle's apex (y 9) to its base (y 83).
    QLinearGradient g(0, 9, 0, 83);
    g.setColorAt(0, kAmber.lighter(112));
    g.setColorAt(1, kAmber);
    // A 7-wide dark stroke, then a 3-wide stroke using the fill gradient along the same path. This
    // leaves a dark border 2 units wide on each side of the outline, with corners rounded by
    // RoundJoin.
    p.setPen(QPen(kAmberDark, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(tri);
    p.setPen(QPen(g, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tri);

    p.setPen(QPen(QColor(0x3A, 0x2A, 0x05), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(48, 34), QPointF(48, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x2A, 0x05));
    // The round cap extends the bar to y 62.5, so the dot of radius 5 centred at y 71 leaves a gap
    // of 3.5.
    p.drawEllipse(QPointF(48, 71), 5, 5);
}

void drawError(QPainter &p)
{
    QRadialGradient g(QPointF(38, 34), 52);
    g.setColorAt(0, kRed.lighter(118));
    g.setColorAt(1, kRed);
    p.setPen(roundPen(kRedDark, 2.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(6, 6, 84, 84));
    // The two strokes cross at the circle's centre (48,48).
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(33, 33), QPointF(63, 63));
    p.drawLine(QPointF(63, 33), QPointF(33, 63));
}

// ---------------------------------------------------------------- donate buttons

void drawButtonBase(QPainter &p, const QRectF &r, qreal radius)
{
    // The gradient runs over the button's height, from the lighter top to the darker bottom.
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(0xFF, 0xD9, 0x5A));
    g.setColorAt(1, QColor(0xF5, 0x9E, 0x1B));
    p.setPen(roundPen(QColor(0xC2, 0x74, 0x0A), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // soft highlight on the upper half
    p.setPen(Qt::NoPen);
    // White at alpha 60 of 255 lightens the area beneath it without hiding it.
    p.setBrush(QColor(255, 255, 255, 60));
    // The highlight is inset 2 at the sides and 1.5 at the top, covers 42% of the height, and uses
    // 0.8 of the button's corner radius.
    p.drawRoundedRect(QRectF(r.left() + 2, r.top() + 1.5, r.width() - 4, r.height() * 0.42),
                      radius * 0.8, radius * 0.8);
}

void drawDonateSmall(QPainter &p)
{
    // The 0.5 offset centres the 1-wide border on pixel centres inside the 92x26 image; a radius
    // of 12 on a 25-high rect gives almost round ends.
    drawButtonBase(p, QRectF(0.5, 0.5, 91, 25), 12);
    p.setPen(QColor(0x3A, 0x22, 0x00));
    p.setFont(uiFont(13));
    // The text box is the whole image, so the word is centred on the button.
    p.drawText(QRectF(0, 0, 92, 26), Qt::AlignCenter, QStringLiteral("Donate"));
}

void drawCard(QPainter &p, const QRectF &r, const QColor &base, const QColor &stripe)
{
    p.setPen(roundPen(base.darker(140), 0.8));
    p.setBrush(base);
    p.drawRoundedRect(r, 1.8, 1.8);
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    // The stripe starts 22% down, is 18% tall, and is inset 0.5 at each side to stay inside the
    // border.
    p.drawRect(QRectF(r.left() + 0.5, r.top() + r.height() * 0.22, r.width() - 1, r.height() * 0.18));
    // chip
    p.setBrush(QColor(0xF0, 0xD4, 0x7A));
    // The chip starts halfway down, 2.5 from the left edge, and is 22% of the card's width wide.
    p.drawRoundedRect(QRectF(r.left() + 2.5, r.top() + r.height() * 0.5, r.width() * 0.22,
                             r.height() * 0.26), 0.8, 0.8);
}

void drawDonateLarge(QPainter &p)
{
    // The button takes the top 30 units; the cards below it, from y 31.5 and 14.5 tall, end at 46,
    // inside the 47-high image.
    drawButtonBase(p, QRectF(0.5, 0.5, 220, 29), 14);
    p.setPen(QColor(0x3A, 0x22, 0x00));
    p.setFont(uiFont(17));
    p.drawText(QRectF(0, 0, 221, 30), Qt::AlignCenter, QStringLiteral("Donate"));

    // a row of generic payment cards below the button
    const QColor bases[] = {QColor(0x2F, 0x6F, 0xDB), QColor(0xD8, 0x3F, 0x3F),
                            QColor(0x2E, 0xA8, 0x5A), QColor(0x5A, 0x3E, 0xD0)};
    const qreal cw = 23, ch = 14.5, gap = 5;
    // total = 4·23 + 3·5 = 107, so x starts at (221 - 107) / 2 = 57 and the cards begin at 57, 85,
    // 113 and 141.
    const qreal total = 4 * cw + 3 * gap;
    qreal x = (221 - total) / 2;
    for (const QColor &c : bases) {
        drawCard(p, QRectF(x, 31.5, cw, ch), c, c.darker(160));
        x += cw + gap;
    }
}

// ---------------------------------------------------------------- brand

// Program icon: a rounded violet tile with a bold "Q" whose tail is a waveform.
void drawAppIcon(QPainter &p)
{
    // work in a 256 box
    const QRectF tile(8, 8, 240, 240);
    // The gradient spans the tile's height.
    QLinearGradient g(0, tile.top(), 0, tile.bottom());
    g.setColorAt(0, QColor(0x6B, 0x4F, 0xE0));
    g.setColorAt(1, QColor(0x33, 0x27, 0x8F));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(tile, 54, 54);

    // ring of the Q
    p.setBrush(Qt::NoBrush);
    // The 34-wide pen on a radius of 70 covers 53 to 87 from the centre; a closed ellipse has no
    // ends, so the flat cap does not show.
    p.setPen(QPen(Qt::white, 34, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(QPointF(128, 122), 70, 70);

    // waveform inside the ring
    p.setPen(QPen(QColor(0x7F, 0xE3, 0xF0), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The wave's ends lie 44 from the centre and both fall on y 122, since sin 0 and sin 3π are 0.
    // With half the 16-wide pen they reach 52, just inside the ring's inner edge at 53.
    p.drawPath(wavePath(84, 172, 122, 22, 1.5));

    // tail of the Q: a swash leaving the bottom of the ring towards the right
    QPainterPath tail;
    // Starts just above the ring's bottom (122 + 70 = 192), so the swash grows out of the ring.
    tail.moveTo(134, 190);
    tail.cubicTo(158, 210, 190, 214, 220, 204);
    p.setPen(QPen(Qt::white, 30, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tail);
}

void drawTitle(QPainter &p)
{
    // lettering in a 394 x 55 box
    QFont f = uiFont(40);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    const QString word = QStringLiteral("Quorvantile");
    QFontMetricsF fm(f);
    // Measured with the same font, letter spacing included, so the centring below matches the
    // drawn text.
    const qreal textW = fm.horizontalAdvance(word);
    const qreal waveW = 44;
    const qreal gap = 10;
    // Centres the whole group (wave, gap and word) across the 394-wide box.
    const qreal x0 = (394 - (waveW + gap + textW)) / 2;
    const qreal baseline = 40;

    QPainterPath text;
    // addText puts the baseline at the given point; as a path, the text can be filled with the
    // gradient brush.
    text.addText(QPointF(x0 + waveW + gap, baseline), f, word);
    QLinearGradient g(0, 6, 0, 44);
    g.setColorAt(0, QColor(0x4B, 0x36, 0xC4));
    g.setColorAt(1, QColor(0x22, 0x1C, 0x6A));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(text);

    // waveform accent before the word
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2B, 0xA7, 0xC0), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The wave is inset 2 units inside its 44-wide slot and centred on y 27 with an amplitude of
    // 12.
    p.drawPath(wavePath(x0 + 2, x0 + waveW - 2, 27, 12, 1.5));
    // underline stroke
    p.setPen(QPen(QColor(0x2B, 0xA7, 0xC0, 150), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The underline sits at y 50, below the baseline of 40, and runs from 2 units past the word's
    // start to its measured end.
    p.drawLine(QPointF(x0 + waveW + gap + 2, 50), QPointF(x0 + waveW + gap + textW, 50));
}

void drawBackdrop(QPainter &p)
{
    const qreal W = 752, H = 415;
    // Paints over the white fill that render gives opaque images.
    p.fillRect(QRectF(0, 0, W, H), QColor(0xFC, 0xFC, 0xFE));

    // faint band behind the title area
    QLinearGradient band(0, 0, 0, 84);
    band.setColorAt(0, QColor(0xE6, 0xE2, 0xFA));
    band.setColorAt(1, QColor(0xFC, 0xFC, 0xFE));
    // The band fades over the top 84 units into the base colour.
    p.fillRect(QRectF(0, 0, W, 84), band);

    // faint waveforms along the top band
    p.setBrush(Qt::NoBrush);
    // Alpha values of 26 and 22 out of 255 keep the two waves faint; their different cycles and
    // phases stop them from lining up.
    p.setPen(QPen(QColor(0x5A, 0x3E, 0xD0, 26), 2));
    p.drawPath(wavePath(0, W, 64, 9, 6.5, 0.4));
    p.setPen(QPen(QColor(0x2F, 0x6F, 0xDB, 22), 1.5));
    p.drawPath(wavePath(0, W, 68, 6, 9.0, 1.7));

    // stylised keyboard along the bottom edge
    const qreal kbTop = 362, kbBottom = H;
    // 752 / 47 is about 16.0 units per key.
    const qreal keyW = 752.0 / 47.0; // 47 white keys across
    p.setPen(QPen(QColor(0xD6, 0xD9, 0xE6), 1));
    p.setBrush(QColor(0xF6, 0xF6, 0xFA));
    for (int i = 0; i < 47; ++i)
        p.drawRect(QRectF(i * keyW, kbTop, keyW, kbBottom - kbTop + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDC, 0xD9, 0xEE));
    // black keys after white keys 0,1, 3,4,5 of each octave of seven
    for (int i = 0; i < 47; ++i) {
        const int inOctave = i % 7;
        // Positions 2 and 6 of each group of seven get no black key, and neither does the last
        // white key, which has no neighbour to its right. That leaves 6·5 + 3 = 33 black keys.
        if (inOctave == 2 || inOctave == 6 || i == 46)
            continue;
        const qreal bw = keyW * 0.58;
        // Each black key is centred on the boundary between white keys i and i+1, is 58% of a key
        // wide and 30 tall.
        p.drawRoundedRect(QRectF((i + 1) * keyW - bw / 2, kbTop, bw, 30), 1.5, 1.5);
    }
    // soft fade so the keys melt into the background above them
    QLinearGradient fade(0, kbTop - 14, 0, kbTop + 22);
    fade.setColorAt(0, QColor(0xFC, 0xFC, 0xFE, 255));
    fade.setColorAt(0.35, QColor(0xFC, 0xFC, 0xFE, 150));
    fade.setColorAt(1, QColor(0xFC, 0xFC, 0xFE, 0));
    p.fillRect(QRectF(0, kbTop - 14, W, 36), fade);

    // thin accent line above the keys
    p.setPen(QPen(QColor(0x5A, 0x3E, 0xD0, 40), 1));
    // At y 356.5 the 1-wide line covers exactly one pixel row; it is inset 20 from each side.
    p.drawLine(QPointF(20, 356.5), QPointF(W - 20, 356.5));
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts and QFontMetricsF need a QGuiApplication to exist before any drawing.
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go to the current directory.
    gOutDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // mkpath also creates missing parent folders; its result is not checked, so a failure only
    // shows up as FAILED lines from render.
    QDir().mkpath(gOutDir);

    // With &= every picture is still attempted after a failure, and the exit code is 1 if any save
    // failed.
    bool ok = true;
    ok &= render(QStringLiteral("qvBackdrop.jpg"), 752, 415, 752, 415, drawBackdrop, true);
    ok &= render(QStringLiteral("Quorvantile_scritta_8.png"), 394, 55, 394, 55, drawTitle);

    ok &= icon32(QStringLiteral("document-open.png"), drawOpen);
    ok &= icon32(QStringLiteral("document-save.png"), drawSave);
    ok &= icon32(QStringLiteral("edit-find-replace.png"), drawFindReplace);
    ok &= icon32(QStringLiteral("csv.png"), drawCsv);
    ok &= icon32(QStringLiteral("text-html.png"), drawHtml);
    ok &= icon32(QStringLiteral("excel-icon.png"), drawExcel);
    // The lambdas fix the extra arguments so these drawing functions fit the one-argument
    // std::function.
    ok &= icon32(QStringLiteral("go-down.png"), [](QPainter &p) { drawVerticalArrow(p, false); });
    ok &= icon32(QStringLiteral("go-up.png"), [](QPainter &p) { drawVerticalArrow(p, true); });
    ok &= icon32(QStringLiteral("list-remove.png"),
                 [](QPainter &p) { drawCircleSign(p, kRed, kRedDark, false); });
    ok &= icon32(QStringLiteral("list-add.png"),
                 [](QPainter &p) { drawCircleSign(p, kGreen, kGreenDark, true); });
    ok &= icon32(QStringLiteral("edit-undo.png"), drawUndo);

    ok &= render(QStringLiteral("ok.png"), 96, 96, 96, 96, drawOk);
    ok &= render(QStringLiteral("dialog-warning.png"), 96, 96, 96, 96, drawWarning);
    ok &= render(QStringLiteral("dialog-error.png"), 96, 96, 96, 96, drawError);

    // The two buttons end up as GIFs; draw.sh converts these PNGs and removes them.
    ok &= render(QStringLiteral("btn_donate_LG.tmp.png"), 92, 26, 92, 26, drawDonateSmall);
    ok &= render(QStringLiteral("btn_donateCC_LG.tmp.png"), 221, 47, 221, 47, drawDonateLarge);

    // The same drawing in the 256 box is rendered at 35 px (scale 35/256) and at full size.
    ok &= render(QStringLiteral("QV_icon_35.png"), 35, 35, 256, 256, drawAppIcon);
    ok &= render(QStringLiteral("QV_icon_256.png"), 256, 256, 256, 256, drawAppIcon);

    return ok ? 0 : 1;
}
