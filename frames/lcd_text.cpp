#include "frames/lcd_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "firmware/lcd/lcd_fonts.h"
#include "firmware/lcd/lcd_geometry.h"
#include "frames/frame_art.h"

// How the reader finds text fast enough for every frame. The frame becomes 128 column words of 64
// bits (bit y = row y, as in frameBuffer), with blank columns beside the screen so that cells may
// hang over its edges. For every cell column x a few shifts and ANDs over those words give, for
// all 64 rows at once, the rows where a cell could hold a glyph: its last column blank, its
// bottom row blank at the left (or, for the descenders, its second row blank), something lit in
// it; the same with lit and unlit swapped for inverse video, and with pairs of equal rows for
// double height. Only there is the cell's key (its 8 column bytes) looked up in a table of the
// font's glyphs. The glyphs that fit neither shape (the knob arrow and the box pieces of the 8x8
// font) are found as a run grows over its neighbouring cells, where every glyph is tried.
namespace {

constexpr int kPad = 32;  // blank columns on either side of the screen
constexpr int kMaxHits = 1024;
constexpr int kMaxRun = 48;  // characters; a run on the screen has at most 22
constexpr int kMaxRuns = 96;

using Word = uint64_t;

struct Columns {
    Word c[LCD_WIDTH + 2 * kPad];
    Word at(int x) const { return c[x + kPad]; }
};

void load_columns(const uint8_t* frame, Columns& k) {
    std::memset(k.c, 0, sizeof k.c);
    for (int x = 0; x < LCD_WIDTH; ++x) {
        Word w = 0;
        for (int p = 0; p < LCD_PAGES; ++p) w |= Word{frame[p * LCD_WIDTH + x]} << (8 * p);
        k.c[x + kPad] = w;
    }
}

// Bit y set when any of rows y .. y + n - 1 is set.
inline Word smear7(Word v) {
    Word s = v | v >> 1;
    s |= s >> 2;
    return s | s >> 3;
}
inline Word smear8(Word v) {
    Word s = v | v >> 1;
    s |= s >> 2;
    return s | s >> 4;
}
inline Word smear3(Word v) {
    return v | v >> 1 | v >> 2;
}
inline Word smear6(Word v) {
    Word s = v | v >> 1;
    s |= s >> 2;
    return s | s >> 2;
}
inline Word smear16(Word v) {
    const Word s = smear8(v);
    return s | s >> 8;
}

// Bit y set when rows y + 2b and y + 2b + 1 are alike for b = 0..7 (rows below the screen count
// as unlit).
inline Word doubled16(Word v) {
    Word p = ~(v ^ (v >> 1));
    p &= (p >> 2) | (~Word{0} << 62);
    p &= (p >> 4) | (~Word{0} << 60);
    return p & ((p >> 8) | (~Word{0} << 56));
}

// Eight rows of a column from row `top` (which may be -1), bit 0 the top one.
inline uint8_t rows8(Word column, int top) {
    return static_cast<uint8_t>(top >= 0 ? (top < 64 ? column >> top : 0) : column << -top);
}

// An open-addressed table from a cell's key to its character code.
struct GlyphMap {
    static constexpr int kBits = 9;
    Word keys[1 << kBits] = {};
    uint8_t codes[1 << kBits] = {};
    static unsigned slot(Word key) {
        return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    }
    void add(Word key, uint8_t code) {
        if (key == 0) return;
        for (unsigned i = slot(key);; i = (i + 1) & ((1 << kBits) - 1)) {
            if (keys[i] == key) return;  // the first code keeps a shape drawn twice
            if (keys[i] == 0) {
                keys[i] = key;
                codes[i] = code;
                return;
            }
        }
    }
    int find(Word key) const {
        if (key == 0) return -1;
        for (unsigned i = slot(key);; i = (i + 1) & ((1 << kBits) - 1)) {
            if (keys[i] == key) return codes[i];
            if (keys[i] == 0) return -1;
        }
    }
};

// The column bytes of every key of a map, two by two: most candidate cells are rejected on their
// first two columns, most of the rest on the next two, before their whole key is built.
struct PairSet {
    uint64_t bits[2][1024] = {};
    void add(Word key) {
        for (int half = 0; half < 2; ++half) {
            const unsigned pair = static_cast<unsigned>((key >> (16 * half)) & 0xFFFF);
            bits[half][pair >> 6] |= uint64_t{1} << (pair & 63);
        }
    }
    // Columns 0 and 1 (half 0) or 2 and 3 (half 1) of a key.
    bool has(int half, unsigned b0, unsigned b1) const {
        const unsigned pair = b0 | b1 << 8;
        return (bits[half][pair >> 6] >> (pair & 63)) & 1;
    }
    bool has(unsigned b0, unsigned b1, unsigned b2, unsigned b3) const {
        return has(0, b0, b1) && has(1, b2, b3);
    }
};

constexpr int kBoxFirst = 130, kBoxLast = 137;
constexpr int kBigDigits = 10;

struct BigGlyph {
    char code;
    int width;  // the advance
    uint32_t cols[BIG_DIGIT_WIDTH];
};

// The lit part of a glyph, or of a run: columns x0..x1, rows y0..y1.
struct Box {
    int x0 = 1000, y0 = 1000, x1 = -1000, y1 = -1000;
    void add(int x, int y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    void add(const Box& b, int dx, int dy) {
        if (b.x1 < b.x0) return;
        add(b.x0 + dx, b.y0 + dy);
        add(b.x1 + dx, b.y1 + dy);
    }
    int area() const { return x1 < x0 ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
    bool meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
};

struct Fonts {
    GlyphMap normal8, inverse8, normal5, inverse5;
    PairSet normal8Pairs, inverse8Pairs, normal5Pairs, inverse5Pairs;
    BigGlyph big[kBigDigits + 3];                // '0'..'9', then '+', '-', '.'
    uint8_t halve[256];                          // bits 0, 2, 4, 6 of a byte packed into a nibble
    Box ink8[FONT8X8_LAST - FONT8X8_FIRST + 1];  // rows of the 8x8 cell
    Box ink5[FONT5X7_LAST - FONT5X7_FIRST + 1];  // rows from the glyph's top row
    Box inkBig[kBigDigits + 3];

    // Glyph row pairs y .. y + 15 of a column as one byte (the upper row of each pair).
    unsigned tall_byte(Word column, int y) const {
        const unsigned w = static_cast<unsigned>((column >> y) & 0xFFFF);
        return halve[w & 0xFF] | halve[w >> 8] << 4;
    }

    Fonts() {
        for (int c = FONT8X8_FIRST; c <= FONT8X8_LAST; ++c) {
            // The box-drawing pieces draw lines, not text: read as nothing, so that the frames
            // of icons do not read as rows of them.
            if (c >= kBoxFirst && c <= kBoxLast) continue;
            Word key = 0;
            for (int col = 0; col < 8; ++col)
                key |= Word{font8x8[(c - FONT8X8_FIRST) * 8 + col]} << (8 * col);
            if (c != ' ') {
                normal8.add(key, static_cast<uint8_t>(c));
                normal8Pairs.add(key);
            }
            inverse8.add(~key, static_cast<uint8_t>(c));
            inverse8Pairs.add(~key);
        }
        // 5x7 cells are keyed from the cell's top row (the blank row above the glyph), bit 0 at
        // the top as in the frame; the font stores its columns the other way up.
        for (int c = FONT5X7_FIRST; c <= FONT5X7_LAST; ++c) {
            Word key = 0, inverse = 0;
            for (int col = 0; col < 6; ++col) {
                uint8_t bits = 0;
                if (col < 5) {
                    const uint8_t stored = font5x7[(c - FONT5X7_FIRST) * 5 + col];
                    for (int r = 0; r < 8; ++r)
                        if (stored & (0x80 >> r)) bits |= static_cast<uint8_t>(1u << r);
                }
                key |= Word{bits} << (8 * col);
                inverse |= Word{static_cast<uint8_t>(~bits)} << (8 * col);
            }
            if (c != ' ') {
                normal5.add(key, static_cast<uint8_t>(c));
                normal5Pairs.add(key);
            }
            inverse5.add(inverse, static_cast<uint8_t>(c));
            inverse5Pairs.add(inverse);
        }
        for (int d = 0; d < kBigDigits; ++d) {
            BigGlyph& g = big[d];
            g.code = static_cast<char>('0' + d);
            g.width = BIG_DIGIT_WIDTH;
            const uint8_t* slot = &fontBigDigits[('0' + d - BIG_DIGIT_FIRST) * 88];
            for (int col = 0; col < BIG_DIGIT_WIDTH; ++col) {
                g.cols[col] = 0;
                for (int p = 0; p < 4; ++p) g.cols[col] |= uint32_t{slot[p * 22 + col]} << (8 * p);
            }
        }
        // The signs and the point are drawn from lines, on narrower advances.
        BigGlyph& plus = big[kBigDigits];
        BigGlyph& minus = big[kBigDigits + 1];
        BigGlyph& point = big[kBigDigits + 2];
        plus = {'+', 14, {}};
        minus = {'-', 14, {}};
        point = {'.', 12, {}};
        for (int col = 0; col < 12; ++col) {
            minus.cols[col] = 0xFu << 13;
            plus.cols[col] = 0xFu << 13;
        }
        for (int col = 4; col < 8; ++col) plus.cols[col] |= 0xFFFu << 9;
        point.cols[2] = point.cols[6] = 0x3u << 27;
        for (int col = 3; col <= 5; ++col) point.cols[col] = 0xFu << 26;
        for (int c = FONT8X8_FIRST; c <= FONT8X8_LAST; ++c)
            for (int col = 0; col < 8; ++col)
                for (int r = 0; r < 8; ++r)
                    if ((font8x8[(c - FONT8X8_FIRST) * 8 + col] >> r) & 1)
                        ink8[c - FONT8X8_FIRST].add(col, r);
        for (int c = FONT5X7_FIRST; c <= FONT5X7_LAST; ++c)
            for (int col = 0; col < 5; ++col)
                for (int r = 0; r < 7; ++r)
                    if ((font5x7[(c - FONT5X7_FIRST) * 5 + col] >> (6 - r)) & 1)
                        ink5[c - FONT5X7_FIRST].add(col, r);
        for (int g = 0; g < kBigDigits + 3; ++g)
            for (int col = 0; col < big[g].width; ++col)
                for (int r = 0; r < 32; ++r)
                    if ((big[g].cols[col] >> r) & 1) inkBig[g].add(col, r);
        for (int v = 0; v < 256; ++v) {
            halve[v] = 0;
            for (int b = 0; b < 4; ++b)
                if (v & (1 << (2 * b))) halve[v] |= static_cast<uint8_t>(1u << b);
        }
    }
};

const Fonts& fonts() {
    static const Fonts f;
    return f;
}

// The kinds of cell, each read on its own.
enum Kind : uint8_t { kNormal8, kTall8, kInverse8, kInverseTall8, kNormal5, kInverse5, kBig };

bool kind_inverse(Kind k) {
    return k == kInverse8 || k == kInverseTall8 || k == kInverse5;
}
bool kind_tall(Kind k) {
    return k == kTall8 || k == kInverseTall8;
}
int kind_pitch(Kind k) {
    return k == kNormal5 || k == kInverse5 ? 6 : 8;
}

struct Hit {
    int16_t x;
    int8_t y;
    Kind kind;
};

// The key of a cell, and whether the cell holds something that is no glyph (a tall cell whose
// rows do not come in pairs). Normal cells may hang off the screen; inverse ones may not.
Word cell_key(const Columns& k, Kind kind, int x, int y, bool& valid) {
    valid = true;
    Word key = 0;
    switch (kind) {
        case kNormal8:
        case kInverse8:
            for (int c = 0; c < 8; ++c) key |= Word{rows8(k.at(x + c), y)} << (8 * c);
            break;
        case kTall8:
        case kInverseTall8: {
            const uint8_t* halve = fonts().halve;
            for (int c = 0; c < 8; ++c) {
                const Word column = k.at(x + c);
                const unsigned w = static_cast<unsigned>(y < 64 ? (column >> y) & 0xFFFF : 0);
                if (((w ^ (w >> 1)) & 0x5555) != 0) valid = false;
                key |= Word(halve[w & 0xFF] | halve[w >> 8] << 4) << (8 * c);
            }
            break;
        }
        case kNormal5:
        case kInverse5:
            for (int c = 0; c < 6; ++c) key |= Word{rows8(k.at(x + c), y - 1)} << (8 * c);
            break;
        case kBig:
            break;
    }
    return key;
}

// What a cell of a text run holds: a character, a blank, or neither.
enum class Cell { Glyph, Blank, Other };

Cell read_cell(const Columns& k, Kind kind, int x, int y, char& ch) {
    const Fonts& f = fonts();
    const bool inverse = kind_inverse(kind);
    const int width = kind_pitch(kind);
    if (inverse && (x < 0 || x + width > LCD_WIDTH)) return Cell::Other;
    if (!inverse && (x + width <= 0 || x >= LCD_WIDTH)) return Cell::Other;
    bool valid = true;
    const Word key = cell_key(k, kind, x, y, valid);
    if (!valid) return Cell::Other;
    const Word full = width == 6 ? 0xFFFFFFFFFFFFull : ~Word{0};
    if (!inverse) {
        if (key == 0) return Cell::Blank;
        const int code = (kind == kNormal5 ? f.normal5 : f.normal8).find(key);
        if (code < 0) return Cell::Other;
        ch = static_cast<char>(code);
        return Cell::Glyph;
    }
    const int code = (kind == kInverse5 ? f.inverse5 : f.inverse8).find(key);
    if (code < 0) return Cell::Other;
    ch = static_cast<char>(code);
    return key == full ? Cell::Blank : Cell::Glyph;
}

// Whether the big glyph g lies at (x, y), exactly.
bool big_at(const Columns& k, const BigGlyph& g, int x, int y) {
    for (int c = 0; c < g.width; ++c) {
        const uint32_t rows = static_cast<uint32_t>(k.at(x + c) >> y);
        if (rows != g.cols[c]) return false;
    }
    return true;
}

// The candidate cells of the 8x8 and 5x7 fonts and of the big digits.
int find_seeds(const Columns& k, Hit* hits) {
    const Fonts& f = fonts();
    int n = 0;
    auto add = [&](int x, int y, Kind kind) {
        if (n < kMaxHits) hits[n++] = {static_cast<int16_t>(x), static_cast<int8_t>(y), kind};
    };
    // Pairs of equal rows in each column, for the double-height cells.
    Word doubled[LCD_WIDTH + 16];
    for (int x = -8; x < LCD_WIDTH + 8; ++x) doubled[x + 8] = doubled16(k.at(x));

    for (int x = -7; x < LCD_WIDTH; ++x) {
        const Word c0 = k.at(x), c1 = k.at(x + 1), c2 = k.at(x + 2), c3 = k.at(x + 3);
        const Word c4 = k.at(x + 4), c5 = k.at(x + 5), c6 = k.at(x + 6), c7 = k.at(x + 7);
        const Word or4 = c0 | c1 | c2 | c3, or6 = or4 | c4 | c5, or8 = or6 | c6 | c7;
        if (or8 == 0) continue;  // nothing in these eight columns
        const Word and4 = c0 & c1 & c2 & c3, and6 = and4 & c4 & c5, and8 = and6 & c6 & c7;

        // 8x8, normal video: the last column blank and something lit, and one of three shapes:
        // most glyphs have ink in rows 0..2 and in rows 4..6 and none at the left of row 7;
        // the small signs (. - ' " ^ and the like) leave row 7 blank and the first column or
        // rows 4..6; the descenders leave row 1 blank. The knob arrow, whose arrowhead reaches
        // the last column, is found next to the text it stands in.
        Word cand = ~smear8(c7) & smear8(or8) &
                    ((~(or4 >> 7) & smear3(or8) & smear3(or8 >> 4)) |
                     ((~smear8(c0) | ~smear3(or8 >> 4)) & ~(or8 >> 7)) | ~(or8 >> 1));
        for (; cand; cand &= cand - 1) {
            const int y = __builtin_ctzll(cand);
            if (!f.normal8Pairs.has((c0 >> y) & 0xFF, (c1 >> y) & 0xFF, (c2 >> y) & 0xFF,
                                   (c3 >> y) & 0xFF))
                continue;
            bool valid;
            if (f.normal8.find(cell_key(k, kNormal8, x, y, valid)) >= 0) add(x, y, kNormal8);
        }
        Word dbl = doubled[x + 8];
        for (int c = 1; c < 8; ++c) dbl &= doubled[x + 8 + c];
        cand = ~smear16(c7) & smear16(or8) &
               ((~((or4 >> 14) | (or4 >> 15)) & smear6(or8) & smear6(or8 >> 8)) |
                ((~smear16(c0) | ~smear6(or8 >> 8)) & ~((or8 >> 14) | (or8 >> 15))) |
                ~((or8 >> 2) | (or8 >> 3))) &
               dbl;
        for (; cand; cand &= cand - 1) {
            const int y = __builtin_ctzll(cand);
            if (!f.normal8Pairs.has(f.tall_byte(c0, y), f.tall_byte(c1, y), f.tall_byte(c2, y),
                                   f.tall_byte(c3, y)))
                continue;
            bool valid;
            const Word key = cell_key(k, kTall8, x, y, valid);
            if (valid && f.normal8.find(key) >= 0) add(x, y, kTall8);
        }
        if (x >= 0 && x + 8 <= LCD_WIDTH) {
            // Inverse video: the same with lit and unlit swapped, wholly on the screen.
            const Word unlit8 = ~and8;
            cand = ~smear8(~c7) & smear8(unlit8) &
                   (((and4 >> 7) & smear3(unlit8) & smear3(unlit8 >> 4)) |
                    ((~smear8(~c0) | ~smear3(unlit8 >> 4)) & (and8 >> 7)) | (and8 >> 1)) &
                   ((Word{1} << 57) - 1);
            for (; cand; cand &= cand - 1) {
                const int y = __builtin_ctzll(cand);
                if (!f.inverse8Pairs.has((c0 >> y) & 0xFF, (c1 >> y) & 0xFF, (c2 >> y) & 0xFF,
                                         (c3 >> y) & 0xFF))
                    continue;
                bool valid;
                if (f.inverse8.find(cell_key(k, kInverse8, x, y, valid)) >= 0) add(x, y, kInverse8);
            }
            cand = ~smear16(~c7) & smear16(unlit8) &
                   (((and4 >> 14) & (and4 >> 15) & smear6(unlit8) & smear6(unlit8 >> 8)) |
                    ((~smear16(~c0) | ~smear6(unlit8 >> 8)) & (and8 >> 14) & (and8 >> 15)) |
                    ((and8 >> 2) & (and8 >> 3))) &
                   dbl & ((Word{1} << 49) - 1);
            for (; cand; cand &= cand - 1) {
                const int y = __builtin_ctzll(cand);
                if (!f.inverse8Pairs.has(f.tall_byte(c0, y), f.tall_byte(c1, y), f.tall_byte(c2, y),
                                         f.tall_byte(c3, y)))
                    continue;
                bool valid;
                const Word key = cell_key(k, kInverseTall8, x, y, valid);
                if (valid && f.inverse8.find(key) >= 0) add(x, y, kInverseTall8);
            }
        }
        // 5x7: a cell of 6 columns from the row above the glyph; that row and the last column
        // are blank in every glyph.
        if (x >= -5) {
            cand = ~smear7(c5) & ~(or6 << 1) & smear7(or6);
            for (; cand; cand &= cand - 1) {
                const int y = __builtin_ctzll(cand);
                if (!f.normal5Pairs.has(rows8(c0, y - 1), rows8(c1, y - 1), rows8(c2, y - 1),
                                       rows8(c3, y - 1)))
                    continue;
                bool valid;
                if (f.normal5.find(cell_key(k, kNormal5, x, y, valid)) >= 0) add(x, y, kNormal5);
            }
        }
        if (x >= 0 && x + 6 <= LCD_WIDTH) {
            cand = ~smear8(~c5 << 1) & (and6 << 1) & smear8(~and6 << 1) &
                   (((Word{1} << 58) - 1) & ~Word{1});
            for (; cand; cand &= cand - 1) {
                const int y = __builtin_ctzll(cand);
                if (!f.inverse5Pairs.has(rows8(c0, y - 1), rows8(c1, y - 1), rows8(c2, y - 1),
                                        rows8(c3, y - 1)))
                    continue;
                bool valid;
                const Word key = cell_key(k, kInverse5, x, y, valid);
                if (key != 0xFFFFFFFFFFFFull && f.inverse5.find(key) >= 0) add(x, y, kInverse5);
            }
        }
    }

    // The big digits: their columns together have ink on exactly 30 rows, the last two of the
    // 32-row cell blank.
    Word or2[LCD_WIDTH + 2 * kPad], or4[LCD_WIDTH + 2 * kPad], or16[LCD_WIDTH + 2 * kPad];
    constexpr int kSpan = LCD_WIDTH + 2 * kPad;
    for (int i = 0; i < kSpan; ++i) or2[i] = k.c[i] | (i + 1 < kSpan ? k.c[i + 1] : 0);
    for (int i = 0; i < kSpan; ++i) or4[i] = or2[i] | (i + 2 < kSpan ? or2[i + 2] : 0);
    for (int i = 0; i < kSpan; ++i) {
        Word w = 0;
        for (int j = 0; j < 16 && i + j < kSpan; j += 4) w |= or4[i + j];
        or16[i] = w;
    }
    // The signs, for a reading without digits (over range): all 12 columns of the bar lit.
    for (int x = 0; x + 12 <= LCD_WIDTH; ++x) {
        Word all = k.at(x);
        if (all == 0) continue;
        for (int c = 1; c < 12; ++c) all &= k.at(x + c);
        Word cand = (all & (all >> 1) & (all >> 2) & (all >> 3)) >> 13;
        cand &= (Word{1} << 35) - 1;
        for (; cand; cand &= cand - 1) {
            const int y = __builtin_ctzll(cand);
            if (big_at(k, f.big[kBigDigits], x, y) || big_at(k, f.big[kBigDigits + 1], x, y))
                add(x, y, kBig);
        }
    }
    for (int x = -21; x < LCD_WIDTH; ++x) {
        const int i = x + kPad;
        const Word ink = or16[i] | or4[i + 16] | or2[i + 20];
        Word run = ink & (ink >> 1);
        run &= run >> 2;
        run &= run >> 4;
        run &= run >> 8;
        run &= run >> 14;  // rows y .. y + 29 all inked
        Word cand = run & ~(ink >> 30) & ~(ink >> 31) & ((Word{1} << 35) - 1);
        for (; cand; cand &= cand - 1) {
            const int y = __builtin_ctzll(cand);
            for (int d = 0; d < kBigDigits; ++d)
                if (big_at(k, f.big[d], x, y)) {
                    add(x, y, kBig);
                    break;
                }
        }
    }
    return n;
}

struct Run {
    Kind kind;
    int x, y;
    int length;
    char text[kMaxRun];
    Box ink;
    int glyphs;  // characters other than blanks
    bool kept;
};

// The lit part of a run, and how many characters it has that are not blanks.
void measure_run(Run& run) {
    const Fonts& f = fonts();
    run.ink = Box{};
    run.glyphs = 0;
    const bool inverse = kind_inverse(run.kind), tall = kind_tall(run.kind);
    int x = run.x;
    for (int i = 0; i < run.length; ++i) {
        const char ch = run.text[i];
        const int code = static_cast<uint8_t>(ch);
        if (ch != ' ') ++run.glyphs;
        if (run.kind == kBig) {
            for (int g = 0; g < kBigDigits + 3; ++g)
                if (f.big[g].code == ch) {
                    run.ink.add(f.inkBig[g], x, run.y);
                    x += f.big[g].width;
                }
            if (ch == ' ') x += BIG_DIGIT_WIDTH;
            continue;
        }
        const int pitch = kind_pitch(run.kind);
        if (inverse) {
            const int top = pitch == 6 ? run.y - 1 : run.y;
            run.ink.add(x, top);
            run.ink.add(x + pitch - 1, top + (tall ? 15 : 7));
        } else if (pitch == 6) {
            if (code >= FONT5X7_FIRST && code <= FONT5X7_LAST)
                run.ink.add(f.ink5[code - FONT5X7_FIRST], x, run.y);
        } else if (code >= FONT8X8_FIRST && code <= FONT8X8_LAST) {
            Box b = f.ink8[code - FONT8X8_FIRST];
            if (tall && b.x1 >= b.x0) {
                b.y0 *= 2;
                b.y1 = 2 * b.y1 + 1;
            }
            run.ink.add(b, x, run.y);
        }
        x += pitch;
    }
}

// A run is text when it holds a letter or a digit, or two signs at least ("---.-" is the
// over-range reading of a maximum); one sign on its own is a shape like any other.
bool is_text(const Run& run) {
    for (int i = 0; i < run.length; ++i) {
        const char c = run.text[i];
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    }
    return run.glyphs >= 2;
}

// Grows a run of the 8x8 or 5x7 font both ways from a seed cell, over glyphs and blanks.
void grow_run(const Columns& k, const Hit& seed, Run& run) {
    const int pitch = kind_pitch(seed.kind);
    const bool inverse = kind_inverse(seed.kind);
    char buf[2 * kMaxRun];
    int first = kMaxRun, last = kMaxRun;  // buf[first, last)
    char ch = ' ';
    read_cell(k, seed.kind, seed.x, seed.y, ch);
    buf[last++] = ch;
    int left = seed.x;
    // Rightwards; blanks are kept only once a glyph follows them (or, inverse, always).
    for (int x = seed.x + pitch, blanks = 0; last + blanks < 2 * kMaxRun; x += pitch) {
        const Cell cell = read_cell(k, seed.kind, x, seed.y, ch);
        if (cell == Cell::Other) break;
        if (cell == Cell::Blank && !inverse) {
            ++blanks;
            continue;
        }
        for (; blanks > 0; --blanks) buf[last++] = ' ';
        buf[last++] = cell == Cell::Blank ? ' ' : ch;
    }
    for (int x = seed.x - pitch, blanks = 0; first - blanks > 0; x -= pitch) {
        const Cell cell = read_cell(k, seed.kind, x, seed.y, ch);
        if (cell == Cell::Other) break;
        if (cell == Cell::Blank && !inverse) {
            ++blanks;
            continue;
        }
        for (; blanks > 0; --blanks) {
            buf[--first] = ' ';
            left -= pitch;
        }
        buf[--first] = cell == Cell::Blank ? ' ' : ch;
        left -= pitch;
    }
    run.kind = seed.kind;
    run.x = left;
    run.y = seed.y;
    run.length = std::min(last - first, kMaxRun);
    std::memcpy(run.text, buf + first, run.length);
}

// The same for the big digits, whose signs and point have advances of their own.
void grow_big_run(const Columns& k, const Hit& seed, Run& run) {
    const Fonts& f = fonts();
    auto glyph_at = [&](int x, int y, int& width) -> char {
        for (const BigGlyph& g : f.big)
            if (big_at(k, g, x, y)) {
                width = g.width;
                return g.code;
            }
        return 0;
    };
    auto blank_at = [&](int x, int y) {
        for (int c = 0; c < BIG_DIGIT_WIDTH; ++c)
            if (static_cast<uint32_t>(k.at(x + c) >> y) != 0) return false;
        return true;
    };
    char buf[2 * kMaxRun];
    int first = kMaxRun, last = kMaxRun;
    int width = 0;
    buf[last++] = glyph_at(seed.x, seed.y, width);
    const int y = seed.y;
    for (int x = seed.x + width, blanks = 0; x < LCD_WIDTH && last + blanks < 2 * kMaxRun;) {
        int w = 0;
        const char c = glyph_at(x, y, w);
        if (c == 0) {
            if (!blank_at(x, y)) break;
            ++blanks;
            x += BIG_DIGIT_WIDTH;
            continue;
        }
        for (; blanks > 0; --blanks) buf[last++] = ' ';
        buf[last++] = c;
        x += w;
    }
    // Leftwards the advance of the glyph before is not known: try each.
    int left = seed.x;
    for (int blanks = 0; first - blanks > 0;) {
        char found = 0;
        int w = 0;
        const int at = left - blanks * BIG_DIGIT_WIDTH;
        if (at < 0) break;  // nothing lies wholly left of the screen
        for (const BigGlyph& g : f.big)
            if (big_at(k, g, at - g.width, y)) {
                found = g.code;
                w = g.width;
                break;
            }
        if (found == 0) {
            if (!blank_at(at - BIG_DIGIT_WIDTH, y)) break;
            ++blanks;
            continue;
        }
        for (; blanks > 0; --blanks) {
            buf[--first] = ' ';
            left -= BIG_DIGIT_WIDTH;
        }
        buf[--first] = found;
        left -= w;
    }
    run.kind = kBig;
    run.x = left;
    run.y = y;
    run.length = std::min(last - first, kMaxRun);
    std::memcpy(run.text, buf + first, run.length);
}

LcdFont kind_font(Kind k) {
    if (k == kBig) return LcdFont::Big;
    return k == kNormal5 || k == kInverse5 ? LcdFont::Small : LcdFont::Normal;
}

int run_top(const LcdTextRun& r) {
    return r.font == LcdFont::Small ? r.y - 1 : r.y;
}

// Runs on one line: their rows overlap by at least half the lower of the two.
bool same_line(const LcdTextRun& a, const LcdTextRun& b) {
    const int top = std::max(run_top(a), run_top(b));
    const int bottom = std::min(run_top(a) + lcd_run_height(a), run_top(b) + lcd_run_height(b));
    return 2 * (bottom - top) >= std::min(lcd_run_height(a), lcd_run_height(b));
}

// Blanks between two runs of a line.
int blanks_between(const LcdTextRun& a, const LcdTextRun& b) {
    const int gap = b.x - (a.x + lcd_run_width(a));
    return std::max(1, (gap + 4) / 8);
}

}  // namespace

int lcd_run_width(const LcdTextRun& run) {
    const int n = static_cast<int>(run.text.size());
    if (run.font == LcdFont::Small) return 6 * n;
    if (run.font == LcdFont::Normal) return 8 * n;
    int width = 0;
    for (char c : run.text) width += c == '+' || c == '-' ? 14 : c == '.' ? 12 : BIG_DIGIT_WIDTH;
    return width;
}

int lcd_run_height(const LcdTextRun& run) {
    if (run.font == LcdFont::Big) return BIG_DIGIT_HEIGHT;
    return run.tall ? 16 : 8;
}

void lcd_read_runs(const uint8_t* frame, std::vector<LcdTextRun>& runs) {
    Columns k;
    load_columns(frame, k);
    Hit hits[kMaxHits];
    const int n = find_seeds(k, hits);
    // Seeds of one run lie on one pitch in one row: in this order the first seed of each run
    // comes first, and the others are recognised as covered.
    std::sort(hits, hits + n, [](const Hit& a, const Hit& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    Run found[kMaxRuns];
    int runCount = 0;
    int coveredKind = -1, coveredY = 0, coveredFrom = 0, coveredTo = -1000, coveredPitch = 1;
    for (int i = 0; i < n; ++i) {
        const Hit& h = hits[i];
        if (h.kind == coveredKind && h.y == coveredY && h.x >= coveredFrom && h.x <= coveredTo &&
            (h.kind == kBig || (h.x - coveredFrom) % coveredPitch == 0))
            continue;
        if (runCount == kMaxRuns) break;
        Run& run = found[runCount];
        if (h.kind == kBig)
            grow_big_run(k, h, run);
        else
            grow_run(k, h, run);
        measure_run(run);
        coveredKind = run.kind;
        coveredY = run.y;
        coveredFrom = run.x;
        coveredPitch = kind_pitch(run.kind);
        coveredTo = std::max(run.ink.x1, static_cast<int>(h.x));
        if (is_text(run)) ++runCount;
    }
    // Where two readings share lit pixels, one of them is a shape made of the other's strokes
    // (the top of a tall P reads as a tall p one row pair higher, the holes of an inverse digit
    // as points): the reading that covers more of the screen is the text.
    for (int i = 0; i < runCount; ++i) {
        found[i].kept = true;
        for (int j = 0; j < runCount && found[i].kept; ++j)
            if (j != i && found[j].ink.area() > found[i].ink.area() &&
                found[i].ink.meets(found[j].ink))
                found[i].kept = false;
    }
    size_t count = 0;
    for (int i = 0; i < runCount; ++i) {
        const Run& run = found[i];
        if (!run.kept) continue;
        if (count == runs.size()) runs.emplace_back();
        LcdTextRun& out = runs[count++];
        out.x = run.x;
        out.y = run.y;
        out.font = kind_font(run.kind);
        out.tall = kind_tall(run.kind);
        out.inverse = kind_inverse(run.kind);
        out.text.assign(run.text, static_cast<size_t>(run.length));
    }
    runs.resize(count);

    // Reading order: lines from the top, runs left to right. Few runs: a plain insertion sort
    // keeps the strings where they are (swaps only).
    auto before = [](const LcdTextRun& a, const LcdTextRun& b) {
        if (same_line(a, b)) return a.x < b.x;
        return run_top(a) < run_top(b);
    };
    for (size_t i = 1; i < runs.size(); ++i)
        for (size_t j = i; j > 0 && before(runs[j], runs[j - 1]); --j)
            std::swap(runs[j], runs[j - 1]);
}

void lcd_text_lines(const std::vector<LcdTextRun>& runs, std::vector<std::string>& lines) {
    size_t count = 0;
    for (size_t i = 0; i < runs.size();) {
        if (count == lines.size()) lines.emplace_back();
        std::string& line = lines[count++];
        line.assign(runs[i].text);
        size_t j = i + 1;
        for (; j < runs.size() && same_line(runs[i], runs[j]); ++j) {
            line.append(static_cast<size_t>(blanks_between(runs[j - 1], runs[j])), ' ');
            line.append(runs[j].text);
        }
        i = j;
    }
    lines.resize(count);
}

std::string lcd_screen_text(const uint8_t* frame) {
    std::vector<LcdTextRun> runs;
    std::vector<std::string> lines;
    lcd_read_runs(frame, runs);
    lcd_text_lines(runs, lines);
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

bool lcd_shows_text(const std::vector<LcdTextRun>& runs, std::string_view text, bool selectedOnly) {
    // A line is searched as the sequence of its runs' characters with the blanks between them,
    // without building it: `at` gives its i-th character.
    for (size_t i = 0; i < runs.size();) {
        size_t end = i + 1;
        while (end < runs.size() && same_line(runs[i], runs[end])) ++end;
        // The line's runs that count, as (run, blanks before it).
        std::array<std::pair<size_t, int>, 64> parts;
        size_t partCount = 0, length = 0;
        for (size_t j = i; j < end && partCount < parts.size(); ++j) {
            if (selectedOnly && !runs[j].inverse) continue;
            const int blanks =
                partCount == 0 ? 0 : blanks_between(runs[parts[partCount - 1].first], runs[j]);
            parts[partCount++] = {j, blanks};
            length += static_cast<size_t>(blanks) + runs[j].text.size();
        }
        i = end;
        if (partCount == 0 || text.size() > length) continue;
        auto at = [&](size_t index) {
            for (size_t p = 0; p < partCount; ++p) {
                const size_t blanks = static_cast<size_t>(parts[p].second);
                if (index < blanks) return ' ';
                index -= blanks;
                const std::string& t = runs[parts[p].first].text;
                if (index < t.size()) return t[index];
                index -= t.size();
            }
            return '\0';
        };
        for (size_t start = 0; start + text.size() <= length; ++start) {
            size_t m = 0;
            while (m < text.size() && at(start + m) == text[m]) ++m;
            if (m == text.size()) return true;
        }
    }
    return false;
}

std::string lcd_text_beside_art(const uint8_t* frame) {
    std::vector<LcdTextRun> runs;
    lcd_read_runs(frame, runs);
    std::vector<std::string> lines;
    lcd_text_lines(runs, lines);
    // The art row of each line: the top of its first run.
    std::vector<std::string> beside(LCD_HEIGHT);
    size_t line = 0;
    for (size_t i = 0; i < runs.size() && line < lines.size(); ++line) {
        const int row = std::clamp(run_top(runs[i]), 0, LCD_HEIGHT - 1);
        std::string& slot = beside[static_cast<size_t>(row)];
        if (!slot.empty()) slot += " | ";
        slot += lines[line];
        size_t j = i + 1;
        while (j < runs.size() && same_line(runs[i], runs[j])) ++j;
        i = j;
    }
    const std::string art = frame_to_art(frame);
    std::string out;
    size_t row = 0;
    for (size_t start = 0; start < art.size(); ++row) {
        const size_t end = art.find('\n', start);
        out.append(art, start, end - start);
        if (row < beside.size() && !beside[row].empty()) out += "  " + beside[row];
        out += '\n';
        start = end + 1;
    }
    return out;
}
