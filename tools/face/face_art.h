// The instrument's face, painted in its own coordinates: a square kFaceSide units wide that the
// round face fills. The window's picture (draw_face) and the program's icon (draw_icon) are both
// painted from it, each through a painter scaled to its size.
#pragma once

#include <QPainter>
#include <QRectF>

constexpr int kFaceSide = 371;

// The face with its LED, LCD window, keys and knob; lettered adds the model name and the key
// labels, which are a grey smudge at icon sizes.
void paint_face(QPainter& p, bool lettered);

// The LCD window's glass, where the window's LCD view lies over the face.
QRectF face_lcd_window();
