#include "firmware/lcd/lcd_i.h"

// As one upright line per column from x0 to x1: x0 > x1 draws nothing, y0 > y1 is fine, and
// columns and rows past the screen are dropped (x1 = 255 ends at the right edge; it does not
// wrap). Written a page at a time, one byte mask for every column of the page.
void lcd_fill(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t on) {
    if (x0 > x1) return;
    const int top = y0 < y1 ? y0 : y1;
    const int bottom = y0 < y1 ? y1 : y0;
    if (x1 >= LCD_WIDTH && on != 0 && lcd_dropped_pixel_hook != nullptr)
        for (int x = x0 < LCD_WIDTH ? LCD_WIDTH : x0; x <= x1; ++x)
            for (int y = top; y <= bottom; ++y)
                lcd_dropped_pixel_hook(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    if (x0 >= LCD_WIDTH || top >= LCD_HEIGHT) return;
    lcd_block(x0, top, x1 < LCD_WIDTH ? x1 : LCD_WIDTH - 1,
              bottom < LCD_HEIGHT ? bottom : LCD_HEIGHT - 1, on);
}
