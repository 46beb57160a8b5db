// The LCD view (the form's Image1): the instrument's 128 x 64 LCD shown at twice its size in the
// LCD's colours. It keeps the picture of the last frame presented, made from the framebuffer by
// present(), and paints it as it is. Until the first frame it paints nothing, so the panel
// beneath shows through.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <cstdint>

#include "firmware/lcd/lcd_geometry.h"

class LcdView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kScale = 2;  // present() writes blocks of 2 x 2 pixels
    // One column and one row more than a frame covers: they keep the panel's colour.
    static constexpr QSize kSize{kScale * LCD_WIDTH + 1, kScale* LCD_HEIGHT + 1};

    explicit LcdView(QWidget* parent = nullptr);

    // Draws a frame (LCD_FRAME_BYTES in frameBuffer's layout) into the picture, every pixel, and
    // asks for a repaint; nothing of the frame before is kept.
    void present(const uint8_t* frame);

    // What the view shows: null until the first frame.
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
