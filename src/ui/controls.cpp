#include "ui/controls.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>
#include <QtMath>
#include <memory>

#include "app/my_types.h"

namespace {

// A name shortened where it is drawn, shown whole under the pointer. Qt takes a tooltip that
// might be markup for markup: the name goes escaped, on one line and with its blanks as they are.
void showWholeName(const QPoint& at, const QString& name, QWidget* over) {
    QToolTip::showText(at, Qt::convertFromPlainText(name, Qt::WhiteSpacePre), over);
}

}  // namespace

BevelButton::BevelButton(QWidget* parent) : QPushButton(parent) {}

void BevelButton::setIcon(const QPixmap& icon) {
    QPushButton::setIcon(QIcon(icon));
}

// Labels show file names and names from dump bytes: "<b>x.syx" is a name, not markup.
Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (onMouseDown && onMouseDown(p.x(), p.y())) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

FileNameLabel::FileNameLabel(QWidget* parent) : Label(parent) {}

QString FileNameLabel::fittingText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

bool FileNameLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (fittingText() == text()) {
            event->ignore();
            return true;
        }
        showWholeName(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return Label::event(event);
}

void FileNameLabel::paintEvent(QPaintEvent* event) {
    const QString shown = fittingText();
    if (shown == text()) {
        Label::paintEvent(event);
        return;
    }
    // As QLabel draws a plain text, with the shortened name in place of the whole one.
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags =
        QStyle::visualAlignment(direction, alignment()) |
        (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), shown,
                          foregroundRole());
}

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // As a label: the text from the box's very edge, on the window's own background.
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
}

int TextArea::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const std::unique_ptr<QTextDocument> laidOut(document()->clone());
    laidOut->setTextWidth(width - margins.left() - margins.right());
    return qCeil(laidOut->size().height()) + margins.top() + margins.bottom();
}

Separator::Separator(QWidget* parent) : QWidget(parent) {}

void Separator::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(160, 160, 160));
}

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {}

void TextField::keyPressEvent(QKeyEvent* event) {
    // Return and Enter are told by their key codes. On X11 Ctrl+M arrives with the text "\r"
    // and Ctrl+C with "\x03", and those keys belong to the line edit (copy, paste...), so no
    // other key's control character reaches the window.
    QString key;
    if (event->key() == Qt::Key_Return) {
        key = QStringLiteral("\r");
    } else if (event->key() == Qt::Key_Enter) {
        key = QString(QChar(3));
    } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
        key = event->text();
    }
    if (onKeyDown && !key.isEmpty() && onKeyDown(key)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TabPanel::TabPanel(QWidget* parent) : QTabWidget(parent) {}

ImageWell::ImageWell(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

void ImageWell::setImage(const QPixmap& image) {
    setPixmap(image);
}

void ImageWell::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (onMouseDown && onMouseDown(p.x(), p.y())) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::setBackdrop(const QPixmap& picture) {
    backdrop_ = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    if (backdrop_.isNull()) {
        return;
    }
    // A picture larger than the canvas is made smaller to fit, keeping its shape, and any
    // picture is centred: the title lettering serves the main window's well at its own size and
    // the About window's smaller canvas.
    QPixmap picture = backdrop_;
    if (picture.width() > width() || picture.height() > height()) {
        picture = picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPainter(this).drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2,
                              picture);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (onMouseDown && onMouseDown(p.x(), p.y())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    painter_.fillRect(QRect(cell_.x() + x, cell_.y() + y, width, height), foreColor_);
}

namespace {

// Lets the list's owner paint each cell's background before the row is drawn as usual.
class CellBackgroundDelegate : public QStyledItemDelegate {
public:
    explicit CellBackgroundDelegate(Listbox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (list_->onCellBackgroundPaint) {
            painter->save();
            Graphics g(*painter, option.rect);
            list_->onCellBackgroundPaint(g, index.row(), index.column());
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    Listbox* list_;
};

}  // namespace

Listbox::Listbox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new CellBackgroundDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    // A file name too long for the row keeps its start and its extension.
    setTextElideMode(Qt::ElideMiddle);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (onChange) {
            onChange();
        }
    });
}

int Listbox::RowFromXY(int x, int y) const {
    const QModelIndex index = indexAt(QPoint(x, y));
    return index.isValid() ? index.row() : -1;
}

void Listbox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (onCellClick && onCellClick(RowFromXY(p.x(), p.y()))) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (onDoubleClick && isEnabled()) {
        const QPoint p = event->position().toPoint();
        onDoubleClick(RowFromXY(p.x(), p.y()));
    }
}

bool Listbox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // A row drawn shortened is shown whole under the pointer.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data().toString();
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // A row is as wide as its text; what the list shows of it ends at the viewport's edge.
        option.rect = visualRect(index) & viewport()->rect();
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
        if (index.isValid() &&
            fontMetrics().horizontalAdvance(text) > option.rect.width() - 2 * margin) {
            showWholeName(help->globalPos(), text, viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QListWidget::viewportEvent(event);
}

void Listbox::AcceptFileDrop(const FileType& type) {
    dropType_ = &type;
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

QList<FolderItem> Listbox::acceptedItems(const QMimeData* data) const {
    QList<FolderItem> items;
    if (dropType_ == nullptr || data == nullptr || !data->hasUrls()) {
        return items;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const FolderItem item(url.toLocalFile());
        if (item.Directory() || dropType_->matches(item.Name())) {
            items.append(item);
        }
    }
    return items;
}

void Listbox::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptedItems(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void Listbox::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptedItems(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void Listbox::dropEvent(QDropEvent* event) {
    QList<FolderItem> items = acceptedItems(event->mimeData());
    if (items.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (onDropObject) {
        DragItem drag(std::move(items));
        onDropObject(drag, static_cast<int>(event->dropAction()));
    }
}
