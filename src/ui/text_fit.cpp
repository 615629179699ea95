/*
 * Shrinks a label's font one point at a time until its text fits, judging a word-wrapped label by
 * the height its text needs at the label's width and any other label by the size of its text as
 * one block.
 */
#include "ui/text_fit.h"

#include <QLabel>

bool textFits(const QLabel* label) {
    if (label->wordWrap()) {
        return label->heightForWidth(label->width()) <= label->height();
    }
    const QSize needed = label->fontMetrics().size(0, label->text());
    return needed.width() <= label->width() && needed.height() <= label->height();
}

void fitText(QLabel* label, int points, int smallestPoints) {
    QFont font = label->font();
    // With no fitting size the loop ends at smallestPoints and leaves that size set; if points is
    // below smallestPoints the loop never runs and the font stays as it was.
    for (int size = points; size >= smallestPoints; --size) {
        font.setPointSize(size);
        label->setFont(font);
        if (textFits(label)) {
            return;
        }
    }
}
