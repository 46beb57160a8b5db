// Reads every file a parsed script names, before anything runs: included scripts are parsed and
// their commands put in place of their `include` lines, traces are parsed and expected frames
// decoded into the script, so that playing it reads no file.
#pragma once

#include <string>
#include <vector>

#include "script/script.h"
#include "script/script_files.h"

namespace sim {

// Includes nest at most this deep, and a script includes at most kMaxIncludes files in all.
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxIncludes = 1000;

// Problems are appended to `errors`: "SCRIPT:LINE: ..." for a file that cannot be read or an
// include cycle, "INCLUDED:LINE: ... (included from SCRIPT:LINE)" for a bad line of an included
// script, "TRACE:LINE: ..." for a bad row of a trace. False when there was any.
bool load_script_files(Script& script, ScriptFiles& files, std::vector<std::string>& errors);

}  // namespace sim
