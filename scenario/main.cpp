// qv7-scenario: plays scenario scripts against the instrument without a window, checks what it
// shows, and writes pictures, recordings and a log.
//
// Exit status: 0 when every expectation holds, 1 when one failed, 2 when a script, a file it
// reads, an option or an output is bad (2 outranks 1).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "scenario/coverage.h"
#include "scenario/junit_report.h"
#include "scenario/output_file.h"
#include "scenario/reference.h"
#include "scenario/result_codec.h"
#include "scenario/scenario_run.h"
#include "scenario/workers.h"
#include "script/script.h"
#include "script/script_files.h"
#include "script/script_load.h"
#include "script/script_verbs.h"

namespace {

namespace fs = std::filesystem;

// The exit statuses. The final return lets kTrouble outrank kSomeFailed.
constexpr int kAllHeld = 0;
constexpr int kSomeFailed = 1;
constexpr int kTrouble = 2;

// Everything the command line sets. shard holds the raw text, which parse_shard turns into
// shardIndex and shardCount.
struct Options {
    std::vector<std::string> scripts;
    std::string out = ".";
    int scale = 2;
    std::string gif, log, plot, junit, coverage, list, shard;
    bool keepGoing = false;
    int jobs = 1;
    int shardIndex = 0;  // 0-based; every shardCount-th script from it
    int shardCount = 1;
};

// Reads, parses and loads every script; every problem goes to `errors`.
std::vector<sim::Script> check_scripts(const Options& options, std::vector<std::string>& errors) {
    // Each path in options.scripts adds exactly one entry, even an unreadable one, whose entry
    // carries only its path. So scripts[i], options.scripts[i] and output_folders' result[i]
    // always name the same script.
    std::vector<sim::Script> scripts;
    std::map<std::string, std::string> byPath;
    for (const std::string& path : options.scripts) {
        const fs::path folder = fs::path(path).parent_path();
        // Files a script loads are looked up next to the script, while the script itself is read
        // relative to the current folder.
        sim::DiskFiles files(folder.string());
        std::string text, why;
        if (!sim::DiskFiles(".").read_text(path, text, why)) {
            errors.push_back(path + ": cannot read the script: " + why);
            scripts.emplace_back().path = path;
            continue;
        }
        // The empty-script error is added only when parsing and loading raised nothing, so a
        // script that failed to parse is not also blamed for being empty.
        const size_t errorsBefore = errors.size();
        sim::Script script = sim::parse_script(text, path, errors);
        sim::load_script_files(script, files, errors);
        if (script.commands.empty() && errors.size() == errorsBefore)
            errors.push_back(path + ": no command: an empty script checks nothing");
        std::error_code ec;
        // The canonical form makes "a/t.qv7" and "./b/../a/t.qv7" one key, so the same script
        // named twice is caught.
        const std::string key = fs::weakly_canonical(path, ec).string();
        // The first spelling is kept in byPath, and the later one is reported against it.
        if (const auto [it, fresh] = byPath.emplace(key, path); !fresh)
            errors.push_back(path + ": given twice (as " + it->second + ")");
        scripts.push_back(std::move(script));
    }
    return scripts;
}

// The output folder of each script, relative to --out. One script writes straight into --out;
// several each into a folder named after the script, and scripts of one name in different
// folders into folders that keep as much of their paths as tells them apart (d1/t, d2/t).
std::vector<fs::path> output_folders(const std::vector<std::string>& paths) {
    // With one script every folder stays empty, and outputs_for then writes straight into --out.
    std::vector<fs::path> folders(paths.size());
    if (paths.size() <= 1) return folders;
    // The folders above each script, nearest first; ".." and the root become plain names.
    std::vector<std::vector<std::string>> above(paths.size());
    // above[i] is built nearest first: "d1/sub/t.qv7" gives {"sub", "d1"}.
    for (size_t i = 0; i < paths.size(); ++i) {
        const fs::path normal = fs::path(paths[i]).lexically_normal();
        for (const fs::path& part : normal.parent_path()) {
            const std::string name = part.string();
            if (name.empty() || name == "." || name == "/") continue;
            // ".." becomes "up" so that a script's folder never climbs out of --out.
            above[i].insert(above[i].begin(), name == ".." ? std::string("up") : name);
        }
    }
    std::vector<size_t> depth(paths.size(), 0);
    // Takes the depth[i] nearest parents, outermost first, then the script's stem. depth 2 with
    // {"sub", "d1"} gives "d1/sub/t".
    auto folder_at = [&](size_t i) {
        fs::path folder;
        for (size_t d = std::min(depth[i], above[i].size()); d > 0; --d) folder /= above[i][d - 1];
        return folder / fs::path(paths[i]).stem();
    };
    // Deepen every script of a clashing name until no two folders are one, or no path is left.
    for (bool clash = true; clash;) {
        clash = false;
        std::map<fs::path, std::vector<size_t>> byFolder;
        for (size_t i = 0; i < paths.size(); ++i) byFolder[folder_at(i)].push_back(i);
        for (const auto& [folder, users] : byFolder) {
            if (users.size() < 2) continue;
            for (size_t i : users)
                if (depth[i] < above[i].size()) {
                    ++depth[i];
                    clash = true;
                }
        }
    }
    for (size_t i = 0; i < paths.size(); ++i) folders[i] = folder_at(i);
    return folders;
}

RunOutputs outputs_for(const Options& options, const fs::path& folderInOut) {
    RunOutputs outputs;
    const fs::path folder = fs::path(options.out) / folderInOut;
    // An empty folderInOut means a single script, whose outputs go into --out itself.
    outputs.folder = folderInOut.empty() ? options.out : folder.string();
    outputs.scale = options.scale;
    outputs.keepGoing = options.keepGoing;
    // An empty option stays empty, which leaves that output off. A relative name is joined to the
    // script's folder. Joining an absolute path yields that absolute path, which is why
    // check_outputs refuses absolute names when several scripts would all write the one file.
    auto place = [&](const std::string& file) {
        return file.empty() ? std::string() : (fs::path(outputs.folder) / file).string();
    };
    outputs.gif = place(options.gif);
    outputs.log = place(options.log);
    outputs.plot = place(options.plot);
    return outputs;
}

void check_outputs(const Options& options, std::vector<std::string>& errors) {
    std::error_code ec;
    // --out may not exist yet; each script's folder is made when that script runs.
    if (fs::exists(options.out, ec) && !fs::is_directory(options.out, ec))
        errors.push_back("--out " + options.out + ": not a folder");
    // The per-script outputs go into each script's output folder; the run's own (the report and
    // the coverage) are written once, wherever they are named.
    struct Output {
        const char* option;
        const std::string* file;
        const char* suffix;
        bool perScript;
    };
    for (const Output& output : {Output{"--gif", &options.gif, ".gif", true},
                                 Output{"--log", &options.log, ".csv", true},
                                 Output{"--plot", &options.plot, ".svg", true},
                                 Output{"--junit", &options.junit, ".xml", false},
                                 Output{"--coverage", &options.coverage, ".json", false}}) {
        const std::string& file = *output.file;
        if (file.empty()) continue;
        const std::string named = std::string(output.option) + " " + file;
        // A name like "plots/" has no filename, so it names a folder.
        if (fs::path(file).filename().empty())
            errors.push_back(named + ": names a folder, not a file");
        else if (!file.ends_with(output.suffix))
            errors.push_back(named + ": must end in " + output.suffix);
        else if (output.perScript && options.scripts.size() > 1 && fs::path(file).is_absolute())
            errors.push_back(named +
                             ": with several scripts, name a file relative to each script's "
                             "output folder");
    }
}

// "K/N" with 1 <= K <= N: false when it is not.
bool parse_shard(const std::string& text, int& index, int& count) {
    int k = 0, n = 0;
    char slash = 0;
    size_t used = 0;
    // %zn stores how many characters were read without adding to sscanf's count, so demanding 3
    // conversions and the whole text consumed rejects "2/3x". "2/3" gives index 1 and count 3.
    if (std::sscanf(text.c_str(), "%d%c%d%zn", &k, &slash, &n, &used) != 3 || slash != '/' ||
        used != text.size() || n < 1 || k < 1 || k > n)
        return false;
    index = k - 1;
    count = n;
    return true;
}

// The scripts this shard runs, as indices into the given list, in the given order. Shards take
// every Nth script of the list sorted by path, so that every machine of a CI matrix splits one
// suite alike whatever order its shell lists the files in.
std::vector<size_t> shard_of(const Options& options) {
    // Sorting the paths makes shard membership independent of the order scripts were given on the
    // command line.
    std::vector<size_t> sorted(options.scripts.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](size_t a, size_t b) { return options.scripts[a] < options.scripts[b]; });
    std::vector<size_t> mine;
    // With 5 scripts and --shard 2/2 (index 1, count 2), the sorted positions 1 and 3 are taken.
    for (size_t i = options.shardIndex; i < sorted.size(); i += options.shardCount)
        mine.push_back(sorted[i]);
    // The chosen indices go back into the given order, so results print in command-line order.
    std::sort(mine.begin(), mine.end());
    return mine;
}

