// An output file written under a temporary name beside its final one and renamed when complete,
// so that a run that fails half way never leaves a half-written file under the final name.
#pragma once

#include <cstdio>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { abandon(); }

    // False, with the reason, when the temporary file cannot be made.
    bool open(const std::string& path, std::string& why);
    std::FILE* stream() { return file_; }
    bool is_open() const { return file_ != nullptr; }
    // Closes and renames to the final name. False, with the reason, when anything failed.
    bool commit(std::string& why);
    // Closes and removes the temporary file.
    void abandon();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string temp_;
};

// Writes `text` to `path` the same way.
bool write_output(const std::string& path, const std::string& text, std::string& why);
