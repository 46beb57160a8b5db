// DISPLAY SETUP and CONTRAST: the list with its edit mode, the two-state settings and their
// hooks, the contrast limits, and the ways back.
#include "tests/firmware/screen_fixture.h"

namespace screen_test {
namespace {

using sim::kBacklightOff;
using sim::kBacklightOn;
using sim::kContrastChanged;
using sim::kSettingsChanged;

// Each test starts from the power-on state on DISPLAY SETUP, with row 0 highlighted and editing
// off.
class DisplaySetup : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        open(screen_display_setup);
    }
};

// The rows run from 0 (DONE) to 3 (LANG) and the highlight stops at both ends instead of wrapping;
// F1 moves it up one row, as CCW does.
TEST_F(DisplaySetup, TheHighlightStopsAtDoneAndAtLang) {
    key(KEY_CCW);
    EXPECT_EQ(state.menuCursor, 0);
    for (int i = 0; i < 5; ++i) key(KEY_CW);
    EXPECT_EQ(state.menuCursor, 3);
    key(KEY_F1);
    EXPECT_EQ(state.menuCursor, 2);
    EXPECT_SCREEN(screen_display_setup);
}

TEST_F(DisplaySetup, EditingTheBacklightFlipsItOnEveryDirectionKeyWithItsHook) {
    go_to_row(2);
    key(KEY_SELECT);
    EXPECT_EQ(state.editMode, 1);
    EXPECT_EQ(state.menuCursor, 2);

    const uint8_t keys[] = {KEY_CW, KEY_CCW, KEY_F1, KEY_F2};
    for (int i = 0; i < 4; ++i) {
        key(keys[i]);
        // The backlight is on at power-on and every key flips it, so after key i it is on exactly
        // when i is odd: CW off, CCW on, F1 off, F2 on.
        const bool nowOn = i % 2 == 1;  // starts on: off, on, off, on
        EXPECT_EQ(state.backlightOn, nowOn ? 1 : 0);
        EXPECT_EQ(state.menuCursor, 2);
    }
    // Two flips each way call each backlight hook twice, and leaving edit mode calls no settings
    // hook.
    EXPECT_EQ(hook_calls(kBacklightOff), 2);
    EXPECT_EQ(hook_calls(kBacklightOn), 2);

    key(KEY_SELECT);
    EXPECT_EQ(state.editMode, 0);
    EXPECT_EQ(hook_calls(kSettingsChanged), 0);
}

TEST_F(DisplaySetup, EditingTheLanguageFlipsItWithoutAHook) {
    go_to_row(3);
    key(KEY_SELECT);
    key(KEY_F2);
    EXPECT_EQ(state.language, 1);
    key(KEY_CW);
    EXPECT_EQ(state.language, 0);
    key(KEY_CCW);
    EXPECT_EQ(state.language, 1);
    // No hook of any kind runs for the language.
    for (int count : sim::host.hookCalls) EXPECT_EQ(count, 0);
    // Any non-zero edit flag switches off.
    state.editMode = 7;
    key(KEY_SELECT);
    EXPECT_EQ(state.editMode, 0);
}

// SELECT on row 0 goes back to the main menu with row 1, the DISPLAY SETUP entry, highlighted.
TEST_F(DisplaySetup, DoneReturnsToTheMenuOnDisplaySetup) {
    key(KEY_SELECT);
    EXPECT_SCREEN(screen_main_menu);
    EXPECT_EQ(state.menuCursor, 1);
    EXPECT_EQ(state.editMode, 0);
    EXPECT_EQ(hook_calls(kSettingsChanged), 0);
}

// Contrast is 32 after power-on, so one CW step of two gives 34; by the time CONTRAST is left, the
// settings hook and the contrast hook have each run once.
TEST_F(DisplaySetup, ContrastOpensAtZeroAndReturnsToAdjustContrast) {
    go_to_row(1);
    key(KEY_SELECT);
    EXPECT_SCREEN(screen_contrast);
    EXPECT_EQ(state.menuCursor, 0);
    key(KEY_CW);
    EXPECT_EQ(state.contrast, 34);
    key(KEY_SELECT);
    EXPECT_SCREEN(screen_display_setup);
    EXPECT_EQ(state.menuCursor, 1);
    EXPECT_EQ(hook_calls(kSettingsChanged), 1);
    EXPECT_EQ(hook_calls(kContrastChanged), 1);
}

struct ContrastCase {
    uint8_t from;
    uint8_t key;
    uint8_t to;
};

// The range is 0 to 62 in steps of two: CW and F1 raise, CCW and F2 lower, and a step past a limit
// stays at the limit. The contrast hook runs even when the value does not move, as for 62 with CW.
TEST_F(DisplaySetup, ContrastStepsByTwoStopsAtItsLimitsAndAlwaysCallsTheHook) {
    const ContrastCase cases[] = {
        {32, KEY_CW, 34}, {32, KEY_F1, 34}, {32, KEY_CCW, 30}, {32, KEY_F2, 30}, {60, KEY_CW, 62},
        {62, KEY_CW, 62}, {62, KEY_F1, 62}, {2, KEY_CCW, 0},   {0, KEY_CCW, 0},  {0, KEY_F2, 0},
    };
    for (const ContrastCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << int{c.from} << " key " << int{c.key});
        // SetUp runs again for each case, so the state and the hook counts start fresh before the
        // screen is set directly.
        SetUp();
        state.currentScreen = screen_contrast;
        state.contrast = c.from;
        key(c.key);
        EXPECT_EQ(state.contrast, c.to);
        EXPECT_EQ(hook_calls(kContrastChanged), 1);
        EXPECT_SCREEN(screen_contrast);
    }
}

}  // namespace
}  // namespace screen_test
