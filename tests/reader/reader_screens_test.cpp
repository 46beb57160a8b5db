// The reader against what the firmware drew, on every screen the instrument shows: each screen
// in both languages at every cursor and edit state (walked from power-on with the keys), the
// messages, the splash frame by frame, and the main display at the ends of its values. The
// characters read must be exactly the drawn characters that the frame shows whole, and every
// text shown whole must read as drawn, its blanks included.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <tuple>

#include "firmware/firmware.h"
#include "frames/lcd_text.h"
#include "sim/sim_host.h"
#include "tests/reader/drawn_texts.h"

namespace {

int pitch_advance(const LcdTextRun& r, char ch) {
    if (r.font == LcdFont::Normal) return 8;
    if (r.font == LcdFont::Small) return 6;
    return ch == '+' || ch == '-' ? 14 : ch == '.' ? 12 : 22;
}

// Whether a run holds `text` with its first character's cell at column x.
bool run_holds(const LcdTextRun& r, int x, const std::string& text) {
    int at = r.x;
    for (size_t i = 0; i < r.text.size(); ++i) {
        if (at == x) return r.text.compare(i, text.size(), text) == 0;
        at += pitch_advance(r, r.text[i]);
    }
    return false;
}

// Every drawn text that the frame shows whole reads as drawn, inside one run (normal-video
// blanks at its ends left off).
::testing::AssertionResult texts_read_whole(const uint8_t* frame,
                                            const std::vector<LcdTextRun>& runs) {
    const std::vector<drawn::Char> visible = drawn::visible_chars(frame);
    for (const drawn::Text& t : drawn::texts()) {
        std::string shown = t.text;
        int x = t.x < 128 ? t.x : t.x - 256;
        const bool inverse = t.invertFrom == 0;
        if (!inverse && t.invertFrom != 255) continue;  // partly inverse: two runs
        if (!inverse) {
            const size_t first = shown.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            shown = shown.substr(first, shown.find_last_not_of(' ') - first + 1);
            LcdTextRun probe{0, 0, t.font, t.tall, false, {}};
            for (size_t i = 0; i < first; ++i) x += pitch_advance(probe, t.text[i]);
        }
        // Shown whole: each of its characters is visible.
        bool whole = true;
        LcdTextRun probe{0, 0, t.font, t.tall, inverse, {}};
        int at = x;
        for (char ch : shown) {
            if (!(ch == ' ' && !inverse) &&
                !std::binary_search(visible.begin(), visible.end(),
                                    drawn::Char{t.font, t.tall, inverse, at, t.y, ch}))
                whole = false;
            at += pitch_advance(probe, ch);
        }
        if (!whole) continue;
        bool found = false;
        for (const LcdTextRun& r : runs)
            if (r.font == t.font && r.tall == t.tall && r.inverse == inverse && r.y == t.y &&
                run_holds(r, x, shown))
                found = true;
        if (!found)
            return ::testing::AssertionFailure() << "\"" << shown << "\" drawn at (" << x << ", "
                                                 << int{t.y} << ") is not read as one text";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult reads_as_drawn(const uint8_t* frame) {
    std::vector<LcdTextRun> runs;
    lcd_read_runs(frame, runs);
    const std::vector<drawn::Char> expected = drawn::visible_chars(frame);
    const std::vector<drawn::Char> got = drawn::read_chars(runs);
    std::string problems;
    for (const drawn::Char& c : expected)
        if (!std::binary_search(got.begin(), got.end(), c))
            problems += "  not read: " + drawn::describe(c) + "\n";
    for (const drawn::Char& c : got)
        if (!std::binary_search(expected.begin(), expected.end(), c))
            problems += "  read but not drawn: " + drawn::describe(c) + "\n";
    ::testing::AssertionResult whole = texts_read_whole(frame, runs);
    if (!whole) problems += std::string("  ") + whole.message() + "\n";
    if (problems.empty()) return ::testing::AssertionSuccess();
    std::string drawnList;
    for (const drawn::Text& t : drawn::texts())
        drawnList +=
            "  \"" + t.text + "\" at (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")\n";
    return ::testing::AssertionFailure() << "\n"
                                         << problems << "drawn:\n"
                                         << drawnList << lcd_text_beside_art(frame);
}

// A screen state as far as what it draws is concerned.
using NodeKey = std::tuple<ScreenFn, int, int, int, int, int>;
NodeKey node_key() {
    return {state.currentScreen, state.menuCursor,           state.editMode,
            state.language,      state.calibrateMenuEnabled, state.resetCode != 0};
}

void power_on(uint8_t calibrate) {
    reset_to_program_start();
    sim::reset_host();
    state.adcInputY = 2448;
    state.adcInputZ = 2948;
    power_on_state();
    state.calibrateMenuEnabled = calibrate;
    for (int i = 0; i < 10; ++i) meas_update();
}

std::string where() {
    return std::string(screen_short_name(state.currentScreen)) + " cursor " +
           std::to_string(state.menuCursor) + " edit " + std::to_string(state.editMode) +
           (state.language ? " French" : " English") +
           (state.calibrateMenuEnabled ? " calibrate" : "");
}

TEST(ReaderOnScreens, EveryScreenStateReachedByKeysReadsAsDrawn) {
    // Breadth first over the keys from power-on, with and without the service entries.
    std::map<NodeKey, InstrumentState> seen;
    std::queue<InstrumentState> open;
    // Also with a code set, so that the code screens meet a wrong code and the reset asks for it.
    for (int32_t code : {0, 4321})
        for (uint8_t calibrate : {0, 1}) {
            power_on(calibrate);
            state.resetCode = code;
            if (seen.emplace(node_key(), state).second) open.push(state);
        }
    std::map<ScreenFn, std::set<int>> languages;
    while (!open.empty()) {
        const InstrumentState node = open.front();
        open.pop();
        state = node;
        measure_and_draw();
        languages[state.currentScreen].insert(state.language);
        ASSERT_TRUE(reads_as_drawn(state.frameBuffer)) << where();
        for (uint8_t key : {KEY_SELECT, KEY_CW, KEY_CCW, KEY_F1, KEY_F2}) {
            state = node;
            post_key(key);
            measure_and_draw();
            if (seen.emplace(node_key(), state).second) open.push(state);
        }
    }
    // The walk reached every screen in both languages.
    for (const ScreenInfo& s : kScreenTable) EXPECT_EQ(languages[s.fn].size(), 2u) << s.name;
    EXPECT_GT(seen.size(), 150u);
}

TEST(ReaderOnScreens, RandomSessionsReadAsDrawnOnEveryFrame) {
    std::mt19937 random(7);
    power_on(1);
    for (int step = 0; step < 4000; ++step) {
        const unsigned roll = random() % 100;
        if (roll < 60) post_key(static_cast<uint8_t>(1 + random() % 5));
        if (roll >= 90) {
            state.adcInputY = static_cast<int32_t>(random() % 4097);
            state.adcInputZ = static_cast<int32_t>(random() % 4097);
        }
        if (roll == 89) state.calibrateMenuEnabled ^= 1;
        if (roll == 88) state.language ^= 1;
        measure_and_draw();
        ASSERT_TRUE(reads_as_drawn(state.frameBuffer)) << "step " << step << ", " << where();
    }
}

TEST(ReaderOnScreens, MainDisplayAtTheEndsOfItsValues) {
    const int32_t gs[] = {0, 25, -25, 99, -99, 100, -100, 125, -362, 999, INT32_MAX, INT32_MIN};
    const int32_t counts[] = {0, 7, 123456, 1234567, 12345678, -1};
    for (int32_t g : gs)
        for (int32_t count : counts) {
            power_on(0);
            state.currentG = g;
            state.tempMaxGPlus = std::max(g, 37);
            state.tempMaxGMinus = std::min(g, -125);
            state.cyclePlusCount = count;
            state.cycleMinusCount = count / 3;
            draw_screen();
            ASSERT_TRUE(reads_as_drawn(state.frameBuffer)) << "G " << g << ", count " << count;
        }
}

TEST(ReaderOnScreens, EverySplashFrameReadsAsDrawn) {
    // Once as at power-on, once as a splash that resumes after a restarted run set the service
    // flag, which adds the CALIBRATE line.
    for (uint8_t calibrate : {0, 1}) {
        reset_to_program_start();
        sim::reset_host();
        int frames = 0;
        sim::host.onPump = [&] {
            if (++frames > 80) return;
            EXPECT_TRUE(reads_as_drawn(sim::host.panel.frame())) << "splash frame " << frames;
            state.calibrateMenuEnabled = calibrate;
        };
        sim::run_passes(1);
        EXPECT_GE(frames, 80);
    }
}

}  // namespace
