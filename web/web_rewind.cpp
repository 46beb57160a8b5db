// Rewind on the page. The instrument is deterministic, so any earlier frame of a session is had
// by playing the session's script (what the page recorded since the session began) from
// program start up to that frame, at full speed. Showing a frame does so inside whatever run is
// in progress, unseen by the page, with the run and the host's record kept aside and put back
// after, so the instrument running meanwhile goes on undisturbed. Resuming from a frame plays
// the session up to it through the real host, then hands the run over to the user.
//
// Frames are counted as the page counts them: pump_events calls since the page loaded, the
// session having begun at `start`.
#include "web/web_rewind.h"

#include <cstring>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "firmware/runtime/runtime.h"
#include "panel/panel.h"
#include "script/script.h"
#include "script/script_player.h"
#include "web/web_host.h"

namespace {

// The host of a replay: the page's panel, no pacing while off, and nothing written (a recorded
// session has no snapshots or expectations).
class ReplayHost : public sim::PlayerHost {
public:
    panel::Panel& panel() override { return web::the_panel(); }
    void frame_passed(int64_t, sim::Power) override {}
    bool write_snapshot(const std::string&, const uint8_t*, std::string&) override { return true; }
    std::string describe_mismatch(int, const uint8_t*, const uint8_t*) override { return {}; }
};

sim::ScriptPlayer* replaying = nullptr;
uint32_t target = 0;
bool reached = false;
web::Rewound* shown = nullptr;  // where the frame looked at goes

void take_shown() {
    const panel::Panel& panel = web::the_panel();
    std::memcpy(shown->frame, panel.frame(), LCD_FRAME_BYTES);
    shown->led = panel.led_lit();
    shown->phase = static_cast<int>(panel.phase());
    shown->screen = screen_short_name(state.currentScreen);
}

// Looking: at the target the frame is taken and the replay stops (the run ends after one more
// pass, which nobody sees).
void pump_looking() {
    replaying->pump();
    if (web::pumps() != target || reached) return;
    reached = true;
    take_shown();
    replaying->abandon();
    web::the_panel().press_off();
}

// Resuming: at the target the replay lets go, and the run goes on as the user's.
void pump_resuming() {
    replaying->pump();
    if (web::pumps() != target) return;
    reached = true;
    replaying->abandon();
    web::set_pump_handler(nullptr);
    web::set_fast(false);
    web::set_quiet(false);
    web::show_all();
}

bool parse(const std::string& text, sim::Script& script, std::string& problem) {
    std::vector<std::string> errors;
    script = sim::parse_script(text, "session", errors);
    problem.clear();
    for (const std::string& error : errors) problem += (problem.empty() ? "" : "\n") + error;
    return errors.empty();
}

// Plays a session from program start, unseen and at full speed, with `handler` taking every
// pass, until it stops the replay at the target or the script ends. True when the target was
// reached (at once when it lies at the session's start).
bool replay(const sim::Script& script, uint32_t start, uint32_t at, web::PumpHandler handler) {
    web::set_quiet(true);
    web::set_fast(true);
    reset_to_program_start();
    web::reset_host(start);
    target = at;
    reached = at <= start;
    if (!reached) {
        ReplayHost host;
        sim::ScriptPlayer player(script, host);
        replaying = &player;
        web::set_pump_handler(handler);
        player.play();
        replaying = nullptr;
    }
    web::set_pump_handler(nullptr);
    web::set_fast(false);
    web::set_quiet(false);
    return reached;
}

}  // namespace

namespace web {

bool rewind_show(const std::string& text, uint32_t start, uint32_t at, Rewound& seen,
                 std::string& problem) {
    sim::Script script;
    if (!parse(text, script, problem)) return false;
    shown = &seen;
    const InstrumentState savedState = state;
    const RunLoopFlags savedFlags = run_loop_flags();
    web::save_host();
    if (replay(script, start, at, pump_looking) && at <= start) take_shown();
    web::restore_host();
    state = savedState;
    set_run_loop_flags(savedFlags);
    return reached;
}

bool resume(const std::string& text, uint32_t start, uint32_t at, std::string& problem) {
    sim::Script script;
    if (!parse(text, script, problem)) return false;
    const bool ok = replay(script, start, at, pump_resuming);
    web::show_all();
    return ok;
}

}  // namespace web
