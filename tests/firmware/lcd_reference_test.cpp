// Every drawing routine against the reference routines (lcd_reference.h), frame for frame, over
// tables of arguments that cover the four edges, every alignment of a row on the 8-row pages,
// coordinates that wrap modulo 256, every glyph of the three fonts, every video mode and both
// values of `on`. Each call is drawn on two backgrounds, one the other's inverse, so a pixel
// written that should have been left alone, or left that should have been written, shows on one.
// The pixels that a call drops right of the screen, which checks see through
// lcd_dropped_pixel_hook, are compared too: the same positions as the reference drops.
#include "tests/firmware/lcd_reference.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/firmware/lcd_test_support.h"

namespace {

// The routines under test and their references, under the same member names, so a case is
// written once as a generic lambda and run against both.
struct Live {
    // Compares each display drawing routine with its model in lcdref. Live and Reference expose
    // the two sets of routines under the same member names, so each case is a generic lambda
    // handed to SameAsReference::same, which runs it once per set from the same starting frame.
    // Every call is drawn on a pseudo-random background and on its inverse, and the frames must
    // match bit for bit. On the first background the pixels each side reports as dropped right of
    // the screen must match too. The tests sweep argument tables that cross the edges, page
    // boundaries and the 8-bit wrap; a failure message names the call through call and quoted.
    static constexpr auto pixel = &::lcd_pixel;
    static constexpr auto line = &::lcd_line;
    static constexpr auto rect = &::lcd_rect;
    static constexpr auto fill = &::lcd_fill;
    static constexpr auto text5 = &::lcd_text5;
    static constexpr auto text5_centered = &::lcd_text5_centered;
    static constexpr auto text8 = &::lcd_text8;
    static constexpr auto text8_centered = &::lcd_text8_centered;
    static constexpr auto big_text = &::lcd_big_text;
    static constexpr auto text5_const = &::lcd_text5_const;
    static constexpr auto text5_centered_const = &::lcd_text5_centered_const;
    static constexpr auto text8_const = &::lcd_text8_const;
    static constexpr auto text8_centered_const = &::lcd_text8_centered_const;
    static constexpr auto title = &::ui_title;
    static constexpr auto scroll_indicator = &::ui_scroll_indicator;
    static constexpr auto icon = &::lcd_icon;
    static constexpr auto row_text = &::ui_row_text;
    static constexpr auto row_text_const = &::ui_row_text_const;
    static constexpr auto setting_row = &::ui_setting_row;
    static constexpr auto setting_row_const = &::ui_setting_row_const;
    static constexpr auto setting_row_const_both = &::ui_setting_row_const_both;
    static constexpr auto g_bar = &::ui_g_bar;
};

struct Reference {
    static constexpr auto pixel = &lcdref::lcd_pixel;
    static constexpr auto line = &lcdref::lcd_line;
    static constexpr auto rect = &lcdref::lcd_rect;
    static constexpr auto fill = &lcdref::lcd_fill;
    static constexpr auto text5 = &lcdref::lcd_text5;
    static constexpr auto text5_centered = &lcdref::lcd_text5_centered;
    static constexpr auto text8 = &lcdref::lcd_text8;
    static constexpr auto text8_centered = &lcdref::lcd_text8_centered;
    static constexpr auto big_text = &lcdref::lcd_big_text;
    static constexpr auto text5_const = &lcdref::lcd_text5_const;
    static constexpr auto text5_centered_const = &lcdref::lcd_text5_centered_const;
    static constexpr auto text8_const = &lcdref::lcd_text8_const;
    static constexpr auto text8_centered_const = &lcdref::lcd_text8_centered_const;
    static constexpr auto title = &lcdref::ui_title;
    static constexpr auto scroll_indicator = &lcdref::ui_scroll_indicator;
    static constexpr auto icon = &lcdref::lcd_icon;
    static constexpr auto row_text = &lcdref::ui_row_text;
    static constexpr auto row_text_const = &lcdref::ui_row_text_const;
    static constexpr auto setting_row = &lcdref::ui_setting_row;
    static constexpr auto setting_row_const = &lcdref::ui_setting_row_const;
    static constexpr auto setting_row_const_both = &lcdref::ui_setting_row_const_both;
    static constexpr auto g_bar = &lcdref::ui_g_bar;
};

// 8-bit positions: both sides of each edge, every residue modulo 8 near the edges (a glyph column
// straddles two pages in 7 ways of 8), and the starts left of the screen that wrap back onto it.
const std::vector<uint8_t> kXs = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  15,  16,  17,  40,  63,  64,  89,
    100, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
    128, 129, 130, 135, 136, 192, 200, 212, 226, 227, 232, 233, 234, 235, 236, 237, 238, 239,
    240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255};
