/*
 * Builds a table of InstrumentState's numeric members, giving each one's name, byte offset,
 * element type and array length, all derived at compile time from the member's declared type.
 * Lookups by name, the range of values each type allows, and reads of the live global state all go
 * through this table.
 */
#include "script/state_fields.h"

#include <cstring>
#include <iterator>
#include <type_traits>

#include "firmware/runtime/state.h"

namespace sim {

namespace {

template <typename T>
constexpr FieldType type_of() {
    using E = std::remove_all_extents_t<T>;
    // Array extents are stripped first, so an int8_t array reports kI8; any other element type
    // fails to compile.
    static_assert(std::is_same_v<E, uint8_t> || std::is_same_v<E, int8_t> ||
                  std::is_same_v<E, int32_t>);
    return std::is_same_v<E, uint8_t>  ? FieldType::kU8
           : std::is_same_v<E, int8_t> ? FieldType::kI8
                                       : FieldType::kI32;
}

template <typename T>
constexpr int elements_of() {
    // For example, an int8_t[4] member gives 4 and a plain member gives 1.
    return std::is_array_v<T> ? static_cast<int>(std::extent_v<T>) : 1;
}

template <typename T>
constexpr StateField numeric(const char* name, size_t offset) {
    return {name, offset, type_of<T>(), elements_of<T>()};
}

}  // namespace

// #f turns the member into its own name, so a script refers to each field by exactly the member's
// spelling.
#define QV7_NUMERIC(f) numeric<decltype(InstrumentState::f)>(#f, offsetof(InstrumentState, f))
const StateField kStateFields[] = {
    QV7_NUMERIC(menuCursor),
    QV7_NUMERIC(editMode),
    QV7_NUMERIC(codeDigits),
    QV7_NUMERIC(pendingCode),
    QV7_NUMERIC(keyEvent),
    QV7_NUMERIC(adjustStep),
    QV7_NUMERIC(adcY),
    QV7_NUMERIC(adcZ),
    QV7_NUMERIC(cyclePlusCount),
    QV7_NUMERIC(cycleMinusCount),
    QV7_NUMERIC(maxGPlus),
    QV7_NUMERIC(maxGMinus),
    QV7_NUMERIC(tempMaxGPlus),
    QV7_NUMERIC(tempMaxGMinus),
    QV7_NUMERIC(currentG),
    QV7_NUMERIC(cyclePlusLatched),
    QV7_NUMERIC(cycleMinusLatched),
    QV7_NUMERIC(sampleWindow),
    QV7_NUMERIC(adcInputY),
    QV7_NUMERIC(adcInputZ),
    QV7_NUMERIC(contrast),
    QV7_NUMERIC(backlightOn),
    QV7_NUMERIC(gSpan),
    QV7_NUMERIC(cyclePlusThreshold),
    QV7_NUMERIC(cycleMinusThreshold),
    QV7_NUMERIC(zeroY),
    QV7_NUMERIC(scaleY),
    QV7_NUMERIC(zeroZ),
    QV7_NUMERIC(scaleZ),
    QV7_NUMERIC(resetCode),
    QV7_NUMERIC(language),
    QV7_NUMERIC(alarmActive),
    QV7_NUMERIC(calibrateMenuEnabled),
    QV7_NUMERIC(alarmAcknowledged),
    QV7_NUMERIC(powerOffRequested),
};
#undef QV7_NUMERIC
const int kStateFieldCount = static_cast<int>(std::size(kStateFields));

std::span<const StateField> state_fields() {
    return kStateFields;
}

const StateField* find_state_field(std::string_view name) {
    // A linear, case-sensitive search for an exact match.
    for (const StateField& field : kStateFields)
        if (name == field.name) return &field;
    return nullptr;
}

// For kU8 the range is 0..UINT8_MAX, while the signed types take their full two's-complement
// range.
int64_t field_min(const StateField& field) {
    switch (field.type) {
        case FieldType::kU8:
            return 0;
        case FieldType::kI8:
            return INT8_MIN;
        case FieldType::kI32:
            return INT32_MIN;
    }
    return 0;
}

int64_t field_max(const StateField& field) {
    switch (field.type) {
        case FieldType::kU8:
            return UINT8_MAX;
        case FieldType::kI8:
            return INT8_MAX;
        case FieldType::kI32:
            return INT32_MAX;
    }
    return 0;
}

int32_t read_state_field(const StateField& field, int element) {
    const auto* at = reinterpret_cast<const unsigned char*>(&state) + field.offset;
    switch (field.type) {
        case FieldType::kU8:
            return at[element];
        case FieldType::kI8:
            // The byte is taken as signed, so 0xFF reads as -1.
            return static_cast<int8_t>(at[element]);
        case FieldType::kI32: {
            int32_t value;
            // memcpy makes no assumption about alignment; element 2 reads the four bytes starting
            // 8 bytes past the field's offset.
            std::memcpy(&value, at + element * sizeof value, sizeof value);
            return value;
        }
    }
    return 0;
}

}  // namespace sim
