#pragma once

#include <QDialog>

class Canvas;
class Label;
class Separator;
class QTextEdit;

// The About box: lettering and icon, a description, the donate button, a warning, the change
// log and a notice. The lettering and the notice open the web site, the donate button the
// donation page. A new window is made for each showing, so edits to the change log are lost.
class aboutWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 563;
    static constexpr int kHeight = 646;

    explicit aboutWindow(QWidget* parent = nullptr);

    // The texts as the program keeps them, paragraphs and lines separated by carriage returns.
    static QString description();
    static QString changeLog();
    static QString notice();
    // The window's title for a version: "About Quorvantile", a blank and the version.
    static QString titleFor(int major, int minor, int bug);

    Canvas* Canvas1 = nullptr;
    Label* StaticText1 = nullptr;
    Separator* Separator1 = nullptr;
    Label* Label1 = nullptr;
    Canvas* Canvas2 = nullptr;
    Label* Label2 = nullptr;
    QTextEdit* TextArea1 = nullptr;
    Label* Label3 = nullptr;
    Canvas* Canvas3 = nullptr;

    bool Canvas1_MouseDown(Canvas* sender, int x, int y);
    bool Canvas2_MouseDown(Canvas* sender, int x, int y);
    bool Label3_MouseDown(Label* sender, int x, int y);

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
};
