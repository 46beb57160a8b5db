// The count of differing pixels, apart from the picture of them (frame_diff.cpp): it needs no
// PNG library, so the browser page's script player can use it.
#include "frames/frame_diff.h"

int frame_difference(const uint8_t* actual, const uint8_t* expected) {
    int differing = 0;
    for (int y = 0; y < LCD_HEIGHT; ++y)
        for (int x = 0; x < LCD_WIDTH; ++x)
            differing += lcd_lit(actual, x, y) != lcd_lit(expected, x, y);
    return differing;
}
