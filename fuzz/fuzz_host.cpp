// The host side for the fuzzer: the controls are the session's panel, nothing is shown, and
// pump_events runs the session's next handlers. The hooks keep the library's empty defaults.
#include "firmware/firmware.h"
#include "fuzz/fuzz_invariants.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/fuzz_watch.h"

int32_t read_input_y() {
    return fuzz::instrumentPanel.slider_y();
}
int32_t read_input_z() {
    return fuzz::instrumentPanel.slider_z();
}
bool read_calibrate_switch() {
    return fuzz::instrumentPanel.calibrate_switch();
}
bool read_keyfast_switch() {
    return fuzz::instrumentPanel.keyfast_switch();
}
void set_alarm_led(bool lit) {
    fuzz::instrumentPanel.set_alarm_led(lit);
    fuzz::watch_led(lit);
}
// A pass hides the view before it clears and draws the frame, and shows it again once the screen
// ran and the frame was presented; the splash never hides it (the panel tells them apart so).
// So these are the points at which every pass, and only a pass, can be checked.
void set_lcd_visible(bool visible) {
    fuzz::instrumentPanel.set_lcd_visible(visible);
    if (visible) {
        fuzz::check_after_pass();
        fuzz::watch_drawn();
    } else {
        fuzz::watch_measured();
        fuzz::note_before_drawing();
    }
}
void present_frame() {
    fuzz::instrumentPanel.present_frame();
    fuzz::watch_present();
}
void pump_events() {
    fuzz::on_pump();
    fuzz::watch_pumped();
}
