/*
 * Builds the About dialog: a fixed-size white window holding the title picture, a description, a
 * donation picture, an editable change log and a footer notice. The constructor lays out the
 * window, creates the controls and then runs Event_Open, which centres the window and sets a title
 * that carries the running version. The title picture and the footer open the website through the
 * platform, and the donation picture opens the donation address. Both texts are built as lines
 * joined by carriage returns.
 */
#include "ui/about_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextEdit>
#include <QUrl>

#include "app/app.h"
#include "app/platform/platform.h"
#include "ui/centring.h"
#include "ui/controls.h"
#include "ui/pictures.h"
#include "ui/system_font.h"
#include "version.h"

namespace {

// The separator that joined and changeLog put between lines; the description label swaps it for
// line feeds before showing it, while the change log reaches the text area unchanged.
const QChar kCarriageReturn(0x0D);

// Newest version first; an empty string is an empty line.
const char* const kChangeLogLines[] = {
    "- v.1.7.6",
    "",
    "* Many thanks to the tester who helped us fix the error that let Quorvantile use only full "
    "banks and not partial ones.",
    "",
    "- v.1.7.5",
    "",
    "* Finally handled the \"130 messages\" SysEx problem that appears when running a SysEx "
    "receiver tool together with the DeepMind Editor from Behringer: this last one sets the "
    "device in a way that EVERY SINGLE keypress sends a SysEx, thus having banks and programs "
    "\"fatter\" than needed.",
    "* Better exception handling.",
    "",
    "- v.1.7",
    "* Added the bank creator tools, in order to create banks starting from an user selected "
    "program collection. It's the reverse of the bank splitter.",
    "* Better exception handling.",
    "",
    "- v.1.6",
    "* Bank listings can now be exported in binary XLS (Excel) format.",
    "* Added a check for irregular SysEx.",
    "* Added the capabilty to choose a different MIDI receive channel for SysExs with a new "
    "window.",
    "* Adeed a menu item which shows the manual.",
    "",
    "",
    "- v.1.5",
    "* Now the tool exports bank listings, useful for synth patches creators or users who want "
    "to keep track on paper of their own sounds.",
    "* Created a manual.",
    "",
    "",
    "- v.1.4 (not released)",
    "* Major user interface restyle.",
    "* Some more checks implemented here and there...",
    "* Implemented the bank splitter.",
    "* Localization bug corrected.",
    "",
    "- v1.3",
    "* Implemented the SysEx-tractor: a routine that helps you take out one single program from "
    "an entire bank in order to avoid deleting all the sounds you do like on your device and "
    "keep everything in order.",
    "* Little user interface changes to avoid the user make mistakes.",
    "",
    "",
    "- v1.2",
    "* Now the application changes even entire banks, useful for those synth programmers that "
    "sell entire sets of sounds.",
    "* New icon.",
    "* Minor bugs corrected.",
    "",
    "",
    "- v1.1 (not released)",
    "* Implemented a check wether the SysEx files are good ones or not for the operation the "
    "user is dealing with.",
    "* Refined user interface.",
    "",
    "",
    "- v1.0",
    "* First release, it changes only programs destinations.",
};

// Turns each UTF-8 line into a QString and joins them with carriage returns, so an empty entry
// becomes a blank line: {"a", "", "b"} gives "a", CR, CR, "b".
QString joined(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* line : lines) {
        l << QString::fromUtf8(line);
    }
    return l.join(kCarriageReturn);
}

// Both addresses come from the build constants, read again on every call.
QString websiteUrl() {
    return QString::fromUtf8(quorvantile::build::kWebsiteUrl);
}
QString donationUrl() {
    return QString::fromUtf8(quorvantile::build::kDonationUrl);
}

