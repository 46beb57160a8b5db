// A small fixture shared by the LCD suites: a fresh state per test and readable pixel access.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "firmware/firmware.h"
#include "frames/frame_art.h"
#include "sim/sim_host.h"
#include "tests/support/frame_golden.h"

namespace lcdtest {

using Pixel = std::pair<int, int>;  // (x, y)
using Frame = uint8_t[LCD_FRAME_BYTES];

inline std::set<Pixel> lit_pixels(const uint8_t* frame) {
    std::set<Pixel> on;
    for (int y = 0; y < LCD_HEIGHT; ++y)
        for (int x = 0; x < LCD_WIDTH; ++x)
            if (lcd_lit(frame, x, y)) on.insert({x, y});
    return on;
}

class LcdTest : public ::testing::Test {
protected:
    void SetUp() override { reset_to_program_start(); }
    static uint8_t* fb() { return state.frameBuffer; }
    static bool px(int x, int y) { return lcd_lit(fb(), x, y); }
    static void all_on() { std::memset(fb(), 0xFF, LCD_FRAME_BYTES); }
    static std::set<Pixel> lit_now() { return lit_pixels(fb()); }
    // Runs `draw` on a cleared frame and returns the art of the result, leaving the frame as it
    // was before: for expectations built from other drawing calls.
    template <typename Draw>
    static std::string art_of(Draw draw) {
        Frame saved;
        std::memcpy(saved, fb(), LCD_FRAME_BYTES);
        lcd_clear();
        draw();
        std::string art = frame_to_art(fb());
        std::memcpy(fb(), saved, LCD_FRAME_BYTES);
        return art;
    }
    static std::string art() { return frame_to_art(fb()); }
};

}  // namespace lcdtest