// The bottom edge at 63 and 64 is covered, and so are starts from 248 to 255, whose glyph rows
// wrap back onto the top of the screen.
const std::vector<uint8_t> kYs = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  23,
    24,  31,  32,  33,  39,  40,  41,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,
    59,  60,  61,  62,  63,  64,  65,  71,  72,  127, 128, 129, 191, 192, 200, 224, 225, 231, 232,
    233, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255};
// A few of them, for the long texts, which cross the screen several times each.
const std::vector<uint8_t> kFewXs = {0, 3, 6, 125, 250};
// Flags: 1 is the only value that selects the mode; others must act as 0.
const std::vector<uint8_t> kFlags = {0, 1, 2, 255};

// Builds the string of every code from first to last inclusive, each as one char.
std::string all_codes(int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(c);
    return s;
}

// Texts a screen could pass, codes outside the fonts, and nothing at all.
const std::string kAll8 = all_codes(32, 138);
// kAll8 holds 107 characters and kAll5 holds 99, so every glyph of each font is drawn in a single
// call.
const std::string kAll5 = all_codes(32, 130);
const std::string kOutside8 = "\x01\x1f\x8b\x8c\xc8\xff";
const std::string kOutside5 = "\x01\x1f\x83\x84\xff";
const char* const kShortTexts[] = {"A", "W0{", " MAIN MENU ", "~}|"};
// Texts that draw nothing.
const char* const kNoTexts[] = {"", nullptr};
// The video modes of the 8x8 font as (tall, inverse): 2 stands for any value other than 1.
const std::pair<uint8_t, uint8_t> kModes[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 2}};

// The positions reported to lcd_dropped_pixel_hook during one call.
lcdref::RightOfScreen dropped;
// Has the hook's (x, y) signature and marks each position the routine under test reports, for
// comparison with droppedByReference.
void record_dropped(uint8_t x, uint8_t y) {
    lcdref::mark(dropped, x, y);
}
// Filled by lcdref::lcd_pixel through lcdref::droppedRight during the reference's draw.
lcdref::RightOfScreen droppedByReference;

// Quote, backslash and non-printable bytes become \xNN escapes, output is cut after about 40
// characters, and null prints unquoted.
std::string quoted(const char* text) {
    if (text == nullptr) return "nullptr";
    std::string out = "\"";
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
        if (out.size() > 40) return out + "...\"";
    }
    return out + "\"";
}

