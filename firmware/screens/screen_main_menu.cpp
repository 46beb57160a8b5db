// MAIN MENU: one entry at a time, a large icon with a caption of one or two lines. ADC VALUES
// and CALIBRATE are reachable only while the host enables them.
#include "firmware/screens/screens_i.h"

namespace {

using namespace screens;

// A caption of one or two lines: the second line's text is nullptr in a language whose caption
// has one line. A caption of one line is centred vertically at y 26; one of two lines uses y 18
// and 36.
struct Entry {
    Text first;
    Text second;
    uint8_t icon;
    ScreenFn opens;
};

constexpr Text kTitle = QV7_SCREEN_TITLE(screen_main_menu);

// In the order of MainMenuEntry.
constexpr Entry kEntries[] = {
    {{"EXIT", "SORTIE"}, {"MENU", nullptr}, 1, screen_main},
    {{"DISPLAY", "CONFIG"}, {"SETUP", "AFFICH"}, 7, screen_display_setup},
    {{"G-FORCE", "CONFIG"}, {"SETUP", "FORCE-G"}, 6, screen_gforce_setup},
    {{"ADC", "VALEUR"}, {"VALUES", "A/D"}, 3, screen_adc_values},
    {{"CALIBRATE", "CALIBRER"}, {nullptr, nullptr}, 2, screen_calibrate},
};
constexpr uint8_t kEntryCount = sizeof kEntries / sizeof kEntries[0];
static_assert(kEntryCount == MENU_CALIBRATE + 1);

// The last entry that the next-entry keys can reach.
uint8_t last_reachable_entry() {
    return state.calibrateMenuEnabled == 1 ? MENU_CALIBRATE : MENU_GFORCE_SETUP;
}

void draw_caption(const char* first, const char* second) {
    if (second == nullptr) {
        lcd_text8_centered_const(85, 26, first, 1, 0);
    } else {
        lcd_text8_centered_const(85, 18, first, 1, 0);
        lcd_text8_centered_const(85, 36, second, 1, 0);
    }
}

}  // namespace

void screen_main_menu() {
    ui_title(tr(kTitle));
    ui_scroll_indicator(state.menuCursor, last_reachable_entry() + 1);
    // A cursor beyond the entries shows the title and the indicator only.
    if (state.menuCursor < kEntryCount) {
        const Entry& entry = kEntries[state.menuCursor];
        draw_caption(tr(entry.first), tr(entry.second));
        lcd_icon(entry.icon);
    }

    const uint8_t key = state.keyEvent;
    if (key == KEY_NONE) return;

    switch (key) {
        case KEY_SELECT:
            // An entry withdrawn by the host while it is shown can still be opened.
            if (state.menuCursor < kEntryCount) {
                state.currentScreen = kEntries[state.menuCursor].opens;
                if (state.menuCursor == MENU_EXIT) settings_changed_hook();
            }
            state.menuCursor = 0;
            state.editMode = 0;
            break;
        case KEY_CW:
        case KEY_CCW:
        case KEY_F1:
        case KEY_F2:
            move_list_cursor(key, last_reachable_entry());
            break;
        default:
            break;
    }
    state.keyEvent = KEY_NONE;
}