// The shared setup for the three picture canvases. NoFocus keeps a click from taking keyboard
// focus away from the window.
Canvas* makeCanvas(QWidget* parent, const char* name, const QRect& place, const QPixmap& picture) {
    auto* c = new Canvas(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setBackdrop(picture);
    c->setGeometry(place);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// The shared setup for the four text labels; each caller passes its own font size and alignment.
Label* makeLabel(QWidget* parent, const char* name, const QRect& place, const QFont& font,
                 Qt::Alignment alignment) {
    auto* l = new Label(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(alignment);
    return l;
}

}  // namespace

// The third line is empty, which leaves a blank line between the two paragraphs once joined.
QString aboutWindow::description() {
    return joined(
        {"A simple little tool made to change the default patch number and bank "
         "written inside Behringer's DeepMind 6/12/12D SysEx files.",
         "This program is not affiliated in any way to Behringer or any other company.", "",
         "Quorvantile was written in 2020 by the Quorvantile authors, mainly for their "
         "own use: it is free and always will be, but donations are welcome :-)",
         "You can donate anything you want by clicking on the button below."});
}

// Works the same way as joined, but over the fixed change log table, newest entry first.
QString aboutWindow::changeLog() {
    QStringList l;
    for (const char* line : kChangeLogLines) {
        l << QString::fromUtf8(line);
    }
    return l.join(kCarriageReturn);
}

// Shows only the host part of the website address. If the text does not parse to an address with a
// host, such as one without a scheme, the whole text is shown instead.
QString aboutWindow::notice() {
    // The host reads better than the whole address and keeps the line inside its label.
    const QUrl url(websiteUrl());
    const QString site = url.host().isEmpty() ? websiteUrl() : url.host();
    return QStringLiteral("2020 - the Quorvantile authors - ") + site;
}

// Layout must run before Event_Open: Layout sets a plain title, and Event_Open then replaces it
// with the versioned one.
aboutWindow::aboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutWindow"));
    Layout();
    CreateControls();
    Event_Open();
}

// kWidth and kHeight also feed the centring in Event_Open, so the window is centred using the same
// size it was fixed to.
void aboutWindow::Layout() {
    // A document window that can be minimised but not resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("About Quorvantile"));
    setFixedSize(kWidth, kHeight);
}

void aboutWindow::CreateControls() {
    _CreateControls0();
}

// Every control is placed at absolute coordinates inside the fixed kWidth by kHeight window, so
// changing the window size means moving these rectangles too.
void aboutWindow::_CreateControls0() {
    Canvas1 = makeCanvas(this, "Canvas1", {144, 20, 324, 35}, pictures::Quorvantile_scritta_8());
    Canvas1->setCursor(Qt::PointingHandCursor);
    // The title picture is one of three clickable controls; each handler opens a page and returns
    // false.
    Canvas1->onMouseDown = [this](int x, int y) { return Canvas1_MouseDown(Canvas1, x, y); };

    StaticText1 = makeLabel(this, "StaticText1", {20, 87, 523, 169}, systemFont(14),
                            Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    // A label breaks lines only at line feeds.
    StaticText1->setText(description().replace(kCarriageReturn, QLatin1Char('\n')));
    StaticText1->setAutoFillBackground(true);
    // The description can't be selected or clicked, so its text acts as a plain caption.
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);

    Separator1 = new Separator(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setGeometry(94, 67, 374, 5);

    Label1 = makeLabel(this, "Label1", {57, 574, 450, 20}, systemFont(16, true), Qt::AlignCenter);
    Label1->setText(QStringLiteral("USE IT AT YOUR OWN RISK!"));

    Canvas2 = makeCanvas(this, "Canvas2", {171, 268, 221, 47}, pictures::btn_donateCC_LG());
    Canvas2->setCursor(Qt::PointingHandCursor);
    Canvas2->onMouseDown = [this](int x, int y) { return Canvas2_MouseDown(Canvas2, x, y); };

    Label2 = makeLabel(this, "Label2", {20, 327, 100, 20}, systemFont(0),
                       Qt::AlignLeft | Qt::AlignVCenter);
    Label2->setText(QStringLiteral("ChangeLog:"));

    TextArea1 = new QTextEdit(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setGeometry(20, 359, 523, 203);
    TextArea1->setFont(systemFont(0));
    TextArea1->setReadOnly(false);
    TextArea1->setAcceptRichText(true);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setLineWrapMode(QTextEdit::WidgetWidth);
    TextArea1->setPlainText(changeLog());
    // A white base makes the text area match the white window background that Event_Open sets.
    QPalette white = TextArea1->palette();
    white.setColor(QPalette::Base, Qt::white);
    TextArea1->setPalette(white);

    Label3 = makeLabel(this, "Label3", {81, 606, 401, 20}, systemFont(12), Qt::AlignCenter);
    Label3->setText(notice());
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->onMouseDown = [this](int x, int y) { return Label3_MouseDown(Label3, x, y); };

    Canvas3 = makeCanvas(this, "Canvas3", {94, 20, 35, 35}, pictures::QV_icon_35());
}

// Adds the screen's own origin to the centred offset so the window lands correctly on a primary
// screen that does not start at 0,0. With no primary screen, the window stays where Qt placed it.
void aboutWindow::Event_Open() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const Origin o = centredOrigin(s.width(), s.height(), kWidth, kHeight);
        move(s.x() + o.left, s.y() + o.top);
    }
    setWindowTitle(titleFor(App::MajorVersion(), App::MinorVersion(), App::BugVersion()));
}

// Adds to the fixed prefix whatever App::versionText produces from the three numbers.
QString aboutWindow::titleFor(int major, int minor, int bug) {
    return QStringLiteral("About Quorvantile ") + App::versionText(major, minor, bug);
}

bool aboutWindow::Canvas1_MouseDown(Canvas*, int, int) {
    platform().ShowURL(websiteUrl());
    return false;
}

bool aboutWindow::Canvas2_MouseDown(Canvas*, int, int) {
    platform().ShowURL(donationUrl());
    return false;
}

// The footer opens the same page as the title picture.
bool aboutWindow::Label3_MouseDown(Label*, int, int) {
    platform().ShowURL(websiteUrl());
    return false;
}
