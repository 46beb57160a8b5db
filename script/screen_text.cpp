/*
 * Reads an LCD frame as text runs only when it differs from the last frame read, and answers text
 * checks and messages from those cached runs. Every public method calls read first, so runs_
 * always matches the frame passed in.
 */
#include "script/screen_text.h"

#include <cstring>

namespace sim {

void ScreenText::read(const uint8_t* frame) {
    // read_ guards the first call, when last_ holds no frame yet; the compare and copy take
    // last_.size() bytes, so `frame` must hold a whole Frame.
    if (read_ && std::memcmp(last_.data(), frame, last_.size()) == 0) return;
    std::memcpy(last_.data(), frame, last_.size());
    read_ = true;
    lcd_read_runs(frame, runs_);
}

bool ScreenText::shows(const uint8_t* frame, std::string_view text, bool selected) {
    read(frame);
    return lcd_shows_text(runs_, text, selected);
}

std::string ScreenText::lines(const uint8_t* frame) {
    read(frame);
    std::vector<std::string> lines;
    lcd_text_lines(runs_, lines);
    std::string all;
    for (const std::string& line : lines) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const size_t last = line.find_last_not_of(' ');
        // Blank lines are skipped and each line is trimmed at both ends, so lines "  MAIN MENU "
        // and "EXIT" give "MAIN MENU" "EXIT".
        all += (all.empty() ? "\"" : " \"") + line.substr(first, last - first + 1) + "\"";
    }
    return all.empty() ? "no text" : all;
}

std::string ScreenText::selected(const uint8_t* frame) {
    read(frame);
    std::string all;
    for (const LcdTextRun& run : runs_)
        if (run.inverse) all += (all.empty() ? "\"" : " \"") + run.text + "\"";
    return all.empty() ? "nothing selected" : all + " selected";
}

}  // namespace sim
