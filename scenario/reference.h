// What `qv7-scenario --list` prints: the names a script uses, with what they mean. The names
// themselves come from the tables the parser reads (the state's fields, the one list of
// screens, the keys); this file adds the words a user needs beside them.
#pragma once

#include <string>
#include <string_view>

#include "firmware/runtime/state.h"

struct FieldNote {
    const char* name;
    const char* unit;  // "tenths of a g", "ADC counts", "0 or 1", ...
    const char* meaning;
};
extern const FieldNote kFieldNotes[];
extern const int kFieldNoteCount;

struct ScreenTitle {
    ScreenFn fn;
    const char* en;  // the title or headline the screen shows, in each language
    const char* fr;
};

struct KeyNote {
    uint8_t code;
    const char* control;  // what it is on the instrument's face
};
extern const KeyNote kKeyNotes[];
extern const int kKeyNoteCount;

// nullptr when none.
const FieldNote* field_note(std::string_view name);
// The title bar a screen shows (from the screen list, without its blanks) or, for a screen without
// one or a message, its headline.
const ScreenTitle* screen_title(ScreenFn fn);

// The text of `--list WHAT` (fields, screens or keys); empty for anything else.
std::string reference_list(std::string_view what);
