/*
 * Writes frames as PNGs through libpng's simplified API and reads them back. Writing enlarges the
 * frame with scaled_rgb and passes the RGB to write_rgb_png. That function writes to path +
 * ".partial" and then renames. Reading starts from a file or from memory, then finish_frame checks
 * that the size is 128 × 64 times a whole scale. It decodes the picture as RGB, and frame_of turns
 * each scale × scale block back into one pixel. A failed read leaves the frame all off.
 */
#include "frames/frame_png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "frames/frame_colours.h"
#include "frames/frames_i.h"

bool write_rgb_png(const uint8_t* rgb, int width, int height, const std::string& path) {
    if (rgb == nullptr || width < 1 || height < 1) return false;
    png_image image;
    // The simplified API needs a zeroed png_image with its version set before any call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const std::string partial = path + ".partial";
    const bool written =
        png_image_write_to_file(&image, partial.c_str(), 0, rgb, 0, nullptr) != 0 &&
        std::rename(partial.c_str(), path.c_str()) == 0;
    png_image_free(&image);
    // Covers a failed write and a failed rename alike, so no partial file is left behind.
    if (!written) std::remove(partial.c_str());
    return written;
}

bool write_frame_png(const uint8_t* frame, const std::string& path, int scale) {
    if (frame == nullptr || scale < 1 || scale > kMaxFrameScale) return false;
    const std::vector<uint8_t> rgb = frames::scaled_rgb(
        scale, [frame](int x, int y) { return lcd_lit(frame, x, y) ? kLcdLitRgb : kLcdUnlitRgb; });
    return write_rgb_png(rgb.data(), LCD_WIDTH * scale, LCD_HEIGHT * scale, path);
}

namespace {

bool is_colour(const uint8_t* pixel, const uint8_t (&rgb)[3]) {
    return std::memcmp(pixel, rgb, 3) == 0;
}

// The frame the pixels show at `scale`; false when a block is not all lit or all unlit.
bool frame_of(const std::vector<uint8_t>& rgb, int scale, uint8_t* frame) {
    const size_t width = static_cast<size_t>(LCD_WIDTH) * scale;
    for (int y = 0; y < LCD_HEIGHT; ++y)
        for (int x = 0; x < LCD_WIDTH; ++x) {
            // The block's top-left pixel, for example scale 2, x 3, y 1: (1·2·256 + 6)·3 = byte
            // 1554.
            const uint8_t* corner = &rgb[(y * scale * width + x * scale) * 3];
            const bool lit = is_colour(corner, kLcdLitRgb);
            if (!lit && !is_colour(corner, kLcdUnlitRgb)) return false;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (std::memcmp(&rgb[((y * scale + dy) * width + x * scale + dx) * 3], corner,
                                    3) != 0)
                        return false;
            if (lit) frames::light_pixel(frame, x, y);
        }
    return true;
}

}  // namespace

namespace {

// Decodes the picture `image` has begun to read; false when it is no frame picture.
bool finish_frame(png_image& image, uint8_t* frame) {
    // A width of 384 gives scale 3. A width of 300 gives scale 2, but 256 ≠ 300, so it is
    // rejected; the height must match the same scale.
    const int scale = static_cast<int>(image.width / LCD_WIDTH);
    if (scale < 1 || scale > kMaxFrameScale || image.width != png_uint_32(LCD_WIDTH) * scale ||
        image.height != png_uint_32(LCD_HEIGHT) * scale) {
        png_image_free(&image);
        return false;
    }
    // Asks libpng to convert any stored format to 3 bytes a pixel, so the colours can be compared
    // exactly.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (read && frame_of(rgb, scale, frame)) return true;
    // frame_of may have lit pixels before it found a bad block, so the frame is cleared again.
    std::memset(frame, 0, LCD_FRAME_BYTES);
    return false;
}

}  // namespace

bool read_frame_png(const std::string& path, uint8_t* frame) {
    // Cleared first, because frame_of only sets bits and every early return must leave the frame
    // all off.
    std::memset(frame, 0, LCD_FRAME_BYTES);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    return finish_frame(image, frame);
}

bool read_frame_png_bytes(const uint8_t* data, size_t size, uint8_t* frame) {
    std::memset(frame, 0, LCD_FRAME_BYTES);
    if (data == nullptr || size == 0) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) return false;
    return finish_frame(image, frame);
}
