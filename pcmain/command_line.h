// The simulator's own command line: --help and --version, as installed programs have them. Qt's
// options (-platform NAME, -style NAME, -display HOST:N, ...) pass through to Qt untouched;
// anything else is an error. Toolkit-free, so that --help and --version answer without a display.
#pragma once

#include <string>

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // What to print: the help or the version for stdout, or the error with the usage for stderr.
    std::string text;
    // The program's exit status for anything but Run: 0 for help and version, 2 for an error.
    int exitStatus = 0;
};

// Reads argv (argv[0] is the program) before Qt sees it.
CommandLine read_command_line(int argc, const char* const* argv, const std::string& version);

// The error for arguments that Qt left in argv although they looked like Qt's options
// (-platform=offscreen, say, which Qt does not take): the same form and status as any other.
CommandLine unexpected_arguments(int argc, const char* const* argv);
