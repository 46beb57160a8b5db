// One pass of a busy main display (the measurement step, the clear and the screen, as the frame
// loop runs them), timed over many passes. Built twice from this one file: natively (a program
// that prints microseconds per pass) and to WebAssembly (a function the browser benchmark
// calls), so that the two figures come from the same loop.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "firmware/firmware.h"
#include "firmware/runtime/runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// The host operations, doing nothing: the loop below calls no host operation but present.
int32_t read_input_y() {
    return 2048;
}
int32_t read_input_z() {
    return 2048;
}
bool read_calibrate_switch() {
    return false;
}
bool read_keyfast_switch() {
    return false;
}
void set_alarm_led(bool) {}
void set_lcd_visible(bool) {}
void present_frame() {}
void pump_events() {}

namespace {

uint8_t presented[LCD_FRAME_BYTES];

// As the firmware benchmarks' busy instrument: inputs away from rest, filled counters and maxima.
void set_up() {
    reset_to_program_start();
    power_on_state();
    state.adcInputY = 2448;
    state.adcInputZ = 2948;
    for (int i = 0; i < 10; ++i) meas_update();
    state.cyclePlusCount = 123456;
    state.cycleMinusCount = 7890;
    state.tempMaxGPlus = 87;
    state.tempMaxGMinus = -125;
    state.currentScreen = screen_main;
}

}  // namespace

// Microseconds per pass over `passes` passes, a copy of the frame (what a host keeps of it)
// included.
extern "C"
#ifdef __EMSCRIPTEN__
    EMSCRIPTEN_KEEPALIVE
#endif
    double
    pass_microseconds(int passes) {
    set_up();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) {
        measure_and_draw();
        std::memcpy(presented, state.frameBuffer, sizeof presented);
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / passes;
}

#ifndef __EMSCRIPTEN__
int main() {
    pass_microseconds(20000);  // warm-up
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double us = pass_microseconds(200000);
        if (us < best) best = us;
    }
    std::printf("%.3f\n", best);
    return 0;
}
#endif
