// What the benchmarks share, natively and in WebAssembly, so that their figures stay comparable:
// a host that does nothing (inputs at rest, the Calibrate switch on, nothing shown) whose
// pump_events calls a plain function that a benchmark sets, and the busy instrument the passes
// are timed on.
#pragma once

#include <cstdint>

#include "firmware/firmware.h"

namespace bench {

// Called by every pump_events; nullptr does nothing.
extern void (*onPump)();

// A busy instrument rather than a blank one: powered on, inputs away from rest (about -2.5 g
// with a sideways component), the moving average settled, filled counters and maxima, every
// menu entry enabled, a code set, and `screen` current in `language`.
void set_up_busy_instrument(ScreenFn screen, uint8_t language);

}  // namespace bench
