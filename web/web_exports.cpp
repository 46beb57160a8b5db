// Everything the page may call in the module, as Module._web_*: the panel's controls and what it
// shows, the instrument's screen, and play. Each is one call into the page's host, its panel or
// its player; nothing else in the module is exported.
#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "frames/lcd_text.h"
#include "script/script_names.h"
#include "web/web_host.h"
#include "web/web_player.h"
#include "web/web_rewind.h"

namespace {
std::string playReason;
// The presented frame's text, as the reader reads it; storage reused from call to call.
std::vector<LcdTextRun> runs;
std::vector<std::string> lines;
std::string text;
web::Rewound rewound;
std::string rewindProblem;
}  // namespace

extern "C" {

// ON. From off, runs the instrument until OFF ends the run (the page calls it asynchronously);
// while on, the restart happens in place and this returns at once.
EMSCRIPTEN_KEEPALIVE void web_power_on() {
    web::power_on();
}

EMSCRIPTEN_KEEPALIVE void web_power_off() {
    web::the_panel().press_off();
}

// A key clicked, by its name as scripts write it (f1, f2, select, cw, ccw); an unknown name is
// no click.
EMSCRIPTEN_KEEPALIVE void web_post_key(const char* name) {
    if (const std::optional<uint8_t> code = sim::find_key(name ? name : ""))
        web::the_panel().click_key(*code);
}

// A slider's change handler runs only when its position changes; the count reaches the
// instrument's input at once.
EMSCRIPTEN_KEEPALIVE void web_move_y(int32_t count) {
    web::the_panel().move_slider_y(count);
}

EMSCRIPTEN_KEEPALIVE void web_move_z(int32_t count) {
    web::the_panel().move_slider_z(count);
}

EMSCRIPTEN_KEEPALIVE int32_t web_slider_y() {
    return web::the_panel().slider_y();
}

EMSCRIPTEN_KEEPALIVE int32_t web_slider_z() {
    return web::the_panel().slider_z();
}

// An orientation preset by its name in scripts ("1g", "0g", "left", "right", "down"). False for
// an unknown name.
EMSCRIPTEN_KEEPALIVE bool web_preset(const char* name) {
    const panel::Preset* preset = panel::find_preset(name);
    if (preset == nullptr) return false;
    web::the_panel().press_preset(*preset);
    return true;
}

EMSCRIPTEN_KEEPALIVE void web_set_calibrate_switch(bool on) {
    web::the_panel().set_calibrate_switch(on);
}

EMSCRIPTEN_KEEPALIVE void web_set_keyfast_switch(bool on) {
    web::the_panel().set_keyfast_switch(on);
}

EMSCRIPTEN_KEEPALIVE bool web_calibrate_switch() {
    return web::the_panel().calibrate_switch();
}

EMSCRIPTEN_KEEPALIVE bool web_keyfast_switch() {
    return web::the_panel().keyfast_switch();
}

EMSCRIPTEN_KEEPALIVE void web_calibrate_1g() {
    web::the_panel().press_calibrate_1g();
}

EMSCRIPTEN_KEEPALIVE void web_calibrate_0g() {
    web::the_panel().press_calibrate_0g();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* web_presented_frame() {
    return web::the_panel().frame();
}

EMSCRIPTEN_KEEPALIVE uint32_t web_pumps() {
    return web::pumps();
}

EMSCRIPTEN_KEEPALIVE bool web_led_lit() {
    return web::the_panel().led_lit();
}

// The screen's name as scripts give it ("main_menu"), "none" before the first ON.
EMSCRIPTEN_KEEPALIVE const char* web_screen() {
    return screen_short_name(state.currentScreen);
}

// The text the frame last presented shows, read from its pixels: its lines top to bottom,
// joined with '\n'.
EMSCRIPTEN_KEEPALIVE const char* web_screen_text() {
    lcd_read_runs(web::the_panel().frame(), runs);
    lcd_text_lines(runs, lines);
    text.clear();
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text.c_str();
}

// Back to the state at page load, as a script starts: only while off.
EMSCRIPTEN_KEEPALIVE void web_program_start() {
    web::program_start();
}

// Play: the files the user chose, handed over one by one before web_play.
EMSCRIPTEN_KEEPALIVE void web_play_clear() {
    web::chosen_files().clear();
}

EMSCRIPTEN_KEEPALIVE void web_play_add_text(const char* name, const char* text, int length) {
    web::chosen_files().add_text(name, std::string(text, static_cast<size_t>(length)));
}

// A PNG the page decoded into a frame.
EMSCRIPTEN_KEEPALIVE void web_play_add_frame(const char* name, const uint8_t* frame) {
    web::chosen_files().add_frame(name, frame);
}

// A file the page could not read, with the reason.
EMSCRIPTEN_KEEPALIVE void web_play_add_unreadable(const char* name, const char* why) {
    web::chosen_files().add_unreadable(name, why);
}

// Plays the chosen script `name`: 0 passed, 1 an expectation failed, 2 bad input, the reason in
// web_play_reason(). The page calls it asynchronously.
EMSCRIPTEN_KEEPALIVE int web_play(const char* name) {
    return web::play_script(name, playReason);
}

EMSCRIPTEN_KEEPALIVE const char* web_play_reason() {
    return playReason.c_str();
}

// Rewind: shows frame `at` of the session whose script is `script` (`length` bytes) and which
// began at frame `start`, without disturbing the instrument. True when the session reaches that
// frame; what it showed is then read with web_rewind_frame, _led, _phase and _screen.
EMSCRIPTEN_KEEPALIVE bool web_rewind_show(const char* script, int length, uint32_t start,
                                          uint32_t at) {
    return web::rewind_show(std::string(script, static_cast<size_t>(length)), start, at, rewound,
                            rewindProblem);
}

EMSCRIPTEN_KEEPALIVE const uint8_t* web_rewind_frame() {
    return rewound.frame;
}

EMSCRIPTEN_KEEPALIVE bool web_rewind_led() {
    return rewound.led;
}

EMSCRIPTEN_KEEPALIVE int web_rewind_phase() {
    return rewound.phase;
}

EMSCRIPTEN_KEEPALIVE const char* web_rewind_screen() {
    return rewound.screen.c_str();
}

// Why the session's script could not be replayed.
EMSCRIPTEN_KEEPALIVE const char* web_rewind_problem() {
    return rewindProblem.c_str();
}

// Resume from here: from program start (the page has switched the instrument off), the session
// is replayed up to frame `at`, and a run in progress there goes on as the user's. The page
// calls it asynchronously; it returns when that run ends.
EMSCRIPTEN_KEEPALIVE bool web_resume(const char* script, int length, uint32_t start, uint32_t at) {
    return web::resume(std::string(script, static_cast<size_t>(length)), start, at, rewindProblem);
}

}  // extern "C"
