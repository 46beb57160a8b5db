/*
 * Records each text the firmware draws between screen clears and works out which of its characters
 * a finished frame shows whole, for comparison with the reader's runs. The linker-wrapped text
 * routines push each outermost call into one shared list, which the clear wrapper empties.
 * visible_chars re-renders each recorded character from the firmware's font tables and keeps those
 * whose pixels match the frame exactly. read_chars flattens the reader's runs into the same sorted
 * Char form.
 */
#include "tests/reader/drawn_texts.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>

#include "firmware/firmware.h"

namespace drawn {
namespace {

// Filled by record, emptied by the lcd_clear wrapper, read by texts and visible_chars.
std::vector<Text> recorded;
int depth = 0;  // a routine that calls another is recorded once, at the outer call

// Nested calls and null texts are dropped, so a centred routine that hands its text to the plain
// one yields one entry, not two.
void record(LcdFont font, uint8_t x, uint8_t y, bool tall, uint8_t invertFrom, const char* text) {
    if (depth == 0 && text != nullptr)
        recorded.push_back({font, x, y, tall, invertFrom, std::string(text)});
}

// Each wrapper records before creating a Nest, so only the outermost call of a chain is recorded.
struct Nest {
    Nest() { ++depth; }
    ~Nest() { --depth; }
};

}  // namespace

const std::vector<Text>& texts() {
    return recorded;
}

}  // namespace drawn

using drawn::Nest;
using drawn::record;

extern "C" {
// The linker's --wrap option sends calls to these mangled names through the __wrap_ versions
// below; the __real_ names reach the firmware's own routines.
void __real__Z9lcd_clearv();
void __real__Z9lcd_text8hhPKchh(uint8_t, uint8_t, const char*, uint8_t, uint8_t);
void __real__Z18lcd_text8_centeredhhPKchh(uint8_t, uint8_t, const char*, uint8_t, uint8_t);
void __real__Z9lcd_text5hhPKch(uint8_t, uint8_t, const char*, uint8_t);
void __real__Z18lcd_text5_centeredhhPKch(uint8_t, uint8_t, const char*, uint8_t);
void __real__Z12lcd_big_texthhPKc(uint8_t, uint8_t, const char*);

void __wrap__Z9lcd_clearv() {
    drawn::recorded.clear();
    __real__Z9lcd_clearv();
}
// An inverse 8x8 text is inverse from its first character (invertFrom 0); otherwise invertFrom
// stays 255.
void __wrap__Z9lcd_text8hhPKchh(uint8_t x, uint8_t y, const char* t, uint8_t tall, uint8_t inv) {
    record(LcdFont::Normal, x, y, tall == 1, inv == 1 ? 0 : 255, t);
    Nest nest;
    __real__Z9lcd_text8hhPKchh(x, y, t, tall, inv);
}
void __wrap__Z18lcd_text8_centeredhhPKchh(uint8_t cx, uint8_t y, const char* t, uint8_t tall,
                                          uint8_t inv) {
    // The null check must precede strlen. The left edge is 4 pixels per character back from the
    // centre: cx 64 with "EXIT" gives 48; the cast wraps modulo 256.
    if (t != nullptr)
        record(LcdFont::Normal, static_cast<uint8_t>(cx - 4 * std::strlen(t)), y, tall == 1,
               inv == 1 ? 0 : 255, t);
    Nest nest;
    __real__Z18lcd_text8_centeredhhPKchh(cx, y, t, tall, inv);
}
void __wrap__Z9lcd_text5hhPKch(uint8_t x, uint8_t y, const char* t, uint8_t invertFrom) {
    record(LcdFont::Small, x, y, false, invertFrom, t);
    Nest nest;
    __real__Z9lcd_text5hhPKch(x, y, t, invertFrom);
}
void __wrap__Z18lcd_text5_centeredhhPKch(uint8_t cx, uint8_t y, const char* t, uint8_t invertFrom) {
    // Same placement with 6-pixel cells: cx 64 with "ABC" starts at 55.
    if (t != nullptr)
        record(LcdFont::Small, static_cast<uint8_t>(cx - 3 * std::strlen(t)), y, false, invertFrom,
               t);
    Nest nest;
    __real__Z18lcd_text5_centeredhhPKch(cx, y, t, invertFrom);
}
void __wrap__Z12lcd_big_texthhPKc(uint8_t x, uint8_t y, const char* t) {
    record(LcdFont::Big, x, y, false, 255, t);
    Nest nest;
    __real__Z12lcd_big_texthhPKc(x, y, t);
}
}

