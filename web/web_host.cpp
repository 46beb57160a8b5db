// The browser page's side of the host operations. The page's controls queue what the user does;
// pump_events waits for the next pass's turn (50 a second, as in the window), yielding to the
// browser meanwhile (Asyncify), then has the page run every queued handler, so that handlers
// run only inside pump_events while the instrument is on, as in the window. While it is off the
// page runs its handlers at once.
//
// The functions exported to the page are named web_*; the page reaches them as Module._web_*.
#include "web/web_host.h"

#include <emscripten.h>

#include <cstring>

#include "firmware/firmware.h"
#include "firmware/runtime/runtime.h"
#include "frames/frame_colours.h"
#include "script/script.h"
#include "web/lcd_tint.h"

namespace {

constexpr double kFrameMs = 1000.0 / 50;
constexpr int32_t kSliderStart = 2048;

enum Phase : int { kOff = 0, kStarting = 1, kOn = 2 };

// The simulated hardware the controls stand for.
struct WebHost {
    int32_t sliderY = kSliderStart;
    int32_t sliderZ = kSliderStart;
    bool calibrateSwitch = false;
    bool keyfastSwitch = false;
    bool ledLit = true;  // red until the first pass, as in the window
    int contrast = 32;
    bool backlightOn = true;
    uint8_t presented[LCD_FRAME_BYTES] =
        {};  // the frame last presented; all unlit before the first
    double nextPassDue = 0;
    bool running = false;  // a run started by web_power_on has not returned yet
    Phase phase = kOff;
    bool passSincePump = false;  // a pass of the frame loop (not a splash frame) since then
    web::PumpHandler pumpHandler = nullptr;
    uint32_t pumps = 0;
};

WebHost host;
WebHost savedHost;
// A replay that the page must not see (rewind): nothing reaches the page, and no frame waits
// for its turn.
bool quiet = false;
bool fast = false;

// The page's side: Module.page, given to the module when the page loads it.
EM_JS(void, page_present, (const uint8_t* frame, uint32_t lit, uint32_t unlit),
      { Module.page.present(frame, lit, unlit); });
EM_JS(void, page_led, (bool lit), { Module.page.led(lit); });
EM_JS(void, page_phase, (int phase), { Module.page.phase(phase); });
EM_JS(void, page_pump, (), { Module.page.pump(); });
EM_JS(void, page_controls, (), { Module.page.controls(); });

void set_phase(Phase phase) {
    if (host.phase == phase) return;
    host.phase = phase;
    if (!quiet) page_phase(phase);
}

constexpr uint32_t rgb_word(const uint8_t* rgb) {
    return uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
}

void present_presented() {
    const LcdTint tint =
        lcd_tint(rgb_word(kLcdLitRgb), rgb_word(kLcdUnlitRgb), host.contrast, host.backlightOn);
    if (!quiet) page_present(host.presented, tint.lit, tint.unlit);
}

}  // namespace

int32_t read_input_y() {
    return host.sliderY;
}

int32_t read_input_z() {
    return host.sliderZ;
}

bool read_calibrate_switch() {
    return host.calibrateSwitch;
}

bool read_keyfast_switch() {
    return host.keyfastSwitch;
}

void set_alarm_led(bool lit) {
    host.ledLit = lit;
    if (!quiet) page_led(lit);
}

// The loop hides the view before it clears the framebuffer; only passes do, the splash never.
void set_lcd_visible(bool visible) {
    if (visible) return;
    set_phase(kOn);
    host.passSincePump = true;
}

// The canvas shows nothing until the page yields, so drawing at once shows whole frames only.
void present_frame() {
    std::memcpy(host.presented, state.frameBuffer, sizeof host.presented);
    present_presented();
}

void pump_events() {
    ++host.pumps;
    web::wait_for_next_frame();
    const bool pass = host.passSincePump;
    host.passSincePump = false;
    if (host.pumpHandler != nullptr) {
        host.pumpHandler(pass);
    } else {
        page_pump();
    }
}

// The page shows contrast and backlight, which reach a host only through these hooks.
void contrast_changed_hook() {
    host.contrast = state.contrast;
}

void backlight_on_hook() {
    host.backlightOn = true;
}

void backlight_off_hook() {
    host.backlightOn = false;
}

// Every power-on, a restart included, starts with the splash.
void power_on_hook_1() {
    set_phase(kStarting);
}

