// The window's fixed colours, under the names the form was designed with. Where the design used
// a system colour, a fixed colour stands in for it, so the window looks the same on every desktop.
#pragma once

#include <QColor>

#include "frames/frame_colours.h"

namespace colours {

// A lit LCD pixel, and an unlit one (standing in for the colour of inactive window borders): the
// LCD's colours, defined once for the window and every picture of a frame.
constexpr QRgb clBlack = qRgb(kLcdLitRgb[0], kLcdLitRgb[1], kLcdLitRgb[2]);
constexpr QRgb clInactiveBorder = qRgb(kLcdUnlitRgb[0], kLcdUnlitRgb[1], kLcdUnlitRgb[2]);
// The panel around the LCD view, and the view's last column and row, which no frame covers.
constexpr QRgb clScrollBar = qRgb(200, 200, 200);
constexpr QRgb clRed = qRgb(255, 0, 0);     // the LED lit, and before the first pass
constexpr QRgb clMaroon = qRgb(128, 0, 0);  // the LED dark

}  // namespace colours
