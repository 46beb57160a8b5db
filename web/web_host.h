// What the page's script player shares with the page's host operations (web_host.cpp): the
// simulated controls, what is shown, the pacing, and the hand-over of pump_events.
#pragma once

#include <cstdint>

namespace web {

// The sliders' change handlers: the count reaches the instrument's input at once.
void move_slider_y(int32_t count);
void move_slider_z(int32_t count);
int32_t slider_y();
int32_t slider_z();
void set_calibrate_switch(bool on);
void set_keyfast_switch(bool on);
// Tells the page to show the controls' positions after the host changed them.
void show_controls();

bool led_lit();
const uint8_t* presented_frame();  // LCD_FRAME_BYTES, all unlit before the first present

// Yields to the browser until the next frame's turn, 50 a second.
void wait_for_next_frame();
// The instrument went off (the run returned).
void powered_off();

// While set, pump_events hands every frame to `handler` (after its turn has come) instead of
// running the page's queued handlers; `pass` is true after a pass of the frame loop, false
// after a splash frame.
using PumpHandler = void (*)(bool pass);
void set_pump_handler(PumpHandler handler);

// For a replay inside a run (rewind): the host's whole record kept aside and put back; quiet
// keeps the page from seeing anything, fast lets frames go by without waiting for their turn.
void reset_host();  // the controls and what is shown as at page load; the pump count stays
void save_host();
void restore_host();
void set_quiet(bool on);
// A run started elsewhere than by ON (a resumed replay) is in progress: ON restarts it in place.
void set_running(bool on);
void set_fast(bool on);
uint32_t pumps();  // pump_events calls since the page loaded
void set_pumps(uint32_t count);
int phase();  // 0 off, 1 starting, 2 on
// Shows the page everything at once: phase, LED, frame and controls.
void show_all();

}  // namespace web