class SameAsReference : public lcdtest::LcdTest {
protected:
    void SetUp() override {
        LcdTest::SetUp();
        // A 32-bit xorshift with shifts 13, 17 and 5; it needs a nonzero seed, or every byte would
        // be 0.
        uint32_t x = 2463534242u;  // xorshift: no pattern a routine could line up with
        for (uint8_t& byte : background_) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            byte = static_cast<uint8_t>(x);
        }
    }

    // Both hooks are cleared so nothing later writes into this file's bitsets, and failures are
    // reported as one count over all calls.
    void TearDown() override {
        lcd_dropped_pixel_hook = nullptr;
        lcdref::droppedRight = nullptr;
        EXPECT_EQ(failures_, 0) << failures_ << " of " << cases_ << " calls differ";
        std::printf("[ compared ] %d calls, each on two backgrounds\n", cases_);
    }

    // Draws one call with the reference and with the routine under test, from the same frame,
    // twice (on the background and on its inverse), and compares the frames bit for bit.
    // `describe` names the call for the failure message.
    template <typename Draw, typename Describe>
    void same(Draw draw, Describe describe) {
        ++cases_;
        // Pass 0 uses the background and pass 1 its inverse. A stray write shows as a difference
        // on at least one of them, whatever the pixel's value.
        for (int inverse = 0; inverse < 2; ++inverse) {
            lcdtest::Frame start, expected;
            for (int i = 0; i < LCD_FRAME_BYTES; ++i)
                start[i] = inverse ? static_cast<uint8_t>(~background_[i]) : background_[i];
            // What is dropped does not depend on the background: watched on the first only.
            lcdref::droppedRight = inverse ? nullptr : &droppedByReference;
            lcd_dropped_pixel_hook = inverse ? nullptr : record_dropped;
            if (!inverse) {
                dropped.reset();
                droppedByReference.reset();
            }
            // The frame is restored before each side draws, so both start from identical pixels.
            std::memcpy(fb(), start, LCD_FRAME_BYTES);
            draw(Reference{});
            std::memcpy(expected, fb(), LCD_FRAME_BYTES);
            std::memcpy(fb(), start, LCD_FRAME_BYTES);
            draw(Live{});
            // A call that fails counts once and stops, so its second pass cannot count the same
            // call again.
            if (!inverse && dropped != droppedByReference) {
                // Only the first five failures print details, to keep the log readable; failures_
                // keeps counting past them.
                if (++failures_ <= 5)
                    ADD_FAILURE() << describe() << " reports " << dropped.count()
                                  << " dropped positions right of the screen, expected "
                                  << droppedByReference.count();
                return;
            }
            // A match on pass 0 continues to the inverse pass; a match on pass 1 ends the loop.
            if (std::memcmp(expected, fb(), LCD_FRAME_BYTES) == 0) continue;
            if (++failures_ <= 5) {
                ADD_FAILURE() << describe() << (inverse ? " on the inverse background" : "")
                              << "\nexpected:\n"
                              << frame_to_art(expected) << "actual:\n"
                              << art();
            }
            return;
        }
    }

private:
    lcdtest::Frame background_;
    // Counts calls, not passes; each call is drawn twice.
    int cases_ = 0;
    int failures_ = 0;
};

// Builds text such as lcd_text8(3, 7, "A", 1, 0): numbers first, then the quoted text when
// withText is set, then the trailing numbers.
std::string call(const char* name, std::initializer_list<long long> args, const char* text = "",
                 bool withText = false, std::initializer_list<long long> after = {}) {
    std::string s = std::string(name) + "(";
    bool first = true;
    auto add = [&](const std::string& a) {
        if (!first) s += ", ";
        s += a;
        first = false;
    };
    for (long long a : args) add(std::to_string(a));
    if (withText) add(quoted(text));
    for (long long a : after) add(std::to_string(a));
    return s + ")";
}

// --- primitives -----------------------------------------------------------------------------

TEST_F(SameAsReference, PixelEverywhereAndOffTheScreen) {
    // Every x from 0 to 255 with each y in kYs, then swapped so every value is tried as a row too.
    // on 2 checks that any nonzero value turns a pixel on.
    for (int x = 0; x < 256; ++x)
        for (uint8_t y : kYs)
            for (uint8_t on : {0, 2}) {
                same([&](auto r) { r.pixel(x, y, on); },
                     [&] {
                         return call("lcd_pixel", {x, y, on});
                     });
                same([&](auto r) { r.pixel(y, x, on); },
                     [&] {
                         return call("lcd_pixel", {y, x, on});
                     });
            }
}

// Signed coordinates: both sides of every edge, the 8-bit wraps (-256, 256, 384), and the ends
// of the 32-bit range, which pair only with near neighbours so every line stays short to draw.
const std::vector<int32_t> kCoords = {-300, -257, -256, -255, -192, -129, -128, -127, -9,
                                      -8,   -2,   -1,   0,    1,    5,    7,    8,    31,
                                      62,   63,   64,   65,   126,  127,  128,  129,  191,
                                      192,  255,  256,  257,  320,  383,  384,  385,  511};
