// Scenario scripts: one command a line, blanks between words, '#' to the end of the line a
// comment, texts in double quotes. Parsing checks every line and reports every problem as
// "FILE:LINE: message", as a compiler does; the files a script names (included scripts, traces,
// frames) are read afterwards (script_load.h). The commands and their forms are listed once, in
// script_verbs.h; the names of keys, screens and the rest in script_names.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "firmware/lcd/lcd_geometry.h"
#include "firmware/runtime/state.h"
#include "panel/panel.h"
#include "script/script_names.h"
#include "script/trace.h"

namespace sim {

// A frame is one pump_events of the instrument: 20 ms of instrument time, 50 a second.
using panel::kFrameMs;
using panel::kFramesPerSecond;

enum class Op : uint8_t {
    kOn,
    kOff,
    kWait,
    kWaitUntil,
    kKey,    // click and let two frames go by, `clicks` times
    kPress,  // click and let no frame go by
    kSliderY,
    kSliderZ,
    kPreset,
    kCalibrate1g,
    kCalibrate0g,
    kSwitchCalibrate,
    kSwitchKeyfast,
    kTrace,
    kInclude,  // replaced by the included commands when the script's files are loaded
    kExpect,
    kSnapshot,
};

enum class Compare : uint8_t { kEq, kNe, kLt, kLe, kGt, kGe };

// What each command carries, one kind a command.
struct Frames {  // kWait
    int64_t frames;
    bool operator==(const Frames&) const = default;
};
struct Click {  // kKey, kPress
    uint8_t key;
    int32_t clicks;  // 1 for kPress
    bool operator==(const Click&) const = default;
};
struct Count {  // kSliderY, kSliderZ
    int32_t count;
    bool operator==(const Count&) const = default;
};
struct PresetIndex {  // kPreset
    uint8_t index;    // into panel::kPresets
    bool operator==(const PresetIndex&) const = default;
};
struct Switch {  // kSwitchCalibrate, kSwitchKeyfast
    bool on;
    bool operator==(const Switch&) const = default;
};
struct TracePart {  // kTrace
    std::string file;
    int32_t trace = -1;  // into Script::traces, once loaded
    // The part played: the frames from `from` (inclusive) to `to` (exclusive), in microseconds of
    // the trace's own time (its t column; row k of an untimed trace is at 0.02 k s).
    std::optional<int64_t> fromMicros, toMicros;
    bool operator==(const TracePart&) const = default;
};
struct FileName {  // kSnapshot, kInclude
    std::string file;
    bool operator==(const FileName&) const = default;
};

// The checks of `expect` and `wait until`.
struct ScreenIs {
    ScreenFn screen;  // nullptr: no screen
    bool operator==(const ScreenIs&) const = default;
};
struct PowerIs {
    Power power;
    bool operator==(const PowerIs&) const = default;
};
struct LedIs {
    bool lit;
    bool operator==(const LedIs&) const = default;
};
struct FieldIs {
    int16_t field;    // into kStateFields
    int16_t element;  // 0 for a plain field
    Compare compare;
    int32_t value;
    bool operator==(const FieldIs&) const = default;
};
struct LcdIs {
    std::string file;
    int32_t frame = -1;  // into Script::frames, once loaded
    bool operator==(const LcdIs&) const = default;
};
struct TextIs {
    std::string text;
    bool selected;  // shown in inverse video
    bool shown;     // false: `expect no text`
    bool operator==(const TextIs&) const = default;
};
using Check = std::variant<ScreenIs, PowerIs, LedIs, FieldIs, LcdIs, TextIs>;

struct WaitUntil {  // kWaitUntil
    Check check;
    int64_t frames;      // at most
    std::string within;  // as written, for messages
    bool operator==(const WaitUntil&) const = default;
};

using Payload = std::variant<std::monostate, Frames, Click, Count, PresetIndex, Switch, TracePart,
                             FileName, Check, WaitUntil>;

struct Command {
    Op op;
    int line;            // 1-based line in its file
    int16_t source = 0;  // into Script::sources: the file the line is in
    Payload args;

    template <typename T>
    const T& as() const {
        return std::get<T>(args);
    }
    template <typename T>
    T& as() {
        return std::get<T>(args);
    }
};

using Frame = std::array<uint8_t, LCD_FRAME_BYTES>;

// A file of commands: the script itself (source 0) or one it includes.
struct Source {
    std::string name;           // as messages name it
    std::string folder;         // what names in it are relative to, from the script's folder
    int16_t includedFrom = -1;  // the source with the `include` line, -1 for the script
    int includedAt = 0;         // that line
};

struct Script {
    std::string path;  // as given: the name in messages
    std::vector<Command> commands;
    std::vector<Source> sources;  // [0] is the script itself
    // Filled by load_script_files.
    std::vector<Trace> traces;
    std::vector<Frame> frames;

    // "FILE:LINE" of a command.
    std::string place(const Command& command) const;
    // "FILE:LINE: message", with " (included from FILE:LINE, ...)" for a command of an included
    // file.
    std::string message(const Command& command, const std::string& text) const;
};

// Parses `text`; every problem is appended to `errors` as "PATH:LINE: message". The script keeps
// the commands of the lines that parsed.
Script parse_script(std::string_view text, const std::string& path,
                    std::vector<std::string>& errors);

// Parses the lines of `source` (the script, or a file it includes) into `commands`; problems are
// appended to `errors` as Script::message makes them.
void parse_commands(std::string_view text, const Script& script, int16_t source,
                    std::vector<Command>& commands, std::vector<std::string>& errors);

// Words for messages.
const char* compare_name(Compare compare);
// A check as messages say it: `screen main`, `currentG >= 10`, `text "DONE"`.
std::string describe_check(const Check& check);

}  // namespace sim
