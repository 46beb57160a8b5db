// G-FORCE SETUP and Z-AXIS CAL: the list, the wrap of the span and of both thresholds with steps
// of 1 and 10, the code fields cleared on every SELECT, and the trim of zeroY.
#include "tests/firmware/screen_fixture.h"

namespace screen_test {
namespace {

using sim::kSettingsChanged;

// Each test starts from the power-on state on G-FORCE SETUP, with row 0 highlighted and editing
// off.
class GForceSetup : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        open(screen_gforce_setup);
    }
};

// Rows run from 0 (DONE) to 5 (the code row) without wrapping; F2 moves down and F1 moves up, so
// eight F2 presses stop at 5.
TEST_F(GForceSetup, TheHighlightStopsAtDoneAndAtTheCodeRow) {
    key(KEY_CCW);
    EXPECT_EQ(state.menuCursor, 0);
    for (int i = 0; i < 8; ++i) key(KEY_F2);
    EXPECT_EQ(state.menuCursor, 5);
    key(KEY_F1);
    EXPECT_EQ(state.menuCursor, 4);
}

// Row 2 holds the CYCLE + threshold, which is 50 after power-on; entering and leaving edit mode
// leaves both it and the highlight alone.
TEST_F(GForceSetup, SelectTwiceEntersAndLeavesEditingWithoutChangingTheValue) {
    go_to_row(2);
    key(KEY_SELECT);
    EXPECT_EQ(state.editMode, 1);
    key(KEY_SELECT);
    EXPECT_EQ(state.editMode, 0);
    EXPECT_EQ(state.cyclePlusThreshold, 50);
    EXPECT_EQ(state.menuCursor, 2);
}

// In edit mode the direction keys change the span instead of the highlight: from its power-on 6,
// CW gives 7 and two F2 presses give 5.
TEST_F(GForceSetup, WhileEditingTheHighlightStays) {
    go_to_row(1);
    key(KEY_SELECT);
    key(KEY_CW);
    key(KEY_F2);
    key(KEY_F2);
    EXPECT_EQ(state.menuCursor, 1);
    EXPECT_EQ(state.gSpan, 5);
}

// One key on one value row (1 span, 2 CYCLE +, 3 CYCLE -), with the start value, the adjust step,
// the key and the expected value.
struct WrapCase {
    uint8_t row;
    int from;
    uint8_t step;
    uint8_t key;
    int to;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << "row " << int{c.row} << " from " << c.from << " step " << int{c.step} << " key "
        << int{c.key} << " -> " << c.to;
}

class ValueWrap : public GForceSetup, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ValueWrap, OneKeyInEditMode) {
    const WrapCase& c = GetParam();
    // The rows not under test keep their power-on values.
    state.gSpan = static_cast<uint8_t>(c.row == 1 ? c.from : 6);
    state.cyclePlusThreshold = static_cast<int8_t>(c.row == 2 ? c.from : 50);
    state.cycleMinusThreshold = static_cast<int8_t>(c.row == 3 ? c.from : -50);
    state.menuCursor = c.row;
    state.editMode = 1;
    state.adjustStep = c.step;
    key(c.key);
    const int value = c.row == 1   ? state.gSpan
                      : c.row == 2 ? state.cyclePlusThreshold
                                   : state.cycleMinusThreshold;
    EXPECT_EQ(value, c.to);
    EXPECT_EQ(state.menuCursor, c.row);
    EXPECT_EQ(state.editMode, 1);
    // The measurement picks the new value up by itself: no hook tells anyone.
    for (int count : sim::host.hookCalls) EXPECT_EQ(count, 0);
}

// Examples from the table: span 12 up gives 2 and span 2 down gives 12, still moving by 1 under
// step 10; CYCLE + at 115 up by 10 gives 1 rather than 5; CYCLE - at -50 with F2 and step 10 gives
// -40.
INSTANTIATE_TEST_SUITE_P(SpanAndThresholds, ValueWrap,
                         ::testing::Values(
                             // The span moves by 1 whatever the step.
                             WrapCase{1, 6, 1, KEY_CW, 7}, WrapCase{1, 12, 1, KEY_CW, 2},
                             WrapCase{1, 12, 10, KEY_F1, 2}, WrapCase{1, 2, 1, KEY_CCW, 12},
                             WrapCase{1, 2, 10, KEY_F2, 12}, WrapCase{1, 7, 10, KEY_F2, 6},
                             // CYCLE +: within 1..120.
                             WrapCase{2, 50, 1, KEY_CW, 51}, WrapCase{2, 119, 1, KEY_CW, 1},
                             WrapCase{2, 118, 1, KEY_F1, 119}, WrapCase{2, 2, 1, KEY_CCW, 120},
                             WrapCase{2, 3, 1, KEY_F2, 2}, WrapCase{2, 50, 10, KEY_CW, 60},
                             WrapCase{2, 115, 10, KEY_CW, 1}, WrapCase{2, 11, 10, KEY_CCW, 120},
                             WrapCase{2, 12, 10, KEY_CCW, 2},
                             // CYCLE -: within -120..0; up means further from zero.
                             WrapCase{3, -50, 1, KEY_CW, -51}, WrapCase{3, -119, 1, KEY_CW, -1},
                             WrapCase{3, -118, 1, KEY_F1, -119}, WrapCase{3, -1, 1, KEY_CCW, 0},
                             WrapCase{3, 0, 1, KEY_CCW, -120}, WrapCase{3, -5, 10, KEY_CCW, -120},
                             WrapCase{3, -5, 10, KEY_F2, -120}, WrapCase{3, -115, 10, KEY_CW, -1},
                             WrapCase{3, -50, 10, KEY_F2, -40}));

