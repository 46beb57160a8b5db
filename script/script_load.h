// Reads every file a parsed script names, before anything runs: traces are parsed and expected
// frames decoded into the script, so that playing it reads no file.
#pragma once

#include <string>
#include <vector>

#include "script/script.h"
#include "script/script_files.h"

namespace sim {

// Problems are appended to `errors`: "SCRIPT:LINE: ..." for a file that cannot be read,
// "TRACE:LINE: ..." for a bad row of a trace. False when there was any.
bool load_script_files(Script& script, ScriptFiles& files, std::vector<std::string>& errors);

}  // namespace sim
