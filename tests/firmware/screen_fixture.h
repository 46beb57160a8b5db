// A fixture for the screens in the style of a keyboard firmware's scan-loop tests: post a key,
// run a frame, look at the screen and the state.
//
//   press(KEY_F2);
//   frame();
//   EXPECT_SCREEN(screen_reset_temp_max);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "firmware/firmware.h"
#include "sim/sim_host.h"

namespace screen_test {

class ScreenTest : public ::testing::Test {
protected:
    // The instrument just after power-on, on the main display, level (both inputs 2048, G 0).
    void SetUp() override {
        reset_to_program_start();
        sim::reset_host();
        state.adcInputY = 2048;
        state.adcInputZ = 2048;
        power_on_state();
        clear_hook_counts();
    }

    // Posts a key the way the host does: only into an empty slot.
    static void press(uint8_t key) { post_key(key); }

    // One pass of the frame loop as far as the screens are concerned.
    static void frame() { measure_and_draw(); }

    // A key and the frame that handles it.
    static void key(uint8_t code) {
        press(code);
        frame();
    }

    // Opens a screen the way the main menu does: first row highlighted, not editing.
    static void open(ScreenFn screen) {
        state.currentScreen = screen;
        state.menuCursor = 0;
        state.editMode = 0;
    }

    // Moves a list's highlight down to the row with as many next-row keys as it takes.
    static void go_to_row(uint8_t row) {
        while (state.menuCursor < row) key(KEY_CW);
    }

    // Frames without a key: lets the ten-entry filter settle on new inputs.
    static void settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) frame();
    }

    static int hook_calls(sim::Hook hook) { return sim::host.hookCalls[hook]; }
    static void clear_hook_counts() {
        for (int& count : sim::host.hookCalls) count = 0;
    }

    // The code digits as one value, thousands first.
    static int entered_digits() {
        const uint8_t* d = state.codeDigits;
        return d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
    }
};

}  // namespace screen_test

// Compares by name, so a failure reads "main_menu" rather than an address.
#define EXPECT_SCREEN(fn)                                \
    EXPECT_STREQ(screen_short_name(state.currentScreen), \
                 screen_short_name(static_cast<ScreenFn>(fn)))
#define ASSERT_SCREEN(fn)                                \
    ASSERT_STREQ(screen_short_name(state.currentScreen), \
                 screen_short_name(static_cast<ScreenFn>(fn)))