// SetUp runs again for each row, so every case starts fresh. SELECT on any row, whether it opens,
// edits or leaves, zeroes pendingCode and all four digits.
TEST_F(GForceSetup, EverySelectClearsTheCodeEntry) {
    for (uint8_t row = 0; row <= 5; ++row) {
        SCOPED_TRACE(int{row});
        SetUp();
        state.menuCursor = row;
        state.pendingCode = 4711;
        for (uint8_t& d : state.codeDigits) d = 3;
        key(KEY_SELECT);
        EXPECT_EQ(state.pendingCode, 0);
        EXPECT_EQ(entered_digits(), 0);
    }
}

// Row 2 of the main menu is its G-FORCE SETUP entry, and leaving calls no settings hook even with
// editing on.
TEST_F(GForceSetup, DoneReturnsToTheMenuOnGForceSetupWithoutAHook) {
    state.editMode = 1;  // SELECT leaves from any mode
    key(KEY_SELECT);
    EXPECT_SCREEN(screen_main_menu);
    EXPECT_EQ(state.menuCursor, 2);
    EXPECT_EQ(state.editMode, 0);
    EXPECT_EQ(hook_calls(kSettingsChanged), 0);
}

// The code row opens ENTER CURRENT CODE with the cursor on the first digit.
TEST_F(GForceSetup, TheCodeRowStartsTheCodeFlowOnItsFirstDigit) {
    go_to_row(5);
    key(KEY_SELECT);
    EXPECT_SCREEN(screen_enter_current_code);
    EXPECT_EQ(state.menuCursor, 0);
}

// Row 4 opens Z-AXIS CAL with returnScreen set, so its SELECT comes back to row 4.
TEST_F(GForceSetup, ZAxisCalTrimsZeroYAndComesBackHighlighted) {
    go_to_row(4);
    key(KEY_SELECT);
    EXPECT_SCREEN(screen_zaxis_cal);
    EXPECT_EQ(state.returnScreen, screen_gforce_setup);
    EXPECT_EQ(state.editMode, 0);

    // F1 raises zeroY by one and F2 lowers it, so three of each end at the power-on 2048; then CW,
    // CW and CCW leave it at 2049.
    for (uint8_t k : {KEY_F1, KEY_F1, KEY_F1, KEY_F2, KEY_F2, KEY_F2}) key(k);
    EXPECT_EQ(state.zeroY, 2048);
    key(KEY_CW);
    key(KEY_CW);
    key(KEY_CCW);
    EXPECT_EQ(state.zeroY, 2049);
    EXPECT_EQ(state.zeroZ, 2048);
    EXPECT_EQ(state.scaleY, 1000);
    // Only zeroY moves, and the settings hook does not run until SELECT leaves the screen.
    EXPECT_EQ(hook_calls(kSettingsChanged), 0);

    key(KEY_SELECT);
    EXPECT_SCREEN(screen_gforce_setup);
    EXPECT_EQ(state.menuCursor, 4);
    EXPECT_EQ(hook_calls(kSettingsChanged), 1);
}

TEST_F(GForceSetup, TheTrimMovesTheReadingOverTheFilter) {
    // Y on its own gives a G of its magnitude, negative (Z at its zero reads as negative).
    state.adcInputY = 2448;
    // Ten frames fill the ten-entry filter with the new input, 400 counts above zeroY, which reads
    // as -10.
    settle();
    ASSERT_EQ(state.currentG, -10);
    state.currentScreen = screen_zaxis_cal;
    state.returnScreen = screen_gforce_setup;
    for (int i = 0; i < 40; ++i) key(KEY_F1);  // the zero moves 40 counts toward the sample
    // 2048 plus 40 gives 2088, which cuts the offset from the 2448 input to 360.
    EXPECT_EQ(state.zeroY, 2088);
    settle();
    // With 360 counts instead of 400, the reading falls from -10 to -9.
    EXPECT_EQ(state.currentG, -9);
}

}  // namespace
}  // namespace screen_test
