// MAX VALUES: the code-protected maxima, and their reset behind resetCode.
#include "firmware/screens/screens_i.h"

namespace {

using namespace screens;

constexpr Text kTitle = QV7_SCREEN_TITLE(screen_max_values);
constexpr Text kResetLabel{" RESET ", " RAZ "};

// Without a reset code the maxima are reset at once; with one, the code is asked for first.
void confirm_reset() {
    clear_code_entry();
    if (state.resetCode == 0) {
        reset_max_values();
        show_message(screen_msg_done, screen_main);
    } else {
        state.currentScreen = screen_enter_reset_code;
    }
}

}  // namespace

void screen_max_values() {
    char text[kTextBuffer];

    ui_title(tr(kTitle));
    format_g(text, "MAX GF+:%+5.1fg", state.maxGPlus);
    lcd_text8(0, 14, text, 1, 0);
    format_g(text, "MAX GF-:%+5.1fg", state.maxGMinus);
    lcd_text8(0, 34, text, 1, 0);
    // Bottom left, above the left key that confirms.
    lcd_text8_const(0, 56, tr(kResetLabel), 0, 1);

    handle_reset_keys(confirm_reset);
}
