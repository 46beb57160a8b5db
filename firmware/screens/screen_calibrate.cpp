// CALIBRATE: runs the 1 g and 0 g calibrations on the samples of this frame, each followed by
// the DONE message, which comes back here with the same row highlighted.
#include "firmware/measurement/measurement.h"
#include "firmware/screens/screens_i.h"

namespace {

using namespace screens;

constexpr Text kTitle = QV7_SCREEN_TITLE(screen_calibrate);
// The English rows end in a small g, the French ones in a capital G.
constexpr Text kCalibrate1g{"CALIBRATE 1g", "CALIBRER 1G"};
constexpr Text kCalibrate0g{"CALIBRATE 0g", "CALIBRER 0G"};

void report_done() {
    show_message(screen_msg_done, screen_calibrate);
}

}  // namespace

void screen_calibrate() {
    const uint8_t row = state.menuCursor;

    ui_title(tr(kTitle));
    draw_done_row(row == CALIBRATE_ROW_DONE);
    lcd_text8_const(0, 16, tr(kCalibrate1g), 0, inverse_if(row == CALIBRATE_ROW_1G));
    lcd_text8_const(0, 24, tr(kCalibrate0g), 0, inverse_if(row == CALIBRATE_ROW_0G));

    const uint8_t key = state.keyEvent;
    if (key == KEY_NONE) return;

    switch (key) {
        case KEY_SELECT:
            if (row == CALIBRATE_ROW_DONE) {
                state.menuCursor = MENU_CALIBRATE;
                state.currentScreen = screen_main_menu;
                settings_changed_hook();
            } else if (row == CALIBRATE_ROW_1G) {
                calibrate_1g();
                report_done();
            } else if (row == CALIBRATE_ROW_0G) {
                calibrate_0g();
                report_done();
            }
            break;
        case KEY_CW:
        case KEY_CCW:
        case KEY_F1:
        case KEY_F2:
            move_list_cursor(key, CALIBRATE_ROW_0G);
            break;
        default:
            break;
    }
    state.keyEvent = KEY_NONE;
}
