/*
 * Keeps snapshots of the instrument state at the moments the host reports, and runs the rules that
 * compare two moments. A session start copies the program-start state into `pumped`. Each pass
 * checks its measurement and copies `measured`, which the drawn-frame check then compares against.
 * Each presented frame clears the LED count and records whether it was a splash. ON sets
 * `powerOnPending`, and the power-on rules then run at the first splash frame or when a restart
 * returns. Any broken rule prints where it broke and aborts.
 */
#include "fuzz/fuzz_watch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frames/frame_art.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/fuzz_watch_i.h"

namespace fuzz {

Watch watch;
const char* moment = "";

namespace {

void copy(InstrumentState& to) {
    std::memcpy(&to, &state, sizeof to);
}

}  // namespace

void broken(const char* rule) {
    std::fprintf(stderr, "\nINVARIANT BROKEN %s, on %s: %s\n", moment,
                 screen_short_name(state.currentScreen), rule);
    std::abort();
}

void broken(const char* rule, long long value, long long expected) {
    char what[256];
    std::snprintf(what, sizeof what, "%s (value %lld, expected %lld)", rule, value, expected);
    broken(what);
}

void watch_session_start() {
    watch.afterSplash = false;
    watch.powerOnPending = false;
    watch.ledCalls = 0;
    watch.pixelsOffRight = 0;
    lcd_dropped_pixel_hook = watch_dropped_pixel;
    copy(watch.pumped);
}

void watch_led(bool lit) {
    ++watch.ledCalls;
    watch.ledLit = lit;
}

void watch_measured() {
    // Clearing here limits the count to pixels dropped between this measurement and the pass's
    // drawn check.
    watch.pixelsOffRight = 0;
    moment = "after the measurement of a pass";
    check_measured();
    // The copy follows the checks, so check_drawn compares the screen's changes against the
    // measured state.
    copy(watch.measured);
}

void watch_drawn() {
    moment = "after a pass drew its frame";
    check_drawn();
}

void watch_present() {
    const bool pass = instrumentPanel.frame_was_pass();
    if (!pass) {
        moment = "in a splash frame";
        expect(watch.ledCalls == 0, "the LED is not set during the splash", watch.ledCalls, 0);
        if (watch.powerOnPending) {
            // The first splash frame of a run started while off: the first moment after its
            // power-on sequence at which the host sees the instrument.
            moment = "right after a power-on sequence";
            check_power_on();
            watch.powerOnPending = false;
        } else {
            check_splash_frame();
        }
        // Only splash frames refresh `pumped`, so the next measurement starts from the latest
        // splash state.
        copy(watch.pumped);
    }
    // A true afterSplash makes the next measurement check only the rules that hold across several
    // steps.
    watch.afterSplash = !pass;
    // Clearing per frame lets check_outputs demand exactly one LED call per pass.
    watch.ledCalls = 0;
}

void watch_pumped() {
    copy(watch.pumped);
}

void watch_power_on_pressed() {
    copy(watch.beforePowerOn);
    watch.powerOnPending = true;
}

void watch_restart_returned() {
    moment = "right after a restart's power-on sequence";
    check_power_on();
    watch.powerOnPending = false;
}

void watch_off_handler_begin() {
    copy(watch.beforeOffHandler);
}

void watch_off_handler_end() {
    moment = "after a handler while off";
    check_off_handler();
}

void watch_dropped_pixel(uint8_t x, uint8_t y) {
    if (!instrumentPanel.pass_drawing() || x < LCD_WIDTH) return;
    // The post-increment records the coordinates of the first dropped pixel only.
    if (watch.pixelsOffRight++ == 0) {
        watch.firstOffX = x;
        watch.firstOffY = y;
    }
}

}  // namespace fuzz
