// Draws the instrument picture that the simulator window shows stretched behind its controls:
// the round black face on white, with the alarm LED, the LCD window, the F1 key, the knob and
// the F2 key where the window's LED, LCD panel and click areas lie over them.
//
//   draw_face <output.jpg> [scale]
//   draw_face <output.png> web
//
// Scale 2 draws the same picture at twice the resolution (742x742), for screens with a device
// pixel ratio above 1, where the window shows it in place of the first.
//
// "web" draws the browser page's picture: the face on a transparent background, not on white,
// already stretched to the window's shape at twice its size (672x646), so that the page shows it
// undistorted and sharp on phones.
//
// The window shows this 371x371 picture stretched to 336x323, so a place (x, y) in the window
// is (x * 371 / 336, y * 371 / 323) here; every part of the face (face_art.cpp) is placed from
// the window position of the control that lies over it. The generated pcmain/face.jpg is kept in
// the repository; `cmake --build build --target face_picture` draws it again.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/face/face_art.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // for the fonts
    const bool web = argc == 3 && std::strcmp(argv[2], "web") == 0;
    const int scale = argc == 3 && !web ? std::atoi(argv[2]) : 1;
    if (argc < 2 || argc > 3 || scale < 1) {
        std::fprintf(stderr,
                     "usage: draw_face <output.jpg> [scale] | draw_face <output.png> web\n");
        return 2;
    }
    if (web) {
        constexpr int kWebWidth = 2 * 336;
        constexpr int kWebHeight = 2 * 323;
        QImage picture(kWebWidth, kWebHeight, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.scale(double(kWebWidth) / kFaceSide, double(kWebHeight) / kFaceSide);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint_face(p, true);
        p.end();
        picture.setText(QStringLiteral("Comment"),
                        QStringLiteral("Drawn by tools/face/draw_face (web); "
                                       "cmake --build build --target face_picture draws it again"));
        if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG", 0)) {
            std::fprintf(stderr, "draw_face: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    }
    QImage picture(scale * kFaceSide, scale * kFaceSide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint_face(p, true);
    p.end();
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "JPG", 92)) {
        std::fprintf(stderr, "draw_face: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
