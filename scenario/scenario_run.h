// Runs one checked script from a fresh program start and writes its outputs.
#pragma once

#include <string>
#include <vector>

#include "scenario/coverage.h"
#include "script/script.h"
#include "script/script_player.h"

struct RunOutputs {
    std::string folder;  // snapshots and failure pictures go here
    int scale = 2;       // of PNG and GIF pictures
    std::string gif;     // paths, or empty for none
    std::string log;
    std::string plot;
    bool keepGoing = false;  // play on past a failed expectation
};

struct ScenarioResult {
    sim::PlayResult play;
    std::vector<std::string> written;  // every file the run wrote, in the order written
    Coverage coverage;
    double seconds = 0;  // wall-clock time of the run
};

// Plays `script` and writes its outputs. An output that cannot be written makes the result
// kTrouble with the reason.
ScenarioResult run_scenario(const sim::Script& script, const RunOutputs& outputs);
