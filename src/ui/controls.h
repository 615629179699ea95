#pragma once

// The kinds of control the windows are made of, on Qt widgets that look and behave like them.
// Events that carry a result (a click that may be consumed, a key that may be handled) are
// plain callbacks, so a window binds each to its handler method.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>

#include "app/platform/folder_item.h"

struct FileType;
class QPainter;

// A push button with an icon beside its caption (or an icon alone).
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent);
    void setIcon(const QPixmap& icon);
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    // A label can be a link: it reacts to a press of the mouse button.
    std::function<bool(int x, int y)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A label that shows a file name. A name wider than the label is drawn shortened in its middle
// ("Warm Pad Fact…copy.syx"), so that its start and its extension stay in sight, and hovering
// shows it whole. Only the drawing is shortened: text() keeps the whole name, which the tabs
// compare. A name that fits is drawn as any label draws it, and has no tooltip.
class FileNameLabel : public Label {
    Q_OBJECT
public:
    explicit FileNameLabel(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The name as it fits the label, or the whole name when it fits as it is.
    QString fittingText() const;
};

// Read-only text without border or scroll bars, selectable with the mouse, drawn as a label
// draws its text. A line wraps at a blank; a word wider than the whole line, such as a long file
// name, wraps where it has to instead of running out of sight.
class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent);
    // The height the text takes at a width.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
};

// A rule: a grey line as high as the control (a control of no height shows nothing). Mid grey
// stands out on white windows and on the tab panel's near-white pane alike, where a sunken
// frame one pixel high would draw only its light edge.
class Separator : public QWidget {
    Q_OBJECT
public:
    explicit Separator(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent);
    void AddRow(const QString& text) { addItem(text); }
};

// A one-line text field that lets its window see Return and Enter before it does.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent);
    // The key as a one-character text: "\r" for Return, "\x03" for Enter, the character of a
    // printable key; other keys are not reported. True: handled.
    std::function<bool(const QString& key)> onKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TabPanel : public QTabWidget {
    Q_OBJECT
public:
    explicit TabPanel(QWidget* parent);
};

// A picture that reacts to a press of the mouse button.
class ImageWell : public QLabel {
    Q_OBJECT
public:
    explicit ImageWell(QWidget* parent);
    void setImage(const QPixmap& image);
    std::function<bool(int x, int y)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A surface that shows a backdrop picture and reacts to a press of the mouse button.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent);
    void setBackdrop(const QPixmap& picture);
    const QPixmap& backdrop() const { return backdrop_; }
    bool hasBackdrop() const { return !backdrop_.isNull(); }
    std::function<bool(int x, int y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap backdrop_;
};

// The surface a list hands to its cell background painter.
class Graphics {
public:
    Graphics(QPainter& painter, const QRect& cell) : painter_(painter), cell_(cell) {}
    void setForeColor(const QColor& color) { foreColor_ = color; }
    void FillRect(int x, int y, int width, int height);
    int Width() const { return cell_.width(); }
    int Height() const { return cell_.height(); }

private:
    QPainter& painter_;
    QRect cell_;
    QColor foreColor_{Qt::black};
};

// The files of one drop, taken one after the other.
class DragItem {
public:
    explicit DragItem(QList<FolderItem> items) : items_(std::move(items)) {}
    bool FolderItemAvailable() const { return index_ < items_.size(); }
    FolderItem folderItem() const { return FolderItemAvailable() ? items_[index_] : FolderItem(); }
    // Moves to the next item; false when there is none.
    bool NextItem() { return ++index_ < items_.size(); }

private:
    QList<FolderItem> items_;
    qsizetype index_ = 0;
};

// A one-column list without heading. Clicks report the row under the pointer (-1 off the rows),
// not the selection.
class Listbox : public QListWidget {
    Q_OBJECT
public:
    explicit Listbox(QWidget* parent);

    void AddRow(const QString& text) { addItem(text); }
    void DeleteAllRows() { clear(); }
    int LastIndex() const { return count() - 1; }
    int RowFromXY(int x, int y) const;
    // From now on the list takes dropped files of this type, and folders.
    void AcceptFileDrop(const FileType& type);

    std::function<bool(int row)> onCellClick;  // true: the list does not select
    std::function<void(int row)> onDoubleClick;
    std::function<void()> onChange;
    std::function<void(DragItem& item, int action)> onDropObject;
    std::function<bool(Graphics& g, int row, int column)> onCellBackgroundPaint;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QList<FolderItem> acceptedItems(const QMimeData* data) const;

    const FileType* dropType_ = nullptr;
};
