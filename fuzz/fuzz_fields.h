// The fields of the instrument state record by name, with who may write each, for the rules that
// compare the state at two moments of a run. The framebuffer and the key slot are not listed:
// the rules check them on their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "firmware/firmware.h"

namespace fuzz {

// Who may write a field, as bits.
enum Writer : unsigned {
    kOnKeys = 1u << 0,       // a screen, when it handles a key
    kInputs = 1u << 1,       // the slider handlers, and the power-on's reading of the inputs
    kOffRequest = 1u << 2,   // the OFF handler
    kCalibration = 1u << 3,  // the calibration buttons
    kPowerOn = 1u << 4,      // the power-on sequence
};

// How a field's value reads, for the reports.
enum class FieldKind : uint8_t { kUnsigned, kSigned, kScreen, kDigits };

struct Field {
    const char* name;
    size_t offset;
    size_t size;
    unsigned writers;
    uint32_t screenBit;  // the StateField bit of a field that screens write (screens.h), else 0
    FieldKind kind;
};

extern const Field kFields[];
extern const size_t kFieldCount;

// The first listed field that differs between the two records and none of `allowed` may write;
// nullptr when there is none.
const Field* unexpected_change(const InstrumentState& then, const InstrumentState& now,
                               unsigned allowed);

// Whether the field differs between the two records.
bool field_changed(const Field& f, const InstrumentState& then, const InstrumentState& now);

// The field's value in `s` as a report shows it ("34", "-50", "main_menu", "1 2 3 4").
void describe_field(const Field& f, const InstrumentState& s, char* out, size_t size);

}  // namespace fuzz
