#pragma once

#include <QDialog>

class Canvas;
class QLabel;
class QPushButton;
class TextArea;

// The small modal window in which every result and refusal is reported. A new one is made for
// every message, so nothing of an earlier message carries over.
class messageWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 684;
    static constexpr int kHeight = 174;

    explicit messageWindow(QWidget* parent = nullptr);

    // Fills the window: the bold title, the text and the picture of the kind (none for a kind
    // other than 1, 2 or 3). A text taller than the text box makes the box and the window
    // taller, with "OK" below the text; other texts leave the window at its size.
    void fill(const QString& title, const QString& text, int kind);

    Canvas* gui_msgPicture = nullptr;
    QLabel* Label1 = nullptr;
    TextArea* TextArea1 = nullptr;
    QPushButton* PushButton1 = nullptr;
};
