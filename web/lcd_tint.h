// The colours the page gives lit and unlit LCD pixels for the instrument's contrast and
// backlight. Unlike the window, whose LCD ignores both, the page shows them; at the power-on
// defaults (contrast 32, backlight on) the colours are exactly the window's.
#pragma once

#include <cstdint>

// Colours as 0xRRGGBB.
struct LcdTint {
    uint32_t lit;
    uint32_t unlit;
};

// Lit pixels go linearly from the unlit colour at contrast 0 to the lit colour at 32 and above;
// above 32 the unlit pixels darken linearly, to half their colour at 62 (the instrument's top
// contrast; higher values count as 62). Backlight off multiplies every pixel by 0.6. Channels
// are rounded to the nearest integer.
LcdTint lcd_tint(uint32_t litRgb, uint32_t unlitRgb, int contrast, bool backlightOn);
