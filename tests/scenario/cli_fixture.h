// Runs qv7-scenario as a user does, in a folder of its own for each test, and reads back what
// it wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct Ran {
    int status;
    std::string out;  // stdout and stderr together
};

class ScenarioCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so tests running at the same
        // time in separate processes, and different tests in one process, never share a folder;
        // removing it first clears whatever an earlier run with the same id and name left behind.
        dir = fs::temp_directory_path() /
              ("qv7_scenario_cli_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder and everything the program wrote are kept for inspection.
        if (!HasFailure()) fs::remove_all(dir);
    }

    void write(const std::string& name, const std::string& text) {
        // Creating the parent folders lets names carry subfolders, such as "in/a.qv7".
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        // A file that does not exist reads as an empty string.
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool exists(const std::string& name) { return fs::exists(dir / name); }

    // Runs the program in the test's folder.
    Ran run(const std::string& args) {
        // The arguments are passed to the shell unquoted, so a test may use quoting and globbing;
        // 2>&1 sends stderr into the same pipe as stdout.
        const std::string command =
            "cd '" + dir.string() + "' && '" QV7_SCENARIO_BIN "' " + args + " 2>&1";
        Ran ran{-1, {}};
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return ran;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            ran.out.append(buffer, n);
        const int status = pclose(pipe);
        // A program killed by a signal reports -1, as does a failed popen, so neither can be
        // mistaken for an exit code.
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return ran;
    }

    // Every file under the test's folder, relative names.
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), dir).string());
        // Sorting keeps comparisons independent of the order the directory is walked in.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};
