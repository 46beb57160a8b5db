// Frame pictures: PNG files that a PNG reader sees as the frame, read back at any scale, text art
// both ways, and the difference of two frames.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frames/frame_art.h"
#include "frames/frame_colours.h"
#include "frames/frame_diff_png.h"
#include "frames/frame_png.h"

namespace {

using Frame = std::vector<uint8_t>;

Frame blank() {
    return Frame(LCD_FRAME_BYTES, 0);
}

void light(Frame& frame, int x, int y) {
    frame[(y / 8) * LCD_WIDTH + x] |= static_cast<uint8_t>(1u << (y % 8));
}

// Corners, a pixel off a page boundary and a diagonal: enough to see a wrong bit order or axis.
Frame sample() {
    Frame frame = blank();
    light(frame, 0, 0);
    light(frame, 127, 63);
    light(frame, 5, 9);
    for (int i = 0; i < 40; ++i) light(frame, 30 + i, 10 + i);
    return frame;
}

// The pixels of a PNG file as libpng decodes them, the way any viewer reads the file.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};
Picture decode(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0) {
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
    }
    return picture;
}

bool same_colour(const uint8_t* pixel, const uint8_t (&rgb)[3]) {
    return std::memcmp(pixel, rgb, 3) == 0;
}

class FramePictures : public ::testing::Test {
protected:
    const std::string dir = std::string(QV7_ARTIFACT_DIR) + "/frames";
    void SetUp() override { std::filesystem::create_directories(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

// Each scale is written, decoded with libpng and checked device pixel by device pixel, then read
// back with read_frame_png.
TEST_F(FramePictures, PngShowsEachPixelAsABlockOfItsScale) {
    const Frame frame = sample();
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        const std::string file = path("scale" + std::to_string(scale) + ".png");
        ASSERT_TRUE(write_frame_png(frame.data(), file, scale));
        EXPECT_FALSE(std::filesystem::exists(file + ".partial"));
        const Picture picture = decode(file);
        ASSERT_EQ(picture.width, LCD_WIDTH * scale);
        ASSERT_EQ(picture.height, LCD_HEIGHT * scale);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // Device pixel (x, y) belongs to LCD pixel (x / scale, y / scale). At scale 3,
                // device pixel (8, 5) falls in LCD pixel (2, 1).
                const bool lit = lcd_lit(frame.data(), x / scale, y / scale);
                ASSERT_TRUE(same_colour(picture.at(x, y), lit ? kLcdLitRgb : kLcdUnlitRgb))
                    << "pixel " << x << "," << y;
            }

        // Prefilled with 0xAA, alternate bits set, so a reader that leaves bytes untouched
        // produces a frame that differs from the sample.
        Frame back(LCD_FRAME_BYTES, 0xAA);
        ASSERT_TRUE(read_frame_png(file, back.data()));
        // The frames are compared as art text, so a mismatch prints as a readable picture.
        EXPECT_EQ(frame_to_art(back.data()), frame_to_art(frame.data()));
    }
}

TEST_F(FramePictures, WritingFailsWithoutLeavingAFile) {
    const Frame frame = sample();
    // Scale 0, a negative scale and one above kMaxFrameScale must each be refused before any file
    // appears.
    for (int scale : {0, -1, kMaxFrameScale + 1}) {
        EXPECT_FALSE(write_frame_png(frame.data(), path("bad_scale.png"), scale)) << scale;
        EXPECT_FALSE(std::filesystem::exists(path("bad_scale.png")));
    }
    // The parent folders do not exist, so the write cannot open its file, and it must leave no
    // .partial file either.
    const std::string unwritable = path("no/such/folder/frame.png");
    EXPECT_FALSE(write_frame_png(frame.data(), unwritable, 1));
    EXPECT_FALSE(std::filesystem::exists(unwritable + ".partial"));
    const uint8_t rgb[3] = {1, 2, 3};
    EXPECT_FALSE(write_rgb_png(rgb, 0, 1, path("empty.png")));
}

// Anything but a frame picture reads as false with the frame all off, never as a wrong frame.
TEST_F(FramePictures, ReadingRejectsWhatIsNotAFramePicture) {
    std::ofstream(path("text.png")) << "not a picture";
    std::vector<uint8_t> wrongSize(100 * 64 * 3, 0);
    ASSERT_TRUE(write_rgb_png(wrongSize.data(), 100, 64, path("wrong_size.png")));
    std::vector<uint8_t> notSquare(256 * 64 * 3, 0);  // twice as wide as high
    ASSERT_TRUE(write_rgb_png(notSquare.data(), 256, 64, path("not_square.png")));

    // A 2x picture in which one pixel of one block has another colour.
    ASSERT_TRUE(write_frame_png(sample().data(), path("stray.png"), 2));
    Picture stray = decode(path("stray.png"));
    // At scale 2, device pixel (1, 1) is the bottom-right of the block for LCD pixel (0, 0). Its
    // byte offset is (1 * width + 1) * 3.
    std::memcpy(&stray.rgb[(1 * stray.width + 1) * 3], kLcdUnlitRgb, 3);  // block (0,0) is lit
    // write_rgb_png replaces the good picture with the mixed block under the same name.
    ASSERT_TRUE(write_rgb_png(stray.rgb.data(), stray.width, stray.height, path("stray.png")));
    // A picture in colours that are neither LCD colour.
    std::vector<uint8_t> grey(LCD_WIDTH * LCD_HEIGHT * 3, 0x80);
    ASSERT_TRUE(write_rgb_png(grey.data(), LCD_WIDTH, LCD_HEIGHT, path("grey.png")));

    for (const char* name :
         {"missing.png", "text.png", "wrong_size.png", "not_square.png", "stray.png", "grey.png"}) {
        // The 0xFF fill makes the blank() check show that a refused read clears every byte, not
        // just that it returns false.
        Frame back(LCD_FRAME_BYTES, 0xFF);
        EXPECT_FALSE(read_frame_png(path(name), back.data())) << name;
        EXPECT_EQ(back, blank()) << name;
    }
}

TEST_F(FramePictures, ArtRoundTripsAndRejectsMalformedText) {
    const Frame frame = sample();
    const std::string text = frame_to_art(frame.data());
    // One line per LCD row: LCD_WIDTH characters plus a newline each.
    ASSERT_EQ(text.size(), size_t{LCD_HEIGHT} * (LCD_WIDTH + 1));
    // '#' marks a lit pixel and '.' an unlit one. Pixel (0, 0) is lit and (1..3, 0) are off.
    EXPECT_EQ(text.substr(0, 4), "#...");
    Frame back = blank();
    ASSERT_TRUE(art_to_frame(text, back.data()));
    EXPECT_EQ(back, frame);

    std::string crlf;
    // Every '\n' becomes "\r\n"; the other characters are copied as they are.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(art_to_frame(crlf, back.data()));
    EXPECT_TRUE(art_to_frame(text.substr(0, text.size() - 1), back.data()));  // no final newline

    std::string wrongChar = text;
    // Index 5 is pixel (5, 0) of the first row, and 'x' is neither art character.
    wrongChar[5] = 'x';
    // Empty text; one row short; one row extra; a bad character; and the first row's newline plus
    // the second row's first character dropped, so two rows merge into one line of 2 * LCD_WIDTH -
    // 1 characters.
    const std::string malformed[] = {"", text.substr(LCD_WIDTH + 1),
                                     text + std::string(LCD_WIDTH, '.') + "\n", wrongChar,
                                     text.substr(0, LCD_WIDTH) + text.substr(LCD_WIDTH + 2)};
    for (const std::string& bad : malformed) {
        // Dirtied before each attempt, so every refusal is seen clearing the frame again.
        back[0] = 0xFF;
        EXPECT_FALSE(art_to_frame(bad, back.data()));
        EXPECT_EQ(back, blank()) << "a rejected art leaves the frame off";
    }
}

TEST_F(FramePictures, RegionArtReadsOffScreenPixelsAsOff) {
    const Frame frame = sample();
    // The 3x3 window at (-1, -1) is centred on the lit pixel (0, 0). Its left column and top row
    // lie off the screen and read '.'.
    EXPECT_EQ(frame_region_art(frame.data(), -1, -1, 3, 3), "...\n.#.\n...\n");
    // Centred on the lit corner (127, 63), the window reaches past the right and bottom edges.
    EXPECT_EQ(frame_region_art(frame.data(), 126, 62, 3, 3), "...\n.#.\n...\n");
    // A width of 0 gives no characters and no newlines at all.
    EXPECT_EQ(frame_region_art(frame.data(), 0, 0, 0, 5), "");
}

TEST_F(FramePictures, DiffCountsAndMarksExtraAndMissingPixels) {
    const Frame expected = sample();
    Frame actual = expected;
    light(actual, 60, 20);  // extra
    // Clearing bit 0 of byte 0 turns off pixel (0, 0).
    actual[0] &= 0xFE;      // (0, 0) missing
    // One pixel extra plus one missing makes 2. Differences in either direction count the same.
    EXPECT_EQ(frame_difference(actual.data(), expected.data()), 2);
    EXPECT_EQ(frame_difference(expected.data(), expected.data()), 0);
    EXPECT_EQ(frame_difference_text(2), "a frame 2 pixels different");
    EXPECT_EQ(frame_difference_text(1), "a frame 1 pixel different");

    ASSERT_TRUE(write_frame_diff_png(actual.data(), expected.data(), path("diff.png"), 2));
    const Picture diff = decode(path("diff.png"));
    ASSERT_EQ(diff.width, 2 * LCD_WIDTH);
    // At scale 2, LCD pixel (60, 20) covers device pixels (120..121, 40..41), and LCD pixel (0, 0)
    // covers (0..1, 0..1).
    EXPECT_TRUE(same_colour(diff.at(121, 41), kDiffExtraRgb));
    EXPECT_TRUE(same_colour(diff.at(1, 1), kDiffMissingRgb));
    // (254, 126) lies in the block of (127, 63), lit in both frames. (20, 20) lies in the block of
    // (10, 10), off in both.
    EXPECT_TRUE(same_colour(diff.at(254, 126), kLcdLitRgb));  // lit in both
    EXPECT_TRUE(same_colour(diff.at(20, 20), kLcdUnlitRgb));
}

}  // namespace
