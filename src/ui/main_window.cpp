/*
 * Builds the main window and opens it. The content is a fixed-size white widget with the backdrop
 * picture, and the controls are made on it in three batches before their events are bound. A tab
 * switch shows only the content's direct children whose "tabPanelIndex" matches the tab, so
 * controls are not parented to the tab pages. Opening fixes the window to its size hint, centres
 * it on the primary screen, resets every tab and fills the bank pop-ups. The last window
 * constructed is kept for openInstance.
 */
#include "ui/main_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/app.h"
#include "ui/centring.h"
#include "ui/menu_bar.h"
#include "ui/pictures.h"

namespace {

// Cleared by the destructor only while it still points at the window being destroyed.
mainWindow* theOpenWindow = nullptr;

// The window's content: white, with the backdrop picture, at a fixed size.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) {
        setFixedSize(mainWindow::kContentWidth, mainWindow::kContentHeight);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    void setPicture(const QPixmap& picture) {
        picture_ = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!picture_.isNull()) {
            QPainter(this).drawPixmap(0, 0, picture_);
        }
    }

private:
    QPixmap picture_;
};

}  // namespace

mainWindow::mainWindow() {
    theOpenWindow = this;
    setObjectName(QStringLiteral("mainWindow"));
    // Closing does not delete the window, so openInstance still returns it after a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

mainWindow::~mainWindow() {
    if (theOpenWindow == this) {
        theOpenWindow = nullptr;
    }
}

mainWindow* mainWindow::openInstance() {
    return theOpenWindow;
}

QString mainWindow::titleFor(int major, int minor, int bug) {
    return QStringLiteral("Quorvantile ") + App::versionText(major, minor, bug);
}

void mainWindow::Layout() {
    auto* backdrop = new Backdrop(this);
    backdrop->setPicture(pictures::qvBackdrop());
    content_ = backdrop;
    setCentralWidget(content_);
    setMenuBar(new MenuBar1(this));
    // A document window with a close button only; it cannot be resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Quorvantile"));
    setMinimumSize(64, 64);
}

void mainWindow::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    bindEvents();
    showControlsOfTab(1);
    // QTabWidget counts its pages from 0, while tabOf numbers the tabs from 1, hence index + 1.
    connect(TabPanel1, &QTabWidget::currentChanged, this,
            [this](int index) { showControlsOfTab(index + 1); });
}

void mainWindow::Event_Open() {
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // The menu bar (inside the window on Linux and Windows) adds its height above the content.
    adjustSize();
    // Fixed only after adjustSize, so the frozen size includes the menu bar as well as the
    // content.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centred on the content size alone, without the menu bar; for example, on a 1920 by 1080
        // screen this gives left (1920 - 752) / 2 = 584 and top 332.5, truncated to 332.
        const Origin o = centredOrigin(s.width(), s.height(), kContentWidth, kContentHeight);
        move(s.x() + o.left, s.y() + o.top);
    }
    setWindowTitle(titleFor(App::MajorVersion(), App::MinorVersion(), App::BugVersion()));
    GUI_reset();
    // Each bank pop-up then offers "A" to "H" at rows 0 to 7: a row's index is its bank byte.
    for (PopupMenu* menu : {gui_saveBank, gui_saveBank1, gui_saveBank2}) {
        for (const char* letter : {"B", "C", "D", "E", "F", "G", "H"}) {
            menu->AddRow(QString::fromLatin1(letter));
        }
    }
}

int mainWindow::tabOf(const QWidget* control) {
    // A control without the property gives toInt() == 0, so it counts as one of the window's own
    // controls and stays visible on every tab.
    return control->property("tabPanelIndex").toInt();
}

void mainWindow::showControlsOfTab(int tab) {
    for (QWidget* w : content_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int t = tabOf(w);
        if (t != 0) {
            w->setVisible(t == tab);
        }
    }
}
