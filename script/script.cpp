#include "script/script.h"

#include <charconv>
#include <optional>

#include "firmware/screens/screens.h"
#include "script/state_fields.h"
#include "script/text_lines.h"

namespace sim {

namespace {

constexpr int32_t kMaxKeyRepeat = 1000000;
constexpr int64_t kMaxWaitFrames = kMaxCommandFrames;

struct KeyName {
    const char* name;
    uint8_t code;
};
constexpr KeyName kKeys[] = {
    {"select", KEY_SELECT}, {"cw", KEY_CW}, {"ccw", KEY_CCW}, {"f1", KEY_F1}, {"f2", KEY_F2},
};

constexpr const char* kCompareNames[] = {"==", "!=", "<", "<=", ">", ">="};

std::string quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

bool parse_int(std::string_view text, int64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    const char* first = text.data();
    const auto [end, ec] = std::from_chars(first, first + text.size(), value);
    return ec == std::errc() && end == first + text.size();
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A duration: frames ("80"), seconds ("2s", "1.5s") or milliseconds ("300ms"). Empty when it
// is no duration; `whole` false when it is one that is no whole number of frames.
std::optional<int64_t> parse_duration(std::string_view word, bool& whole) {
    whole = true;
    int64_t numerator = 0;    // the number's digits without the point
    int64_t denominator = 1;  // 10 ^ decimals
    int64_t msPerUnit = 0;    // 0: a number of frames
    if (word.size() > 2 && word.substr(word.size() - 2) == "ms") {
        msPerUnit = 1;
        word.remove_suffix(2);
    } else if (word.size() > 1 && word.back() == 's') {
        msPerUnit = 1000;
        word.remove_suffix(1);
    }
    const size_t point = word.find('.');
    const std::string_view integral = word.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    if (!all_digits(integral) || (point != std::string_view::npos && !all_digits(fraction)))
        return std::nullopt;
    if (msPerUnit == 0 && point != std::string_view::npos) return std::nullopt;
    if (integral.size() + fraction.size() > 15) {
        whole = false;  // too long to be a sensible wait; reported as too long below
        return kMaxWaitFrames + 1;
    }
    for (char c : integral) numerator = numerator * 10 + (c - '0');
    for (char c : fraction) {
        numerator = numerator * 10 + (c - '0');
        denominator *= 10;
    }
    if (msPerUnit == 0) return numerator;
    // frames = numerator * msPerUnit / (denominator * kFrameMs), exactly or not at all.
    const int64_t scaled = numerator * msPerUnit;
    const int64_t per = denominator * kFrameMs;
    if (scaled % per != 0) whole = false;
    return scaled / per;
}

const char* kind_of(Op op) {
    return op == Op::kTrace ? "trace" : op == Op::kExpectLcd ? "expected frame" : "snapshot";
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A snapshot's name stays inside the output folder: relative, without "..".
bool inside_output(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find_first_of("/\\", start);
        if (name.substr(start, slash - start) == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

class LineParser {
public:
    LineParser(const std::vector<std::string_view>& words, Command& command)
        : w_(words), c_(command) {}

    // The problem with the line, or empty when it is a command.
    std::string parse() {
        const std::string_view verb = w_[0];
        if (verb == "on" || verb == "off") {
            c_.op = verb == "on" ? Op::kOn : Op::kOff;
            return words(1);
        }
        if (verb == "wait") return wait();
        if (verb == "key" || verb == "press") return key(verb == "key");
        if (verb == "y" || verb == "z") return slider(verb == "y");
        if (verb == "preset") return preset();
        if (verb == "calibrate") return calibrate();
        if (verb == "switch") return toggle();
        if (verb == "trace") return file(Op::kTrace);
        if (verb == "snapshot") return file(Op::kSnapshot);
        if (verb == "expect") return expect();
        return "unknown command " + quoted(verb) +
               " (on, off, wait, key, press, y, z, preset, calibrate, switch, trace, expect, "
               "snapshot)";
    }

private:
    // Checks the number of words: exactly `n`, or `n` to `most`.
    std::string words(size_t n, size_t most = 0) {
        if (most < n) most = n;
        if (w_.size() < n) return std::string(w_[0]) + " needs " + usage();
        if (w_.size() > most) return "unexpected " + quoted(w_[most]) + " after " + usage_line();
        return {};
    }

    std::string usage_line() {
        std::string line;
        for (size_t i = 0; i < w_.size() && i < 2; ++i) line += (i ? " " : "") + std::string(w_[i]);
        return quoted(line);
    }

    std::string usage() {
        const std::string_view verb = w_[0];
        if (verb == "wait") return "a duration: frames (80), seconds (2s, 1.5s) or ms (300ms)";
        if (verb == "key") return "a key (f1, f2, select, cw, ccw) and an optional count";
        if (verb == "press") return "a key (f1, f2, select, cw, ccw)";
        if (verb == "y" || verb == "z") return "a count from 0 to 4096";
        if (verb == "preset") return "a preset (1g, 0g, left, right, down)";
        if (verb == "calibrate") return "1g or 0g";
        if (verb == "switch") return "calibrate or keyfast, then on or off";
        if (verb == "expect") return "what to check: screen, power, led, lcd or a field";
        return "a file name";
    }

    std::string wait() {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = Op::kWait;
        bool whole = true;
        const std::optional<int64_t> frames = parse_duration(w_[1], whole);
        if (!frames)
            return quoted(w_[1]) +
                   " is not a duration (frames as 80, seconds as 2s or 1.5s, "
                   "milliseconds as 300ms)";
        if (*frames > kMaxWaitFrames) return quoted(w_[1]) + " is too long a wait";
        if (!whole) return quoted(w_[1]) + " is not a whole number of 20 ms frames";
        c_.frames = *frames;
        return {};
    }

    std::string key(bool withFrames) {
        if (std::string e = words(2, withFrames ? 3 : 2); !e.empty()) return e;
        c_.op = withFrames ? Op::kKey : Op::kPress;
        c_.count = 1;
        const KeyName* found = nullptr;
        for (const KeyName& k : kKeys)
            if (w_[1] == k.name) found = &k;
        if (found == nullptr) return "unknown key " + quoted(w_[1]) + " (f1, f2, select, cw, ccw)";
        c_.value = found->code;
        if (w_.size() == 3) {
            int64_t n = 0;
            if (!all_digits(w_[2]) || !parse_int(w_[2], n) || n < 1 || n > kMaxKeyRepeat)
                return "key count " + quoted(w_[2]) + " is not a whole number from 1 to " +
                       std::to_string(kMaxKeyRepeat);
            c_.count = static_cast<int32_t>(n);
        }
        return {};
    }

    std::string slider(bool y) {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = y ? Op::kSliderY : Op::kSliderZ;
        int64_t count = 0;
        if (!all_digits(w_[1]) || !parse_int(w_[1], count) || count > panel::kAdcMax)
            return "count " + quoted(w_[1]) + " is not a whole number from 0 to 4096";
        c_.value = static_cast<int32_t>(count);
        return {};
    }

    std::string preset() {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = Op::kPreset;
        for (size_t i = 0; i < std::size(panel::kPresets); ++i)
            if (w_[1] == panel::kPresets[i].name) {
                c_.value = static_cast<int32_t>(i);
                return {};
            }
        return "unknown preset " + quoted(w_[1]) + " (1g, 0g, left, right, down)";
    }

    std::string calibrate() {
        if (std::string e = words(2); !e.empty()) return e;
        if (w_[1] == "1g") {
            c_.op = Op::kCalibrate1g;
        } else if (w_[1] == "0g") {
            c_.op = Op::kCalibrate0g;
        } else {
            return "calibrate takes 1g or 0g, not " + quoted(w_[1]);
        }
        return {};
    }

    std::string toggle() {
        if (std::string e = words(3); !e.empty()) return e;
        if (w_[1] == "calibrate") {
            c_.op = Op::kSwitchCalibrate;
        } else if (w_[1] == "keyfast") {
            c_.op = Op::kSwitchKeyfast;
        } else {
            return "unknown switch " + quoted(w_[1]) + " (calibrate, keyfast)";
        }
        if (w_[2] != "on" && w_[2] != "off")
            return "a switch is set on or off, not " + quoted(w_[2]);
        c_.value = w_[2] == "on";
        return {};
    }

    std::string file(Op op) {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = op;
        c_.file = std::string(w_[1]);
        if (op == Op::kTrace) return {};
        if (!ends_with(c_.file, ".png") && !ends_with(c_.file, ".txt"))
            return std::string("a ") + kind_of(op) + " is a .png or a .txt file, not " +
                   quoted(c_.file);
        if (op == Op::kSnapshot && !inside_output(c_.file))
            return "snapshot " + quoted(c_.file) +
                   " must be a relative name inside the output folder";
        return {};
    }

    std::string expect() {
        if (w_.size() < 2) return words(2);
        const std::string_view what = w_[1];
        if (what == "screen") {
            if (std::string e = words(3); !e.empty()) return e;
            c_.op = Op::kExpectScreen;
            if (w_[2] == "none") {
                c_.screen = nullptr;
                return {};
            }
            for (const ScreenInfo& s : kScreenTable)
                if (screen_short_name(s.fn) == w_[2]) {
                    c_.screen = s.fn;
                    return {};
                }
            return "unknown screen " + quoted(w_[2]) + " (main, main_menu, msg_done, ...)";
        }
        if (what == "power") {
            if (std::string e = words(3); !e.empty()) return e;
            c_.op = Op::kExpectPower;
            for (int p = 0; p < panel::kPhaseCount; ++p)
                if (w_[2] == panel::phase_name(static_cast<Power>(p))) {
                    c_.value = p;
                    return {};
                }
            return "power is off, starting or on, not " + quoted(w_[2]);
        }
        if (what == "led") {
            if (std::string e = words(3); !e.empty()) return e;
            c_.op = Op::kExpectLed;
            if (w_[2] != "lit" && w_[2] != "dark")
                return "the LED is lit or dark, not " + quoted(w_[2]);
            c_.value = w_[2] == "lit";
            return {};
        }
        if (what == "lcd") {
            if (std::string e = words(3); !e.empty()) return e;
            c_.op = Op::kExpectLcd;
            c_.file = std::string(w_[2]);
            if (!ends_with(c_.file, ".png") && !ends_with(c_.file, ".txt"))
                return "an expected frame is a .png or a .txt file, not " + quoted(c_.file);
            return {};
        }
        return field();
    }

    // expect FIELD OP VALUE, FIELD a name or name[index].
    std::string field() {
        if (w_.size() != 4)
            return "expect " + quoted(w_[1]) +
                   " needs a comparison and a value (expect currentG >= 10), or is none of "
                   "screen, power, led, lcd";
        c_.op = Op::kExpectField;
        std::string_view name = w_[1];
        int64_t element = -1;
        if (const size_t open = name.find('['); open != std::string_view::npos) {
            const std::string_view index = name.substr(open + 1);
            if (index.size() < 2 || index.back() != ']' ||
                !parse_int(index.substr(0, index.size() - 1), element) ||
                !all_digits(index.substr(0, index.size() - 1)))
                return "bad element " + quoted(name) + ": write name[index]";
            name = name.substr(0, open);
        }
        if (name == "frameBuffer" || name == "currentScreen" || name == "returnScreen")
            return std::string(name) +
                   " is not a number: check the screen with `expect screen` and the picture "
                   "with `expect lcd`";
        const StateField* f = find_state_field(name);
        if (f == nullptr) return "unknown field " + quoted(name);
        if (f->elements > 1 && element < 0)
            return std::string(name) + " has " + std::to_string(f->elements) +
                   " elements: name one, as " + std::string(name) + "[0]";
        if (f->elements == 1 && element >= 0) return std::string(name) + " is not an array";
        if (element >= f->elements)
            return "element " + std::to_string(element) + " is beyond " + std::string(name) +
                   "'s " + std::to_string(f->elements);
        c_.count = static_cast<int32_t>(f - kStateFields);
        c_.element = element < 0 ? 0 : static_cast<int32_t>(element);
        bool known = false;
        for (int i = 0; i < 6; ++i)
            if (w_[2] == kCompareNames[i]) {
                c_.compare = static_cast<Compare>(i);
                known = true;
            }
        if (!known) return "unknown comparison " + quoted(w_[2]) + " (==, !=, <, <=, >, >=)";
        int64_t value = 0;
        if (!parse_int(w_[3], value) || w_[3].front() == '+')
            return "value " + quoted(w_[3]) + " is not an integer";
        if (value < field_min(*f) || value > field_max(*f))
            return "value " + std::string(w_[3]) + " is outside " + std::string(name) + "'s " +
                   std::to_string(field_min(*f)) + " to " + std::to_string(field_max(*f));
        c_.value = static_cast<int32_t>(value);
        return {};
    }

    const std::vector<std::string_view>& w_;
    Command& c_;
};

void split_words(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    size_t at = 0;
    for (;;) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return;
        const size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end - at));
        if (end == std::string_view::npos) return;
        at = end;
    }
}

}  // namespace

Script parse_script(std::string_view text, const std::string& path,
                    std::vector<std::string>& errors) {
    Script script;
    script.path = path;
    std::vector<std::string_view> words;
    TextLines lines(text);
    for (std::string_view line; lines.next(line);) {
        split_words(line, words);
        if (words.empty()) continue;
        Command command{};
        command.line = lines.number();
        const std::string problem = LineParser(words, command).parse();
        if (problem.empty()) {
            script.commands.push_back(std::move(command));
        } else {
            errors.push_back(path + ":" + std::to_string(command.line) + ": " + problem);
        }
    }
    return script;
}

const char* power_name(Power power) {
    return panel::phase_name(power);
}

const char* compare_name(Compare compare) {
    return kCompareNames[static_cast<int>(compare)];
}

const char* key_name(uint8_t code) {
    for (const KeyName& k : kKeys)
        if (k.code == code) return k.name;
    return "?";
}

}  // namespace sim
