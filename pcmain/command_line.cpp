#include "pcmain/command_line.h"

#include <CLI/CLI.hpp>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kProgram = "qv7-simulator";
constexpr const char* kUsage =
    "Usage: qv7-simulator [--help] [--version] [--record FILE.qv7 | --play FILE.qv7 [--exit]] "
    "[Qt options]\n";

// The simulator's own options that take a value (the next argument, or after '=').
constexpr std::string_view kOwnValueOptions[] = {"--record", "--play"};

// Qt's own options, which QApplication takes out of argv. They are known here because --help,
// --version and errors are answered before QApplication exists: it needs a display, and
// `qv7-simulator --version` must work without one. Qt takes them with one dash or two.
enum class Value { None, Next, NextOrEquals, Equals };  // how the option takes its value
struct QtOption {
    std::string_view name;
    Value value;
};
constexpr QtOption kQtOptions[] = {
    {"platform", Value::Next},
    {"platformpluginpath", Value::Next},
    {"platformtheme", Value::Next},
    {"plugin", Value::Next},
    {"qwindowgeometry", Value::Next},
    {"qwindowicon", Value::Next},
    {"qwindowtitle", Value::Next},
    {"session", Value::Next},
    {"style", Value::NextOrEquals},
    {"stylesheet", Value::NextOrEquals},
    {"qmljsdebugger", Value::Equals},
    {"reverse", Value::None},
    {"widgetcount", Value::None},
    // The X11 platform's.
    {"display", Value::Next},
    {"geometry", Value::Next},
    {"title", Value::Next},
    {"icon", Value::Next},
    {"name", Value::Next},
    {"visual", Value::Next},
    {"nograb", Value::None},
    {"dograb", Value::None},
    {"sync", Value::None},
};

// The Qt option that arg is, in a form that Qt takes (-style=NAME but not -platform=NAME);
// nullptr when it is none. equals tells whether the value came inside arg.
const QtOption* qtOption(std::string_view arg, bool& equals) {
    if (arg.size() < 2 || arg[0] != '-') return nullptr;
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    const size_t sign = arg.find('=');
    equals = sign != std::string_view::npos;
    const std::string_view name = arg.substr(0, sign);
    for (const QtOption& option : kQtOptions) {
        if (option.name != name) continue;
        const bool valid =
            equals ? option.value == Value::NextOrEquals || option.value == Value::Equals
                   : option.value != Value::Equals;
        return valid ? &option : nullptr;
    }
    return nullptr;
}

// What to answer instead of running.
CommandLine answer(CommandLine::Action action, std::string text, int exitStatus) {
    CommandLine command;
    command.action = action;
    command.text = std::move(text);
    command.exitStatus = exitStatus;
    return command;
}

CommandLine error(const std::string& what) {
    return answer(CommandLine::Action::Error, std::string(kProgram) + ": " + what + "\n" + kUsage,
                  2);
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv, const std::string& version) {
    // The arguments that are not Qt's go to the parser.
    std::vector<const char*> own{kProgram};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The parser would take "--" for the end of options, but there is nothing after them.
        if (arg == "--") return error("The following argument was not expected: --");
        bool equals = false;
        const QtOption* option = qtOption(arg, equals);
        if (!option) {
            own.push_back(argv[i]);
            continue;
        }
        const bool valueFollows =
            !equals && (option->value == Value::Next || option->value == Value::NextOrEquals);
        if (valueFollows && ++i == argc)
            return error("option " + std::string(arg) + " needs a value");
    }

    CLI::App parser{
        "The QV-7 simulator: a panel instrument that measures G-force, run in a window.", kProgram};
    parser.set_version_flag("--version", std::string(kProgram) + " " + version);
    parser.footer(
        "Qt's own options (-platform NAME, -style NAME, -display HOST:N and the others Qt "
        "documents) are taken as well.\nWithout options the simulator opens its window and writes "
        "nothing; the instrument is switched on with ON.");
    CommandLine run;
    auto* record = parser
                       .add_option("--record", run.recordPath,
                                   "Write what you do in the window (ON, OFF, keys, knob, sliders, "
                                   "presets, calibrations, switches, and the frames between them) "
                                   "as a scenario script that qv7-scenario replays, as you go")
                       ->type_name("FILE.qv7");
    auto* play = parser
                     .add_option("--play", run.playPath,
                                 "Play a scenario script in the window at real time, the controls "
                                 "moving as it moves them; any click ends the playing")
                     ->type_name("FILE.qv7");
    parser
        .add_flag("--exit", run.exitAfterPlay,
                  "With --play: close the window when the script has ended, with its status (0 "
                  "passed, 1 failed, 2 a script that cannot play)")
        ->needs(play);
    record->excludes(play);
    try {
        parser.parse(int(own.size()), own.data());
    } catch (const CLI::CallForHelp&) {
        return answer(CommandLine::Action::Help, parser.help(), 0);
    } catch (const CLI::CallForVersion& e) {
        return answer(CommandLine::Action::Version, std::string(e.what()) + "\n", 0);
    } catch (const CLI::ParseError& e) {
        return error(e.what());
    }
    if (!run.recordPath.empty() && !run.recordPath.ends_with(".qv7"))
        return error("--record: a scenario script's name ends in .qv7, not " + run.recordPath);
    return run;
}

std::vector<char*> qt_arguments(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool own = i > 0 && arg == "--exit";
        for (std::string_view option : kOwnValueOptions) {
            if (i == 0) break;
            if (arg == option) {
                own = true;
                ++i;  // its value
            } else if (arg.size() > option.size() && arg.starts_with(option) &&
                       arg[option.size()] == '=') {
                own = true;
            }
        }
        if (!own) rest.push_back(argv[i]);
    }
    rest.push_back(nullptr);  // argv[argc], as main's
    return rest;
}

CommandLine unexpected_arguments(int argc, const char* const* argv) {
    std::string list;
    for (int i = 1; i < argc; ++i) list += std::string(i > 1 ? " " : "") + argv[i];
    return error("unexpected arguments: " + list);
}
