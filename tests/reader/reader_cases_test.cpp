// The reader's rules on hand-made frames: what a clipped or over-drawn text reads as, blanks,
// lines and the search, and frames that are no picture at all.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "frames/lcd_text.h"

namespace {

std::vector<LcdTextRun> read(const uint8_t* frame = state.frameBuffer) {
    std::vector<LcdTextRun> runs;
    lcd_read_runs(frame, runs);
    return runs;
}

// The runs as "x,y:text" (T tall, I inverse, S 5x7, B big), for comparing in one line.
std::string listing(const std::vector<LcdTextRun>& runs) {
    std::string out;
    for (const LcdTextRun& r : runs) {
        if (!out.empty()) out += " | ";
        out += std::to_string(r.x) + "," + std::to_string(r.y) + ":";
        if (r.font == LcdFont::Small) out += "S";
        if (r.font == LcdFont::Big) out += "B";
        if (r.tall) out += "T";
        if (r.inverse) out += "I";
        out += "\"" + r.text + "\"";
    }
    return out;
}

struct DrawCase {
    const char* what;
    void (*draw)();
    const char* runs;
};

class ReaderCases : public ::testing::Test {
protected:
    void SetUp() override {
        reset_to_program_start();
        lcd_clear();
    }
};

// A character is read when its cell shows exactly its glyph and all its ink is on the screen.
TEST_F(ReaderCases, ClippedTextReadsAsTheCharactersShownWhole) {
    const DrawCase cases[] = {
        // From x = 236 (-20) the cells start at -20, -12, -4, 4, 12: C still has ink off the
        // left edge, D and E are whole.
        {"start left of the screen", [] { lcd_text8(236, 8, "ABCDE", 0, 0); }, "4,8:\"DE\""},
        // A's last column is blank: its cell may hang one column over the right edge, not two.
        {"one blank column off the right", [] { lcd_text8(121, 8, "A", 0, 0); }, "121,8:\"A\""},
        {"ink off the right", [] { lcd_text8(122, 8, "A", 0, 0); }, ""},
        {"second character off the right", [] { lcd_text8(116, 8, "AB", 0, 0); }, "116,8:\"A\""},
        // Double height from y 50: the glyphs' blank last row falls below the screen, a
        // descender's does not.
        {"double height over the bottom", [] { lcd_text8(0, 50, "GF: +1.0", 1, 0); },
         "0,50:T\"GF: +1.0\""},
        {"descender over the bottom", [] { lcd_text8(0, 50, "Ag", 1, 0); }, "0,50:T\"A\""},
        {"5x7 on the top row", [] { lcd_text5(0, 0, "2.01", 100); }, "0,0:S\"2.01\""},
        // An inverse cell must lie wholly on the screen.
        {"inverse over the right edge", [] { lcd_text8(116, 8, "AB", 0, 1); }, "116,8:I\"A\""},
        {"5x7 inverse on the top row", [] { lcd_text5(0, 0, "AB", 0); }, ""},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.draw();
        EXPECT_EQ(listing(read()), c.runs);
    }
}

// Something drawn into a character's cell hides that character; the rest of its text still
// reads, split where the hidden character was.
TEST_F(ReaderCases, OverDrawnCharactersAreNotRead) {
    const DrawCase cases[] = {
        {"a pixel in a blank part of a cell",
         [] {
             lcd_text8(0, 8, "HELLO", 0, 0);
             lcd_pixel(21, 10, 1);  // inside the first L, where the glyph is blank
         },
         "0,8:\"HE\" | 24,8:\"LO\""},
        {"a line through the text",
         [] {
             lcd_text8(0, 8, "HELLO", 0, 0);
             lcd_line(12, 0, 12, 63, 1);
         },
         "0,8:\"H\" | 16,8:\"LLO\""},
        {"two texts over each other",
         [] {
             lcd_text8(0, 8, "ABCD", 0, 0);
             lcd_text8(20, 8, "OK", 0, 0);
         },
         "0,8:\"AB\""},
        // Cells overlapping on a blank column: both texts whole (the main display's wide
        // counter meets the maximum this way).
        {"cells sharing a blank column",
         [] {
             lcd_text8(0, 8, "12", 0, 0);
             lcd_text8(15, 8, "+3", 0, 0);
         },
         "0,8:\"12\" | 15,8:\"+3\""},
        {"an inverse cell with a pixel cleared",
         [] {
             lcd_text8(0, 8, " RESET ", 0, 1);
             lcd_pixel(3, 9, 0);
         },
         "8,8:I\"RESET \""},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.draw();
        EXPECT_EQ(listing(read()), c.runs);
    }
}

TEST_F(ReaderCases, BlanksBetweenWordsAreSpacesAndBlanksAtTheEndsShowOnlyInInverse) {
    const DrawCase cases[] = {
        {"symbols between words", [] { lcd_text8(16, 40, "USE { } OR ~", 0, 0); },
         "16,40:\"USE { } OR ~\""},
        {"several blanks", [] { lcd_text8(0, 8, "A   B", 0, 0); }, "0,8:\"A   B\""},
        {"normal blanks at the ends", [] { lcd_text8(0, 8, "  AB  ", 0, 0); }, "16,8:\"AB\""},
        {"inverse blanks at the ends", [] { lcd_text8(0, 56, " RESET ", 0, 1); },
         "0,56:I\" RESET \""},
        // Label and value drawn apart on one pitch read as one run.
        {"two texts on one pitch",
         [] {
             lcd_text8(0, 16, "CYCLE +: ", 0, 0);
             lcd_text8(72, 16, "+5.0g", 0, 0);
         },
         "0,16:\"CYCLE +: +5.0g\""},
        {"big digits with a leading blank", [] { lcd_big_text(45, 17, " 12"); }, "67,17:B\"12\""},
        {"big digits, signs and point", [] { lcd_big_text(45, 17, "-9.5"); }, "45,17:B\"-9.5\""},
        {"a sign alone is no text", [] { lcd_text8(0, 8, "-", 0, 0); }, ""},
        {"an inverse blank alone is no text", [] { lcd_text8(0, 8, "  ", 0, 1); }, ""},
        {"signs together are", [] { lcd_text8(89, 0, "---.-", 0, 0); }, "89,0:\"---.-\""},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.draw();
        EXPECT_EQ(listing(read()), c.runs);
    }
}

// The screens as a user reads them: lines top to bottom, and the search across a line's runs.
class ReaderOnInstrument : public ::testing::Test {
protected:
    void SetUp() override {
        reset_to_program_start();
        state.adcInputY = 2048;
        state.adcInputZ = 2048;
        power_on_state();
        for (int i = 0; i < 10; ++i) meas_update();
    }
    static void show(ScreenFn screen, uint8_t cursor, uint8_t edit) {
        state.currentScreen = screen;
        state.menuCursor = cursor;
        state.editMode = edit;
        measure_and_draw();
    }
    static bool shows(const char* text, bool selected) {
        return lcd_shows_text(read(), text, selected);
    }
};

TEST_F(ReaderOnInstrument, ScreensReadAsLines) {
    show(screen_main_menu, 1, 0);
    EXPECT_EQ(lcd_screen_text(state.frameBuffer), "MAIN MENU\nDISPLAY\nSETUP");
    state.cyclePlusCount = 123456;
    state.tempMaxGPlus = 87;
    state.currentG = -25;
    state.tempMaxGMinus = -31;
    state.currentScreen = screen_main;
    draw_screen();
    // The wide counter ends one column before the maximum's '+': one blank between them.
    EXPECT_EQ(lcd_screen_text(state.frameBuffer), "123456 +8.7\n-2.5\n0      -3.1");
    state.language = 1;
    show(screen_msg_incorrect_code, 0, 0);
    EXPECT_EQ(lcd_screen_text(state.frameBuffer), "MESSAGE\nCODE\nINCORRECT");
}

TEST_F(ReaderOnInstrument, SelectedTextIsTheInverseRowOrValue) {
    show(screen_display_setup, 0, 0);
    EXPECT_TRUE(shows("*** DONE ***", true));
    EXPECT_TRUE(shows("BACKLIGHT: ON", false));
    EXPECT_FALSE(shows("BACKLIGHT", true));
    show(screen_display_setup, 2, 0);
    EXPECT_TRUE(shows("BACKLIGHT: ON", true));
    EXPECT_FALSE(shows("DONE", true));
    // Editing: only the value is inverse, and the row still reads whole across its two runs.
    show(screen_display_setup, 2, 1);
    EXPECT_TRUE(shows("ON", true));
    EXPECT_FALSE(shows("BACKLIGHT", true));
    EXPECT_FALSE(shows("BACKLIGHT: ON", true));
    EXPECT_TRUE(shows("BACKLIGHT: ON", false));
    EXPECT_FALSE(shows("BACKLIGHT:  ON", false));
    EXPECT_FALSE(shows("LANG: FRANCAIS", false));
    EXPECT_TRUE(shows("", false));
}

TEST(ReaderInput, AnyFrameGivesADefinedResult) {
    std::vector<LcdTextRun> runs;
    uint8_t frame[LCD_FRAME_BYTES];
    std::memset(frame, 0, sizeof frame);
    lcd_read_runs(frame, runs);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(lcd_screen_text(frame), "");
    // All lit: inverse blanks everywhere, and no text.
    std::memset(frame, 0xFF, sizeof frame);
    lcd_read_runs(frame, runs);
    EXPECT_TRUE(runs.empty());
    // Noise, dense and sparse: whatever is read lies on the screen and is not empty.
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        const unsigned density = round % 3 == 0 ? 2 : round % 3 == 1 ? 16 : 64;
        for (uint8_t& byte : frame) {
            byte = 0;
            for (int b = 0; b < 8; ++b)
                if (random() % density == 0) byte |= static_cast<uint8_t>(1u << b);
        }
        lcd_read_runs(frame, runs);
        for (const LcdTextRun& r : runs) {
            EXPECT_FALSE(r.text.empty());
            EXPECT_GT(r.x + lcd_run_width(r), 0);
            EXPECT_LT(r.x, LCD_WIDTH);
            EXPECT_GE(r.y, 0);
            EXPECT_LT(r.y, LCD_HEIGHT);
        }
        std::vector<std::string> lines;
        lcd_text_lines(runs, lines);
        EXPECT_LE(lines.size(), runs.size());
    }
}

