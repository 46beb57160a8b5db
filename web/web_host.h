// The page's host: its panel, its pacing and the hand-over of pump_events, shared by the host
// operations (web_host.cpp), the script player (web_player.cpp) and the functions the page calls
// (web_exports.cpp).
#pragma once

#include <cstdint>

#include "panel/panel.h"

namespace web {

// The page's controls, LED, frame and phase.
panel::Panel& the_panel();

// ON from the page: runs the instrument until OFF (while off; the page calls it
// asynchronously), or restarts it in place and returns at once (while on).
void power_on();

// Yields to the browser until the next frame's turn, 50 a second.
void wait_for_next_frame();

// While set, pump_events hands every frame to `handler` (after its turn has come) instead of
// running the page's queued handlers; the panel tells a pass from a splash frame. The panel's
// controls moved by the handler are shown on the page as they move.
using PumpHandler = void (*)();
void set_pump_handler(PumpHandler handler);

// pump_events calls since the page loaded.
uint32_t pumps();

// Back to the state at page load, as a script starts: only while off.
void program_start();

// For a replay inside a run (rewind): the panel and the host's record kept aside and put back;
// quiet keeps the page from seeing anything, fast lets frames go by without waiting for their
// turn.
void save_host();
void restore_host();
// The panel and what is shown as at page load, the pump count set to `pumps`; the page is not
// told.
void reset_host(uint32_t pumps);
void set_quiet(bool on);
void set_fast(bool on);
// Shows the page everything at once: phase, LED, frame and controls.
void show_all();

}  // namespace web
