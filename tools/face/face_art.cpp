/*
 * Paints the instrument face in a kFaceSide square, placing every part under the window control
 * that lies over it. under maps a control's window rectangle into picture coordinates through the
 * stretch of the "Image2" control. The painting runs back to front, in the order paint_face calls
 * the helpers: the face disc, the LED, the optional model name, the LCD bezel, the F1 key, the
 * knob and the F2 key. face_lcd_window returns the same panel rectangle that the bezel frames.
 */
#include "tools/face/face_art.h"

#include <QPainterPath>
#include <QRadialGradient>

#include "pcmain/window_layout.h"

namespace {

using window_layout::control;

// Where a control lies over the picture, in picture coordinates: the window shows the picture
// stretched to the size of its image control.
QRectF under(const window_layout::Control& over) {
    constexpr window_layout::Rect shown = control("Image2").rect;
    // For a 336x323 picture control, sx = 371/336 ≈ 1.104 and sy = 371/323 ≈ 1.149, so a control
    // 100 window units right of the picture's left edge lands at x ≈ 110.4.
    const double sx = double(kFaceSide) / shown.width;
    const double sy = double(kFaceSide) / shown.height;
    const window_layout::Rect& r = over.rect;
    // Offsets are taken from Image2's top-left before scaling, so a control's window position maps
    // correctly wherever the picture control sits.
    return QRectF((r.left - shown.left) * sx, (r.top - shown.top) * sy, r.width * sx,
                  r.height * sy);
}

// Builds a square of the given side centred on a point, so a key cap has a fixed size whatever the
// shape of its click area.
QRectF square(QPointF centre, double side) {
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

void drawFace(QPainter& p) {
    const QPointF centre(kFaceSide / 2.0, kFaceSide / 2.0);
    // A brushed grey rim, then the black face.
    QRadialGradient rim(centre, 184);
    rim.setColorAt(0.90, QColor(90, 90, 94));
    rim.setColorAt(0.97, QColor(170, 170, 176));
    rim.setColorAt(1.00, QColor(60, 60, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(centre, 184, 184);
    p.setBrush(QColor(16, 16, 18));
    // The black disc of radius 172 is drawn after the rim, so only a 12-unit ring of the rim
    // shows.
    p.drawEllipse(centre, 172, 172);
}

void drawLed(QPainter& p) {
    const QPointF c = under(control("Shape1")).center();
    p.setPen(QPen(QColor(70, 70, 70), 2));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(c, 14, 14);
    // The gradient centre is offset up and to the left, which puts the bright stop there as a
    // highlight. Its radius of 12 reaches just past the disc of radius 11.
    QRadialGradient glow(c + QPointF(-3, -3), 12);
    glow.setColorAt(0, QColor(255, 170, 160));
    glow.setColorAt(0.4, QColor(230, 20, 20));
    glow.setColorAt(1, QColor(120, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 11, 11);
}

void drawModelName(QPainter& p) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(font);
    p.setPen(QColor(150, 150, 155));
    // The text is centred in a full-width band from y 60 to 84.
    p.drawText(QRectF(0, 60, kFaceSide, 24), Qt::AlignCenter, QStringLiteral("QV-7"));
}

void drawLcdWindow(QPainter& p) {
    // Under the LCD panel, with a bezel showing around it.
    const QRectF panel = under(control("Panel1"));
    // The bezel reaches 7 units past the panel on each side. The glass drawn next reaches only 2
    // units past it, so about 5 units of bezel show around it.
    const QRectF bezel = panel.adjusted(-7, -7, 7, 7);
    p.setPen(QPen(QColor(60, 60, 64), 2));
    p.setBrush(QColor(118, 120, 124));
    p.drawRoundedRect(bezel, 8, 8);
    p.setPen(QPen(QColor(80, 82, 86), 1));
    p.setBrush(QColor(176, 180, 176));
    p.drawRect(panel.adjusted(-2, -2, 2, 2));
}

// The arrow keys: a raised grey cap with its name above a triangle.
void drawKey(QPainter& p, QRectF area, const QString& name, bool up, bool labelled) {
    // The cap is always a 44-unit square. The label band runs from top+3 to top+19, and the
    // triangle sits between top+23 and top+37, 18 units wide.
    const QRectF cap = square(area.center(), 44);
    QLinearGradient shade(cap.topLeft(), cap.bottomLeft());
    shade.setColorAt(0, QColor(120, 120, 126));
    shade.setColorAt(1, QColor(62, 62, 68));
    p.setPen(QPen(QColor(10, 10, 10), 2));
    p.setBrush(shade);
    p.drawRoundedRect(cap, 7, 7);

    if (labelled) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(cap.left(), cap.top() + 3, cap.width(), 16), Qt::AlignCenter, name);
    }

    const double cx = cap.center().x();
    const double top = cap.top() + 23;
    const double bottom = cap.top() + 37;
    QPainterPath triangle;
    // The up arrow has its apex at the top, and the down arrow at the bottom.
    if (up) {
        triangle.moveTo(cx, top);
        triangle.lineTo(cx + 9, bottom);
        triangle.lineTo(cx - 9, bottom);
    } else {
        triangle.moveTo(cx - 9, top);
        triangle.lineTo(cx + 9, top);
        triangle.lineTo(cx, bottom);
    }
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(triangle);
}

// The push-and-turn knob: a round grey cap with a ring of grip notches.
void drawKnob(QPainter& p, QRectF area) {
    const QPointF c = area.center();
    // The highlight is offset by (-6, -6) and its radius of 30 runs past the cap's radius of 24,
    // so the far edge never reaches the darkest stop.
    QRadialGradient cap(c + QPointF(-6, -6), 30);
    cap.setColorAt(0, QColor(200, 200, 204));
    cap.setColorAt(1, QColor(110, 110, 116));
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(cap);
    p.drawEllipse(c, 24, 24);
    p.setPen(QPen(QColor(80, 80, 86), 2));
    // 24 notches at 15 degrees each cover 360 degrees. Each notch runs from radius 23 to 19, just
    // inside the cap. save and restore keep each rotation from adding to the next.
    for (int notch = 0; notch < 24; ++notch) {
        p.save();
        p.translate(c);
        p.rotate(notch * 15.0);
        p.drawLine(QPointF(0, -23), QPointF(0, -19));
        p.restore();
    }
    p.setPen(QPen(QColor(140, 140, 146), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 15, 15);
}

}  // namespace

void paint_face(QPainter& p, bool lettered) {
    // The order is the stacking order: the keys and knob are drawn last so they lie over the face.
    drawFace(p);
    drawLed(p);
    if (lettered) drawModelName(p);
    drawLcdWindow(p);
    drawKey(p, under(control("Image3")), QStringLiteral("F1"), true, lettered);
    drawKnob(p, under(control("Image5")));
    drawKey(p, under(control("Image6")), QStringLiteral("F2"), false, lettered);
}

QRectF face_lcd_window() {
    // This is the panel rectangle that drawLcdWindow frames, so anything drawn here lands on the
    // glass.
    return under(control("Panel1"));
}
