/*
 * Compares two frames in frameBuffer's layout: how many pixels differ, the sentence that reports
 * it, and each pixel's colour in the difference picture.
 */
#include "frames/frame_compare.h"

#include <bit>

#include "frames/frame_colours.h"

int frame_difference(const uint8_t* actual, const uint8_t* expected) {
    int differing = 0;
    // Each set bit of the XOR is one pixel lit in only one frame: 0x0F ^ 0x05 = 0x0A counts 2.
    for (int i = 0; i < LCD_FRAME_BYTES; ++i)
        differing += std::popcount(static_cast<uint8_t>(actual[i] ^ expected[i]));
    return differing;
}

std::string frame_difference_text(int pixels) {
    return "a frame " + std::to_string(pixels) + (pixels == 1 ? " pixel" : " pixels") +
           " different";
}

const uint8_t* frame_difference_rgb(const uint8_t* actual, const uint8_t* expected, int x, int y) {
    const bool a = lcd_lit(actual, x, y), e = lcd_lit(expected, x, y);
    return a == e ? (a ? kLcdLitRgb : kLcdUnlitRgb) : a ? kDiffExtraRgb : kDiffMissingRgb;
}
