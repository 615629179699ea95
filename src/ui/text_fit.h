#pragma once

class QLabel;

// The fixed layouts were drawn where a point is a pixel; on a screen with more pixels to the
// point a caption of the given size may not fit its label. Sets the largest size up to
// `points` at which the label's whole text fits its rectangle, never below `smallestPoints`.
void fitText(QLabel* label, int points, int smallestPoints = 8);

// True when the label's whole text fits its rectangle at its current font.
bool textFits(const QLabel* label);
