// The script language's commands, listed once: the parser dispatches through this table, and the
// runner's --help, the "unknown command" message and any listing of the language read it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sim {

class LineParser;  // script.cpp's

// One form of a command. A verb has one row, or several (`wait D`, `wait until ...`; the forms
// of `expect`), told apart by the word after the verb.
struct ScriptVerb {
    std::string_view name;      // the verb, the first word of the line
    std::string_view word;      // the form's second word ("until", "screen"), or empty for any
    std::string_view synopsis;  // as --help shows it
    std::string_view needs;     // what a line too short lacks: "VERB needs ..."
    std::string_view help;      // one line
    std::string (*parse)(LineParser&);  // the parser's handler: the problem, or empty
};

// Every form of every command, in the order --help lists them.
std::span<const ScriptVerb> script_verbs();

// The verbs, each once, in the table's order: "on, off, wait, ...".
std::string script_verb_list();

// The language in short, for --help: a line a form, then what the words in capitals stand for.
std::string script_help();

}  // namespace sim