// Each pair is at most 300 apart, so a line between the ends of the 32-bit range stays short to
// walk.
const std::vector<std::pair<int32_t, int32_t>> kExtremeSpans = {
    {INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN + 300}, {INT32_MIN + 300, INT32_MIN},
    {INT32_MAX, INT32_MAX}, {INT32_MAX - 200, INT32_MAX}, {INT32_MAX, INT32_MAX - 2}};

TEST_F(SameAsReference, HorizontalAndVerticalLines) {
    auto both = [&](int32_t a0, int32_t a1, int32_t at, uint8_t on) {
        same([&](auto r) { r.line(a0, at, a1, at, on); },
             [&] {
                 return call("lcd_line", {a0, at, a1, at, on});
             });
        same([&](auto r) { r.line(at, a0, at, a1, on); },
             [&] {
                 return call("lcd_line", {at, a0, at, a1, on});
             });
    };
    // 36 by 36 ends at 14 fixed positions, both directions and both values of on give 36,288 pairs
    // of calls, with lines up to 811 long.
    for (int32_t a0 : kCoords)
        for (int32_t a1 : kCoords)
            for (int32_t at : {-256, -1, 0, 4, 7, 8, 63, 64, 100, 127, 128, 255, 256, 263})
                for (uint8_t on : {0, 1}) both(a0, a1, at, on);
    for (auto [a0, a1] : kExtremeSpans)
        for (int32_t at : {INT32_MIN, -1, 0, 5, 63, 127, INT32_MAX})
            for (uint8_t on : {0, 1}) both(a0, a1, at, on);
}

// dx steps by 3 and dy by 2 from -12 to 12, so every octant is covered along with the axes and the
// zero-length line.
TEST_F(SameAsReference, SlopedLinesInEveryOctant) {
    // Every direction and slope from a few starts near the edges and corners, then lines between
    // random points on and around the screen.
    for (int32_t x0 : {-3, 0, 5, 60, 125, 127, 130, 250})
        for (int32_t y0 : {-3, 0, 7, 30, 62, 63, 66, 250})
            for (int32_t dx = -12; dx <= 12; dx += 3)
                for (int32_t dy = -12; dy <= 12; dy += 2)
                    same([&](auto r) { r.line(x0, y0, x0 + dx, y0 + dy, 1); },
                         [&] {
                             return call("lcd_line", {x0, y0, x0 + dx, y0 + dy, 1});
                         });
    uint32_t seed = 12345;
    auto next = [&](int lo, int hi) {
        // A linear congruential generator with a fixed seed, so every run draws the same lines.
        // The bits above the lowest 8 are used because the low bits of such a generator repeat
        // quickly.
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < 4000; ++i) {
        const int32_t x0 = next(-300, 560), y0 = next(-300, 400);
        const int32_t x1 = next(-300, 560), y1 = next(-300, 400);
        const uint8_t on = static_cast<uint8_t>(next(0, 1));
        same([&](auto r) { r.line(x0, y0, x1, y1, on); },
             [&] {
                 return call("lcd_line", {x0, y0, x1, y1, on});
             });
    }
    // Pairs x spans with y spans from the extremes, so sloped lines near both ends of the 32-bit
    // range are walked too.
    for (auto [a0, a1] : kExtremeSpans)
        for (auto [b0, b1] : kExtremeSpans)
            same([&](auto r) { r.line(a0, b0, a1, b1, 1); },
                 [&] {
                     return call("lcd_line", {a0, b0, a1, b1, 1});
                 });
}

// 8-bit corners for rectangles and fills: edges, page boundaries, and past the screen.
const std::vector<uint8_t> kCorners = {0,  1,  7,   8,   9,   31,  56,  62,
                                       63, 64, 123, 127, 128, 200, 254, 255};