namespace drawn {
namespace {

// A cell as the firmware draws it: width x height pixels from (x, y) (5x7: from y - 1), and
// whether each is lit.
struct Cell {
    int width = 0, height = 0, top = 0;
    bool lit[32][32] = {};
};

// The table holds 8 column bytes per glyph, bit b being row b; a tall glyph fills rows 2b and
// 2b+1. Codes outside the table draw blank, which inverse turns fully lit.
void glyph8(Cell& cell, char ch, bool tall, bool inverse) {
    cell.width = 8;
    cell.height = tall ? 16 : 8;
    const int g = static_cast<uint8_t>(ch) - 32;
    for (int col = 0; col < 8; ++col)
        for (int b = 0; b < 8; ++b) {
            const bool set = g >= 0 && g <= 106 && (font8x8[g * 8 + col] >> b) & 1;
            for (int r = 0; r < (tall ? 2 : 1); ++r)
                cell.lit[col][tall ? 2 * b + r : b] = set != inverse;
        }
}

// Cells are 6 wide, the sixth column always blank, and 8 high from one row above y.
void glyph5(Cell& cell, char ch, bool inverse) {
    cell.width = 6;
    cell.height = 8;
    cell.top = -1;
    const int g = static_cast<uint8_t>(ch) - 32;
    for (int col = 0; col < 6; ++col)
        for (int r = 0; r < 8; ++r) {
            const bool set = col < 5 && g >= 0 && g <= 98 && (font5x7[g * 5 + col] >> (7 - r)) & 1;
            cell.lit[col][r] = set != inverse;
        }
}

// Big glyphs, with the advance each takes.
int glyph_big(Cell& cell, char ch) {
    // Only digits come from the table, as 4 eight-row pages of 22 column bytes; characters other
    // than '-', '+' and '.' are blank 22-pixel cells.
    cell.height = 32;
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) cell.lit[x][y] = true;
    };
    if (ch == '-' || ch == '+') {
        cell.width = 14;
        fill(0, 13, 11, 16);
        if (ch == '+') fill(4, 9, 7, 20);
    } else if (ch == '.') {
        cell.width = 12;
        fill(2, 27, 2, 28);
        fill(3, 26, 5, 29);
        fill(6, 27, 6, 28);
    } else {
        cell.width = 22;
        if (ch >= '0' && ch <= '9')
            for (int p = 0; p < 4; ++p)
                for (int col = 0; col < 22; ++col)
                    for (int b = 0; b < 8; ++b)
                        cell.lit[col][8 * p + b] =
                            (fontBigDigits[(ch - 45) * 88 + p * 22 + col] >> b) & 1;
    }
    return cell.width;
}

// Whether the frame shows the cell at (x, y) whole: every lit pixel of the glyph on the screen,
// the on-screen part exactly as drawn; inverse cells wholly on the screen.
bool shows(const uint8_t* frame, const Cell& cell, int x, int y, bool inverse) {
    // A cell starting above the top row never counts.
    if (y + cell.top < -1 || y < 0) return false;
    for (int col = 0; col < cell.width; ++col)
        for (int row = 0; row < cell.height; ++row) {
            const int px = x + col, py = y + cell.top + row;
            const bool on = px >= 0 && px < LCD_WIDTH && py >= 0 && py < LCD_HEIGHT;
            // Off-screen pixels pass only when unlit and not inverse, so a cell cut by the edge
            // still shows whole if the cut part is empty.
            if (!on) {
                if (inverse || cell.lit[col][row]) return false;
                continue;
            }
            // Unlit pixels must be dark too, so anything drawn over the cell rejects it.
            if (lcd_lit(frame, px, py) != cell.lit[col][row]) return false;
        }
    return true;
}

