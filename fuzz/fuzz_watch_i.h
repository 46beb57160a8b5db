// Shared by the rules: what the fuzz host kept from the moments of the run, and the report of a
// broken rule.
#pragma once

#include "firmware/firmware.h"

namespace fuzz {

struct Watch {
    // At the end of the latest pump_events, or at the power-on that was checked last: the state
    // that the next splash frame or measurement starts from.
    InstrumentState pumped;
    // The latest presented frame was a splash frame, so between `pumped` and the next pass's
    // measurement lie the remaining splash frames' drawing and the ten warm-up steps.
    bool afterSplash = false;
    // After the pass's measurement, switches and LED, before its screen.
    InstrumentState measured;
    // Right before ON was handled.
    InstrumentState beforePowerOn;
    bool powerOnPending = false;
    // Before the handler that runs while off.
    InstrumentState beforeOffHandler;
    // Calls of set_alarm_led since the latest presented frame, and the latest value.
    int ledCalls = 0;
    bool ledLit = false;
    // Lit pixels dropped at x 128 or more during the pass, and the first of them.
    int pixelsOffRight = 0;
    int firstOffX = 0;
    int firstOffY = 0;
};
extern Watch watch;

// Where in the run a rule is checked, for the report.
extern const char* moment;

// Prints which rule broke, where, on which screen (and with which value, against which it was
// checked), and aborts.
[[noreturn]] void broken(const char* rule);
[[noreturn]] void broken(const char* rule, long long value, long long expected);
inline void expect(bool holds, const char* rule, long long value, long long expected) {
    if (!holds) broken(rule, value, expected);
}

// The rules, each at its moment.
void check_measured();      // the measurement, the switches and the LED of a pass
void check_drawn();         // what the pass's screen did
void check_key_effect();    // the key it took, against the screen list (from check_drawn)
void check_power_on();      // right after a power-on sequence
void check_splash_frame();  // a splash frame changed nothing but the frame
void check_off_handler();   // a handler while off wrote only what the host and calibration write
// A calibration button of the panel, against the state right before it was pressed.
void check_panel_calibration(bool oneG, const InstrumentState& before);

}  // namespace fuzz
