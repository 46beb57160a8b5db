// The texts the firmware drew into the current frame, recorded by wrapping its text routines at
// link time, and what of them a user can see in the finished frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frames/lcd_text.h"

namespace drawn {

// One call of a text routine as it reached the plain routine (centred texts already placed).
struct Text {
    LcdFont font;
    uint8_t x, y;
    bool tall;
    uint8_t invertFrom;  // index of the first inverse character; 255 for none
    std::string text;
};

// The texts drawn since the last lcd_clear.
const std::vector<Text>& texts();

// One character as the reader reports it: font, height, video, cell position and code.
struct Char {
    LcdFont font;
    bool tall, inverse;
    int x, y;
    char ch;
    bool operator<(const Char& o) const;
    bool operator==(const Char& o) const;
};
std::string describe(const Char& c);

// The characters of the drawn texts that the frame shows whole and untouched, as the reader
// defines it (frames/lcd_text.h); normal-video spaces, which show nothing, left out.
std::vector<Char> visible_chars(const uint8_t* frame);

// The characters of the reader's runs, with the same spaces left out.
std::vector<Char> read_chars(const std::vector<LcdTextRun>& runs);

}  // namespace drawn
