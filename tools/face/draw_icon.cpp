// Draws the program's icon, the instrument's face seen from afar, in the sizes desktops look for:
//
//   draw_icon <folder> <name>
//
// writes <folder>/<N>x<N>/apps/<name>.png for each size N below (the layout of an icon theme).
// Each size is painted from the face's shapes at that size, not scaled down from a bigger
// picture, so that edges stay sharp; the corners around the round face are transparent. The LCD
// window shows a bar graph so that it reads as a display even at 16 pixels. The generated icons
// are kept in packaging/icons/; `cmake --build build --target icon_pictures` draws them again.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "frames/frame_colours.h"
#include "tools/face/face_art.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A bar graph on the LCD glass, in the LCD's own colours, with a peak marker to its right.
void paintReadout(QPainter& p) {
    const QRectF glass = face_lcd_window();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kLcdUnlitRgb[0], kLcdUnlitRgb[1], kLcdUnlitRgb[2]));
    p.drawRect(glass);
    const double unit = glass.height() / 8;
    p.setBrush(QColor(kLcdLitRgb[0], kLcdLitRgb[1], kLcdLitRgb[2]));
    p.drawRect(QRectF(glass.left() + unit, glass.top() + 2 * unit, glass.width() * 0.55, 2 * unit));
    p.drawRect(QRectF(glass.left() + unit, glass.top() + 5 * unit, glass.width() * 0.35, unit));
    p.drawRect(
        QRectF(glass.left() + glass.width() * 0.72, glass.top() + 1.5 * unit, unit, 3 * unit));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // for the painter's fonts
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_icon <folder> <name>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : kSizes) {
        QImage icon(size, size, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(double(size) / kFaceSide, double(size) / kFaceSide);
        paint_face(p, size >= 128);
        paintReadout(p);
        p.end();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !icon.save(path, "PNG")) {
            std::fprintf(stderr, "draw_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
