// The simulator's own command line: --help and --version, as installed programs have them. Qt's
// options (-platform NAME, -style NAME, -display HOST:N, ...) pass through to Qt untouched;
// anything else is an error. Toolkit-free, so that --help and --version answer without a display.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // What to print: the help or the version for stdout, or the error with the usage for stderr.
    std::string text;
    // The program's exit status for anything but Run: 0 for help and version, 2 for an error.
    int exitStatus = 0;

    // Run: --record FILE (a scenario script written as the user goes), --play FILE (a script
    // played in the window at real time) and --exit (with --play: close the window at its end).
    // Empty and false when not given: the window then writes nothing.
    std::string recordPath;
    std::string playPath;
    bool exitAfterPlay = false;
};

// Reads argv (argv[0] is the program) before Qt sees it.
CommandLine read_command_line(int argc, const char* const* argv, const std::string& version);

// argv without the simulator's own options (--record FILE, --play FILE, --exit), for Qt, which
// would otherwise leave them for unexpected_arguments. argv[0] stays.
std::vector<char*> qt_arguments(int argc, char** argv);

// The error for arguments that Qt left in argv although they looked like Qt's options
// (-platform=offscreen, say, which Qt does not take): the same form and status as any other.
CommandLine unexpected_arguments(int argc, const char* const* argv);
