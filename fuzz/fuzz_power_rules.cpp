// The power cycle: what a power-on sets and keeps, what the splash leaves alone, and what may
// change while the instrument is off.
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_fields.h"
#include "fuzz/fuzz_watch_i.h"

namespace fuzz {

namespace {

// The settings and calibration every power-on restores, as the instrument ships.
struct Default {
    const char* name;
    long long (*read)();
    long long value;
};
const Default kDefaults[] = {
    {"contrast", [] { return static_cast<long long>(state.contrast); }, 32},
    {"backlightOn", [] { return static_cast<long long>(state.backlightOn); }, 1},
    {"gSpan", [] { return static_cast<long long>(state.gSpan); }, 6},
    {"cyclePlusThreshold", [] { return static_cast<long long>(state.cyclePlusThreshold); }, 50},
    {"cycleMinusThreshold", [] { return static_cast<long long>(state.cycleMinusThreshold); }, -50},
    {"language", [] { return static_cast<long long>(state.language); }, 0},
    {"zeroY", [] { return static_cast<long long>(state.zeroY); }, 2048},
    {"scaleY", [] { return static_cast<long long>(state.scaleY); }, 1000},
    {"zeroZ", [] { return static_cast<long long>(state.zeroZ); }, 2048},
    {"scaleZ", [] { return static_cast<long long>(state.scaleZ); }, 1000},
    // Not settings, but set by every power-on as well.
    {"adjustStep", [] { return static_cast<long long>(state.adjustStep); }, 1},
    {"calibrateMenuEnabled", [] { return static_cast<long long>(state.calibrateMenuEnabled); }, 0},
    {"keyEvent", [] { return static_cast<long long>(state.keyEvent); }, KEY_NONE},
    {"powerOffRequested", [] { return static_cast<long long>(state.powerOffRequested); }, 0},
};

void expect_unchanged_but(const InstrumentState& then, unsigned allowed, const char* rule) {
    if (const Field* f = unexpected_change(then, state, allowed)) {
        char what[160];
        std::snprintf(what, sizeof what, "%s: %s", rule, f->name);
        broken(what);
    }
}

}  // namespace

void check_power_on() {
    for (const Default& d : kDefaults) {
        char what[96];
        std::snprintf(what, sizeof what, "a power-on restores the default %s", d.name);
        expect(d.read() == d.value, what, d.read(), d.value);
    }
    if (state.currentScreen != screen_main) broken("a power-on shows the main display");
    const int32_t g = state.currentG;
    expect(state.maxGPlus == g, "a power-on resets maxGPlus to currentG", state.maxGPlus, g);
    expect(state.maxGMinus == g, "a power-on resets maxGMinus to currentG", state.maxGMinus, g);
    // The counters, the temporary maxima, the reset code and everything the measurement keeps
    // are what they were.
    expect_unchanged_but(watch.beforePowerOn, kPowerOn | kInputs,
                         "a power-on keeps what it does not set");
}

void check_splash_frame() {
    expect(state.keyEvent == watch.pumped.keyEvent, "the splash leaves a waiting key alone",
           state.keyEvent, watch.pumped.keyEvent);
    // The inputs are read again when a restarted run starts its splash.
    expect_unchanged_but(watch.pumped, kInputs, "a splash frame changes nothing but the frame");
}

void check_off_handler() {
    const InstrumentState& then = watch.beforeOffHandler;
    if (std::memcmp(then.frameBuffer, state.frameBuffer, sizeof state.frameBuffer) != 0)
        broken("the frame stays as it was while off");
    expect_unchanged_but(then, kInputs | kOffRequest | kCalibration,
                         "while off only the host's fields and the calibration change");
}

}  // namespace fuzz