TEST_F(SameAsReference, RectanglesAndFills) {
    for (uint8_t x0 : kCorners)
        for (uint8_t x1 : kCorners)
            for (uint8_t y0 : kCorners)
                for (uint8_t y1 : kCorners) {
                    // Keeps about 16,384 of the 65,536 corner combinations.
                    if ((x0 + x1 + y0 + y1) % 4 != 0) continue;  // a quarter of the combinations
                    // on alternates with the parity of x0 and y1, so both values meet every
                    // corner.
                    const uint8_t on = (x0 ^ y1) & 1;
                    same([&](auto r) { r.fill(x0, y0, x1, y1, on); },
                         [&] {
                             return call("lcd_fill", {x0, y0, x1, y1, on});
                         });
                    same([&](auto r) { r.rect(x0, y0, x1, y1, on); },
                         [&] {
                             return call("lcd_rect", {x0, y0, x1, y1, on});
                         });
                }
    // The full fill reaches columns 128 to 255, so every dropped position is reported; on values 2
    // and 255 must act as 1.
    for (uint8_t on : {0, 1, 2, 255}) {
        same([&](auto r) { r.fill(0, 0, 255, 255, on); },
             [&] {
                 return call("lcd_fill", {0, 0, 255, 255, on});
             });
        same([&](auto r) { r.rect(0, 0, 127, 63, on); },
             [&] {
                 return call("lcd_rect", {0, 0, 127, 63, on});
             });
    }
}

// --- text -----------------------------------------------------------------------------------

TEST_F(SameAsReference, Text8EveryPositionAndMode) {
    for (const char* text : kShortTexts)
        for (uint8_t x : kXs)
            for (uint8_t y : kYs)
                for (auto [tall, inverse] : kModes)
                    same([&](auto r) { r.text8(x, y, text, tall, inverse); },
                         [&] {
                             return call("lcd_text8", {x, y}, text, true, {tall, inverse});
                         });
    // Null and empty text must leave both backgrounds untouched.
    for (const char* text : kNoTexts)
        for (uint8_t xy : {0, 60, 255})
            for (auto [tall, inverse] : kModes)
                same([&](auto r) { r.text8(xy, xy, text, tall, inverse); },
                     [&] {
                         return call("lcd_text8", {xy, xy}, text, true, {tall, inverse});
                     });
}

TEST_F(SameAsReference, Text8EveryGlyph) {
    // The full sets run past 800 pixels, crossing the screen several times, and kFlags tests tall
    // and inverse separately, with 2 and 255 acting as 0.
    for (const std::string* text : {&kAll8, &kOutside8})
        for (uint8_t x : kFewXs)
            for (uint8_t y : kYs)
                for (uint8_t tall : kFlags)
                    for (uint8_t inverse : kFlags)
                        same([&](auto r) { r.text8(x, y, text->c_str(), tall, inverse); },
                             [&] {
                                 return call("lcd_text8", {x, y}, text->c_str(), true,
                                             {tall, inverse});
                             });
}

// invertFrom 0 inverts the whole text, 1 inverts from the second character, and 100 and 255 never
// start inversion in these short texts.
TEST_F(SameAsReference, Text5EveryPositionAndInversion) {
    for (const char* text : kShortTexts)
        for (uint8_t x : kXs)
            for (uint8_t y : kYs)
                for (uint8_t invertFrom : {0, 1, 100, 255})
                    same([&](auto r) { r.text5(x, y, text, invertFrom); },
                         [&] {
                             return call("lcd_text5", {x, y}, text, true, {invertFrom});
                         });
    for (const char* text : kNoTexts)
        for (uint8_t xy : {0, 60, 255})
            same([&](auto r) { r.text5(xy, xy, text, 0); },
                 [&] {
                     return call("lcd_text5", {xy, xy}, text, true, {0});
                 });
}

TEST_F(SameAsReference, Text5EveryGlyph) {
    for (const std::string* text : {&kAll5, &kOutside5})
        for (uint8_t x : kFewXs)
            for (uint8_t y : kYs)
                for (uint8_t invertFrom : {0, 3, 50, 100})
                    same([&](auto r) { r.text5(x, y, text->c_str(), invertFrom); },
                         [&] {
                             return call("lcd_text5", {x, y}, text->c_str(), true, {invertFrom});
                         });
}

