// The instrument's screens. Each is a ScreenFn: it draws the whole frame, then reads keyEvent
// once, acts on a non-zero code and sets the slot back to 0.
#pragma once

#include <iterator>

#include "firmware/runtime/state.h"
#include "firmware/screens/screen_keys.h"

// Where a list's highlight stands: the main menu's entries and the rows of the setup and service
// lists, in their order on the screen. A screen that goes back to a list sets menuCursor to the
// row that led to it, so the list shows that row again.
enum MainMenuEntry : uint8_t {
    MENU_EXIT,
    MENU_DISPLAY_SETUP,
    MENU_GFORCE_SETUP,
    MENU_ADC_VALUES,
    MENU_CALIBRATE,
};
enum DisplaySetupRow : uint8_t {
    DISPLAY_ROW_DONE,
    DISPLAY_ROW_CONTRAST,
    DISPLAY_ROW_BACKLIGHT,
    DISPLAY_ROW_LANGUAGE,
};
enum GforceSetupRow : uint8_t {
    GFORCE_ROW_DONE,
    GFORCE_ROW_SPAN,
    GFORCE_ROW_CYCLE_PLUS,
    GFORCE_ROW_CYCLE_MINUS,
    GFORCE_ROW_ZAXIS_CAL,
    GFORCE_ROW_RESET_CODE,
};
enum AdcValuesRow : uint8_t { ADC_ROW_DONE };
enum CalibrateRow : uint8_t { CALIBRATE_ROW_DONE, CALIBRATE_ROW_1G, CALIBRATE_ROW_0G };
// The code screens' cursor is the digit being set, thousands first.
constexpr uint8_t CODE_DIGIT_COUNT = 4;
// For a screen that does not read menuCursor.
constexpr int NO_CURSOR = -1;

// Every screen, once, with what the tests and the fuzzer need to know about it: the highest
// menuCursor it is shown with (its last row, menu entry or code digit; NO_CURSOR when it does not
// read the cursor), whether it leaves through returnScreen, the title it draws at the top in
// English and in French (nullptr for a screen without one), and what each key does on it (its
// ScreenKeys, below the list). Anything that needs all screens (declarations, names in test
// output, tables of screens) is derived from this list.
// clang-format off
//  screen                     last cursor            returns title (English)   title (French)      keys
#define QV7_SCREEN_LIST(X)                                                                                                   \
    X(screen_main,               NO_CURSOR,             false, nullptr,           nullptr,            kMainKeys)             \
    X(screen_max_values,         NO_CURSOR,             false, " MAX VALUES ",    " MAX VALEURS ",    kMaxValuesKeys)        \
    X(screen_reset_temp_max,     NO_CURSOR,             false, nullptr,           nullptr,            kResetTempMaxKeys)     \
    X(screen_reset_cycles,       NO_CURSOR,             false, nullptr,           nullptr,            kResetCyclesKeys)      \
    X(screen_main_menu,          MENU_CALIBRATE,        false, " MAIN MENU ",     " MENU PRIN ",      kMainMenuKeys)         \
    X(screen_display_setup,      DISPLAY_ROW_LANGUAGE,  false, " DISPLAY SETUP ", " CONFIG AFFICH ",  kDisplaySetupKeys)     \
    X(screen_contrast,           NO_CURSOR,             false, " CONTRAST ",      " CONTRASTE ",      kContrastKeys)         \
    X(screen_gforce_setup,       GFORCE_ROW_RESET_CODE, false, " G-FORCE SETUP ", " CONFIG FORCE-G ", kGforceSetupKeys)      \
    X(screen_zaxis_cal,          NO_CURSOR,             true,  " Z-AXIS CAL ",    " CAL AXE Z ",      kZaxisCalKeys)         \
    X(screen_adc_values,         ADC_ROW_DONE,          false, " ADC VALUES ",    " VALEURS A/D ",    kAdcValuesKeys)        \
    X(screen_calibrate,          CALIBRATE_ROW_0G,      false, " CALIBRATE ",     " CALIBRER ",       kCalibrateKeys)        \
    X(screen_enter_current_code, CODE_DIGIT_COUNT - 1,  false, nullptr,           nullptr,            kEnterCurrentCodeKeys) \
    X(screen_enter_new_code,     CODE_DIGIT_COUNT - 1,  false, nullptr,           nullptr,            kEnterNewCodeKeys)     \
    X(screen_confirm_new_code,   CODE_DIGIT_COUNT - 1,  false, nullptr,           nullptr,            kConfirmNewCodeKeys)   \
    X(screen_enter_reset_code,   CODE_DIGIT_COUNT - 1,  false, nullptr,           nullptr,            kEnterResetCodeKeys)   \
    X(screen_msg_done,           NO_CURSOR,             true,  " MESSAGE ",       " MESSAGE ",        kMessageKeys)          \
    X(screen_msg_incorrect_code, NO_CURSOR,             true,  " MESSAGE ",       " MESSAGE ",        kMessageKeys)          \
    X(screen_msg_code_changed,   NO_CURSOR,             true,  " MESSAGE ",       " MESSAGE ",        kMessageKeys)
