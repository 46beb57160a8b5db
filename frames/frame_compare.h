// Two frames compared: how many pixels differ, the words every host reports it in, and the
// colour of each pixel in the picture of the difference. Needs no file format, so the browser
// page uses it too; frame_diff_png.h writes the picture as a PNG.
#pragma once

#include <cstdint>
#include <string>

#include "firmware/lcd/lcd_geometry.h"

// Pixels lit only in the actual frame, and pixels lit only in the expected one.
constexpr uint8_t kDiffExtraRgb[3] = {0xE0, 0x10, 0x10};    // red
constexpr uint8_t kDiffMissingRgb[3] = {0x10, 0x40, 0xF0};  // blue

// The number of pixels that are lit in one frame and not in the other.
int frame_difference(const uint8_t* actual, const uint8_t* expected);

// "a frame 37 pixels different" ("1 pixel" for one): how a frame that is not the expected one is
// described wherever it is reported.
std::string frame_difference_text(int pixels);

// The colour of pixel (x, y) in the picture of the difference: pixels alike in the LCD's
// colours, extra ones red and missing ones blue (3 bytes).
const uint8_t* frame_difference_rgb(const uint8_t* actual, const uint8_t* expected, int x, int y);
