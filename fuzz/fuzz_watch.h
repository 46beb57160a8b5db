// The moments of a run at which the fuzz host sees the instrument. Each is reported here, by the
// host operations and by the session's handlers; the rules that compare the state at two moments
// run from here (fuzz_pass_rules.cpp, fuzz_power_rules.cpp).
#pragma once

#include <cstdint>

namespace fuzz {

// A new input starts, from the program-start state.
void watch_session_start();

// set_alarm_led(lit).
void watch_led(bool lit);

// set_lcd_visible(false): the pass measured, read the switches and set the LED; its screen has
// not run yet.
void watch_measured();

// set_lcd_visible(true): the pass's screen ran and its frame was presented.
void watch_drawn();

// present_frame(), in a pass or in the splash.
void watch_present();

// pump_events() returned: the handlers of this batch of events ran.
void watch_pumped();

// ON is about to be handled, while off (a run starts) or while on (a restart).
void watch_power_on_pressed();

// run_instrument returned inside pump_events: the restart applied the power-on state.
void watch_restart_returned();

// A handler runs while the instrument is off, between these two.
void watch_off_handler_begin();
void watch_off_handler_end();

// A lit pixel that a drawing routine drops right of the screen (lcd_dropped_pixel_hook, set for
// every session): the framebuffer keeps only what lands on the screen, so a text that runs past
// the right edge leaves no trace in it.
void watch_dropped_pixel(uint8_t x, uint8_t y);

}  // namespace fuzz
