/*
 * Returns the application's font with a pixel size and a weight.
 */
#include "ui/system_font.h"

#include <QApplication>

QFont systemFont(int pixels, bool bold) {
    QFont f = QApplication::font();
    // Zero or a negative size keeps the application font's own size.
    if (pixels > 0) {
        f.setPixelSize(pixels);
    }
    f.setBold(bold);
    return f;
}
