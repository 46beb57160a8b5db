/*
 * Writes the difference picture as a PNG: scaled_rgb enlarges the frame pair, colouring each LCD
 * pixel with frame_difference_rgb, and write_rgb_png writes the resulting RGB.
 */
#include "frames/frame_diff_png.h"

#include <vector>

#include "frames/frame_png.h"
#include "frames/frames_i.h"

bool write_frame_diff_png(const uint8_t* actual, const uint8_t* expected, const std::string& path,
                          int scale) {
    if (actual == nullptr || expected == nullptr || scale < 1 || scale > kMaxFrameScale)
        return false;
    const std::vector<uint8_t> rgb = frames::scaled_rgb(
        scale, [&](int x, int y) { return frame_difference_rgb(actual, expected, x, y); });
    return write_rgb_png(rgb.data(), LCD_WIDTH * scale, LCD_HEIGHT * scale, path);
}
