#include "firmware/lcd/lcd_i.h"

// The framebuffer is page-organised: 8 pages of 128 column bytes. Page p holds rows 8p..8p+7,
// so pixel (x, y) is bit y % 8 of byte (y / 8) * 128 + x, bit 0 (lsb) the top row of the page.
// A set bit is a pixel that is on (dark). The 8x8 font, the large digits and the icon sheet use
// the same order, so their column bytes can be shifted into place or copied as they are.
const uint8_t pageBitMask[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

void (*lcd_dropped_pixel_hook)(uint8_t x, uint8_t y) = nullptr;

// One pixel, clipped: coordinates are 8-bit, so anything left of or above the screen (a wrapped
// negative) lands on 128..255 or 64..255 and is dropped. The other routines place whole column
// bytes (lcd_i.h) with the same result as a call of this for each of their pixels.
void lcd_pixel(uint8_t x, uint8_t y, uint8_t on) {
    if (x >= LCD_WIDTH || y >= LCD_HEIGHT) {
        if (x >= LCD_WIDTH && on != 0 && lcd_dropped_pixel_hook != nullptr)
            lcd_dropped_pixel_hook(x, y);
        return;
    }
    uint8_t& column = state.frameBuffer[(y / 8) * LCD_WIDTH + x];
    if (on != 0)
        column |= pageBitMask[y % 8];
    else
        column &= static_cast<uint8_t>(~pageBitMask[y % 8]);
}

void lcd_report_dropped(uint8_t x, uint8_t y, uint64_t lit) {
    for (unsigned row = 0; lit != 0; ++row, lit >>= 1)
        if (lit & 1) lcd_dropped_pixel_hook(x, static_cast<uint8_t>(y + row));
}
