// Sees every pixel a screen hands to lcd_pixel, before it clips: the framebuffer keeps only what
// lands on the screen, so a text that runs past the right edge leaves no trace in it. lcd_pixel
// is the one routine that writes pixels; the fuzz target is linked with --wrap on its mangled
// name (fuzz/CMakeLists.txt), which sends every call from the other drawing routines here.
#include <cstdint>

#include "fuzz/fuzz_watch.h"

extern "C" void __real__Z9lcd_pixelhhh(uint8_t x, uint8_t y, uint8_t on);

extern "C" void __wrap__Z9lcd_pixelhhh(uint8_t x, uint8_t y, uint8_t on) {
    fuzz::watch_pixel(x, y, on);
    __real__Z9lcd_pixelhhh(x, y, on);
}
