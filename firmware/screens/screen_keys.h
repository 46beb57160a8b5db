// The vocabulary in which the screen list says what each key does on each screen: the settings'
// steps and limits (which the screens use as well, so each is written once), the fields a screen
// may write, and the effects of a key. Plain constexpr data: the frame loop never reads the
// tables, only the named constants.
#pragma once

#include <cstdint>

#include "firmware/runtime/state.h"

// CONTRAST: steps of 2 that stop at the limits (an even value from 0 to 62).
constexpr int kContrastStep = 2;
constexpr int kContrastMin = 0;
constexpr int kContrastMax = 62;
// The bar-graph span moves by 1 g whatever the step, wrapping within 2..12 g.
constexpr int kSpanMin = 2;
constexpr int kSpanMax = 12;
// The cycle thresholds move by adjustStep and wrap rather than stop. The positive one wraps to
// 1 when it would reach 120 or more and to 120 when it would fall to 1 or less; the negative one
// wraps to -1 when it would reach -120 or less and to -120 when it would rise to 1 or more, so 0
// is reached from below.
constexpr int kCyclePlusLow = 1;
constexpr int kCyclePlusHigh = 120;
constexpr int kCycleMinusLow = -120;
constexpr int kCycleMinusHigh = -1;

// The state fields that screens write, as bits of a screen's write mask. The fields that no
// screen writes (the measurement's, the inputs, the switches) have no bit.
enum StateField : uint32_t {
    FIELD_MENU_CURSOR = 1u << 0,
    FIELD_EDIT_MODE = 1u << 1,
    FIELD_CODE_DIGITS = 1u << 2,
    FIELD_PENDING_CODE = 1u << 3,
    FIELD_CYCLE_COUNTS = 1u << 4,  // cyclePlusCount and cycleMinusCount
    FIELD_MAX_G = 1u << 5,         // maxGPlus and maxGMinus
    FIELD_TEMP_MAX_G = 1u << 6,    // tempMaxGPlus and tempMaxGMinus
    FIELD_CONTRAST = 1u << 7,
    FIELD_BACKLIGHT_ON = 1u << 8,
    FIELD_G_SPAN = 1u << 9,
    FIELD_CYCLE_PLUS_THRESHOLD = 1u << 10,
    FIELD_CYCLE_MINUS_THRESHOLD = 1u << 11,
    FIELD_ZERO_Y = 1u << 12,
    FIELD_SCALE_Y = 1u << 13,
    FIELD_ZERO_Z = 1u << 14,
    FIELD_SCALE_Z = 1u << 15,
    FIELD_RESET_CODE = 1u << 16,
    FIELD_LANGUAGE = 1u << 17,
    FIELD_CURRENT_SCREEN = 1u << 18,
    FIELD_RETURN_SCREEN = 1u << 19,
    FIELD_ALARM_ACKNOWLEDGED = 1u << 20,
};

// How a setting moves by one key.
enum class AdjustKind : uint8_t {
    kFlip,     // 0 becomes 1, anything else 0; every direction key flips it
    kStop,     // by the step; a value that would pass a limit stays where it is
    kWrap,     // by the step; past a limit it lands on the value given for that side
    kModular,  // by the step, with no limit: wraps as 32-bit arithmetic does
};

// A setting and how the keys that raise or lower it move it.
struct Adjust {
    StateField field{};
    AdjustKind kind{};
    // What a raising key adds (a lowering key subtracts it); byAdjustStep multiplies it by this
    // pass's adjustStep (1, or 10 with KeyFast).
    int step = 0;
    bool byAdjustStep = false;
    // kStop and kWrap: the values the step may land on, and (kWrap) where a value below low or
    // above high lands instead.
    int low = 0;
    int high = 0;
    int belowTo = 0;
    int aboveTo = 0;
};

// What a key does, or (for SELECT on a list) what the highlighted row does.
enum class Effect : uint8_t {
    kNothing,        // consumed, changes nothing
    kGoTo,           // shows `to`; menuCursor becomes `cursor` unless that is NO_CURSOR, editMode
                     // 0 with clearsEdit
    kShowReturning,  // shows `to` with returnScreen this screen (editMode 0 with clearsEdit)
    kReturn,         // back to returnScreen (the main display when it holds no screen)
    kRowNext,        // the highlight one row on, stopping at the last reachable row; in edit mode
                     // the highlighted row's setting raised (`raises`) or lowered instead
    kRowPrevious,    // one row back, stopping at row 0; in edit mode likewise
    kRowSelect,      // what the highlighted row does (the screen's rows)
    kToggleEdit,     // editMode flipped (a row whose setting the direction keys then change)
    kRaise,          // the screen's setting raised
    kLower,          // lowered
    kDigitUp,        // the code digit under the cursor to (d + 1) mod 10, the others kept
    kDigitDown,      // to (d + 9) mod 10
    kDigitSelect,    // the cursor to the next digit; on the last digit, the code's completion:
                     // a code taken leads to `to` (a code screen from a clean entry, or a message
                     // returning to codeMessagesReturnTo), a code refused to INCORRECT CODE
                     // returning there; with a message menuCursor becomes `cursor`
    kConfirm,        // the screen's reset carried out
    kCalibrate1g,    // zeroY from the Y count, scaleZ from the Z deflection; then DONE, back here
    kCalibrate0g,    // zeroZ from the Z count, scaleY from the Y deflection; then DONE, back here
};

struct Action {
    Effect effect = Effect::kNothing;
    ScreenFn to = nullptr;
    int cursor = -1;  // NO_CURSOR: menuCursor untouched
    bool clearsEdit = false;
    const Adjust* adjust = nullptr;  // a row's setting in edit mode, or the screen's setting
    bool raises = false;             // kRowNext, kRowPrevious: the direction in edit mode
};

// What completing a code (SELECT on its last digit) does.
enum class CodeCompletion : uint8_t {
    kNone,
    kCheckCurrent,  // taken when it is the code in force or the master code
    kTakeNew,       // always taken, as pendingCode
    kConfirmNew,    // taken when it is pendingCode, which becomes the code in force
    kCheckReset,    // taken when it is the code in force; the protected maxima restart from
                    // currentG
};

// What F1 confirms on a reset confirmation.
enum class Reset : uint8_t {
    kNone,
    kTempMax,    // the temporary maxima restart from currentG; DONE, back to the main display
    kCycles,     // both counters to 0; DONE, back to the main display
    kProtected,  // without a reset code the maxima restart from currentG and DONE shows; with
                 // one, the reset code's entry from a clean entry
};

// The keys in the order of their codes, KEY_SELECT first.
constexpr int kKeyCount = 5;

// What one screen does with each key, and the fields it may write.
struct ScreenKeys {
    Action keys[kKeyCount];  // SELECT, CW, CCW, F1, F2
    uint32_t writes;         // StateField bits
    // Lists: what SELECT does on each row, and (in edit mode) the row's setting; a row past the
    // last takes SELECT as `beyond` does. Rows from gatedFrom on are reachable by the direction
    // keys only while calibrateMenuEnabled is 1 (NO_CURSOR: none gated).
    const Action* rows = nullptr;
    int rowCount = 0;
    Action beyond{};
    int gatedFrom = -1;
    // SELECT on a list also starts a clean code entry (pendingCode and every digit 0), whichever
    // row is highlighted.
    bool selectClearsCode = false;
    CodeCompletion completion = CodeCompletion::kNone;
    ScreenFn codeMessagesReturnTo = nullptr;
    Reset reset = Reset::kNone;
    // A key while the alarm is unacknowledged only acknowledges it.
    bool acknowledgesAlarm = false;
};
