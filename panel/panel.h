// The instrument's panel: what a user does at it (ON, OFF, the sliders and their presets, the
// calibration buttons, the two switches, the keys) and what it shows (the phase of the power
// cycle, the LED, the frame last presented), with the rules the window's handlers follow. Every
// host keeps one panel, calls it from its controls' handlers, and has its host operations read
// and report through it; a host keeps only its own widgets, events and pacing.
//
// Toolkit-free. The host operations themselves stay with each host: this library defines none.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "firmware/firmware.h"

namespace panel {

// The accelerometer's inputs are ADC counts, right end included; at rest both sit in the middle.
inline constexpr int32_t kAdcMin = 0;
inline constexpr int32_t kAdcMax = 4096;
inline constexpr int32_t kAdcMiddle = 2048;

// A frame (a splash frame or a pass) is one pump_events: 20 ms of instrument time, 50 a second.
inline constexpr int kFrameMs = 20;
inline constexpr int kFramesPerSecond = 1000 / kFrameMs;
// A power-on shows this many splash frames before the warm-up and the first pass.
inline constexpr int kSplashFrames = 80;

// The power cycle as the user sees it: off; starting from ON (a restart included) through the
// splash and warm-up; on from the first pass of the frame loop until the run has ended.
enum class Phase : uint8_t { kOff, kStarting, kOn };
inline constexpr int kPhaseCount = 3;
// "off", "starting", "on".
const char* phase_name(Phase phase);

// The orientation presets: the counts each puts the Y slider, then the Z slider, at.
struct Preset {
    const char* name;     // as scripts and the page name it
    const char* caption;  // as its button reads
    int32_t y;
    int32_t z;
};
inline constexpr Preset kPresets[] = {
    {"1g", "1G", 2029, 2012},       {"0g", "0G", 2112, 2087},     {"left", "Left", 2030, 2090},
    {"right", "Right", 2029, 2089}, {"down", "Down", 2031, 2167},
};
inline constexpr int kPresetCount = static_cast<int>(std::size(kPresets));
// The preset of that name, or nullptr.
const Preset* find_preset(std::string_view name);

enum class Control : uint8_t { kSliderY, kSliderZ, kCalibrateSwitch, kKeyfastSwitch };

// What differs per host: how it shows what the panel changed. Every function may be left as is.
class View {
public:
    virtual ~View() = default;
    // A slider's position changed (never called when it stays), or a switch was set.
    virtual void control_moved(Control /*control*/) {}
    virtual void phase_changed(Phase /*phase*/) {}
};

class Panel {
public:
    // ON. While off: runs the instrument (power-on, splash, warm-up, frame loop) and returns
    // when OFF has ended the run. While on (called from inside pump_events): restarts the
    // instrument in place and returns at once; the running loop starts over.
    void press_on();
    // OFF: the run ends before its next pass (after the splash and warm-up when starting).
    void press_off();

    // A slider moved to `count` (kept within the ADC's range). As a slider's change event, its
    // handler runs only when the position changes: the count reaches the instrument's input at
    // once. True when it moved.
    bool move_slider_y(int32_t count);
    bool move_slider_z(int32_t count);
    // Y first, then Z, each handler running only when its slider moves.
    void press_preset(const Preset& preset);
    // The calibration buttons: on the samples of the latest measurement step, not on the
    // sliders; no screen changes.
    void press_calibrate_1g();
    void press_calibrate_0g();
    // The switches; the frame loop reads them once a pass.
    void set_calibrate_switch(bool on);
    void set_keyfast_switch(bool on);
    // A key clicked: it goes into the one-key slot if that is empty, and is lost otherwise.
    void click_key(uint8_t code);

    int32_t slider_y() const { return sliderY_; }
    int32_t slider_z() const { return sliderZ_; }
    bool calibrate_switch() const { return calibrateSwitch_; }
    bool keyfast_switch() const { return keyfastSwitch_; }

    // What the panel shows.
    Phase phase() const { return phase_; }
    // A run started by press_on has not returned yet (also while restarting).
    bool running() const { return running_; }
    // Lit red until the first pass sets it, as the window's LED starts.
    bool led_lit() const { return ledLit_; }
    // LCD_FRAME_BYTES, all unlit before the first frame is presented.
    const uint8_t* frame() const { return frame_; }
    // The frame presented last was drawn by a pass of the frame loop, not by the splash.
    bool frame_was_pass() const { return frameWasPass_; }
    // Between the pass's hiding of the LCD view and its showing again: the pass draws.
    bool pass_drawing() const { return passDrawing_; }

    // Reported by the host operations of the same names.
    void set_alarm_led(bool lit);
    void set_lcd_visible(bool visible);
    void present_frame();  // keeps a copy of the framebuffer

    // The host's view, or nullptr for none; kept by reset.
    void set_view(View* view) { view_ = view; }
    // As at program start: sliders in the middle, switches off, LED lit, no frame, off.
    void reset();

private:
    bool move_slider(int32_t& position, int32_t& input, int32_t count, Control control);
    void set_phase(Phase phase);

    int32_t sliderY_ = kAdcMiddle;
    int32_t sliderZ_ = kAdcMiddle;
    bool calibrateSwitch_ = false;
    bool keyfastSwitch_ = false;
    bool ledLit_ = true;
    bool running_ = false;
    bool passDrawing_ = false;
    bool frameWasPass_ = false;
    Phase phase_ = Phase::kOff;
    uint8_t frame_[LCD_FRAME_BYTES] = {};
    View* view_ = nullptr;
};

}  // namespace panel
