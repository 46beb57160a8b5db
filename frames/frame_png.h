// LCD frames as PNG pictures, in the window's LCD colours (frame_colours.h), through libpng. A
// picture is written under a temporary name beside its path and renamed when complete, so a
// reader never sees half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "firmware/lcd/lcd_geometry.h"

// The largest scale a frame picture is written or read at: 8192 x 4096 pixels.
constexpr int kMaxFrameScale = 64;

// Writes a frame (LCD_FRAME_BYTES in frameBuffer's layout) as a PNG of 128 x 64 pixels times
// `scale` (2 is the window's size). False when the file cannot be written or the scale is
// outside 1..kMaxFrameScale.
bool write_frame_png(const uint8_t* frame, const std::string& path, int scale);

// Reads back a picture written by write_frame_png, at whatever scale it was written. False, with
// the frame left all off, when the file is not such a picture: not a PNG, a size that is not
// 128 x 64 times a scale, or a block of scale x scale pixels that is not all one of the two LCD
// colours.
bool read_frame_png(const std::string& path, uint8_t* frame /*LCD_FRAME_BYTES*/);
// The same from the bytes of a PNG file held in memory.
bool read_frame_png_bytes(const uint8_t* data, size_t size, uint8_t* frame /*LCD_FRAME_BYTES*/);

// Writes an RGB picture, 3 bytes a pixel, rows top first. False when it cannot be written.
bool write_rgb_png(const uint8_t* rgb, int width, int height, const std::string& path);
