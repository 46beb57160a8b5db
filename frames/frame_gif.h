// LCD frames as an animated GIF, written as they come: a run of identical frames becomes one
// GIF frame shown for their total time, and each frame after the first stores only the
// rectangle that changed. Written under a temporary name and renamed when finished.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/lcd/lcd_geometry.h"

struct GifFileType;

class FrameGifWriter {
public:
    // GIF stores a frame's delay in 16 bits of centiseconds: a longer one is split.
    static constexpr int64_t kLongestDelayCs = 65535;

    FrameGifWriter() = default;
    FrameGifWriter(const FrameGifWriter&) = delete;
    FrameGifWriter& operator=(const FrameGifWriter&) = delete;
    // Unfinished: the temporary file is removed and nothing is left under the final name.
    ~FrameGifWriter();

    // Starts a GIF of 128 x 64 pixels times `scale`, in the window's LCD colours, repeating
    // forever. False, with the reason in `why`, when the file cannot be made.
    bool open(const std::string& path, int scale, std::string& why);
    // Adds a frame (LCD_FRAME_BYTES in frameBuffer's layout) shown for `centiseconds`.
    bool add(const uint8_t* frame, int64_t centiseconds);
    // Writes what is pending and renames the file to its final name.
    bool finish(std::string& why);

    bool is_open() const { return gif_ != nullptr; }

private:
    bool write_pending();
    bool write_image(int x0, int y0, int x1, int y1, int64_t delayCs);
    void abandon();

    GifFileType* gif_ = nullptr;
    std::string path_;
    std::string temp_;
    int scale_ = 1;
    bool failed_ = false;
    bool havePending_ = false;
    int64_t pendingCs_ = 0;
    uint8_t pending_[LCD_FRAME_BYTES] = {};
    // What the GIF shows once the frames written so far are drawn.
    uint8_t shown_[LCD_FRAME_BYTES] = {};
    bool shownAny_ = false;
    std::vector<uint8_t> line_;  // one row of GIF pixels, sized once
};
