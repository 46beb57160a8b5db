// The browser page's side of the host operations. The page's controls queue what the user does;
// pump_events waits for the next pass's turn (50 a second, as in the window), yielding to the
// browser meanwhile (Asyncify), then has the page run every queued handler, so that handlers
// run only inside pump_events while the instrument is on, as in the window. While it is off the
// page runs its handlers at once. The controls' rules are the panel's.
#include "web/web_host.h"

#include <emscripten.h>

#include "firmware/firmware.h"
#include "frames/frame_colours.h"
#include "web/lcd_tint.h"

namespace {

constexpr double kFrameMs = panel::kFrameMs;

// The page's side: Module.page, given to the module when the page loads it.
EM_JS(void, page_present, (const uint8_t* frame, uint32_t lit, uint32_t unlit),
      { Module.page.present(frame, lit, unlit); });
EM_JS(void, page_led, (bool lit), { Module.page.led(lit); });
EM_JS(void, page_phase, (int phase), { Module.page.phase(phase); });
EM_JS(void, page_pump, (), { Module.page.pump(); });
EM_JS(void, page_controls, (), { Module.page.controls(); });

// What the page shows besides the panel: the LCD's tint follows contrast and backlight.
struct WebHost {
    int contrast = 32;
    bool backlightOn = true;
    double nextPassDue = 0;
    web::PumpHandler pumpHandler = nullptr;
    uint32_t pumps = 0;
};

WebHost host;
// A replay that the page must not see (rewind): nothing reaches the page, and no frame waits
// for its turn.
bool quiet = false;
bool fast = false;

// The page learns the phase as it changes; while a script plays, it also shows the controls
// that the script moves (the user's own moves it shows itself).
class PageView : public panel::View {
public:
    void control_moved(panel::Control) override {
        if (host.pumpHandler != nullptr && !quiet) page_controls();
    }
    void phase_changed(panel::Phase phase) override {
        if (!quiet) page_phase(static_cast<int>(phase));
    }
};

PageView view;

panel::Panel& make_panel() {
    static panel::Panel made;
    made.set_view(&view);
    return made;
}

panel::Panel& thePanel = make_panel();

constexpr uint32_t rgb_word(const uint8_t* rgb) {
    return uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
}

void present_presented() {
    const LcdTint tint =
        lcd_tint(rgb_word(kLcdLitRgb), rgb_word(kLcdUnlitRgb), host.contrast, host.backlightOn);
    if (!quiet) page_present(thePanel.frame(), tint.lit, tint.unlit);
}

}  // namespace

int32_t read_input_y() {
    return thePanel.slider_y();
}

int32_t read_input_z() {
    return thePanel.slider_z();
}

bool read_calibrate_switch() {
    return thePanel.calibrate_switch();
}

bool read_keyfast_switch() {
    return thePanel.keyfast_switch();
}

void set_alarm_led(bool lit) {
    thePanel.set_alarm_led(lit);
    if (!quiet) page_led(lit);
}

void set_lcd_visible(bool visible) {
    thePanel.set_lcd_visible(visible);
}

// The canvas shows nothing until the page yields, so drawing at once shows whole frames only.
void present_frame() {
    thePanel.present_frame();
    present_presented();
}

void pump_events() {
    ++host.pumps;
    web::wait_for_next_frame();
    if (host.pumpHandler != nullptr) {
        host.pumpHandler();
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

namespace web {

panel::Panel& the_panel() {
    return thePanel;
}

void power_on() {
    thePanel.press_on();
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

void set_pump_handler(PumpHandler handler) {
    host.pumpHandler = handler;
}

uint32_t pumps() {
    return host.pumps;
}

void program_start() {
    if (thePanel.running()) return;
    reset_to_program_start();
    thePanel.reset();
    const uint32_t pumps = host.pumps;
    host = WebHost{};
    host.pumps = pumps;  // frames() counts since the page loaded
    page_led(thePanel.led_lit());
    present_presented();
}

}  // namespace web

namespace {

panel::Panel savedPanel;
WebHost savedHost;

}  // namespace

namespace web {

void save_host() {
    savedPanel = thePanel;
    savedHost = host;
}

void restore_host() {
    thePanel = savedPanel;
    host = savedHost;
}

void reset_host(uint32_t pumps) {
    thePanel.reset();
    host = WebHost{};
    host.pumps = pumps;
}

void set_quiet(bool on) {
    quiet = on;
}

void set_fast(bool on) {
    fast = on;
}

void show_all() {
    page_phase(static_cast<int>(thePanel.phase()));
    page_led(thePanel.led_lit());
    present_presented();
    page_controls();
}

}  // namespace web