// An 8-bit position as the screen sees it: past the right edge, or wrapped round from the left.
int signed_x(int x) {
    // x 250 becomes -6: that cell's first six columns lie off the left edge, its last two at
    // columns 0 and 1.
    return x < 128 ? x : x - 256;
}
int signed_y(int y) {
    return y < 64 ? y : y - 256;
}

}  // namespace

// Font, height and video, then row, then column, so equal characters end up adjacent for unique.
bool Char::operator<(const Char& o) const {
    return std::tie(font, tall, inverse, y, x, ch) <
           std::tie(o.font, o.tall, o.inverse, o.y, o.x, o.ch);
}
bool Char::operator==(const Char& o) const {
    return std::tie(font, tall, inverse, y, x, ch) ==
           std::tie(o.font, o.tall, o.inverse, o.y, o.x, o.ch);
}

std::string describe(const Char& c) {
    const char* font = c.font == LcdFont::Small ? "5x7" : c.font == LcdFont::Big ? "big" : "8x8";
    return std::string("'") + c.ch + "' " + font + (c.tall ? " tall" : "") +
           (c.inverse ? " inverse" : "") + " at (" + std::to_string(c.x) + ", " +
           std::to_string(c.y) + ")";
}

namespace {

// A stretch of a drawn text that shows whole is text when it holds a letter or a digit, or two
// signs at least; the box-drawing pieces are lines.
bool is_text(const std::vector<Char>& stretch) {
    int signs = 0;
    for (const Char& c : stretch) {
        // A lone sign such as a single dash is dropped; inverse spaces count as neither letter nor
        // sign.
        if (std::isalnum(static_cast<unsigned char>(c.ch))) return true;
        if (c.ch != ' ') ++signs;
    }
    return signs >= 2;
}

}  // namespace

std::vector<Char> visible_chars(const uint8_t* frame) {
    std::vector<Char> out;
    for (const Text& t : recorded) {
        int x = t.x;  // 8-bit, advancing modulo 256
        std::vector<Char> stretch;
        auto end_stretch = [&] {
            if (is_text(stretch)) out.insert(out.end(), stretch.begin(), stretch.end());
            stretch.clear();
        };
        for (size_t i = 0; i < t.text.size(); ++i) {
            const char ch = t.text[i];
            const bool inverse = i >= t.invertFrom;
            Cell cell;
            int advance = 0;
            if (t.font == LcdFont::Normal)
                glyph8(cell, ch, t.tall, inverse), advance = 8;
            else if (t.font == LcdFont::Small)
                glyph5(cell, ch, inverse), advance = 6;
            else
                advance = glyph_big(cell, ch);
            const int sx = signed_x(x), sy = signed_y(t.y);
            // 8x8 codes 130 to 137 never count as text and break the stretch like a hidden
            // character.
            const bool box = t.font == LcdFont::Normal && static_cast<uint8_t>(ch) >= 130 &&
                             static_cast<uint8_t>(ch) <= 137;
            // Normal-video spaces neither join nor end a stretch, so spaced words stay in one
            // stretch.
            if (!(ch == ' ' && !inverse)) {
                if (!box && shows(frame, cell, sx, sy, inverse))
                    stretch.push_back({t.font, t.tall, inverse, sx, sy, ch});
                else
                    end_stretch();
            }
            // A text running past 255 continues from the left, as the screen places it.
            x = (x + advance) & 0xFF;
        }
        end_stretch();
    }
    // The same character drawn twice at one place is kept once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Positions advance without wrapping, with big-font widths matching glyph_big; unlike
// visible_chars the result is not deduplicated.
std::vector<Char> read_chars(const std::vector<LcdTextRun>& runs) {
    std::vector<Char> out;
    for (const LcdTextRun& r : runs) {
        int x = r.x;
        for (char ch : r.text) {
            if (!(ch == ' ' && !r.inverse)) out.push_back({r.font, r.tall, r.inverse, x, r.y, ch});
            if (r.font == LcdFont::Normal)
                x += 8;
            else if (r.font == LcdFont::Small)
                x += 6;
            else
                x += ch == '+' || ch == '-' ? 14 : ch == '.' ? 12 : 22;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace drawn