// clang-format on

#define QV7_DECLARE_SCREEN(name, lastCursor, returns, titleEn, titleFr, keys) void name();
QV7_SCREEN_LIST(QV7_DECLARE_SCREEN)
#undef QV7_DECLARE_SCREEN

// What each key does on each screen, in the vocabulary of screen_keys.h. The keys of a table are
// SELECT, CW, CCW, F1, F2.
// clang-format off
namespace screen_keys {

constexpr Adjust kContrast{.field = FIELD_CONTRAST, .kind = AdjustKind::kStop,
                           .step = kContrastStep, .low = kContrastMin, .high = kContrastMax};
constexpr Adjust kBacklight{.field = FIELD_BACKLIGHT_ON, .kind = AdjustKind::kFlip};
constexpr Adjust kLanguage{.field = FIELD_LANGUAGE, .kind = AdjustKind::kFlip};
constexpr Adjust kSpan{.field = FIELD_G_SPAN, .kind = AdjustKind::kWrap, .step = 1,
                       .low = kSpanMin, .high = kSpanMax, .belowTo = kSpanMax, .aboveTo = kSpanMin};
constexpr Adjust kCyclePlus{.field = FIELD_CYCLE_PLUS_THRESHOLD, .kind = AdjustKind::kWrap,
                            .step = 1, .byAdjustStep = true,
                            .low = kCyclePlusLow + 1, .high = kCyclePlusHigh - 1,
                            .belowTo = kCyclePlusHigh, .aboveTo = kCyclePlusLow};
// "Up" makes the negative threshold larger in magnitude; 0 is reached from below.
constexpr Adjust kCycleMinus{.field = FIELD_CYCLE_MINUS_THRESHOLD, .kind = AdjustKind::kWrap,
                             .step = -1, .byAdjustStep = true,
                             .low = kCycleMinusLow + 1, .high = 0,
                             .belowTo = kCycleMinusHigh, .aboveTo = kCycleMinusLow};
// The trim has no limit.
constexpr Adjust kZeroY{.field = FIELD_ZERO_Y, .kind = AdjustKind::kModular, .step = 1};

constexpr Action kNothing{};
constexpr Action kToMain{Effect::kGoTo, screen_main};
constexpr Action kReturn{Effect::kReturn};
// The list keys: CW and F2 move the highlight on, CCW and F1 back; in edit mode CW and F1 raise
// the highlighted row's setting, CCW and F2 lower it.
constexpr Action kNextRaising{.effect = Effect::kRowNext, .raises = true};
constexpr Action kNextLowering{.effect = Effect::kRowNext};
constexpr Action kPreviousRaising{.effect = Effect::kRowPrevious, .raises = true};
constexpr Action kPreviousLowering{.effect = Effect::kRowPrevious};
constexpr Action kSelectRow{Effect::kRowSelect};
constexpr Action kDigitUp{Effect::kDigitUp};
constexpr Action kDigitDown{Effect::kDigitDown};
constexpr Action kConfirm{Effect::kConfirm};
constexpr uint32_t kCodeEntry = FIELD_CODE_DIGITS | FIELD_MENU_CURSOR | FIELD_CURRENT_SCREEN;

constexpr Action kMainMenuRows[] = {
    {Effect::kGoTo, screen_main, 0, true},
    {Effect::kGoTo, screen_display_setup, 0, true},
    {Effect::kGoTo, screen_gforce_setup, 0, true},
    {Effect::kGoTo, screen_adc_values, 0, true},
    {Effect::kGoTo, screen_calibrate, 0, true},
};
constexpr Action kDisplaySetupRows[] = {
    {Effect::kGoTo, screen_main_menu, MENU_DISPLAY_SETUP, true},
    {Effect::kGoTo, screen_contrast, 0},
    {Effect::kToggleEdit, nullptr, NO_CURSOR, false, &kBacklight},
    {Effect::kToggleEdit, nullptr, NO_CURSOR, false, &kLanguage},
};
constexpr Action kGforceSetupRows[] = {
    {Effect::kGoTo, screen_main_menu, MENU_GFORCE_SETUP, true},
    {Effect::kToggleEdit, nullptr, NO_CURSOR, false, &kSpan},
    {Effect::kToggleEdit, nullptr, NO_CURSOR, false, &kCyclePlus},
    {Effect::kToggleEdit, nullptr, NO_CURSOR, false, &kCycleMinus},
    // menuCursor is untouched: G-FORCE SETUP comes back with Z-AXIS CAL highlighted.
    {Effect::kShowReturning, screen_zaxis_cal, NO_CURSOR, true},
    {Effect::kGoTo, screen_enter_current_code, 0},
};
constexpr Action kAdcValuesRows[] = {
    {Effect::kGoTo, screen_main_menu, MENU_ADC_VALUES},
};
constexpr Action kCalibrateRows[] = {
    {Effect::kGoTo, screen_main_menu, MENU_CALIBRATE},
    {Effect::kCalibrate1g, screen_msg_done},
    {Effect::kCalibrate0g, screen_msg_done},
};

}  // namespace screen_keys

