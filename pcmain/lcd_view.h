// The LCD view (the form's Image1): the instrument's 128 x 64 LCD shown at twice its size in the
// LCD's colours. It keeps the picture of the last frame presented, made from the framebuffer by
// present(), and paints it as it is. Until the first frame it paints nothing, so the panel
// beneath shows through.
//
// The run loop presents a frame every pass, most of them like the one before (the main display
// with nothing changing). No user could see a repaint of the same picture, so the view keeps the
// frame it shows and repaints only for one that differs: an idle instrument paints nothing.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/lcd/lcd_geometry.h"
#include "frames/lcd_text.h"

class LcdView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kScale = 2;  // present() writes blocks of 2 x 2 pixels
    // One column and one row more than a frame covers: they keep the panel's colour.
    static constexpr QSize kSize{kScale * LCD_WIDTH + 1, kScale* LCD_HEIGHT + 1};

    explicit LcdView(QWidget* parent = nullptr);

    // Draws a frame (LCD_FRAME_BYTES in frameBuffer's layout) into the picture, every pixel, and
    // asks for a repaint; nothing of the frame before is kept. A frame like the one shown (all
    // LCD_FRAME_BYTES compared) changes nothing and asks for nothing. True when the picture
    // changed.
    bool present(const uint8_t* frame);

    // While held, a presented frame waits to be painted until the hold ends. The run loop holds
    // the view while it draws a frame (set_lcd_visible): hiding the view instead would repaint it,
    // and the window beneath, every pass. The picture is only ever written whole, by present(),
    // so whatever paints meanwhile (an expose) paints a whole frame.
    void holdPainting(bool held);

    // What the view shows: null until the first frame.
    const QImage& picture() const { return picture_; }

    // What a screen reader reads: the text the frame shown says, read from its pixels, the
    // screen's first line as the view's accessible name and every line as its description. The
    // window calls it when the screen changes, not on every frame. False when the frame shows
    // no text (a blank frame, between two screens): the view keeps what it said.
    bool describeShownFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    std::array<uint8_t, LCD_FRAME_BYTES> shown_{};  // the frame in the picture, once there is one
    bool held_ = false;
    bool repaintDue_ = false;       // a frame came while held
    std::vector<LcdTextRun> runs_;  // kept to read the next screen into
    std::vector<std::string> lines_;
};
