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

}  // namespace web
