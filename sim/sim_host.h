// The simulated hardware: a host without a window. The controls are a panel of plain values
// (sliders, switches, the LED and the frame it shows), the LCD view's visibility is recorded,
// and pump_events runs a callback that its user supplies, so a test or a tool can script clicks,
// slider moves and switch changes between passes. It also defines the ten hooks, counting their
// calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panel/panel.h"

namespace sim {

enum Hook : int {
    kSettingsChanged,
    kContrastChanged,
    kBacklightOn,
    kBacklightOff,
    kAlarmLedOn,
    kAlarmLedOff,
    kMaxValuesReset,
    kCycleCountersReset,
    kPowerOn1,
    kPowerOn2,
    kHookCount
};

struct Host {
    // The controls, as the window's would give them, and what the panel shows (the LED, red
    // until the first pass, and the frame presented last).
    panel::Panel panel;

    int ledSets = 0;
    bool lcdVisible = true;
    int framesPresented = 0;
    int pumps = 0;

    // Runs inside every pump_events.
    std::function<void()> onPump;

    int hookCalls[kHookCount] = {};

    // With recording on, every host operation and hook appends its name (allocates: keep it off
    // where allocations are counted).
    bool recording = false;
    std::vector<std::string> calls;
};

extern Host host;

// Back to a fresh host: sliders in the middle, switches off, counters and log cleared, no callback.
void reset_host();

// Runs the instrument until `passes` pumps have happened after the splash and warm-up, then
// presses OFF. The splash's 80 pumps are not counted.
void run_passes(int passes);

}  // namespace sim
