// What one pass of the frame loop must do, checked at two moments: after its measurement (the
// LED and the switches read), and after its screen drew the frame. Each rule is checked against
// the state as it stood when the instrument acted on it: the measurement against the state the
// previous pump_events left, the LED against the alarm as the measurement left it (a key on the
// main display acknowledges it later in the same pass), the screen against the measured state.
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_session.h"
#include "fuzz/fuzz_watch_i.h"

namespace fuzz {

namespace {

int64_t window_sum(const InstrumentState& s) {
    int64_t sum = 0;
    for (int32_t entry : s.sampleWindow) sum += entry;
    return sum;
}

// The measurement step: samples, filter, extremes, cycle counts and alarm. `then` is the state
// it started from when no warm-up lies between (one step exactly); after a splash the ten
// warm-up steps ran as well, and only what holds across any number of steps is checked.
void check_measurement(const InstrumentState& then, bool oneStep) {
    const InstrumentState& now = state;
    const int32_t g = now.currentG;

    expect(now.adcY == now.adcInputY, "adcY is the Y input", now.adcY, now.adcInputY);
    expect(now.adcZ == now.adcInputZ, "adcZ is the Z input", now.adcZ, now.adcInputZ);

    // G is positive only when the Z sample lies below the Z zero (a calibrated axis); with both
    // samples on their zeros it is 0.
    const int32_t sample = now.sampleWindow[9];
    if (sample > 0)
        expect(now.scaleZ != 0 && now.adcZ < now.zeroZ,
               "a positive sample needs the Z sample below its zero", now.adcZ, now.zeroZ);
    if (now.adcY == now.zeroY && now.adcZ == now.zeroZ)
        expect(sample == 0, "both samples on their zeros read 0", sample, 0);

    if (oneStep)
        for (int i = 0; i < 9; ++i)
            expect(now.sampleWindow[i] == then.sampleWindow[i + 1],
                   "the sample window moved down by one entry", now.sampleWindow[i],
                   then.sampleWindow[i + 1]);
    expect(g == window_sum(now) / 10, "currentG is the mean of the window, truncated", g,
           window_sum(now) / 10);

    // The extremes bound every currentG since their reset; the measurement only widens them.
    expect(now.maxGPlus >= g, "maxGPlus bounds currentG", now.maxGPlus, g);
    expect(now.tempMaxGPlus >= g, "tempMaxGPlus bounds currentG", now.tempMaxGPlus, g);
    expect(now.maxGMinus <= g, "maxGMinus bounds currentG", now.maxGMinus, g);
    expect(now.tempMaxGMinus <= g, "tempMaxGMinus bounds currentG", now.tempMaxGMinus, g);
    expect(now.maxGPlus >= then.maxGPlus, "the measurement never lowers maxGPlus", now.maxGPlus,
           then.maxGPlus);
    expect(now.tempMaxGPlus >= then.tempMaxGPlus, "the measurement never lowers tempMaxGPlus",
           now.tempMaxGPlus, then.tempMaxGPlus);
    expect(now.maxGMinus <= then.maxGMinus, "the measurement never raises maxGMinus", now.maxGMinus,
           then.maxGMinus);
    expect(now.tempMaxGMinus <= then.tempMaxGMinus, "the measurement never raises tempMaxGMinus",
           now.tempMaxGMinus, then.tempMaxGMinus);
    if (oneStep) {
        expect(now.maxGPlus == (g > then.maxGPlus ? g : then.maxGPlus),
               "maxGPlus follows a higher currentG", now.maxGPlus, then.maxGPlus);
        expect(now.tempMaxGPlus == (g > then.tempMaxGPlus ? g : then.tempMaxGPlus),
               "tempMaxGPlus follows a higher currentG", now.tempMaxGPlus, then.tempMaxGPlus);
        expect(now.maxGMinus == (g < then.maxGMinus ? g : then.maxGMinus),
               "maxGMinus follows a lower currentG", now.maxGMinus, then.maxGMinus);
        expect(now.tempMaxGMinus == (g < then.tempMaxGMinus ? g : then.tempMaxGMinus),
               "tempMaxGMinus follows a lower currentG", now.tempMaxGMinus, then.tempMaxGMinus);
    }

    // Latches and alarm against the thresholds this measurement used: the G-force setup may
    // change a threshold later in the same pass, so they are read here, before the screen.
    const bool beyondPlus = g > now.cyclePlusThreshold;
    const bool beyondMinus = g < now.cycleMinusThreshold;
    expect(now.cyclePlusLatched == (beyondPlus ? 1 : 0),
           "cyclePlusLatched is 1 exactly while G is beyond the plus threshold",
           now.cyclePlusLatched, now.cyclePlusThreshold);
    expect(now.cycleMinusLatched == (beyondMinus ? 1 : 0),
           "cycleMinusLatched is 1 exactly while G is beyond the minus threshold",
           now.cycleMinusLatched, now.cycleMinusThreshold);
    expect(now.alarmActive == (beyondPlus || beyondMinus ? 1 : 0),
           "alarmActive is 1 exactly while G is beyond a threshold", now.alarmActive, g);
    if (now.alarmActive == 0)
        expect(now.alarmAcknowledged == 0, "the acknowledgement clears with the alarm",
               now.alarmAcknowledged, 0);
    else if (oneStep)
        expect(now.alarmAcknowledged == then.alarmAcknowledged,
               "the measurement keeps the acknowledgement of an alarm that goes on",
               now.alarmAcknowledged, then.alarmAcknowledged);

    // An excursion counts once, in the step in which its latch rises; counters wrap.
    if (oneStep) {
        const auto rose = [](uint8_t before, uint8_t after) { return before == 0 && after == 1; };
        const uint32_t plus = static_cast<uint32_t>(then.cyclePlusCount) +
                              (rose(then.cyclePlusLatched, now.cyclePlusLatched) ? 1u : 0u);
        const uint32_t minus = static_cast<uint32_t>(then.cycleMinusCount) +
                               (rose(then.cycleMinusLatched, now.cycleMinusLatched) ? 1u : 0u);
        expect(static_cast<uint32_t>(now.cyclePlusCount) == plus,
               "cyclePlusCount rises by one when its latch rises", now.cyclePlusCount, plus);
        expect(static_cast<uint32_t>(now.cycleMinusCount) == minus,
               "cycleMinusCount rises by one when its latch rises", now.cycleMinusCount, minus);
    }
}

// The switches and the LED, set after the measurement of the same pass.
void check_outputs() {
    const int32_t step = instrumentPanel.keyfast_switch() ? 10 : 1;
    expect(state.adjustStep == step, "adjustStep follows this pass's KeyFast switch",
           state.adjustStep, step);
    const uint8_t enabled = instrumentPanel.calibrate_switch() ? 1 : 0;
    expect(state.calibrateMenuEnabled == enabled,
           "calibrateMenuEnabled follows this pass's Calibrate switch", state.calibrateMenuEnabled,
           enabled);
    // Once per pass, and never in the splash or the warm-up before it.
    expect(watch.ledCalls == 1, "the pass sets the LED once since the last frame", watch.ledCalls,
           1);
    const bool lit = state.alarmActive != 0 && state.alarmAcknowledged == 0;
    expect(watch.ledLit == lit, "the LED is lit exactly while the alarm is unacknowledged",
           watch.ledLit, lit);
}

}  // namespace

void check_measured() {
    check_measurement(watch.pumped, !watch.afterSplash);
    check_outputs();
}

void check_drawn() {
    const InstrumentState& then = watch.measured;
    const InstrumentState& now = state;
    const ScreenFn ran = then.currentScreen;
    const uint8_t key = then.keyEvent;
    const bool f1 = key == KEY_F1;
    const int32_t g = then.currentG;

    // Counters change only by the cycle reset, which leaves both at 0.
    const bool cyclesReset = ran == screen_reset_cycles && f1;
    if (cyclesReset || now.cyclePlusCount != then.cyclePlusCount ||
        now.cycleMinusCount != then.cycleMinusCount) {
        expect(cyclesReset, "the counters change only by F1 on the cycle reset", now.cyclePlusCount,
               then.cyclePlusCount);
        expect(now.cyclePlusCount == 0, "a cycle reset leaves cyclePlusCount at 0",
               now.cyclePlusCount, 0);
        expect(now.cycleMinusCount == 0, "a cycle reset leaves cycleMinusCount at 0",
               now.cycleMinusCount, 0);
    }

    // The temporary maxima change only by their reset, which restarts both from the present G.
    const bool tempReset = ran == screen_reset_temp_max && f1;
    if (tempReset || now.tempMaxGPlus != then.tempMaxGPlus ||
        now.tempMaxGMinus != then.tempMaxGMinus) {
        expect(tempReset, "the temporary maxima change only by F1 on their reset", now.tempMaxGPlus,
               then.tempMaxGPlus);
        expect(now.tempMaxGPlus == g, "a reset sets tempMaxGPlus to currentG", now.tempMaxGPlus, g);
        expect(now.tempMaxGMinus == g, "a reset sets tempMaxGMinus to currentG", now.tempMaxGMinus,
               g);
    }

    // The protected maxima: a reset sets both to the present G (without a code from MAX VALUES,
    // or after the right code).
    if (ran == screen_max_values && f1 && then.resetCode == 0) {
        expect(now.maxGPlus == g && now.maxGMinus == g,
               "F1 on MAX VALUES without a code resets both maxima to currentG", now.maxGPlus, g);
    } else if (now.maxGPlus != then.maxGPlus || now.maxGMinus != then.maxGMinus) {
        expect(ran == screen_enter_reset_code, "the protected maxima change only by their reset",
               now.maxGPlus, then.maxGPlus);
        expect(now.maxGPlus == g && now.maxGMinus == g, "a reset sets both maxima to currentG",
               now.maxGPlus, g);
    }

    // A cycle threshold moves by this pass's step (1, or 10 with KeyFast), or wraps to the other
    // end of its range; only the G-force setup changes it.
    const auto check_threshold = [&](const char* name, int before, int after, int end1, int end2) {
        if (after == before) return;
        const int moved = after > before ? after - before : before - after;
        if (ran == screen_gforce_setup &&
            (moved == then.adjustStep || after == end1 || after == end2))
            return;
        char what[256];
        std::snprintf(what, sizeof what,
                      "%s moved from %d to %d with adjustStep %d: only the G-force setup moves it, "
                      "by adjustStep or to the other end of its range",
                      name, before, after, then.adjustStep);
        broken(what);
    };
    check_threshold("cyclePlusThreshold", then.cyclePlusThreshold, now.cyclePlusThreshold,
                    kCyclePlusLow, kCyclePlusHigh);
    check_threshold("cycleMinusThreshold", then.cycleMinusThreshold, now.cycleMinusThreshold,
                    kCycleMinusHigh, kCycleMinusLow);

    // Every text of the main display fits the screen: from the right edge on, nothing is lit
    // until the 8-bit positions wrap to 0. A wider value shows as over range instead.
    if (ran == screen_main && watch.pixelsOffRight != 0) {
        char what[160];
        std::snprintf(
            what, sizeof what,
            "the main display lights %d pixels past the right edge, the first at (%d, %d)",
            watch.pixelsOffRight, watch.firstOffX, watch.firstOffY);
        broken(what);
    }

    // What the key did, as the screen list says.
    check_key_effect();
}

}  // namespace fuzz