TEST(ReaderInput, RunsReuseTheCallersStorage) {
    reset_to_program_start();
    lcd_text8(0, 8, "FIRST ROW", 0, 0);
    lcd_text8(0, 24, "SECOND", 0, 1);
    std::vector<LcdTextRun> runs(5, LcdTextRun{9, 9, LcdFont::Big, true, true, "stale"});
    lcd_read_runs(state.frameBuffer, runs);
    EXPECT_EQ(listing(runs), "0,8:\"FIRST ROW\" | 0,24:I\"SECOND\"");
    const LcdTextRun* storage = runs.data();
    lcd_read_runs(state.frameBuffer, runs);
    EXPECT_EQ(runs.data(), storage);
}

}  // namespace

namespace {

bool same_glyph(LcdFont font, int a, int b) {
    if (font == LcdFont::Small)
        return std::memcmp(&font5x7[(a - 32) * 5], &font5x7[(b - 32) * 5], 5) == 0;
    return std::memcmp(&font8x8[(a - 32) * 8], &font8x8[(b - 32) * 8], 8) == 0;
}

// Every glyph of the fonts reads back on its own, in each height and video: the shapes that
// steer the search must not leave one out. The box pieces draw lines and read as nothing.
TEST(ReaderGlyphs, EveryGlyphReadsBackInEveryHeightAndVideo) {
    struct Style {
        const char* name;
        LcdFont font;
        bool tall, inverse;
        int first, last;
    };
    const Style styles[] = {
        {"8x8", LcdFont::Normal, false, false, 33, 138},
        {"8x8 tall", LcdFont::Normal, true, false, 33, 138},
        {"8x8 inverse", LcdFont::Normal, false, true, 33, 138},
        {"8x8 tall inverse", LcdFont::Normal, true, true, 33, 138},
        {"5x7", LcdFont::Small, false, false, 33, 130},
        {"5x7 inverse", LcdFont::Small, false, true, 33, 130},
    };
    for (const Style& s : styles)
        for (int c = s.first; c <= s.last; ++c) {
            if (s.font == LcdFont::Normal && c >= 130 && c <= 137) continue;
            // The knob arrow reaches into its cell's last column: it is read next to the text
            // it stands in ("USE { } OR ~"), not on its own.
            if (s.font == LcdFont::Normal && c == 126) continue;
            // Twice, so that a sign is text too. A shape drawn under two codes reads as the
            // first.
            char expected = static_cast<char>(c);
            for (int other = s.first; other < c; ++other)
                if (same_glyph(s.font, other, c)) {
                    expected = static_cast<char>(other);
                    break;
                }
            const char text[] = {static_cast<char>(c), static_cast<char>(c), '\0'};
            reset_to_program_start();
            if (s.font == LcdFont::Normal)
                lcd_text8(20, 20, text, s.tall ? 1 : 0, s.inverse ? 1 : 0);
            else
                lcd_text5(20, 20, text, s.inverse ? 0 : 100);
            const std::string got = listing(read());
            const std::string want = "20,20:" + std::string(s.font == LcdFont::Small ? "S" : "") +
                                     (s.tall ? "T" : "") + (s.inverse ? "I" : "") + "\"" +
                                     expected + expected + "\"";
            // The apostrophe and the comma (and the 5x7 hyphen and underscore) are one shape at
            // two heights: alone, they read both ways.
            const bool twoWays =
                c == '\'' || c == ',' || (s.font == LcdFont::Small && (c == '-' || c == '_'));
            if (twoWays)
                EXPECT_NE(got.find(want), std::string::npos)
                    << s.name << " code " << c << ": " << got;
            else
                EXPECT_EQ(got, want) << s.name << " code " << c;
        }
}

}  // namespace
