/*
 * Implements the firmware's hardware calls and hooks on the global sim::host. Each call logs its
 * name while recording is on, then reads or sets the panel and updates the host's counters.
 * pump_events is where a test or player acts, through onPump.
 */
#include "sim/sim_host.h"

#include "firmware/firmware.h"

namespace sim {

Host host;

namespace {
void record(const char* name) {
    // Logging allocates, so it happens only while recording is on.
    if (host.recording) host.calls.emplace_back(name);
}
void hook(Hook h, const char* name) {
    // h indexes hookCalls, so it must be below kHookCount.
    ++host.hookCalls[h];
    record(name);
}
}  // namespace

void reset_host() {
    // A fresh Host also drops onPump and the call log.
    host = Host{};
}

}  // namespace sim

using sim::host;

int32_t read_input_y() {
    sim::record("read_input_y");
    return host.panel.slider_y();
}
int32_t read_input_z() {
    sim::record("read_input_z");
    return host.panel.slider_z();
}
bool read_calibrate_switch() {
    sim::record("read_calibrate_switch");
    return host.panel.calibrate_switch();
}
bool read_keyfast_switch() {
    sim::record("read_keyfast_switch");
    return host.panel.keyfast_switch();
}
void set_alarm_led(bool lit) {
    // The log entry carries the requested state, so lit and dark calls can be told apart.
    sim::record(lit ? "set_alarm_led(lit)" : "set_alarm_led(dark)");
    host.panel.set_alarm_led(lit);
    // Counts every call, including repeats of the same state.
    ++host.ledSets;
}
void set_lcd_visible(bool visible) {
    sim::record(visible ? "set_lcd_visible(true)" : "set_lcd_visible(false)");
    host.panel.set_lcd_visible(visible);
    host.lcdVisible = visible;
}
void present_frame() {
    sim::record("present_frame");
    host.panel.present_frame();
    ++host.framesPresented;
}
void pump_events() {
    sim::record("pump_events");
    // The pump is counted before the callback runs, so the callback sees a count that includes
    // this pump.
    ++host.pumps;
    if (host.onPump) host.onPump();
}

// Each hook counts its call under its Hook and records its own name.
#define QV7_SIM_HOOK(fn, counter)     \
    void fn() {                       \
        sim::hook(sim::counter, #fn); \
    }
QV7_SIM_HOOK(settings_changed_hook, kSettingsChanged)
QV7_SIM_HOOK(contrast_changed_hook, kContrastChanged)
QV7_SIM_HOOK(backlight_on_hook, kBacklightOn)
QV7_SIM_HOOK(backlight_off_hook, kBacklightOff)
QV7_SIM_HOOK(alarm_led_on_hook, kAlarmLedOn)
QV7_SIM_HOOK(alarm_led_off_hook, kAlarmLedOff)
QV7_SIM_HOOK(max_values_reset_hook, kMaxValuesReset)
QV7_SIM_HOOK(cycle_counters_reset_hook, kCycleCountersReset)
QV7_SIM_HOOK(power_on_hook_1, kPowerOn1)
QV7_SIM_HOOK(power_on_hook_2, kPowerOn2)
#undef QV7_SIM_HOOK
