#include "sim/sim_host.h"

#include <cstring>

#include "firmware/firmware.h"

namespace sim {

Host host;

namespace {
void record(const char* name) {
    if (host.recording) host.calls.emplace_back(name);
}
void hook(Hook h, const char* name) {
    ++host.hookCalls[h];
    record(name);
}
}  // namespace

void reset_host() {
    host = Host{};
}

}  // namespace sim

using sim::host;

int32_t read_input_y() {
    sim::record("read_input_y");
    return host.inputY;
}
int32_t read_input_z() {
    sim::record("read_input_z");
    return host.inputZ;
}
bool read_calibrate_switch() {
    sim::record("read_calibrate_switch");
    return host.calibrateSwitch;
}
bool read_keyfast_switch() {
    sim::record("read_keyfast_switch");
    return host.keyfastSwitch;
}
void set_alarm_led(bool lit) {
    sim::record(lit ? "set_alarm_led(lit)" : "set_alarm_led(dark)");
    host.ledLit = lit;
    ++host.ledSets;
}
void set_lcd_visible(bool visible) {
    sim::record(visible ? "set_lcd_visible(true)" : "set_lcd_visible(false)");
    host.lcdVisible = visible;
}
void present_frame() {
    sim::record("present_frame");
    std::memcpy(host.frame, state.frameBuffer, sizeof host.frame);
    ++host.framesPresented;
}
void pump_events() {
    sim::record("pump_events");
    ++host.pumps;
    if (host.onPump) host.onPump();
}

void settings_changed_hook() {
    sim::hook(sim::kSettingsChanged, "settings_changed_hook");
}
void contrast_changed_hook() {
    sim::hook(sim::kContrastChanged, "contrast_changed_hook");
}
void backlight_on_hook() {
    sim::hook(sim::kBacklightOn, "backlight_on_hook");
}
void backlight_off_hook() {
    sim::hook(sim::kBacklightOff, "backlight_off_hook");
}
void alarm_led_on_hook() {
    sim::hook(sim::kAlarmLedOn, "alarm_led_on_hook");
}
void alarm_led_off_hook() {
    sim::hook(sim::kAlarmLedOff, "alarm_led_off_hook");
}
void max_values_reset_hook() {
    sim::hook(sim::kMaxValuesReset, "max_values_reset_hook");
}
void cycle_counters_reset_hook() {
    sim::hook(sim::kCycleCountersReset, "cycle_counters_reset_hook");
}
void power_on_hook_1() {
    sim::hook(sim::kPowerOn1, "power_on_hook_1");
}
void power_on_hook_2() {
    sim::hook(sim::kPowerOn2, "power_on_hook_2");
}
