/*
 * Expands includes and reads every trace and expected frame a parsed script names.
 * load_script_files moves the commands out and has Includes::expand write them back, each include
 * replaced, depth first, by the parsed commands of its file, with a Source added for that file;
 * one pass over the result then reads each trace or frame and stores its index in the command.
 * Problems are appended and the work goes on, so one call reports them all.
 */
#include "script/script_load.h"

#include <algorithm>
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

// A name written in a file of folder `folder`, as the script's files take it.
std::string joined(const std::string& folder, const std::string& name) {
    // Folder "inc" and name "a.trace" give "inc/a.trace"; an empty folder (the script's own) or an
    // absolute name leaves the name as written.
    if (folder.empty() || name.starts_with('/')) return name;
    return folder + "/" + name;
}

std::string folder_of(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// Seconds for messages: "3.2 s".
std::string seconds(int64_t micros) {
    // The fraction is padded to six digits by adding 1000000 and dropping the leading 1, then
    // trailing zeros are cut: 3050000 gives "3" and "050000", so "3.05 s".
    std::string text = std::to_string(micros / 1000000);
    if (const int64_t fraction = micros % 1000000; fraction != 0) {
        std::string digits = std::to_string(1000000 + (fraction < 0 ? -fraction : fraction));
        digits = digits.substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text + " s";
}

class Includes {
public:
    Includes(Script& script, ScriptFiles& files, std::vector<std::string>& errors)
        : script_(script), files_(files), errors_(errors) {}

    // Puts the commands of `commands` in `out`, each `include` replaced by the commands of its
    // file; `chain` names the files being included, outermost first.
    void expand(std::vector<Command>& commands, std::vector<Command>& out,
                std::vector<std::string>& chain) {
        for (Command& c : commands) {
            if (c.op != Op::kInclude) {
                out.push_back(std::move(c));
                continue;
            }
            const std::string name =
                joined(script_.sources[c.source].folder, c.as<FileName>().file);
            const std::string shown = files_.shown_name(name);
            // Files are compared by shown name, so "a.qs" and "./a.qs" match; the chain starts
            // with the script itself, so a file including the script back is caught too.
            if (std::find(chain.begin(), chain.end(), shown) != chain.end()) {
                std::string cycle;
                for (const std::string& file : chain) cycle += file + " -> ";
                error(c, "include cycle: " + cycle + shown);
                continue;
            }
            // The chain holds the script plus one name for each file being included, so a file 16
            // levels down may not include another: at most kMaxIncludeDepth levels.
            if (chain.size() > static_cast<size_t>(kMaxIncludeDepth)) {
                error(c, "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
                continue;
            }
            // Counted across the whole expansion, including files that then fail to read; only the
            // first include past the limit is reported, and each later one is dropped without a
            // message.
            if (++includes_ > kMaxIncludes) {
                if (includes_ == kMaxIncludes + 1)
                    error(c, "more than " + std::to_string(kMaxIncludes) + " includes");
                continue;
            }
            std::string text, why;
            if (!files_.read_text(name, text, why)) {
                error(c, "cannot read included script " + shown + ": " + why);
                continue;
            }
            // The Source goes in before parsing, as the messages of the included lines name their
            // file and its include line through it; kMaxIncludes keeps its index within int16_t.
            const auto source = static_cast<int16_t>(script_.sources.size());
            script_.sources.push_back({shown, folder_of(name), c.source, c.line});
            std::vector<Command> included;
            parse_commands(text, script_, source, included, errors_);
            // Pushed and popped around the recursion, so the chain is only the current path: one
            // file included twice side by side is no cycle.
            chain.push_back(shown);
            expand(included, out, chain);
            chain.pop_back();
        }
    }

private:
    void error(const Command& c, const std::string& message) {
        errors_.push_back(script_.message(c, message));
    }

    Script& script_;
    ScriptFiles& files_;
    std::vector<std::string>& errors_;
    int includes_ = 0;
};

// The file a command reads and where its index goes, or nullptr for none.
const std::string* file_read(Command& c, int32_t*& index, bool& isTrace) {
    isTrace = c.op == Op::kTrace;
    if (isTrace) {
        index = &c.as<TracePart>().trace;
        return &c.as<TracePart>().file;
    }
    Check* check = c.op == Op::kExpect      ? &c.as<Check>()
                   : c.op == Op::kWaitUntil ? &c.as<WaitUntil>().check
                                            : nullptr;
    LcdIs* lcd = check != nullptr ? std::get_if<LcdIs>(check) : nullptr;
    if (lcd == nullptr) return nullptr;
    index = &lcd->frame;
    return &lcd->file;
}

}  // namespace

bool load_script_files(Script& script, ScriptFiles& files, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    // A Script not made by parse_script may lack sources; source 0 must exist for its commands and
    // messages to name their file.
    if (script.sources.empty()) script.sources.push_back({script.path, "", -1, 0});
    {
        // Cleared after the move because a moved-from vector is only valid, not surely empty, and
        // expand appends to it.
        std::vector<Command> commands = std::move(script.commands);
        script.commands.clear();
        // Only the base name, as the files are relative to the script's folder: with DiskFiles,
        // the script tests/main.qs and an include of main.qs from that folder both show as
        // tests/main.qs.
        const size_t slash = script.path.find_last_of('/');
        std::vector<std::string> chain = {files.shown_name(
            slash == std::string::npos ? script.path : script.path.substr(slash + 1))};
        Includes(script, files, errors).expand(commands, script.commands, chain);
    }

    std::map<std::string, int32_t> traces, frames;  // a file named twice is read once
    for (Command& c : script.commands) {
        int32_t* index = nullptr;
        bool isTrace = false;
        const std::string* file = file_read(c, index, isTrace);
        if (file == nullptr) continue;
        auto error = [&](const std::string& message) {
            errors.push_back(script.message(c, message));
        };
        const std::string name = joined(script.sources[c.source].folder, *file);
        auto& loaded = isTrace ? traces : frames;
        if (const auto it = loaded.find(name); it != loaded.end()) {
            *index = it->second;
        } else {
            const std::string shown = files.shown_name(name);
            std::string text, why;
            if (isTrace) {
                if (!files.read_text(name, text, why)) {
                    error("cannot read trace " + shown + ": " + why);
                    continue;
                }
                Trace trace;
                if (!parse_trace(text, shown, trace, errors)) continue;
                *index = static_cast<int32_t>(script.traces.size());
                script.traces.push_back(std::move(trace));
            } else {
                Frame frame{};
                // A .png name is decoded as a snapshot picture; any other is read as text art,
                // without a leading BOM.
                if (ends_with(name, ".png")) {
                    if (!files.read_png_frame(name, frame.data(), why)) {
                        error("cannot read expected frame " + shown + ": " + why);
                        continue;
                    }
                } else if (!files.read_text(name, text, why)) {
                    error("cannot read expected frame " + shown + ": " + why);
                    continue;
                } else if (!art_to_frame(without_bom(text), frame.data())) {
                    error("expected frame " + shown + " is not 64 lines of 128 '#' and '.'");
                    continue;
                }
                *index = static_cast<int32_t>(script.frames.size());
                script.frames.push_back(frame);
            }
            // Reached only on success: a file that failed is not remembered, so each later command
            // naming it tries again and reports again.
            loaded.emplace(name, *index);
        }
        if (isTrace) {
            const TracePart& part = c.as<TracePart>();
            const Trace& trace = script.traces[part.trace];
            const TraceFrames played = trace_part(trace, part.fromMicros, part.toMicros);
            // Only a part with from or to written must hold a frame; a trace played whole is not
            // checked here.
            if (played.first >= played.end && (part.fromMicros || part.toMicros))
                error("this part of trace " + files.shown_name(name) +
                      " holds no frame: the trace runs from " + seconds(trace_start_micros(trace)) +
                      " to before " + seconds(trace_end_micros(trace)));
        }
    }
    // Counts only the errors this call added, not those already in `errors`.
    return errors.size() == errorsBefore;
}

}  // namespace sim