namespace web {

void move_slider_y(int32_t count) {
    host.sliderY = count;
    state.adcInputY = count;
}

void move_slider_z(int32_t count) {
    host.sliderZ = count;
    state.adcInputZ = count;
}

int32_t slider_y() {
    return host.sliderY;
}

int32_t slider_z() {
    return host.sliderZ;
}

void set_calibrate_switch(bool on) {
    host.calibrateSwitch = on;
}

void set_keyfast_switch(bool on) {
    host.keyfastSwitch = on;
}

void show_controls() {
    if (!quiet) page_controls();
}

bool led_lit() {
    return host.ledLit;
}

const uint8_t* presented_frame() {
    return host.presented;
}

void wait_for_next_frame() {
    if (fast) return;
    const double now = emscripten_get_now();
    // More than a frame behind (a hidden tab, a busy machine): start the clock afresh instead
    // of running a burst of frames to catch up.
    if (host.nextPassDue < now - kFrameMs) host.nextPassDue = now;
    host.nextPassDue += kFrameMs;
    const double wait = host.nextPassDue - now;
    emscripten_sleep(wait > 0 ? static_cast<unsigned>(wait + 0.5) : 0);
}

void powered_off() {
    set_phase(kOff);
}

void set_pump_handler(PumpHandler handler) {
    host.pumpHandler = handler;
}

void reset_host() {
    const uint32_t pumps = host.pumps;
    host = WebHost{};
    host.pumps = pumps;  // frames() counts since the page loaded
}

void save_host() {
    savedHost = host;
}

void restore_host() {
    host = savedHost;
}

void set_running(bool on) {
    host.running = on;
}

void set_quiet(bool on) {
    quiet = on;
}

void set_fast(bool on) {
    fast = on;
}

uint32_t pumps() {
    return host.pumps;
}

void set_pumps(uint32_t count) {
    host.pumps = count;
}

int phase() {
    return host.phase;
}

void show_all() {
    page_phase(host.phase);
    page_led(host.ledLit);
    present_presented();
    page_controls();
}

}  // namespace web

extern "C" {

// ON. From off, runs the instrument until OFF ends the run (the page calls it asynchronously);
// while on, the restart happens in place and this returns at once.
EMSCRIPTEN_KEEPALIVE void web_power_on() {
    if (host.running) {
        run_instrument();
        return;
    }
    host.running = true;
    run_instrument();
    host.running = false;
    set_phase(kOff);
}

EMSCRIPTEN_KEEPALIVE void web_power_off() {
    state.powerOffRequested = 1;
}

EMSCRIPTEN_KEEPALIVE void web_post_key(int code) {
    post_key(static_cast<uint8_t>(code));
}

// A slider's change handler: the count reaches the instrument's input at once.
EMSCRIPTEN_KEEPALIVE void web_move_y(int32_t count) {
    web::move_slider_y(count);
}

EMSCRIPTEN_KEEPALIVE void web_move_z(int32_t count) {
    web::move_slider_z(count);
}

EMSCRIPTEN_KEEPALIVE int32_t web_slider_y() {
    return host.sliderY;
}

EMSCRIPTEN_KEEPALIVE int32_t web_slider_z() {
    return host.sliderZ;
}

// An orientation preset by its name in scripts ("1g", "0g", "left", "right", "down"): sets Y,
// then Z, each slider's change handler running only when its position changes. False for an
// unknown name.
EMSCRIPTEN_KEEPALIVE bool web_preset(const char* name) {
    for (const sim::PresetCounts& preset : sim::kPresets) {
        if (std::strcmp(preset.name, name) != 0) continue;
        if (host.sliderY != preset.y) web::move_slider_y(preset.y);
        if (host.sliderZ != preset.z) web::move_slider_z(preset.z);
        return true;
    }
    return false;
}

EMSCRIPTEN_KEEPALIVE void web_set_calibrate_switch(bool on) {
    host.calibrateSwitch = on;
}

EMSCRIPTEN_KEEPALIVE void web_set_keyfast_switch(bool on) {
    host.keyfastSwitch = on;
}

EMSCRIPTEN_KEEPALIVE bool web_calibrate_switch() {
    return host.calibrateSwitch;
}

EMSCRIPTEN_KEEPALIVE bool web_keyfast_switch() {
    return host.keyfastSwitch;
}

EMSCRIPTEN_KEEPALIVE void web_calibrate_1g() {
    calibrate_1g();
}

EMSCRIPTEN_KEEPALIVE void web_calibrate_0g() {
    calibrate_0g();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* web_presented_frame() {
    return host.presented;
}

EMSCRIPTEN_KEEPALIVE uint32_t web_pumps() {
    return host.pumps;
}

EMSCRIPTEN_KEEPALIVE bool web_led_lit() {
    return host.ledLit;
}

EMSCRIPTEN_KEEPALIVE int web_phase() {
    return host.phase;
}

// The screen's name as scripts give it: the procedure's name without "screen_", "none" before
// the first ON.
EMSCRIPTEN_KEEPALIVE const char* web_screen() {
    const char* name = screen_name(state.currentScreen);
    if (name == nullptr) return "none";
    return std::strncmp(name, "screen_", 7) == 0 ? name + 7 : name;
}

// Back to the state at page load, as a script starts: only while off.
EMSCRIPTEN_KEEPALIVE void web_program_start() {
    if (host.running) return;
    reset_to_program_start();
    web::reset_host();
    page_led(host.ledLit);
    present_presented();
}

}  // extern "C"
