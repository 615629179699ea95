#pragma once

// What a widget draws as text, recorded from its own painting rather than read back from its
// properties: a text cut by its box or drawn outside it shows here as it does on screen.

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

namespace guitest {

struct DrawnText {
    QString text;
    QRectF box;  // from the ascent to the descent across the text's width, in the widget's place
};

// Every piece of text the widget and its children draw, in painting order, with its box in the
// widget's own coordinates.
QList<DrawnText> drawnTexts(QWidget* widget);

}  // namespace guitest