// Centring subtracts half the width modulo 256, so long texts start left of the screen; the
// constant forms cut a text at 31 characters before they centre it.
TEST_F(SameAsReference, CentredAndConstantForms) {
    std::vector<std::string> texts;
    // The substrings start at code 65 and run to 40 characters (320 pixels), wider than the
    // screen. Centred on 64, such a text starts at 64 - 160, which wraps to 160.
    for (int n = 0; n <= 40; ++n) texts.push_back(kAll8.substr(33, n));
    for (const std::string& s : texts)
        for (uint8_t cx : {0, 1, 20, 63, 64, 65, 100, 127, 128, 200, 255})
            for (uint8_t y : {0, 7, 8, 9, 56, 60, 250})
                for (uint8_t mode : {0, 1}) {
                    const char* t = s.c_str();
                    same([&](auto r) { r.text8_centered(cx, y, t, mode, 1 - mode); },
                         [&] {
                             return call("lcd_text8_centered", {cx, y}, t, true, {mode, 1 - mode});
                         });
                    same([&](auto r) { r.text8_centered_const(cx, y, t, 1 - mode, mode); },
                         [&] {
                             return call("lcd_text8_centered_const", {cx, y}, t, true,
                                         {1 - mode, mode});
                         });
                    same([&](auto r) { r.text8_const(cx, y, t, mode, mode); },
                         [&] {
                             return call("lcd_text8_const", {cx, y}, t, true, {mode, mode});
                         });
                    // Inversion starts inside the text in mode 1; with 100 it never starts in mode
                    // 0.
                    const uint8_t invertFrom = mode ? 2 : 100;
                    same([&](auto r) { r.text5_centered(cx, y, t, invertFrom); },
                         [&] {
                             return call("lcd_text5_centered", {cx, y}, t, true, {invertFrom});
                         });
                    same(
                        [&](auto r) { r.text5_centered_const(cx, y, t, invertFrom); },
                        [&] {
                            return call("lcd_text5_centered_const", {cx, y}, t, true, {invertFrom});
                        });
                    same([&](auto r) { r.text5_const(cx, y, t, invertFrom); },
                         [&] {
                             return call("lcd_text5_const", {cx, y}, t, true, {invertFrom});
                         });
                }
    // The reference returns before strlen on a null text, so the routine under test must draw
    // nothing for it as well.
    for (uint8_t y : {0, 8})
        for (const char* t : {static_cast<const char*>(nullptr), ""}) {
            same([&](auto r) { r.text8_centered(64, y, t, 0, 1); },
                 [&] {
                     return call("lcd_text8_centered", {64, y}, t, true, {0, 1});
                 });
            same([&](auto r) { r.text5_centered(64, y, t, 0); },
                 [&] {
                     return call("lcd_text5_centered", {64, y}, t, true, {0});
                 });
            same([&](auto r) { r.text8_const(64, y, t, 1, 1); },
                 [&] {
                     return call("lcd_text8_const", {64, y}, t, true, {1, 1});
                 });
            same([&](auto r) { r.text5_const(64, y, t, 0); },
                 [&] {
                     return call("lcd_text5_const", {64, y}, t, true, {0});
                 });
        }
}

TEST_F(SameAsReference, BigTextEveryPosition) {
    // Space and 'A' have no shape and only advance the pen; nullptr must draw nothing.
    const char* const texts[] = {"+1.5", "-12.3", " 0.0", "0123456789",
                                 "+-. ", "/A9",   "----", nullptr};
    for (const char* text : texts)
        for (uint8_t x : kXs)
            for (uint8_t y : kYs)
                same([&](auto r) { r.big_text(x, y, text); },
                     [&] {
                         return call("lcd_big_text", {x, y}, text, true);
                     });
}

// --- widgets --------------------------------------------------------------------------------

TEST_F(SameAsReference, TitlesOfEveryLength) {
    // Each length is tried with a trailing space alone and with spaces on both sides.
    for (int n = 0; n <= 40; ++n) {
        const std::string text = " " + kAll8.substr(40, n) + " ";
        for (const char* t : {text.c_str() + 1, text.c_str()})
            same([&](auto r) { r.title(t); }, [&] { return call("ui_title", {}, t, true); });
    }
    same([](auto r) { r.title(nullptr); }, [] { return std::string("ui_title(nullptr)"); });
}

