// Sees every pixel a screen hands to lcd_pixel, before it clips: the framebuffer keeps only what
// lands on the screen, so a text that runs past the right edge leaves no trace in it. lcd_pixel
// is the one routine that writes pixels; the linker sends every call of it from the other
// drawing routines to lcd_pixel_seen, which calls the real one (--wrap, fuzz/CMakeLists.txt).
#include <cstdint>

#include "fuzz/fuzz_watch.h"

// The linker knows lcd_pixel by its C++ symbol, QV7_LCD_PIXEL_SYMBOL; these two are the names
// --wrap gives the real routine and its replacement. A wrong symbol fails the link: the real
// routine is then missing.
void lcd_pixel_real(uint8_t x, uint8_t y, uint8_t on) __asm__("__real_" QV7_LCD_PIXEL_SYMBOL);
void lcd_pixel_seen(uint8_t x, uint8_t y, uint8_t on) __asm__("__wrap_" QV7_LCD_PIXEL_SYMBOL);

void lcd_pixel_seen(uint8_t x, uint8_t y, uint8_t on) {
    fuzz::watch_pixel(x, y, on);
    lcd_pixel_real(x, y, on);
}
