// The difference between two frames: how many pixels differ, and a picture of where.
#pragma once

#include <cstdint>
#include <string>

#include "firmware/lcd/lcd_geometry.h"

// Pixels lit only in the actual frame, and pixels lit only in the expected one.
constexpr uint8_t kDiffExtraRgb[3] = {0xE0, 0x10, 0x10};    // red
constexpr uint8_t kDiffMissingRgb[3] = {0x10, 0x40, 0xF0};  // blue

// The number of pixels that are lit in one frame and not in the other.
int frame_difference(const uint8_t* actual, const uint8_t* expected);

// Writes both frames as one PNG at `scale` (as write_frame_png): pixels alike in the LCD's
// colours, extra ones red and missing ones blue. False when it cannot be written.
bool write_frame_diff_png(const uint8_t* actual, const uint8_t* expected, const std::string& path,
                          int scale);
