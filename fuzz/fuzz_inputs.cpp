// libFuzzer entry point for what users give the runner: a script, the scripts it includes, the
// traces it plays and the frames it expects (text art and PNG), all taken from one input. The
// script is parsed, its files loaded from the input, and, when it lets few enough frames go by,
// played on the simulated hardware, all under the sanitizers.
//
// Input: the script's text, then any number of files, each starting with a line
//   %%% NAME
// and holding the lines up to the next such line (without the '\n' before it). A file named
// twice keeps its first text. A name ending in ".png" is read as the bytes of a PNG picture.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frames/frame_art.h"
#include "frames/frame_png.h"
#include "script/script.h"
#include "script/script_files.h"
#include "script/script_load.h"
#include "sim/sim_host.h"
#include "sim/sim_player_host.h"

namespace {

constexpr std::string_view kFileMark = "%%% ";

// Played only when the script lets at most this many frames go by, so that one input stays
// well under a second under the sanitizers.
constexpr int64_t kMaxPlayedFrames = 1500;
// What `on` and `off` may cost at most: the splash and the warm-up.
constexpr int64_t kPowerFrames = 200;

class InputFiles : public sim::ScriptFiles {
public:
    std::map<std::string, std::string> files;

    std::string shown_name(const std::string& name) const override { return name; }
    bool read_text(const std::string& name, std::string& text, std::string& why) override {
        const auto it = files.find(name);
        if (it == files.end()) {
            why = "no such file";
            return false;
        }
        text = it->second;
        return true;
    }
    bool read_png_frame(const std::string& name, uint8_t* frame, std::string& why) override {
        const auto it = files.find(name);
        if (it == files.end()) {
            why = "no such file";
            return false;
        }
        const std::string& bytes = it->second;
        if (!read_frame_png_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                  frame)) {
            why = "not a frame picture";
            return false;
        }
        return true;
    }
};

// Where the next file mark starts at or after `from` (at the start of a line), or the input's
// size; `before` is where the text before it ends (without the '\n' before the mark).
size_t next_mark(std::string_view input, size_t from, size_t& before) {
    if (from == 0 && input.starts_with(kFileMark)) return before = 0;
    const size_t at = input.find("\n%%% ", from == 0 ? 0 : from - 1);
    if (at == std::string_view::npos) return before = input.size();
    before = at;
    return at + 1;
}

// Splits the input into the script and its files.
std::string split(std::string_view input, InputFiles& files) {
    size_t before = 0;
    size_t mark = next_mark(input, 0, before);
    std::string script(input.substr(0, before));
    while (mark < input.size()) {
        const size_t nameAt = mark + kFileMark.size();
        size_t nameEnd = input.find('\n', nameAt);
        if (nameEnd == std::string_view::npos) nameEnd = input.size();
        const size_t textAt = nameEnd < input.size() ? nameEnd + 1 : nameEnd;
        mark = next_mark(input, textAt, before);
        if (before < textAt) before = textAt;
        files.files.emplace(std::string(input.substr(nameAt, nameEnd - nameAt)),
                            std::string(input.substr(textAt, before - textAt)));
    }
    return script;
}

// The most frames the script may let go by, or more than kMaxPlayedFrames when it is too long
// to play (or the bound overflows).
int64_t frames_at_most(const sim::Script& script) {
    int64_t frames = 0;
    for (const sim::Command& c : script.commands) {
        switch (c.op) {
            case sim::Op::kOn:
            case sim::Op::kOff:
                frames += kPowerFrames;
                break;
            case sim::Op::kWait:
                frames += c.as<sim::Frames>().frames;
                break;
            case sim::Op::kWaitUntil:
                frames += c.as<sim::WaitUntil>().frames;
                break;
            case sim::Op::kKey:
                frames += 2 * int64_t{c.as<sim::Click>().clicks};
                break;
            case sim::Op::kTrace: {
                const sim::TracePart& part = c.as<sim::TracePart>();
                if (part.trace < 0) return kMaxPlayedFrames + 1;
                const sim::TraceFrames played =
                    sim::trace_part(script.traces[part.trace], part.fromMicros, part.toMicros);
                if (played.end > played.first) frames += played.end - played.first;
                break;
            }
            default:
                break;
        }
        if (frames > kMaxPlayedFrames || frames < 0) return kMaxPlayedFrames + 1;
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    InputFiles files;
    const std::string text = split(input, files);

    // Every file on its own as a trace and as text art, whatever the script names.
    for (const auto& [name, content] : files.files) {
        sim::Trace trace;
        std::vector<std::string> traceErrors;
        if (sim::parse_trace(content, name, trace, traceErrors)) {
            sim::TraceCursor cursor(trace);
            int64_t rows = 0;
            while (cursor.next() != nullptr && ++rows < 4096) {
            }
        }
        sim::Frame frame{};
        art_to_frame(content, frame.data());
    }

    std::vector<std::string> errors;
    sim::Script script = sim::parse_script(text, "s.qv7", errors);
    for (const sim::Command& c : script.commands) {
        if (c.op == sim::Op::kExpect) (void)sim::describe_check(c.as<sim::Check>());
        if (c.op == sim::Op::kWaitUntil) (void)sim::describe_check(c.as<sim::WaitUntil>().check);
    }
    const bool parsed = errors.empty();
    const bool loaded = sim::load_script_files(script, files, errors);
    if (!parsed || !loaded || frames_at_most(script) > kMaxPlayedFrames) return 0;

    sim::reset_to_fresh_start();
    sim::SimPlayerHost host;
    (void)host.play(script);
    return 0;
}
