// The run loop's pieces that hosts, tests and benchmarks use besides run_instrument (host.h):
// the power-on state, the measurement and drawing of one pass, and the return to program start.
// run_instrument is built from the same pieces, so whoever uses them runs what the instrument
// runs.
#pragma once

#include "firmware/runtime/state.h"

// Steps 2 to 8 of the power-on sequence, the steps after the inputs are read: both maxima become
// currentG, default settings and calibration, the main display, adjustStep 1, the power-on
// hooks, then calibrateMenuEnabled, keyEvent and powerOffRequested cleared.
void power_on_state();

// The drawing of one pass: clears the framebuffer and runs the screen in currentScreen, which
// draws its whole frame and then consumes keyEvent.
void draw_screen();

// The measurement and drawing of one pass without the host (no switches read, no LED, nothing
// presented or pumped): meas_update, then draw_screen. One pass as the screens see it.
void measure_and_draw();

// Back to program start: the state record all zero and no run in progress, as when the program
// was loaded. For hosts and tests that play several sessions in one process; not to be called
// while run_instrument runs.
void reset_to_program_start();

// The run loop's own lasting values besides the state record: whether a run_instrument call is in
// progress, and whether ON was pressed again during it. With the state record they are everything
// of a run that lives outside the frame loop's locals. Hosts that keep several instruments in one
// process copy each one's values in and out of the globals between passes; a host that plays
// another session from program start inside the pump_events of a run (the page's rewind) saves
// them first and puts them back after, and the run goes on as if nothing had happened.
struct RunLoopFlags {
    bool running;
    bool restart;
};
RunLoopFlags run_loop_flags();
void set_run_loop_flags(RunLoopFlags flags);