TEST_F(SameAsReference, ScrollIndicatorAndIcons) {
    // Count 0 draws only the track. Positions past the count push the box below the screen or wrap
    // it through the 8-bit cast.
    for (int count = 0; count < 256; ++count)
        for (uint8_t position : {0, 1, 2, 3, 4, 5, 6, 9, 10, 20, 50, 100, 127, 128, 200, 255})
            same([&](auto r) { r.scroll_indicator(position, count); },
                 [&] {
                     return call("ui_scroll_indicator", {position, count});
                 });
    // Only indices 0 to 7 draw; every other index must leave the frame alone.
    for (int index = 0; index < 256; ++index)
        same([&](auto r) { r.icon(index); }, [&] { return call("lcd_icon", {index}); });
}

// y values 0 to 7 in kYs check that the title band stays untouched.
TEST_F(SameAsReference, TextRows) {
    for (const char* text : kShortTexts)
        for (uint8_t x : kXs)
            for (uint8_t y : kYs)
                for (uint8_t inverse : {0, 1}) {
                    same([&](auto r) { r.row_text(x, y, text, inverse); },
                         [&] {
                             return call("ui_row_text", {x, y}, text, true, {inverse});
                         });
                    same([&](auto r) { r.row_text_const(x, y, text, inverse); },
                         [&] {
                             return call("ui_row_text_const", {x, y}, text, true, {inverse});
                         });
                }
}

// Cursor 7 and above turn on scrolling, and editMode 2 must act as editing. Rows 31 and 255 wrap
// to y 0 and are skipped, while row 32 wraps to 8.
TEST_F(SameAsReference, SettingRowsForEveryCursorAndMode) {
    const std::string longText = kAll8.substr(33, 40);
    const char* const labels[] = {"", "LANGUAGE ", "SPAN:", longText.c_str(), nullptr};
    const char* const values[] = {"", "OFF", "+12.5g", longText.c_str(), nullptr};
    for (uint8_t cursor : {0, 2, 6, 7, 9, 255})
        for (uint8_t editMode : {0, 1, 2}) {
            // Both sides read the same state fields, so they are set before either draws.
            state.menuCursor = cursor;
            state.editMode = editMode;
            for (uint8_t x : {0, 8, 250})
                for (int row : {0, 1, 2, 5, 6, 7, 30, 31, 32, 255})
                    for (const char* label : labels)
                        for (const char* value : values) {
                            auto describe = [&](const char* name) {
                                return call(name, {x, row}, label, true) + " value " +
                                       quoted(value) + " cursor " + std::to_string(cursor) +
                                       " editMode " + std::to_string(editMode);
                            };
                            same([&](auto r) { r.setting_row(x, row, label, value); },
                                 [&] { return describe("ui_setting_row"); });
                            same([&](auto r) { r.setting_row_const(x, row, label, value); },
                                 [&] { return describe("ui_setting_row_const"); });
                            same([&](auto r) { r.setting_row_const_both(x, row, label, value); },
                                 [&] { return describe("ui_setting_row_const_both"); });
                        }
        }
}

TEST_F(SameAsReference, GBarForEverySpanAndMagnitude) {
    // The values sit around each span's top of span * 10, for example 119, 120 and 121 for span
    // 12, and at the ends of the 32-bit range.
    const int32_t values[] = {INT32_MIN, -100, -1,  0,   1,   2,    5,    9,    10,
                              11,        24,   25,  37,  40,  59,   60,   61,   75,
                              99,        100,  119, 120, 121, 1000, 2550, 2551, INT32_MAX};
    // Span 0 skips the ticks, and 255 pushes the top of the range to 2550.
    for (int span : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 64, 100, 255}) {
        state.gSpan = static_cast<uint8_t>(span);
        for (int32_t a : values)
            for (int32_t b : values)
                same([&](auto r) { r.g_bar(a, b); },
                     [&] {
                         return call("ui_g_bar", {a, b}) + " gSpan " + std::to_string(span);
                     });
    }
}

}  // namespace
