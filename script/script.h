// Scenario scripts: one command a line, blanks between words, '#' to the end of the line a
// comment. Parsing checks every line and reports every problem as "FILE:LINE: message", as a
// compiler does; the files a script names are read afterwards (script_load.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/lcd/lcd_geometry.h"
#include "firmware/runtime/state.h"
#include "panel/panel.h"
#include "script/trace.h"

namespace sim {

// A frame is one pump_events of the instrument: 20 ms of instrument time, 50 a second.
using panel::kFrameMs;
using panel::kFramesPerSecond;

enum class Op : uint8_t {
    kOn,
    kOff,
    kWait,
    kKey,    // click and let two frames go by, `count` times
    kPress,  // click and let no frame go by
    kSliderY,
    kSliderZ,
    kPreset,
    kCalibrate1g,
    kCalibrate0g,
    kSwitchCalibrate,
    kSwitchKeyfast,
    kTrace,
    kExpectScreen,
    kExpectPower,
    kExpectLed,
    kExpectField,
    kExpectLcd,
    kSnapshot,
};

// The power cycle as `expect power` names it: the panel's phase.
using Power = panel::Phase;
enum class Compare : uint8_t { kEq, kNe, kLt, kLe, kGt, kGe };

struct Command {
    Op op;
    int line;          // 1-based line in the script
    int64_t frames;    // kWait: frames to let go by
    int32_t value;     // key code; slider count; index into panel::kPresets; switch 0/1; Power; LED
                       // lit 0/1; the field's expected value
    int32_t count;     // kKey: clicks; kExpectField: index into kStateFields
    int32_t element;   // kExpectField: array element
    Compare compare;   // kExpectField
    ScreenFn screen;   // kExpectScreen; nullptr is "none"
    int32_t data;      // kTrace: index into Script::traces; kExpectLcd: into Script::frames
    std::string file;  // kTrace, kExpectLcd, kSnapshot: as written in the script
};

using Frame = std::array<uint8_t, LCD_FRAME_BYTES>;

struct Script {
    std::string path;  // as given: the name in messages
    std::vector<Command> commands;
    // Filled by load_script_files.
    std::vector<Trace> traces;
    std::vector<Frame> frames;
};

// Parses `text`; every problem is appended to `errors` as "PATH:LINE: message". The script keeps
// the commands of the lines that parsed.
Script parse_script(std::string_view text, const std::string& path,
                    std::vector<std::string>& errors);

// Words for messages.
const char* power_name(Power power);
const char* compare_name(Compare compare);
const char* key_name(uint8_t code);

}  // namespace sim
