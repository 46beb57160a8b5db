// Walks a text line by line, numbering lines from 1: a UTF-8 byte order mark at the start and a
// '\r' before each '\n' are dropped, so files saved by any editor read alike.
#pragma once

#include <string_view>

namespace sim {

class TextLines {
public:
    explicit TextLines(std::string_view text) : rest_(text) {
        if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);
    }

    // The next line, without its end; false after the last one.
    bool next(std::string_view& line) {
        if (done_) return false;
        const size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            done_ = true;
            if (line.empty()) return false;  // a final '\n' ends the last line, not a new one
        } else {
            rest_.remove_prefix(end + 1);
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return true;
    }

    // The number of the line next() gave last.
    int number() const { return number_; }

private:
    std::string_view rest_;
    bool done_ = false;
    int number_ = 0;
};

}  // namespace sim
