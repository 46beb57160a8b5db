// The GIF writer, read back with giflib: frames replayed onto a canvas give the frames written,
// repeats merge into one longer frame, and a frame longer than GIF's longest delay is split.
#include "frames/frame_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/lcd/lcd_geometry.h"

namespace {

struct Shown {
    // Each entry holds a copy of the whole canvas after one image, with that image's delay in
    // hundredths of a second.
    std::vector<uint8_t> pixels;  // palette indexes, one a GIF pixel
    int delayCs;
};

// Replays every image of the GIF onto its canvas (no image is ever disposed).
std::vector<Shown> read_back(const std::string& path, int& width, int& height) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    // On a failed open the function returns empty after the failed expectation, instead of
    // dereferencing null.
    EXPECT_NE(gif, nullptr);
    if (gif == nullptr) return {};
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    width = gif->SWidth;
    height = gif->SHeight;
    std::vector<uint8_t> canvas(static_cast<size_t>(width) * height, 0);
    std::vector<Shown> shown;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        // Each image's rectangle is pasted onto the running canvas at its Left/Top offset. This
        // matches a viewer only because disposal is checked to be DISPOSE_DO_NOT.
        for (int y = 0; y < d.Height; ++y)
            std::memcpy(&canvas[static_cast<size_t>(d.Top + y) * width + d.Left],
                        &image.RasterBits[static_cast<size_t>(y) * d.Width], d.Width);
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        shown.push_back({canvas, control.DelayTime});
    }
    DGifCloseFile(gif, &error);
    return shown;
}

// A frame with one lit pixel at (x, y).
std::vector<uint8_t> dot(int x, int y) {
    std::vector<uint8_t> frame(LCD_FRAME_BYTES, 0);
    // LCD bytes hold eight vertical pixels. For example, (40, 20) sets bit 4 of byte 2 * LCD_WIDTH
    // + 40.
    frame[(y / 8) * LCD_WIDTH + x] = static_cast<uint8_t>(1u << (y % 8));
    return frame;
}

class FrameGif : public ::testing::Test {
protected:
    // The process id in the name keeps parallel test runs from sharing a file; TearDown removes
    // it.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("qv7_gif_test_" + std::to_string(::getpid()) + ".gif"))
                           .string();
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(FrameGif, ReadsBackAsTheFramesWrittenWithRepeatsMerged) {
    const std::vector<uint8_t> a = dot(0, 0), b = dot(127, 63), c = dot(40, 20);
    FrameGifWriter gif;
    std::string why;
    // Scale 2 makes a 256x128 canvas. Three a's of 2 each merge into one image of 6, then b gives
    // 2 and two c's give 4.
    ASSERT_TRUE(gif.open(path, 2, why)) << why;
    for (const auto* frame : {&a, &a, &a, &b, &c, &c}) ASSERT_TRUE(gif.add(frame->data(), 2));
    EXPECT_FALSE(std::filesystem::exists(path)) << "only the temporary file exists until finished";
    ASSERT_TRUE(gif.finish(why)) << why;

    int width = 0, height = 0;
    const std::vector<Shown> shown = read_back(path, width, height);
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 128);
    ASSERT_EQ(shown.size(), 3u);
    const std::vector<uint8_t>* frames[] = {&a, &b, &c};
    const int delays[] = {6, 2, 4};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].delayCs, delays[i]) << i;
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                wrong += (shown[i].pixels[y * width + x] == 1) !=
                         lcd_lit(frames[i]->data(), x / 2, y / 2);
        EXPECT_EQ(wrong, 0) << "frame " << i;
    }
}

TEST_F(FrameGif, AFrameLongerThanTheLongestDelayIsSplit) {
    const std::vector<uint8_t> a = dot(5, 5), b = dot(6, 6);
    FrameGifWriter gif;
    std::string why;
    ASSERT_TRUE(gif.open(path, 1, why)) << why;
    // Twenty minutes of one frame (an hour of the instrument off, say), then another.
    gif.add(a.data(), 2);
    // 2 + 119998 gives 120000 hundredths, or twenty minutes. This is split into 65535, the largest
    // GIF delay, and 54465, with an identical canvas for the second part.
    gif.add(a.data(), 20 * 60 * 100 - 2);
    gif.add(b.data(), 2);
    ASSERT_TRUE(gif.finish(why)) << why;
    int width = 0, height = 0;
    const std::vector<Shown> shown = read_back(path, width, height);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].delayCs, 65535);
    EXPECT_EQ(shown[1].delayCs, 120000 - 65535);
    EXPECT_EQ(shown[1].pixels, shown[0].pixels);
    EXPECT_EQ(shown[2].delayCs, 2);
}

TEST_F(FrameGif, AnUnfinishedGifLeavesNoFile) {
    {
        FrameGifWriter gif;
        std::string why;
        ASSERT_TRUE(gif.open(path, 2, why)) << why;
        gif.add(dot(1, 1).data(), 2);
    }
    // A writer destroyed without finish leaves neither the target nor its .tmp file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    FrameGifWriter gif;
    std::string why;
    // An open that cannot create its file fails and names the path in why.
    EXPECT_FALSE(gif.open("/nonexistent-folder/x.gif", 2, why));
    EXPECT_NE(why.find("/nonexistent-folder/x.gif"), std::string::npos) << why;
}

}  // namespace
