// LCD frames as text art: 64 lines of 128 characters, '#' a lit pixel and '.' an unlit one, each
// line ending in '\n'. Frames are compared in this form because it diffs readably in review.
#pragma once

#include <cstdint>
#include <string>

#include "firmware/lcd/lcd_geometry.h"

std::string frame_to_art(const uint8_t* frame /*LCD_FRAME_BYTES*/);

// Reads art back into a frame. False, with the frame left all off, when the art is not exactly
// 64 lines of 128 '#'/'.' (a '\r' before each '\n' and a missing last '\n' are accepted).
bool art_to_frame(const std::string& art, uint8_t* frame /*LCD_FRAME_BYTES*/);

// The art of any picture of the LCD, `height` lines of `width` characters: lit(x, y) says
// whether pixel (x, y) shows lit. For pictures that are not frames, such as a window's view.
template <typename Lit>
std::string pixels_to_art(int width, int height, Lit lit) {
    std::string art;
    if (width < 1 || height < 1) return art;
    art.reserve(static_cast<size_t>(height) * (width + 1));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) art += lit(x, y) ? '#' : '.';
        art += '\n';
    }
    return art;
}

// A rectangle of the frame as art, `height` lines of `width` characters each ending in '\n';
// pixels outside the screen read as '.'. For looking at one corner of a frame.
std::string frame_region_art(const uint8_t* frame, int x, int y, int width, int height);
