/*
 * Writes an output under the final path plus ".tmp" and renames it to the final path only when
 * writing, closing and renaming all succeed. Callers open, write through stream(), then commit;
 * abandon, or the destructor, closes and deletes an unfinished temporary. write_output runs that
 * sequence for one string held in memory.
 */
#include "scenario/output_file.h"

#include <cerrno>
#include <cstring>

bool OutputFile::open(const std::string& path, std::string& why) {
    abandon();
    path_ = path;
    temp_ = path + ".tmp";
    file_ = std::fopen(temp_.c_str(), "wb");
    if (file_ == nullptr) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool OutputFile::commit(std::string& why) {
    if (file_ == nullptr) {
        why = "cannot write " + path_;
        return false;
    }
    // The error flag must be read before fclose, because the stream cannot be queried once it is
    // closed.
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed || std::rename(temp_.c_str(), path_.c_str()) != 0) {
        why = "cannot write " + path_ + ": " + std::strerror(errno);
        std::remove(temp_.c_str());
        return false;
    }
    return true;
}

void OutputFile::abandon() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temp_.c_str());
}

bool write_output(const std::string& path, const std::string& text, std::string& why) {
    OutputFile out;
    if (!out.open(path, why)) return false;
    std::fwrite(text.data(), 1, text.size(), out.stream());
    return out.commit(why);
}
