/*
 * Describes each InstrumentState field by name, byte offset, size, permitted writers, a bit and a
 * value kind, so two states can be compared and printed field by field without code per field. The
 * table comes from QV7_FIELD, which takes offset, size and kind from the member itself.
 * unexpected_change walks the table in order, using field_changed for the bytewise test, and
 * describe_field turns a reported field's bytes back into readable text.
 */
#include "fuzz/fuzz_fields.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace fuzz {

// The measurement's own fields (samples, filter, latches, alarm) have no writer here: outside
// the measurement step nothing may change them, the power-on included.
template <typename T>
constexpr FieldKind kind_of() {
    // Each type is checked in order: screen pointers first, then four-byte digit arrays, and
    // anything else is sorted by the signedness of its element type, with one array extent
    // removed.
    if (std::is_same_v<T, ScreenFn>) return FieldKind::kScreen;
    if (std::is_same_v<T, uint8_t[4]>) return FieldKind::kDigits;
    return std::is_signed_v<std::remove_extent_t<T>> ? FieldKind::kSigned : FieldKind::kUnsigned;
}

// clang-format off
#define QV7_FIELD(f, writers, bit)                                                         \
    {#f, offsetof(InstrumentState, f), sizeof(InstrumentState::f), writers, bit,           \
     kind_of<decltype(InstrumentState::f)>()}
// clang-format on
const Field kFields[] = {
    QV7_FIELD(menuCursor, kOnKeys, FIELD_MENU_CURSOR),
    QV7_FIELD(editMode, kOnKeys, FIELD_EDIT_MODE),
    QV7_FIELD(codeDigits, kOnKeys, FIELD_CODE_DIGITS),
    QV7_FIELD(pendingCode, kOnKeys, FIELD_PENDING_CODE),
    QV7_FIELD(adjustStep, kPowerOn, 0u),
    QV7_FIELD(adcY, 0u, 0u),
    QV7_FIELD(adcZ, 0u, 0u),
    QV7_FIELD(cyclePlusCount, kOnKeys, FIELD_CYCLE_COUNTS),
    QV7_FIELD(cycleMinusCount, kOnKeys, FIELD_CYCLE_COUNTS),
    QV7_FIELD(maxGPlus, kOnKeys | kPowerOn, FIELD_MAX_G),
    QV7_FIELD(maxGMinus, kOnKeys | kPowerOn, FIELD_MAX_G),
    QV7_FIELD(tempMaxGPlus, kOnKeys, FIELD_TEMP_MAX_G),
    QV7_FIELD(tempMaxGMinus, kOnKeys, FIELD_TEMP_MAX_G),
    QV7_FIELD(currentG, 0u, 0u),
    QV7_FIELD(cyclePlusLatched, 0u, 0u),
    QV7_FIELD(cycleMinusLatched, 0u, 0u),
    QV7_FIELD(sampleWindow, 0u, 0u),
    QV7_FIELD(adcInputY, kInputs, 0u),
    QV7_FIELD(adcInputZ, kInputs, 0u),
    QV7_FIELD(contrast, kOnKeys | kPowerOn, FIELD_CONTRAST),
    QV7_FIELD(backlightOn, kOnKeys | kPowerOn, FIELD_BACKLIGHT_ON),
    QV7_FIELD(gSpan, kOnKeys | kPowerOn, FIELD_G_SPAN),
    QV7_FIELD(cyclePlusThreshold, kOnKeys | kPowerOn, FIELD_CYCLE_PLUS_THRESHOLD),
    QV7_FIELD(cycleMinusThreshold, kOnKeys | kPowerOn, FIELD_CYCLE_MINUS_THRESHOLD),
    QV7_FIELD(zeroY, kOnKeys | kCalibration | kPowerOn, FIELD_ZERO_Y),
    QV7_FIELD(scaleY, kOnKeys | kCalibration | kPowerOn, FIELD_SCALE_Y),
    QV7_FIELD(zeroZ, kOnKeys | kCalibration | kPowerOn, FIELD_ZERO_Z),
    QV7_FIELD(scaleZ, kOnKeys | kCalibration | kPowerOn, FIELD_SCALE_Z),
    QV7_FIELD(resetCode, kOnKeys, FIELD_RESET_CODE),
    QV7_FIELD(language, kOnKeys | kPowerOn, FIELD_LANGUAGE),
    QV7_FIELD(currentScreen, kOnKeys | kPowerOn, FIELD_CURRENT_SCREEN),
    QV7_FIELD(returnScreen, kOnKeys, FIELD_RETURN_SCREEN),
    QV7_FIELD(alarmActive, 0u, 0u),
    QV7_FIELD(calibrateMenuEnabled, kPowerOn, 0u),
    QV7_FIELD(alarmAcknowledged, kOnKeys, FIELD_ALARM_ACKNOWLEDGED),
    QV7_FIELD(powerOffRequested, kOffRequest | kPowerOn, 0u),
};
#undef QV7_FIELD
// Derived from the table itself, so adding or removing an entry needs no other edit.
const size_t kFieldCount = sizeof kFields / sizeof kFields[0];

// Compares the raw bytes of the field at its recorded offset, so any change in any byte counts,
// whatever the field's type.
bool field_changed(const Field& f, const InstrumentState& then, const InstrumentState& now) {
    const auto* a = reinterpret_cast<const unsigned char*>(&then) + f.offset;
    const auto* b = reinterpret_cast<const unsigned char*>(&now) + f.offset;
    return std::memcmp(a, b, f.size) != 0;
}

void describe_field(const Field& f, const InstrumentState& s, char* out, size_t size) {
    const auto* at = reinterpret_cast<const unsigned char*>(&s) + f.offset;
    switch (f.kind) {
        case FieldKind::kScreen: {
            ScreenFn fn;
            // Copied out rather than cast in place, so the pointer is read without depending on
            // the field's alignment.
            std::memcpy(&fn, at, sizeof fn);
            std::snprintf(out, size, "%s", screen_short_name(fn));
            return;
        }
        case FieldKind::kDigits:
            // Each digit byte is promoted to int, so a byte of 7 prints as 7 rather than as a
            // character.
            std::snprintf(out, size, "%d %d %d %d", at[0], at[1], at[2], at[3]);
            return;
        case FieldKind::kSigned:
        case FieldKind::kUnsigned: {
            long long value = 0;
            // Only one-byte and four-byte integers are printed as numbers; any other size, such as
            // a two-byte field, shows just its byte count.
            if (f.size != 1 && f.size != sizeof(int32_t)) {
                std::snprintf(out, size, "(%zu bytes)", f.size);
                return;
            }
            if (f.size == 1) {
                // The kind decides how a single byte reads: 0xFF prints as -1 when signed and as
                // 255 when unsigned.
                value = f.kind == FieldKind::kSigned ? static_cast<int8_t>(at[0]) : at[0];
            } else {
                int32_t v;
                std::memcpy(&v, at, sizeof v);
                value = v;
            }
            std::snprintf(out, size, "%lld", value);
            return;
        }
    }
}

const Field* unexpected_change(const InstrumentState& then, const InstrumentState& now,
                               unsigned allowed) {
    for (size_t i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[i];
        // Fields whose writers share no bit with `allowed` may not change. Fields with no writers
        // at all are reported on any change. For example, with allowed = kOnKeys, a change to
        // contrast passes, but a change to adjustStep (kPowerOn only) is returned.
        if ((f.writers & allowed) == 0 && field_changed(f, then, now)) return &f;
    }
    // No forbidden field differs, including when nothing changed at all.
    return nullptr;
}

}  // namespace fuzz
