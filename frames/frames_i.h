// Internal to the frame pictures: writing a pixel of a frame, and a frame enlarged into RGB.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "firmware/lcd/lcd_geometry.h"

namespace frames {

// Lights pixel (x, y), inside the screen, of a frame in frameBuffer's layout.
inline void light_pixel(uint8_t* frame, int x, int y) {
    frame[(y / 8) * LCD_WIDTH + x] |= static_cast<uint8_t>(1u << (y % 8));
}

// The RGB picture of 128 x 64 pixels times `scale`, each LCD pixel a block of scale x scale
// pixels in the colour colour_of(x, y) gives it (3 bytes).
template <typename ColourOf>
std::vector<uint8_t> scaled_rgb(int scale, ColourOf colour_of) {
    const int width = LCD_WIDTH * scale, height = LCD_HEIGHT * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(&rgb[(static_cast<size_t>(y) * width + x) * 3],
                        colour_of(x / scale, y / scale), 3);
    return rgb;
}

}  // namespace frames
