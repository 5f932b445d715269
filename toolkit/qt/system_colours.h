#pragma once

#include "forms/colour.h"

#include <QColor>
#include <QPalette>

namespace toolkit::qt {

// The light classic palette, every role of every colour group set, that the program draws in whatever
// the desktop's colour scheme: its controls are classic ones with fixed pictures and stored colours
// (black text on the button face, a light caption picture), and a dark scheme's colours beside them
// would leave that text unreadable. Set as the application's palette, it is what the "system" colours
// below are.
QPalette classicPalette();

// The system colours, read at every paint so that a palette change shows at once.
QColor buttonFace();
QColor buttonText();

QColor toQColor(forms::Colour colour);
// A stored colour, or `fallback` where the description says "system default".
QColor colourOr(forms::Colour colour, const QColor& fallback);

} // namespace toolkit::qt
