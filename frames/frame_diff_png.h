// The picture of the difference between two frames, as a PNG.
#pragma once

#include <cstdint>
#include <string>

#include "frames/frame_compare.h"

// Writes both frames as one PNG at `scale` (as write_frame_png), each pixel in the colour
// frame_difference_rgb gives it. False when it cannot be written.
bool write_frame_diff_png(const uint8_t* actual, const uint8_t* expected, const std::string& path,
                          int scale);
