/*
 * Benchmark host with inputs at rest, the Calibrate switch on, outputs and present_frame doing
 * nothing, and pump_events handing control to any bench::onPump a benchmark has set.
 */
#include "bench/host/bench_host.h"

namespace bench {

void (*onPump)() = nullptr;

void set_up_busy_instrument(ScreenFn screen, uint8_t language) {
    reset_to_program_start();
    power_on_state();
    state.language = language;
    state.calibrateMenuEnabled = 1;
    state.adcInputY = 2448;
    state.adcInputZ = 2948;
    // Ten updates with adcInputY and adcInputZ held away from rest let the moving average settle
    // on them before counters and screens are filled in.
    for (int i = 0; i < 10; ++i) meas_update();
    state.cyclePlusCount = 123456;
    state.cycleMinusCount = 7890;
    state.tempMaxGPlus = 87;
    state.tempMaxGMinus = -125;
    state.maxGPlus = 93;
    state.maxGMinus = -131;
    state.resetCode = 4321;
    state.codeDigits[0] = 4;
    state.codeDigits[1] = 3;
    state.currentScreen = screen;
    state.returnScreen = screen_main;
}

}  // namespace bench

int32_t read_input_y() {
    return 2048;
}
int32_t read_input_z() {
    return 2048;
}
bool read_calibrate_switch() {
    return true;
}
bool read_keyfast_switch() {
    return false;
}
void set_alarm_led(bool) {}
void set_lcd_visible(bool) {}
void present_frame() {}
void pump_events() {
    if (bench::onPump != nullptr) bench::onPump();
}
