// The numeric fields of the instrument state by name, for scripts that check them
// (`expect currentG >= 10`, `expect codeDigits[2] == 7`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sim {

enum class FieldType : uint8_t { kU8, kI8, kI32 };

struct StateField {
    const char* name;
    size_t offset;  // in InstrumentState
    FieldType type;
    int elements;  // 1 for a plain field; the length of an array
};

// Every numeric field; the framebuffer and the two screen procedures are not numbers.
extern const StateField kStateFields[];
extern const int kStateFieldCount;

// All of them, for listing and for the nearest name to a misspelt one.
std::span<const StateField> state_fields();

// nullptr when `name` is no numeric field.
const StateField* find_state_field(std::string_view name);

// The smallest and largest value of the field's type.
int64_t field_min(const StateField& field);
int64_t field_max(const StateField& field);

// The present value of element `element` of the field, in its own signedness.
int32_t read_state_field(const StateField& field, int element);

}  // namespace sim
