// A script's result as bytes, for a worker process to hand to the runner, and back.
#pragma once

#include <string>

#include "scenario/scenario_run.h"

std::string encode_result(const ScenarioResult& result);
// False when `bytes` is no encoded result.
bool decode_result(const std::string& bytes, ScenarioResult& result);
