#include "panel/panel.h"

#include <algorithm>
#include <cstring>

namespace panel {

namespace {
constexpr const char* kPhaseNames[kPhaseCount] = {"off", "starting", "on"};
}  // namespace

const char* phase_name(Phase phase) {
    const auto index = static_cast<size_t>(phase);
    return index < std::size(kPhaseNames) ? kPhaseNames[index] : "?";
}

const Preset* find_preset(std::string_view name) {
    for (const Preset& preset : kPresets)
        if (name == preset.name) return &preset;
    return nullptr;
}

// The restart while on is the firmware's: run_instrument, called inside the running loop's
// pump_events, applies the power-on at once and has that loop start over. Only the outermost
// call runs the instrument, so `running_` stays set across restarts and one OFF ends it all.
void Panel::press_on() {
    set_phase(Phase::kStarting);
    if (running_) {
        run_instrument();
        return;
    }
    running_ = true;
    run_instrument();
    running_ = false;
    passDrawing_ = false;
    set_phase(Phase::kOff);
}

void Panel::press_off() {
    state.powerOffRequested = 1;
}

bool Panel::move_slider(int32_t& position, int32_t& input, int32_t count, Control control) {
    count = std::clamp(count, kAdcMin, kAdcMax);
    if (count == position) return false;
    position = count;
    input = count;
    if (view_ != nullptr) view_->control_moved(control);
    return true;
}

bool Panel::move_slider_y(int32_t count) {
    return move_slider(sliderY_, state.adcInputY, count, Control::kSliderY);
}

bool Panel::move_slider_z(int32_t count) {
    return move_slider(sliderZ_, state.adcInputZ, count, Control::kSliderZ);
}

void Panel::press_preset(const Preset& preset) {
    move_slider_y(preset.y);
    move_slider_z(preset.z);
}

void Panel::press_calibrate_1g() {
    calibrate_1g();
}

void Panel::press_calibrate_0g() {
    calibrate_0g();
}

void Panel::set_calibrate_switch(bool on) {
    calibrateSwitch_ = on;
    if (view_ != nullptr) view_->control_moved(Control::kCalibrateSwitch);
}

void Panel::set_keyfast_switch(bool on) {
    keyfastSwitch_ = on;
    if (view_ != nullptr) view_->control_moved(Control::kKeyfastSwitch);
}

void Panel::click_key(uint8_t code) {
    post_key(code);
}

void Panel::set_alarm_led(bool lit) {
    ledLit_ = lit;
}

// A pass hides the view before it clears the framebuffer and shows it once the frame is
// presented; the splash never hides it. That is how a pass is told from a splash frame.
void Panel::set_lcd_visible(bool visible) {
    passDrawing_ = !visible;
    if (!visible) set_phase(Phase::kOn);
}

void Panel::present_frame() {
    std::memcpy(frame_, state.frameBuffer, sizeof frame_);
    frameWasPass_ = passDrawing_;
}

void Panel::reset() {
    View* const view = view_;
    *this = Panel();
    view_ = view;
}

void Panel::set_phase(Phase phase) {
    if (phase_ == phase) return;
    phase_ = phase;
    if (view_ != nullptr) view_->phase_changed(phase);
}

}  // namespace panel
