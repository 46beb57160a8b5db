/*
 * Writes LCD frames as an animated GIF through giflib, into a temporary file that is renamed only
 * when complete. The calls run in order: open, then add any number of times, then finish. open
 * writes the header, the two-colour palette and the loop extension. add keeps the latest frame
 * pending and folds identical successors into its delay. When a different frame arrives,
 * write_pending writes only the rectangle that changed against shown_, splitting delays too long
 * for GIF. abandon, which the destructor also calls, closes the file and deletes it.
 */
#include "frames/frame_gif.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "firmware/lcd/lcd_geometry.h"
#include "frames/frame_colours.h"

namespace {

// Palette index 0 is an unlit pixel, 1 a lit one.
constexpr int kUnlit = 0;
constexpr int kLit = 1;

}  // namespace

FrameGifWriter::~FrameGifWriter() {
    // abandon acts only while gif_ is set; finish clears gif_, so a finished file survives
    // destruction.
    abandon();
}

void FrameGifWriter::abandon() {
    if (gif_ != nullptr) {
        int error = 0;
        // The close result is ignored because the temporary file is deleted anyway.
        EGifCloseFile(gif_, &error);
        gif_ = nullptr;
        std::remove(temp_.c_str());
    }
}

bool FrameGifWriter::open(const std::string& path, int scale, std::string& why) {
    // Opening again discards any GIF still in progress.
    abandon();
    if (scale < 1 || scale > 64) {
        why = "the scale must be 1 to 64";
        return false;
    }
    path_ = path;
    temp_ = path + ".tmp";
    scale_ = scale;
    failed_ = false;
    havePending_ = false;
    shownAny_ = false;
    // One row of scaled GIF pixels: 128 × scale bytes, 256 at scale 2.
    line_.assign(static_cast<size_t>(LCD_WIDTH) * scale, kUnlit);
    // Opened here rather than by giflib, which would make the file readable by its owner only.
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    int error = 0;
    gif_ = EGifOpenFileHandle(fd, &error);
    if (gif_ == nullptr) {
        ::close(fd);
        std::remove(temp_.c_str());
        why = std::string("cannot write ") + path + ": " + GifErrorString(error);
        return false;
    }
    // Marks the file as GIF89, the version that carries the delay and loop extensions.
    EGifSetGifVersion(gif_, true);
    GifColorType colours[2];
    colours[kUnlit] = {kLcdUnlitRgb[0], kLcdUnlitRgb[1], kLcdUnlitRgb[2]};
    colours[kLit] = {kLcdLitRgb[0], kLcdLitRgb[1], kLcdLitRgb[2]};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    // The screen descriptor uses colour resolution 1 and kUnlit as the background; if the map
    // could not be made, the descriptor is never written.
    bool ok = map != nullptr && EGifPutScreenDesc(gif_, LCD_WIDTH * scale, LCD_HEIGHT * scale, 1,
                                                  kUnlit, map) == GIF_OK;
    GifFreeMapObject(map);
    // Repeat forever (the application extension that browsers know for looping).
    static const GifByteType kLoop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
    if (!ok) {
        why = "cannot write " + temp_;
        abandon();
        return false;
    }
    return true;
}

bool FrameGifWriter::add(const uint8_t* frame, int64_t centiseconds) {
    if (gif_ == nullptr || failed_) return false;
    // A repeat of the pending frame only lengthens its time: three identical 5 cs frames become
    // one image of 15 cs.
    if (havePending_ && std::memcmp(frame, pending_, sizeof pending_) == 0) {
        pendingCs_ += centiseconds;
        return true;
    }
    // A different frame first flushes the pending one; a write failure there has already set
    // failed_, so every later add fails too.
    if (havePending_ && !write_pending()) return false;
    std::memcpy(pending_, frame, sizeof pending_);
    pendingCs_ = centiseconds;
    havePending_ = true;
    return true;
}

bool FrameGifWriter::write_pending() {
    // The rectangle in which the pending frame differs from what is shown.
    int x0 = LCD_WIDTH, y0 = LCD_HEIGHT, x1 = -1, y1 = -1;
    for (int y = 0; y < LCD_HEIGHT; ++y)
        for (int x = 0; x < LCD_WIDTH; ++x)
            if (!shownAny_ || lcd_lit(pending_, x, y) != lcd_lit(shown_, x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) x0 = x1 = y0 = y1 = 0;  // nothing changed: one pixel, as it is
    std::memcpy(shown_, pending_, sizeof shown_);
    shownAny_ = true;
    // The do-while writes at least one image, even for a zero delay. For example, 140000 cs is
    // written as 65535, then 65535, then 8930.
    int64_t left = pendingCs_;
    do {
        const int64_t delay = std::min(left, kLongestDelayCs);
        if (!write_image(x0, y0, x1, y1, delay)) return false;
        left -= delay;
        x0 = x1 = y0 = y1 = 0;  // the rest of a long frame: a pixel that stays as it is
    } while (left > 0);
    havePending_ = false;
    return true;
}

// Writes the LCD pixels x0..x1, y0..y1 of the shown frame, scaled, with a frame delay.
bool FrameGifWriter::write_image(int x0, int y0, int x1, int y1, int64_t delayCs) {
    GraphicsControlBlock control{};
    // Each image stays on the canvas, so a partial rectangle draws over the earlier picture; this
    // is the picture that shown_ tracks.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = static_cast<int>(delayCs);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    // Sizes are in GIF pixels: LCD columns 10..12 at scale 2 give a width of 6.
    const int width = (x1 - x0 + 1) * scale_;
    const int height = (y1 - y0 + 1) * scale_;
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
            GIF_OK ||
        EGifPutImageDesc(gif_, x0 * scale_, y0 * scale_, width, height, false, nullptr) != GIF_OK) {
        failed_ = true;
        return false;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            std::memset(&line_[static_cast<size_t>(x - x0) * scale_],
                        lcd_lit(shown_, x, y) ? kLit : kUnlit, scale_);
        // Each LCD row is emitted scale_ times, enlarging vertically as the memset above does
        // horizontally.
        for (int repeat = 0; repeat < scale_; ++repeat)
            if (EGifPutLine(gif_, line_.data(), width) != GIF_OK) {
                failed_ = true;
                return false;
            }
    }
    return true;
}

bool FrameGifWriter::finish(std::string& why) {
    if (gif_ == nullptr) {
        why = "no GIF is open";
        return false;
    }
    if (!shownAny_ && !havePending_) {
        // Nothing was ever shown: one blank frame, so that every reader opens the file.
        std::memset(pending_, 0, sizeof pending_);
        pendingCs_ = 0;
        havePending_ = true;
    }
    // After a failure nothing more is written, but the file is still closed below.
    bool ok = !failed_ && (!havePending_ || write_pending());
    int error = 0;
    ok = EGifCloseFile(gif_, &error) == GIF_OK && ok;
    gif_ = nullptr;
    // The rename happens only on full success, so the final path never receives a partial GIF.
    if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(temp_.c_str());
        why = "cannot write " + path_;
    }
    return ok;
}
