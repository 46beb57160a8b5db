#include "fuzz/fuzz_fields.h"

#include <cstring>

namespace fuzz {

// The measurement's own fields (samples, filter, latches, alarm) have no writer here: outside
// the measurement step nothing may change them, the power-on included.
#define QV7_FIELD(f, writers) \
    { #f, offsetof(InstrumentState, f), sizeof(InstrumentState::f), writers }
const Field kFields[] = {
    QV7_FIELD(menuCursor, kOnKeys),
    QV7_FIELD(editMode, kOnKeys),
    QV7_FIELD(codeDigits, kOnKeys),
    QV7_FIELD(pendingCode, kOnKeys),
    QV7_FIELD(adjustStep, kPowerOn),
    QV7_FIELD(adcY, 0u),
    QV7_FIELD(adcZ, 0u),
    QV7_FIELD(cyclePlusCount, kOnKeys),
    QV7_FIELD(cycleMinusCount, kOnKeys),
    QV7_FIELD(maxGPlus, kOnKeys | kPowerOn),
    QV7_FIELD(maxGMinus, kOnKeys | kPowerOn),
    QV7_FIELD(tempMaxGPlus, kOnKeys),
    QV7_FIELD(tempMaxGMinus, kOnKeys),
    QV7_FIELD(currentG, 0u),
    QV7_FIELD(cyclePlusLatched, 0u),
    QV7_FIELD(cycleMinusLatched, 0u),
    QV7_FIELD(sampleWindow, 0u),
    QV7_FIELD(adcInputY, kInputs),
    QV7_FIELD(adcInputZ, kInputs),
    QV7_FIELD(contrast, kOnKeys | kPowerOn),
    QV7_FIELD(backlightOn, kOnKeys | kPowerOn),
    QV7_FIELD(gSpan, kOnKeys | kPowerOn),
    QV7_FIELD(cyclePlusThreshold, kOnKeys | kPowerOn),
    QV7_FIELD(cycleMinusThreshold, kOnKeys | kPowerOn),
    QV7_FIELD(zeroY, kOnKeys | kCalibration | kPowerOn),
    QV7_FIELD(scaleY, kOnKeys | kCalibration | kPowerOn),
    QV7_FIELD(zeroZ, kOnKeys | kCalibration | kPowerOn),
    QV7_FIELD(scaleZ, kOnKeys | kCalibration | kPowerOn),
    QV7_FIELD(resetCode, kOnKeys),
    QV7_FIELD(language, kOnKeys | kPowerOn),
    QV7_FIELD(currentScreen, kOnKeys | kPowerOn),
    QV7_FIELD(returnScreen, kOnKeys),
    QV7_FIELD(alarmActive, 0u),
    QV7_FIELD(calibrateMenuEnabled, kPowerOn),
    QV7_FIELD(alarmAcknowledged, kOnKeys),
    QV7_FIELD(powerOffRequested, kOffRequest | kPowerOn),
};
#undef QV7_FIELD
const size_t kFieldCount = sizeof kFields / sizeof kFields[0];

bool field_changed(const Field& f, const InstrumentState& then, const InstrumentState& now) {
    const auto* a = reinterpret_cast<const unsigned char*>(&then) + f.offset;
    const auto* b = reinterpret_cast<const unsigned char*>(&now) + f.offset;
    return std::memcmp(a, b, f.size) != 0;
}

const Field* unexpected_change(const InstrumentState& then, const InstrumentState& now,
                               unsigned allowed) {
    for (size_t i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[i];
        if ((f.writers & allowed) == 0 && field_changed(f, then, now)) return &f;
    }
    return nullptr;
}

}  // namespace fuzz
