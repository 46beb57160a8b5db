// What the LCD shows as text, read from its pixels as a user reads them, for the text checks of
// scripts. A frame is read again only when it differs from the one read last, so a check made on
// every frame of a still picture costs a comparison.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frames/lcd_text.h"
#include "script/script.h"

namespace sim {

class ScreenText {
public:
    // Whether `frame` shows `text` (in inverse video, for `selected`).
    bool shows(const uint8_t* frame, std::string_view text, bool selected);
    // For messages: the frame's lines of text, quoted ("MAIN MENU" "EXIT"), or its texts in
    // inverse video.
    std::string lines(const uint8_t* frame);
    std::string selected(const uint8_t* frame);

private:
    void read(const uint8_t* frame);

    Frame last_{};
    bool read_ = false;
    std::vector<LcdTextRun> runs_;
};

}  // namespace sim
