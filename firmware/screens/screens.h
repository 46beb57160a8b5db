// The instrument's screens. Each is a ScreenFn: it draws the whole frame, then reads keyEvent
// once, acts on a non-zero code and sets the slot back to 0.
#pragma once

#include "firmware/runtime/state.h"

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
// read the cursor), whether it leaves through returnScreen, and the title it draws at the top in
// English and in French (nullptr for a screen without one). Anything that needs all screens
// (declarations, names in test output, tables of screens) is derived from this list.
// clang-format off
//  screen                     last cursor               returns title (English)    title (French)
#define QV7_SCREEN_LIST(X)                                                                         \
    X(screen_main,               NO_CURSOR,                false, nullptr,           nullptr)      \
    X(screen_max_values,         NO_CURSOR,                false, " MAX VALUES ",    " MAX VALEURS ")\
    X(screen_reset_temp_max,     NO_CURSOR,                false, nullptr,           nullptr)      \
    X(screen_reset_cycles,       NO_CURSOR,                false, nullptr,           nullptr)      \
    X(screen_main_menu,          MENU_CALIBRATE,           false, " MAIN MENU ",     " MENU PRIN ")\
    X(screen_display_setup,      DISPLAY_ROW_LANGUAGE,     false, " DISPLAY SETUP ", " CONFIG AFFICH ")\
    X(screen_contrast,           NO_CURSOR,                false, " CONTRAST ",      " CONTRASTE ")\
    X(screen_gforce_setup,       GFORCE_ROW_RESET_CODE,    false, " G-FORCE SETUP ", " CONFIG FORCE-G ")\
    X(screen_zaxis_cal,          NO_CURSOR,                true,  " Z-AXIS CAL ",    " CAL AXE Z ")\
    X(screen_adc_values,         ADC_ROW_DONE,             false, " ADC VALUES ",    " VALEURS A/D ")\
    X(screen_calibrate,          CALIBRATE_ROW_0G,         false, " CALIBRATE ",     " CALIBRER ") \
    X(screen_enter_current_code, CODE_DIGIT_COUNT - 1,     false, nullptr,           nullptr)      \
    X(screen_enter_new_code,     CODE_DIGIT_COUNT - 1,     false, nullptr,           nullptr)      \
    X(screen_confirm_new_code,   CODE_DIGIT_COUNT - 1,     false, nullptr,           nullptr)      \
    X(screen_enter_reset_code,   CODE_DIGIT_COUNT - 1,     false, nullptr,           nullptr)      \
    X(screen_msg_done,           NO_CURSOR,                true,  " MESSAGE ",       " MESSAGE ")  \
    X(screen_msg_incorrect_code, NO_CURSOR,                true,  " MESSAGE ",       " MESSAGE ")  \
    X(screen_msg_code_changed,   NO_CURSOR,                true,  " MESSAGE ",       " MESSAGE ")
// clang-format on

#define QV7_DECLARE_SCREEN(name, lastCursor, returns, titleEn, titleFr) void name();
QV7_SCREEN_LIST(QV7_DECLARE_SCREEN)
#undef QV7_DECLARE_SCREEN

// Every screen with its name and facts, for whatever needs them all (test output, tools,
// benchmarks, the fuzzer's invariants).
struct ScreenInfo {
    ScreenFn fn;
    const char* name;
    int lastCursor;  // NO_CURSOR, or the highest menuCursor the screen is shown with
    bool returns;    // leaves through returnScreen
    const char* titleEn;  // the title drawn at the top, nullptr for none
    const char* titleFr;
};
#define QV7_SCREEN_INFO(name, lastCursor, returns, titleEn, titleFr) \
    {name, #name, lastCursor, returns, titleEn, titleFr},
inline constexpr ScreenInfo kScreenTable[] = {QV7_SCREEN_LIST(QV7_SCREEN_INFO)};
#undef QV7_SCREEN_INFO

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
