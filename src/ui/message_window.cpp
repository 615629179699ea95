#include "ui/message_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/messages.h"
#include "app/platform/platform.h"
#include "ui/centring.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/system_font.h"

namespace {
// The text box and the "OK" button below it, as the window is at its smallest.
constexpr int kTextLeft = 128;
constexpr int kTextTop = 57;
constexpr int kTextWidth = 536;
constexpr int kTextHeight = 64;
constexpr int kOkLeft = 592;
constexpr int kOkTop = 128;
}  // namespace

messageWindow::messageWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("messageWindow"));
    // A movable modal window with no close button: only "OK" ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    gui_msgPicture = new Canvas(this);
    gui_msgPicture->setObjectName(QStringLiteral("gui_msgPicture"));
    gui_msgPicture->setGeometry(20, 39, 96, 96);
    gui_msgPicture->setFocusPolicy(Qt::NoFocus);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(128, 20, 536, 20);
    Label1->setFont(systemFont(14, true));
    Label1->setTextFormat(Qt::PlainText);

    auto* separator1 = new Separator(this);
    separator1->setObjectName(QStringLiteral("Separator1"));
    separator1->setGeometry(128, 40, 64, 0);

    auto* separator2 = new Separator(this);
    separator2->setObjectName(QStringLiteral("Separator2"));
    separator2->setGeometry(128, 44, 544, 1);

    // A line longer than the box wraps: the box holds three lines of 14 pixels, so one of the
    // two lines a message may have can take two. A file name in a message may take more.
    TextArea1 = new TextArea(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setGeometry(kTextLeft, kTextTop, kTextWidth, kTextHeight);
    TextArea1->setFont(systemFont(14));

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(kOkLeft, kOkTop, 80, 26);
    PushButton1->setFont(systemFont(14));
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const Origin o = centredOrigin(s.width(), s.height(), kWidth, kHeight);
        move(s.x() + o.left, s.y() + o.top);
    }
}

void messageWindow::fill(const QString& title, const QString& text, int kind) {
    Label1->setText(title);
    TextArea1->setPlainText(text);
    // The window grows downward by what the text needs beyond the box; it never shrinks.
    const int extra = std::max(0, TextArea1->heightForWidth(kTextWidth) - kTextHeight);
    TextArea1->setGeometry(kTextLeft, kTextTop, kTextWidth, kTextHeight + extra);
    PushButton1->move(kOkLeft, kOkTop + extra);
    setFixedSize(kWidth, kHeight + extra);
    QPixmap picture;
    if (kind == kSuccess) {
        picture = pictures::ok();
    } else if (kind == kWarning) {
        picture = pictures::dialogwarning();
    } else if (kind == kError) {
        picture = pictures::dialogerror();
    }
    if (!picture.isNull()) {
        gui_msgPicture->setBackdrop(picture);
    }
    setProperty("messageKind", kind);
    setProperty("pictureShown", gui_msgPicture->hasBackdrop());
}

void mainWindow::showMessage(const QString& title, const QString& text, int kind) {
    messageWindow window(this);
    window.fill(title, text, kind);
    platform().runModal(window);
}

void mainWindow::showMessage(const Message& message) {
    showMessage(message.titleText(), message.text(), message.kind);
}
