// Shared by the screen procedures only: text pairs, number formatting and the hand-over helpers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "firmware/lcd/lcd.h"
#include "firmware/runtime/hooks.h"
#include "firmware/runtime/state.h"
#include "firmware/screens/screens.h"

namespace screens {

// Something a screen shows in both languages, English first: a text, or a layout where the two
// languages break their lines differently.
template <typename T>
struct Pair {
    T en;
    T fr;
};
using Text = Pair<const char*>;

// A screen's title in both languages, as the screen list gives it, for the screen procedure of
// that name. Looked up by name: comparing two procedures is not a constant expression in every
// build (not with the sanitizers), and a name that is no screen's fails the build.
constexpr Text screen_title_named(std::string_view name) {
    const ScreenInfo* found = nullptr;
    for (const ScreenInfo& screen : kScreenTable)
        if (name == screen.name) found = &screen;
    return {found->titleEn, found->titleFr};
}
#define QV7_SCREEN_TITLE(fn) ((void)&(fn), ::screens::screen_title_named(#fn))

// The version that the language in force selects, read at the moment of drawing so a change of
// language shows from the next frame. Only 0 is English; the language row flips any other value
// back to 0, so it is French here too.
template <typename T>
const T& tr(const Pair<T>& pair) {
    return state.language == 0 ? pair.en : pair.fr;
}

// Formatted texts are written into a local buffer of this size: 31 characters and the terminator.
constexpr int kTextBuffer = 32;

// Numbers are printed with printf-style formats, exactly as std::snprintf prints them into a
// buffer of kTextBuffer bytes (screen_format.cpp writes the screens' own formats directly).
// G values are tenths of g: scaled by 0.1 in extended precision, passed to the format as a
// double, as the instrument has always printed them.
void format_g(char (&out)[kTextBuffer], const char* format, int32_t tenths);
// Counters and ADC samples are shown as unsigned decimal numbers.
void format_unsigned(char (&out)[kTextBuffer], const char* format, int32_t value);
// Small settings (a span, a code digit) as signed decimal numbers.
void format_int(char (&out)[kTextBuffer], const char* format, int32_t value);

// 1 when the condition holds: the inverse flag of the drawing routines.
inline uint8_t inverse_if(bool condition) {
    return condition ? 1 : 0;
}

// The list keys: KEY_CW and KEY_F2 move menuCursor to the next row, KEY_CCW and KEY_F1 to the
// previous one. The highlight stops at row 0 and at lastRow; lists never wrap. Other keys leave
// the cursor where it is.
inline void move_list_cursor(uint8_t key, uint8_t lastRow) {
    if (key == KEY_CW || key == KEY_F2) {
        if (state.menuCursor < lastRow) ++state.menuCursor;
    } else if (key == KEY_CCW || key == KEY_F1) {
        if (state.menuCursor > 0) --state.menuCursor;
    }
}

// Leaves a message screen or the Z-axis trim for the screen that entered it. Every way into
// those screens sets returnScreen first; a record that never had one (all zero at program start)
// goes to the main display rather than storing an empty screen.
inline void go_to_return_screen() {
    state.currentScreen = state.returnScreen != nullptr ? state.returnScreen : screen_main;
}

// Shows a message screen, which goes back to `back` on the next key.
inline void show_message(ScreenFn message, ScreenFn back) {
    state.returnScreen = back;
    state.currentScreen = message;
}

// The code screens start from a clean entry: every digit 0 and, for a whole new entry, the
// cursor on the first digit.
inline void clear_code_digits() {
    for (uint8_t& digit : state.codeDigits) digit = 0;
}
inline void clear_code_entry() {
    clear_code_digits();
    state.menuCursor = 0;
}

// The keys of the reset confirmations (the two reset screens and MAX VALUES): F1 confirms and
// runs `confirm`; SELECT, the knob turns and F2 cancel to the main display without a message.
// Consumes the key.
inline void handle_reset_keys(void (*confirm)()) {
    const uint8_t key = state.keyEvent;
    if (key == KEY_NONE) return;

    switch (key) {
        case KEY_F1:
            confirm();
            break;
        case KEY_SELECT:
        case KEY_CW:
        case KEY_CCW:
        case KEY_F2:
            state.currentScreen = screen_main;
            break;
        default:
            break;
    }
    state.keyEvent = KEY_NONE;
}

// The DONE row under the title of the setup and service lists, inverse while it is highlighted.
inline void draw_done_row(bool highlighted) {
    constexpr Text kDone{"*** DONE ***", "*** FINI ***"};
    lcd_text8_centered_const(64, 8, tr(kDone), 0, inverse_if(highlighted));
}

}  // namespace screens
