/*
 * Turns every pixel off by zeroing each framebuffer byte.
 */
#include <cstring>

#include "firmware/lcd/lcd.h"
#include "firmware/runtime/state.h"

void lcd_clear() {
    std::memset(state.frameBuffer, 0, sizeof state.frameBuffer);
}
