// The --junit report: the JUnit XML that CI servers read, one testsuite of one testcase a script.
// The schema it follows is kept in tests/scenario/junit.xsd.
#pragma once

#include <string>
#include <vector>

#include "script/script_player.h"

struct JunitCase {
    std::string classname;  // the script's folder, '/' as '.'
    std::string name;       // the script's file name without .qv7
    double seconds = 0;
    sim::Outcome outcome = sim::Outcome::kPassed;
    std::string reason;                 // trouble: why
    std::vector<std::string> failures;  // failed: every failed expectation
    std::vector<std::string> written;   // files the run wrote
};

// The testcase's classname and name for a script path: "examples/tour/en.qv7" is class
// "examples.tour", name "en"; a script in the current folder is of class "scripts".
JunitCase junit_case_for(const std::string& scriptPath);

std::string junit_xml(const std::vector<JunitCase>& cases);
