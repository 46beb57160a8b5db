// The two reset confirmations of the main display: temporary maxima and cycle counters. F1
// confirms and reports DONE; every other key cancels without a message.
#include "firmware/screens/screens_i.h"

namespace {

using namespace screens;

struct ResetTexts {
    Text lines[3];
};

constexpr ResetTexts kTempMaxTexts{{
    {"RESET", "RAZ"},
    {"TEMP MAX", "VALEURS"},
    {"VALUES", "MAX TEMP"},
}};

constexpr ResetTexts kCycleTexts{{
    {"RESET", "RAZ"},
    {"CYCLE", "COMPTEURS"},
    {"VALUES", "DE CYCLES"},
}};

constexpr Text kResetLabel{" RESET ", " RAZ "};
constexpr uint8_t kLineY[3] = {3, 20, 37};

void draw_confirmation(const ResetTexts& texts) {
    lcd_icon(0);
    for (int i = 0; i < 3; ++i) lcd_text8_centered_const(85, kLineY[i], tr(texts.lines[i]), 1, 0);
    lcd_text8_const(0, 56, tr(kResetLabel), 0, 1);
}

// The temporary maxima restart from the present value, not from zero.
void confirm_temp_max_reset() {
    state.tempMaxGPlus = state.currentG;
    state.tempMaxGMinus = state.currentG;
    show_message(screen_msg_done, screen_main);
}

void confirm_cycle_reset() {
    reset_cycle_counters();
    show_message(screen_msg_done, screen_main);
}

}  // namespace

void screen_reset_temp_max() {
    draw_confirmation(kTempMaxTexts);
    handle_reset_keys(confirm_temp_max_reset);
}

void screen_reset_cycles() {
    draw_confirmation(kCycleTexts);
    handle_reset_keys(confirm_cycle_reset);
}
