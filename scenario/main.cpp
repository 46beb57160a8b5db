// qv7-scenario: plays scenario scripts against the instrument without a window, checks what it
// shows, and writes pictures, recordings and a log.
//
// Exit status: 0 when every expectation holds, 1 when one failed, 2 when a script, a file it
// reads, an option or an output is bad (2 outranks 1).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scenario/scenario_run.h"
#include "script/script.h"
#include "script/script_files.h"
#include "script/script_load.h"
#include "script/script_verbs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAllHeld = 0;
constexpr int kSomeFailed = 1;
constexpr int kTrouble = 2;

struct Options {
    std::vector<std::string> scripts;
    std::string out = ".";
    int scale = 2;
    std::string gif, log, plot;
};

// Reads, parses and loads every script; every problem goes to `errors`.
std::vector<sim::Script> check_scripts(const Options& options, std::vector<std::string>& errors) {
    std::vector<sim::Script> scripts;
    std::map<std::string, std::string> byName;
    for (const std::string& path : options.scripts) {
        const fs::path folder = fs::path(path).parent_path();
        sim::DiskFiles files(folder.string());
        std::string text, why;
        if (!sim::DiskFiles(".").read_text(path, text, why)) {
            errors.push_back(path + ": cannot read the script: " + why);
            continue;
        }
        sim::Script script = sim::parse_script(text, path, errors);
        sim::load_script_files(script, files, errors);
        const std::string name = fs::path(path).stem().string();
        if (options.scripts.size() > 1) {
            const auto [it, fresh] = byName.emplace(name, path);
            if (!fresh)
                errors.push_back(path + ": has the same name as " + it->second +
                                 ": their outputs would go to the same folder " + name);
        }
        scripts.push_back(std::move(script));
    }
    return scripts;
}

// The outputs of one script: straight under --out with one script, under --out/NAME with several.
RunOutputs outputs_for(const Options& options, const sim::Script& script) {
    RunOutputs outputs;
    fs::path folder(options.out);
    if (options.scripts.size() > 1) folder /= fs::path(script.path).stem();
    outputs.folder = folder.string();
    outputs.scale = options.scale;
    auto place = [&](const std::string& file) {
        return file.empty() ? std::string() : (folder / file).string();
    };
    outputs.gif = place(options.gif);
    outputs.log = place(options.log);
    outputs.plot = place(options.plot);
    return outputs;
}

// Where an output lands, spelled one way, so that two names of one file compare equal.
fs::path landing(const std::string& folder, const std::string& name) {
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(folder) / name, ec);
    return (ec ? fs::path(folder) / name : path).lexically_normal();
}

// The --gif, --log and --plot files that are given, as option and name.
std::vector<std::pair<const char*, const std::string*>> named_outputs(const Options& options) {
    std::vector<std::pair<const char*, const std::string*>> named;
    for (const auto& [option, file] :
         {std::pair{"--gif", &options.gif}, std::pair{"--log", &options.log},
          std::pair{"--plot", &options.plot}})
        if (!file->empty()) named.emplace_back(option, file);
    return named;
}

// Two outputs under one name would write into one temporary file and over each other.
void check_collisions(const Options& options, const std::vector<sim::Script>& scripts,
                      std::vector<std::string>& errors) {
    const auto named = named_outputs(options);
    for (size_t i = 0; i < named.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (landing(options.out, *named[i].second) == landing(options.out, *named[j].second))
                errors.push_back(std::string(named[i].first) + " " + *named[i].second +
                                 ": the same file as " + named[j].first + " " + *named[j].second);
    for (const sim::Script& script : scripts) {
        const RunOutputs outputs = outputs_for(options, script);
        for (const sim::Command& c : script.commands) {
            if (c.op != sim::Op::kSnapshot) continue;
            const std::string& snapshot = c.as<sim::FileName>().file;
            for (const auto& [option, file] : named)
                if (landing(outputs.folder, snapshot) == landing(outputs.folder, *file))
                    errors.push_back(script.message(
                        c,
                        "snapshot " + snapshot + " is the same file as " + option + " " + *file));
        }
    }
}

void check_outputs(const Options& options, std::vector<std::string>& errors) {
    std::error_code ec;
    if (fs::exists(options.out, ec) && !fs::is_directory(options.out, ec))
        errors.push_back("--out " + options.out + ": not a folder");
    for (const auto& [option, file] :
         {std::pair{"--gif", &options.gif}, std::pair{"--log", &options.log},
          std::pair{"--plot", &options.plot}}) {
        if (file->empty()) continue;
        if (fs::path(*file).filename().empty())
            errors.push_back(std::string(option) + " " + *file + ": names a folder, not a file");
        else if (options.scripts.size() > 1 && fs::path(*file).is_absolute())
            errors.push_back(std::string(option) + " " + *file +
                             ": with several scripts, name a file relative to each script's "
                             "output folder");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{
        "Plays QV-7 scenario scripts against the instrument, headless: checks what it "
        "shows and writes pictures, recordings and a log.\n"
        "Exit status: 0 all expectations held, 1 one failed, 2 bad input or output.",
        "qv7-scenario"};
    app.footer(sim::script_help());
    app.set_version_flag("--version", std::string("qv7-scenario ") + QV7_VERSION);
    app.add_option("SCRIPT", options.scripts, "Scenario scripts (.qv7) to check and run")
        ->required();
    app.add_option("--out", options.out,
                   "Folder for snapshots and the other outputs (default: the current folder); "
                   "with several scripts each gets a folder of its own inside it");
    app.add_option("--scale", options.scale, "Pixels a side per LCD pixel in pictures (default 2)")
        ->check(CLI::Range(1, 16));
    app.add_option("--gif", options.gif, "Write every frame as an animated GIF");
    app.add_option("--log", options.log, "Write one CSV row per frame");
    app.add_option("--plot", options.plot,
                   "Write currentG against time as SVG, with thresholds, alarms and keys");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kTrouble;
    }

    std::vector<std::string> errors;
    check_outputs(options, errors);
    const std::vector<sim::Script> scripts = check_scripts(options, errors);
    check_collisions(options, scripts, errors);
    if (!errors.empty()) {
        for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "%zu problem%s found; nothing was run.\n", errors.size(),
                     errors.size() == 1 ? "" : "s");
        return kTrouble;
    }

    int passed = 0, failed = 0;
    bool trouble = false;
    for (const sim::Script& script : scripts) {
        const RunOutputs outputs = outputs_for(options, script);
        std::error_code ec;
        fs::create_directories(outputs.folder, ec);
        sim::PlayResult result;
        if (ec) {
            result.outcome = sim::Outcome::kTrouble;
            result.reason = "cannot make folder " + outputs.folder + ": " + ec.message();
        } else {
            result = run_scenario(script, outputs);
        }
        if (result.outcome == sim::Outcome::kPassed) {
            ++passed;
            std::printf("PASS %s\n", script.path.c_str());
        } else {
            ++failed;
            trouble = trouble || result.outcome == sim::Outcome::kTrouble;
            std::printf("FAIL %s: %s\n", script.path.c_str(), result.reason.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return trouble ? kTrouble : failed > 0 ? kSomeFailed : kAllHeld;
}