inline constexpr ScreenKeys kMainKeys{
    .keys = {{Effect::kGoTo, screen_main_menu, MENU_EXIT, true}, {Effect::kGoTo, screen_max_values},
     {Effect::kGoTo, screen_max_values}, {Effect::kGoTo, screen_reset_cycles},
     {Effect::kGoTo, screen_reset_temp_max}},
    .writes = FIELD_CURRENT_SCREEN | FIELD_MENU_CURSOR | FIELD_EDIT_MODE | FIELD_ALARM_ACKNOWLEDGED,
    .acknowledgesAlarm = true};
inline constexpr ScreenKeys kMaxValuesKeys{
    .keys = {screen_keys::kToMain, screen_keys::kToMain, screen_keys::kToMain,
             screen_keys::kConfirm, screen_keys::kToMain},
    .writes = screen_keys::kCodeEntry | FIELD_RETURN_SCREEN | FIELD_MAX_G,
    .reset = Reset::kProtected};
inline constexpr ScreenKeys kResetTempMaxKeys{
    .keys = {screen_keys::kToMain, screen_keys::kToMain, screen_keys::kToMain,
             screen_keys::kConfirm, screen_keys::kToMain},
    .writes = FIELD_CURRENT_SCREEN | FIELD_RETURN_SCREEN | FIELD_TEMP_MAX_G,
    .reset = Reset::kTempMax};
inline constexpr ScreenKeys kResetCyclesKeys{
    .keys = {screen_keys::kToMain, screen_keys::kToMain, screen_keys::kToMain,
             screen_keys::kConfirm, screen_keys::kToMain},
    .writes = FIELD_CURRENT_SCREEN | FIELD_RETURN_SCREEN | FIELD_CYCLE_COUNTS,
    .reset = Reset::kCycles};
inline constexpr ScreenKeys kMainMenuKeys{
    .keys = {screen_keys::kSelectRow, screen_keys::kNextRaising,
             screen_keys::kPreviousLowering, screen_keys::kPreviousRaising,
             screen_keys::kNextLowering},
    .writes = FIELD_CURRENT_SCREEN | FIELD_MENU_CURSOR | FIELD_EDIT_MODE,
    .rows = screen_keys::kMainMenuRows, .rowCount = std::size(screen_keys::kMainMenuRows),
    // An entry past the list (withdrawn by the host while shown) opens nothing, but the cursor
    // and edit mode are cleared all the same.
    .beyond = {Effect::kGoTo, nullptr, 0, true},
    .gatedFrom = MENU_ADC_VALUES};
inline constexpr ScreenKeys kDisplaySetupKeys{
    .keys = {screen_keys::kSelectRow, screen_keys::kNextRaising,
             screen_keys::kPreviousLowering, screen_keys::kPreviousRaising,
             screen_keys::kNextLowering},
    .writes = FIELD_CURRENT_SCREEN | FIELD_MENU_CURSOR | FIELD_EDIT_MODE | FIELD_BACKLIGHT_ON |
        FIELD_LANGUAGE,
    .rows = screen_keys::kDisplaySetupRows, .rowCount = std::size(screen_keys::kDisplaySetupRows)};
inline constexpr ScreenKeys kContrastKeys{
    .keys = {{Effect::kGoTo, screen_display_setup, DISPLAY_ROW_CONTRAST},
     {Effect::kRaise, nullptr, NO_CURSOR, false, &screen_keys::kContrast},
     {Effect::kLower, nullptr, NO_CURSOR, false, &screen_keys::kContrast},
     {Effect::kRaise, nullptr, NO_CURSOR, false, &screen_keys::kContrast},
     {Effect::kLower, nullptr, NO_CURSOR, false, &screen_keys::kContrast}},
    .writes = FIELD_CURRENT_SCREEN | FIELD_MENU_CURSOR | FIELD_CONTRAST};
