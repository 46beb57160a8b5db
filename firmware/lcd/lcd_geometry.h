// The LCD's geometry and the framebuffer's layout, for everything that reads or sizes a frame.
// Kept apart from the drawing routines so that the state record, hosts and picture writers can
// use it without the rest of the LCD layer.
#pragma once

#include <cstdint>

constexpr int LCD_WIDTH = 128;
constexpr int LCD_HEIGHT = 64;
constexpr int LCD_PAGES = LCD_HEIGHT / 8;  // of 8 rows each
constexpr int LCD_FRAME_BYTES = LCD_WIDTH * LCD_PAGES;

// Whether pixel (x, y) of a frame in frameBuffer's layout is on (the layout is documented at
// lcd_pixel). Anything outside the screen reads as off.
inline bool lcd_lit(const uint8_t* frame, int x, int y) {
    if (x < 0 || x >= LCD_WIDTH || y < 0 || y >= LCD_HEIGHT) return false;
    return (frame[(y / 8) * LCD_WIDTH + x] >> (y % 8)) & 1;
}