// Makes the parents of a report file and writes it; false, with the reason, when it cannot.
bool write_report(const std::string& path, const std::string& text, std::string& why) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent to make, so ec stays clear and only the write can fail.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        why = "cannot make folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return write_output(path, text, why);
}

// What one line of output says of a result after "FAIL name: ".
std::string failure_text(const sim::PlayResult& play) {
    // Several failed expectations are counted and joined with "; ". With one or none, the reason
    // is used alone.
    if (play.outcome == sim::Outcome::kFailed && play.failures.size() > 1) {
        std::string text = std::to_string(play.failures.size()) + " expectations failed: ";
        for (size_t i = 0; i < play.failures.size(); ++i)
            text += (i ? "; " : "") + play.failures[i];
        return text;
    }
    // Trouble after failures that --keep-going played past adds their count, e.g. "(after 2 failed
    // expectations)".
    if (play.outcome == sim::Outcome::kTrouble && !play.failures.empty())
        return play.reason + " (after " + std::to_string(play.failures.size()) +
               " failed expectation" + (play.failures.size() == 1 ? "" : "s") + ")";
    return play.reason;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{
        "Plays QV-7 scenario scripts against the instrument, headless: checks what it "
        "shows and writes pictures, recordings and a log. The language: man qv7-scenario.\n"
        "Exit status: 0 all expectations held, 1 one failed, 2 bad input or output.",
        "qv7-scenario"};
    app.footer(sim::script_help());
    app.set_version_flag("--version", std::string("qv7-scenario ") + QV7_VERSION);
    app.add_option("SCRIPT", options.scripts, "Scenario scripts (.qv7) to check and run");
    app.add_option("--out", options.out,
                   "Folder for snapshots and the other outputs (default: the current folder); "
                   "with several scripts each gets a folder of its own inside it");
    app.add_option("--scale", options.scale, "Pixels a side per LCD pixel in pictures (default 2)")
        ->check(CLI::Range(1, 16));
    app.add_option("--gif", options.gif, "Write every frame as an animated GIF (FILE.gif)");
    app.add_option("--log", options.log, "Write one CSV row per frame (FILE.csv)");
    app.add_option("--plot", options.plot,
                   "Write currentG against time as SVG, with thresholds, alarms and keys "
                   "(FILE.svg)");
    app.add_flag("-k,--keep-going", options.keepGoing,
                 "Play on past a failed expectation; the script fails at its end with every "
                 "failure listed");
    app.add_option("--junit", options.junit,
                   "Write a JUnit XML report (FILE.xml), one testcase a script");
    app.add_option("-j,--jobs", options.jobs, "Run the scripts in N worker processes")
        ->check(CLI::Range(1, 256));
    app.add_option("--shard", options.shard,
                   "Run only shard K of N (K/N, from 1/N): every Nth script of the list sorted "
                   "by path, from the Kth");
    app.add_option("--coverage", options.coverage,
                   "Write the screens shown and the (screen, key) pairs taken as JSON (FILE.json) "
                   "and print a summary");
    app.add_option("--list", options.list, "Print the fields, screens or keys a script can name")
        ->check(CLI::IsMember({"fields", "screens", "keys"}));
    // --help and --version throw CLI::Success and exit with CLI11's own status. A parse error
    // prints its message and exits with kTrouble.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kTrouble;
    }
    // --list answers on its own, needing no script.
    if (!options.list.empty()) {
        std::fputs(reference_list(options.list).c_str(), stdout);
        return kAllHeld;
    }
    if (options.scripts.empty()) {
        std::fprintf(stderr, "SCRIPT is required: name the scripts to run (--help for more)\n");
        return kTrouble;
    }

    std::vector<std::string> errors;
    // Every check runs before any report, so one invocation lists every problem, and nothing runs
    // while any remains.
    if (!options.shard.empty() &&
        !parse_shard(options.shard, options.shardIndex, options.shardCount))
        errors.push_back("--shard " + options.shard + ": not K/N with 1 <= K <= N");
    check_outputs(options, errors);
    const std::vector<sim::Script> scripts = check_scripts(options, errors);
    // Folders come from every script, not only this shard's, so a script writes to the same folder
    // whatever --shard is.
    const std::vector<fs::path> folders = output_folders(options.scripts);
    if (!errors.empty()) {
        for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "%zu problem%s found; nothing was run.\n", errors.size(),
                     errors.size() == 1 ? "" : "s");
        return kTrouble;
    }

    const std::vector<size_t> chosen = shard_of(options);
    int passed = 0, failed = 0;
    bool trouble = false;
    Coverage coverage;
    std::vector<JunitCase> cases;
    // Runs chosen script i and returns its result encoded as a string, which is how a result
    // passes back from a worker process.
    auto job = [&](size_t i) {
        const size_t s = chosen[i];
        const RunOutputs outputs = outputs_for(options, folders[s]);
        std::error_code ec;
        fs::create_directories(outputs.folder, ec);
        ScenarioResult result;
        // A folder that cannot be made is trouble for this script alone; the others still run.
        if (ec) {
            result.play.outcome = sim::Outcome::kTrouble;
            result.play.reason = "cannot make folder " + outputs.folder + ": " + ec.message();
        } else {
            result = run_scenario(scripts[s], outputs);
        }
        return encode_result(result);
    };
    // A missing or undecodable result counts as trouble for that script.
    auto done = [&](size_t i, const std::string* encoded) {
        const sim::Script& script = scripts[chosen[i]];
        ScenarioResult result;
        if (encoded == nullptr || !decode_result(*encoded, result)) {
            result.play.outcome = sim::Outcome::kTrouble;
            result.play.reason = "the worker process running it ended without a result";
        }
        // Trouble counts among the failed too, and sets trouble so that the exit status becomes
        // kTrouble.
        if (result.play.outcome == sim::Outcome::kPassed) {
            ++passed;
            std::printf("PASS %s\n", script.path.c_str());
        } else {
            ++failed;
            trouble = trouble || result.play.outcome == sim::Outcome::kTrouble;
            std::printf("FAIL %s: %s\n", script.path.c_str(), failure_text(result.play).c_str());
        }
        // Flushing makes each line appear as its script finishes, even when stdout is a pipe.
        std::fflush(stdout);
        // Coverage and JUnit cases collect across every script of this shard, in the order results
        // arrive.
        coverage.merge(result.coverage);
        JunitCase c = junit_case_for(script.path);
        c.seconds = result.seconds;
        c.outcome = result.play.outcome;
        c.reason = result.play.reason;
        c.failures = result.play.failures;
        c.written = result.written;
        cases.push_back(std::move(c));
    };
    run_in_workers(chosen.size(), options.jobs, job, done);
    std::printf("%d passed, %d failed\n", passed, failed);

    std::string why;
    // The summary is printed even when the file cannot be written; a write failure only raises the
    // exit status.
    if (!options.coverage.empty()) {
        std::printf("coverage: %s\n", coverage.summary().c_str());
        if (!write_report(options.coverage, coverage.json(), why)) {
            std::fprintf(stderr, "--coverage: %s\n", why.c_str());
            trouble = true;
        }
    }
    if (!options.junit.empty() && !write_report(options.junit, junit_xml(cases), why)) {
        std::fprintf(stderr, "--junit: %s\n", why.c_str());
        trouble = true;
    }
    // Trouble anywhere gives 2, else any failure gives 1, else 0.
    return trouble ? kTrouble : failed > 0 ? kSomeFailed : kAllHeld;
}