inline constexpr ScreenKeys kGforceSetupKeys{
    .keys = {screen_keys::kSelectRow, screen_keys::kNextRaising,
             screen_keys::kPreviousLowering, screen_keys::kPreviousRaising,
             screen_keys::kNextLowering},
    .writes = FIELD_CURRENT_SCREEN | FIELD_RETURN_SCREEN | FIELD_MENU_CURSOR | FIELD_EDIT_MODE |
        FIELD_PENDING_CODE | FIELD_CODE_DIGITS | FIELD_G_SPAN | FIELD_CYCLE_PLUS_THRESHOLD |
        FIELD_CYCLE_MINUS_THRESHOLD,
    .rows = screen_keys::kGforceSetupRows, .rowCount = std::size(screen_keys::kGforceSetupRows),
    .selectClearsCode = true};
inline constexpr ScreenKeys kZaxisCalKeys{
    .keys = {screen_keys::kReturn,
     {Effect::kRaise, nullptr, NO_CURSOR, false, &screen_keys::kZeroY},
     {Effect::kLower, nullptr, NO_CURSOR, false, &screen_keys::kZeroY},
     {Effect::kRaise, nullptr, NO_CURSOR, false, &screen_keys::kZeroY},
     {Effect::kLower, nullptr, NO_CURSOR, false, &screen_keys::kZeroY}},
    .writes = FIELD_CURRENT_SCREEN | FIELD_ZERO_Y};
// The one row is DONE; nothing else on this screen takes a key.
inline constexpr ScreenKeys kAdcValuesKeys{
    .keys = {screen_keys::kSelectRow, screen_keys::kNothing, screen_keys::kNothing,
     screen_keys::kNothing, screen_keys::kNothing},
    .writes = FIELD_CURRENT_SCREEN | FIELD_MENU_CURSOR,
    .rows = screen_keys::kAdcValuesRows, .rowCount = std::size(screen_keys::kAdcValuesRows)};
inline constexpr ScreenKeys kCalibrateKeys{
    .keys = {screen_keys::kSelectRow, screen_keys::kNextRaising,
             screen_keys::kPreviousLowering, screen_keys::kPreviousRaising,
             screen_keys::kNextLowering},
    .writes = FIELD_CURRENT_SCREEN | FIELD_RETURN_SCREEN | FIELD_MENU_CURSOR | FIELD_ZERO_Y |
        FIELD_SCALE_Y | FIELD_ZERO_Z | FIELD_SCALE_Z,
    .rows = screen_keys::kCalibrateRows, .rowCount = std::size(screen_keys::kCalibrateRows)};
// The code screens: CW and F1 step the digit up, CCW and F2 down, SELECT moves on or completes
// the code. SELECT's `to` is where a code taken leads, its `cursor` the menuCursor that comes
// with a message (the change flow's messages return to G-FORCE SETUP's code row).
inline constexpr ScreenKeys kEnterCurrentCodeKeys{
    .keys = {{Effect::kDigitSelect, screen_enter_new_code, GFORCE_ROW_RESET_CODE},
             screen_keys::kDigitUp, screen_keys::kDigitDown, screen_keys::kDigitUp,
             screen_keys::kDigitDown},
    .writes = screen_keys::kCodeEntry | FIELD_RETURN_SCREEN,
    .completion = CodeCompletion::kCheckCurrent,
    .codeMessagesReturnTo = screen_gforce_setup};
inline constexpr ScreenKeys kEnterNewCodeKeys{
    .keys = {{Effect::kDigitSelect, screen_confirm_new_code},
             screen_keys::kDigitUp, screen_keys::kDigitDown, screen_keys::kDigitUp,
             screen_keys::kDigitDown},
    .writes = screen_keys::kCodeEntry | FIELD_PENDING_CODE,
    .completion = CodeCompletion::kTakeNew};
inline constexpr ScreenKeys kConfirmNewCodeKeys{
    .keys = {{Effect::kDigitSelect, screen_msg_code_changed, GFORCE_ROW_RESET_CODE},
             screen_keys::kDigitUp, screen_keys::kDigitDown, screen_keys::kDigitUp,
             screen_keys::kDigitDown},
    .writes = screen_keys::kCodeEntry | FIELD_RETURN_SCREEN | FIELD_RESET_CODE,
    .completion = CodeCompletion::kConfirmNew,
    .codeMessagesReturnTo = screen_gforce_setup};
