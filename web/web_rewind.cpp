// Rewind on the page. The instrument is deterministic, so any earlier frame of a session is had
// by playing the session's script (what the page recorded since the session began) from
// program start up to that frame, at full speed. Showing a frame does so inside whatever run is
// in progress, unseen by the page, with the run and the host's record kept aside and put back
// after, so the instrument running meanwhile goes on undisturbed. Resuming from a frame plays
// the session up to it through the real host, then hands the run over to the user.
//
// Frames are counted as the page counts them: pump_events calls since the page loaded, the
// session having begun at `start`.
#include <emscripten.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "firmware/runtime/runtime.h"
#include "script/script.h"
#include "script/script_player.h"
#include "web/web_host.h"

namespace {

// The host of a replay: the page's controls and LCD as the host keeps them, no pacing while off,
// and nothing written (a recorded session has no snapshots or expectations).
class ReplayHost : public sim::PlayerHost {
public:
    void set_slider_y(int32_t count) override {
        if (count != web::slider_y()) web::move_slider_y(count);
    }
    void set_slider_z(int32_t count) override {
        if (count != web::slider_z()) web::move_slider_z(count);
    }
    void set_switch_calibrate(bool on) override { web::set_calibrate_switch(on); }
    void set_switch_keyfast(bool on) override { web::set_keyfast_switch(on); }
    bool led_lit() const override { return web::led_lit(); }
    const uint8_t* shown_frame() const override { return web::presented_frame(); }
    void frame_passed(int64_t, sim::Power power) override {
        if (power == sim::Power::kOff) web::powered_off();
    }
    bool write_snapshot(const std::string&, const uint8_t*, std::string&) override {
        return true;
    }
    std::string describe_mismatch(int, const uint8_t*, const uint8_t*) override { return {}; }
};

// What a shown frame was: the LCD, the LED, the phase and the screen.
struct Shown {
    uint8_t frame[LCD_FRAME_BYTES] = {};
    bool led = true;
    int phase = 0;
    std::string screen = "none";
};

sim::ScriptPlayer* replaying = nullptr;
uint32_t target = 0;
bool reached = false;
Shown shown;
std::string problem;

std::string screen_now() {
    const char* name = screen_name(state.currentScreen);
    if (name == nullptr) return "none";
    return std::strncmp(name, "screen_", 7) == 0 ? name + 7 : name;
}

void take_shown() {
    std::memcpy(shown.frame, web::presented_frame(), LCD_FRAME_BYTES);
    shown.led = web::led_lit();
    shown.phase = web::phase();
    shown.screen = screen_now();
}

// Looking: at the target the frame is taken and the replay stops (the run ends after one more
// pass, which nobody sees).
void pump_looking(bool pass) {
    replaying->pump(pass);
    if (web::pumps() != target || reached) return;
    reached = true;
    take_shown();
    replaying->abandon();
    state.powerOffRequested = 1;
}

// Resuming: at the target the replay lets go, and the run goes on as the user's.
void pump_resuming(bool pass) {
    replaying->pump(pass);
    if (web::pumps() != target) return;
    reached = true;
    replaying->abandon();
    web::set_pump_handler(nullptr);
    web::set_fast(false);
    web::set_quiet(false);
    web::set_running(true);
    web::show_all();
}

bool parse(const char* text, int length, sim::Script& script) {
    std::vector<std::string> errors;
    script = sim::parse_script(std::string(text, static_cast<size_t>(length)), "session", errors);
    problem.clear();
    for (const std::string& error : errors) problem += (problem.empty() ? "" : "\n") + error;
    return errors.empty();
}

}  // namespace

extern "C" {

// Shows frame `at` of the session whose script is `text` and which began at frame `start`,
// without disturbing the instrument. Returns true when the session reaches that frame; what
// was shown is then read with web_rewind_frame, _led, _phase and _screen.
EMSCRIPTEN_KEEPALIVE bool web_rewind_show(const char* text, int length, uint32_t start,
                                          uint32_t at) {
    sim::Script script;
    if (!parse(text, length, script)) return false;
    const RunSnapshot run = save_run();
    web::save_host();
    web::set_quiet(true);
    web::set_fast(true);
    reset_to_program_start();
    web::reset_host();
    web::set_pumps(start);
    reached = false;
    target = at;
    if (at <= start) {
        reached = true;
        take_shown();
    } else {
        ReplayHost host;
        sim::ScriptPlayer player(script, host);
        replaying = &player;
        web::set_pump_handler(pump_looking);
        player.play();
        replaying = nullptr;
    }
    web::set_fast(false);
    web::set_quiet(false);
    web::restore_host();
    restore_run(run);
    return reached;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* web_rewind_frame() {
    return shown.frame;
}

EMSCRIPTEN_KEEPALIVE bool web_rewind_led() {
    return shown.led;
}

EMSCRIPTEN_KEEPALIVE int web_rewind_phase() {
    return shown.phase;
}

EMSCRIPTEN_KEEPALIVE const char* web_rewind_screen() {
    return shown.screen.c_str();
}

// Why the session's script could not be replayed.
EMSCRIPTEN_KEEPALIVE const char* web_rewind_problem() {
    return problem.c_str();
}

// Resumes the session from frame `at`: from program start (the page has switched the instrument
// off), the session is played up to that frame unseen and at full speed, and the page is shown
// where it has got to. If the instrument is on there, the run goes on as the user's and this
// returns when it ends (the page calls it asynchronously, as ON). Returns true when the session
// reached the frame.
EMSCRIPTEN_KEEPALIVE bool web_resume(const char* text, int length, uint32_t start, uint32_t at) {
    sim::Script script;
    if (!parse(text, length, script)) return false;
    web::set_quiet(true);
    web::set_fast(true);
    reset_to_program_start();
    web::reset_host();
    web::set_pumps(start);
    reached = at <= start;
    target = at;
    if (!reached) {
        ReplayHost host;
        sim::ScriptPlayer player(script, host);
        replaying = &player;
        web::set_pump_handler(pump_resuming);
        player.play();
        replaying = nullptr;
    }
    web::set_pump_handler(nullptr);
    web::set_fast(false);
    web::set_quiet(false);
    web::set_running(false);
    web::powered_off();
    web::show_all();
    return reached;
}

}  // extern "C"
