#include "script/script_load.h"

#include <map>

#include "frames/frame_art.h"

namespace sim {

namespace {

bool ends_with(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

// Text art saved by an editor that marks UTF-8 reads as the same art, as scripts and traces do.
std::string without_bom(const std::string& text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

}  // namespace

bool load_script_files(Script& script, ScriptFiles& files, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    std::map<std::string, int32_t> traces, frames;  // a file named twice is read once
    for (Command& c : script.commands) {
        if (c.op != Op::kTrace && c.op != Op::kExpectLcd) continue;
        auto error = [&](const std::string& message) {
            errors.push_back(script.path + ":" + std::to_string(c.line) + ": " + message);
        };
        auto& loaded = c.op == Op::kTrace ? traces : frames;
        if (const auto it = loaded.find(c.file); it != loaded.end()) {
            c.data = it->second;
            continue;
        }
        const std::string shown = files.shown_name(c.file);
        std::string text, why;
        if (c.op == Op::kTrace) {
            if (!files.read_text(c.file, text, why)) {
                error("cannot read trace " + shown + ": " + why);
                continue;
            }
            Trace trace;
            if (!parse_trace(text, shown, trace, errors)) continue;
            c.data = static_cast<int32_t>(script.traces.size());
            script.traces.push_back(std::move(trace));
        } else {
            Frame frame{};
            if (ends_with(c.file, ".png")) {
                if (!files.read_png_frame(c.file, frame.data(), why)) {
                    error("cannot read expected frame " + shown + ": " + why);
                    continue;
                }
            } else if (!files.read_text(c.file, text, why)) {
                error("cannot read expected frame " + shown + ": " + why);
                continue;
            } else if (!art_to_frame(without_bom(text), frame.data())) {
                error("expected frame " + shown + " is not 64 lines of 128 '#' and '.'");
                continue;
            }
            c.data = static_cast<int32_t>(script.frames.size());
            script.frames.push_back(frame);
        }
        loaded.emplace(c.file, c.data);
    }
    return errors.size() == errorsBefore;
}

}  // namespace sim