inline constexpr ScreenKeys kEnterResetCodeKeys{
    .keys = {{Effect::kDigitSelect, screen_msg_done},
             screen_keys::kDigitUp, screen_keys::kDigitDown, screen_keys::kDigitUp,
             screen_keys::kDigitDown},
    .writes = screen_keys::kCodeEntry | FIELD_RETURN_SCREEN | FIELD_MAX_G,
    .completion = CodeCompletion::kCheckReset,
    .codeMessagesReturnTo = screen_main};
// Any key returns to the screen that showed the message.
inline constexpr ScreenKeys kMessageKeys{
    .keys = {screen_keys::kReturn, screen_keys::kReturn, screen_keys::kReturn, screen_keys::kReturn,
     screen_keys::kReturn},
    .writes = FIELD_CURRENT_SCREEN};
// clang-format on

// Every screen with its name and facts, for whatever needs them all (test output, tools,
// benchmarks, the fuzzer's invariants and rules).
struct ScreenInfo {
    ScreenFn fn;
    const char* name;
    int lastCursor;       // NO_CURSOR, or the highest menuCursor the screen is shown with
    bool returns;         // leaves through returnScreen
    const char* titleEn;  // the title drawn at the top, nullptr for none
    const char* titleFr;
    const ScreenKeys* keys;  // what each key does, and the fields the screen may write
};
#define QV7_SCREEN_INFO(name, lastCursor, returns, titleEn, titleFr, keys) \
    {name, #name, lastCursor, returns, titleEn, titleFr, &keys},
inline constexpr ScreenInfo kScreenTable[] = {QV7_SCREEN_LIST(QV7_SCREEN_INFO)};
#undef QV7_SCREEN_INFO

// The key facts agree with the rest of the list: a list has one row per cursor position, every
// key that adjusts names its setting, and every field a key or a row changes lies in the screen's
// write mask.
constexpr bool screen_keys_consistent(const ScreenInfo& screen) {
    const ScreenKeys& keys = *screen.keys;
    if (keys.rows != nullptr && keys.rowCount != screen.lastCursor + 1) return false;
    const auto writes = [&](uint32_t fields) { return (keys.writes & fields) == fields; };
    const auto action_ok = [&](const Action& action) {
        if ((action.effect == Effect::kRaise || action.effect == Effect::kLower) &&
            action.adjust == nullptr)
            return false;
        if (action.adjust != nullptr && !writes(action.adjust->field)) return false;
        if (action.cursor != NO_CURSOR && !writes(FIELD_MENU_CURSOR)) return false;
        if (action.clearsEdit && !writes(FIELD_EDIT_MODE)) return false;
        if (action.effect == Effect::kToggleEdit && !writes(FIELD_EDIT_MODE)) return false;
        return true;
    };
    for (const Action& action : keys.keys)
        if (!action_ok(action)) return false;
    for (int i = 0; i < keys.rowCount; ++i)
        if (!action_ok(keys.rows[i])) return false;
    return action_ok(keys.beyond);
}
static_assert(
    [] {
        for (const ScreenInfo& screen : kScreenTable)
            if (!screen_keys_consistent(screen)) return false;
        return true;
    }(),
    "every screen's key facts agree with its rows and its write mask");

// The entry of a screen procedure in kScreenTable; nullptr when fn is none of them.
constexpr const ScreenInfo* screen_info(ScreenFn fn) {
    for (const ScreenInfo& screen : kScreenTable)
        if (screen.fn == fn) return &screen;
    return nullptr;
}

// The name of a screen procedure; nullptr when fn is none of them.
constexpr const char* screen_name(ScreenFn fn) {
    const ScreenInfo* screen = screen_info(fn);
    return screen != nullptr ? screen->name : nullptr;
}

// A screen's name as scripts, logs, messages and test output write it: the procedure's name
// without its "screen_" ("main_menu"); "none" for no screen, "?" for a procedure that is none of
// the screens.
constexpr const char* screen_short_name(ScreenFn fn) {
    if (fn == nullptr) return "none";
    const char* name = screen_name(fn);
    return name != nullptr ? name + 7 : "?";
}
static_assert(
    [] {
        for (const ScreenInfo& screen : kScreenTable) {
            const char* prefix = "screen_";
            for (int i = 0; i < 7; ++i)
                if (screen.name[i] != prefix[i]) return false;
        }
        return true;
    }(),
    "every screen procedure's name starts with screen_");

// The main display's drawing, shared by nothing but screen_main.
void draw_main_display();
