#pragma once

#include <QMenuBar>

// The program's one menu, "Infos". Each item's objectName is its name, which is how the main
// window finds the items it binds its actions to.
class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar1(QWidget* parent = nullptr);

private:
    void Untitled0();
};
