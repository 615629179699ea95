#pragma once

#include <QFont>

// The platform's default UI font at a text size of the windows' layouts. Those layouts were
// drawn where one point of text is one pixel, so their boxes fit a size of N pixels, whatever
// the screen's dots per inch; 0 keeps the platform's default size.
QFont systemFont(int pixels, bool bold = false);
