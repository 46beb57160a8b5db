// A session worked at the panel of the simulated hardware, recorded as a script, must replay to
// the frame it ended on, and so must the part of it written before the session was cut short.
#include "script/script_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "script/script.h"
#include "sim/sim_host.h"
#include "sim/sim_player_host.h"

namespace {

// An action at the panel: while the instrument runs, done inside pump `pump` (counted from the
// first ON); before the first ON, or while off, done at `ms` of the user's clock.
struct Step {
    int64_t pump;  // -1: while off, at `ms`
    int64_t ms;
    std::string command;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    int64_t endPump;  // the session ends (the window closes) in this pump, the instrument on
};

void apply(panel::Panel& panel, const std::string& command) {
    static const std::map<std::string, uint8_t> keys = {{"press f1", KEY_F1},
                                                        {"press f2", KEY_F2},
                                                        {"press select", KEY_SELECT},
                                                        {"press cw", KEY_CW},
                                                        {"press ccw", KEY_CCW}};
    if (command == "on") {
        panel.press_on();
    } else if (command == "off") {
        panel.press_off();
    } else if (auto key = keys.find(command); key != keys.end()) {
        panel.click_key(key->second);
    } else if (command.rfind("y ", 0) == 0) {
        panel.move_slider_y(std::stoi(command.substr(2)));
    } else if (command.rfind("z ", 0) == 0) {
        panel.move_slider_z(std::stoi(command.substr(2)));
    } else if (command.rfind("preset ", 0) == 0) {
        panel.press_preset(*panel::find_preset(command.substr(7)));
    } else if (command == "calibrate 1g") {
        panel.press_calibrate_1g();
    } else if (command == "switch keyfast on") {
        panel.set_keyfast_switch(true);
    } else {
        FAIL() << "the test does not know " << command;
    }
}

// Works the session on the sim host, recording it; returns the script, and the frame shown at
// its end in `last`. `flushed` gets what was settled before the end, as a file written as the
// user goes holds it.
std::string record(const Case& session, uint8_t* last, std::string* flushed) {
    sim::reset_to_fresh_start();
    panel::Panel& panel = sim::host.panel;
    int64_t pumps = 0;
    int64_t nowMs = 0;
    sim::ScriptRecorder recorder("# recorded", 0);
    std::string settled;
    std::string script;
    bool done = false;

    auto act = [&](const Step& step) {
        recorder.take(step.command, pumps, panel.running(), panel.phase(), nowMs);
        recorder.take_settled(settled);
        apply(panel, step.command);
    };
    size_t next = 0;
    sim::host.onPump = [&] {
        ++pumps;
        nowMs += panel::kFrameMs;
        if (done) return;
        if (pumps == session.endPump) {
            std::memcpy(last, panel.frame(), LCD_FRAME_BYTES);
            recorder.finish(pumps, true, "", script);
            done = true;
            panel.press_off();
            return;
        }
        while (next < session.steps.size() && session.steps[next].pump == pumps)
            act(session.steps[next++]);
    };
    while (!done && next < session.steps.size()) {
        const Step& step = session.steps[next++];
        EXPECT_EQ(step.pump, -1) << session.name << ": a step in a pump the run never reached";
        nowMs = std::max(nowMs, step.ms);
        act(step);  // ON runs the instrument here until it is off again
        if (!panel.running()) recorder.ended(pumps, nowMs);
    }
    sim::host.onPump = nullptr;
    *flushed = "# recorded\n" + settled.substr(settled.find('\n') + 1);
    return settled + script;
}

std::string play(const std::string& text, uint8_t* last) {
    std::vector<std::string> errors;
    sim::Script script = sim::parse_script(text, "recorded.qv7", errors);
    EXPECT_TRUE(errors.empty()) << errors.front() << "\n" << text;
    sim::reset_to_fresh_start();
    sim::SimPlayerHost host;
    const sim::PlayResult result = host.play(script);
    EXPECT_EQ(result.outcome, sim::Outcome::kPassed) << result.reason;
    std::memcpy(last, host.panel().frame(), LCD_FRAME_BYTES);
    return text;
}

const Case kSessions[] = {
    {"keys through the menus",
     {{-1, 0, "on"},
      {100, 0, "press select"},
      {103, 0, "press f2"},
      {110, 0, "press f2"},
      {111, 0, "press select"},
      {130, 0, "press cw"},
      {131, 0, "press cw"}},
     160},
    {"slider moves in one pump become one line",
     {{-1, 0, "on"},
      {95, 0, "y 1000"},
      {95, 0, "y 1500"},
      {95, 0, "z 3000"},
      {96, 0, "y 4096"},
      {120, 0, "preset left"},
      {140, 0, "calibrate 1g"}},
     150},
    {"OFF during the splash takes effect at the end of the run",
     {{-1, 0, "y 1200"},
      {-1, 300, "on"},
      {20, 0, "off"},
      {30, 0, "press f1"},
      {-1, 5000, "switch keyfast on"},
      {-1, 5400, "on"},
      {210, 0, "press select"}},
     240},
    // Keys about the splash's end: which of them the instrument takes depends on the exact frame.
    {"keys as the splash ends",
     {{-1, 0, "on"},
      {79, 0, "press select"},
      {80, 0, "press f2"},
      {81, 0, "press f2"},
      {82, 0, "press select"},
      {83, 0, "press f2"},
      {84, 0, "press select"}},
     100},
    {"ON while on restarts in place",
     {{-1, 0, "on"}, {100, 0, "press select"}, {120, 0, "on"}, {150, 0, "press select"}},
     260},
};

TEST(ScriptRecorder, SessionsReplayToTheFrameTheyEndedOn) {
    for (const Case& session : kSessions) {
        SCOPED_TRACE(session.name);
        uint8_t recorded[LCD_FRAME_BYTES];
        uint8_t replayed[LCD_FRAME_BYTES];
        std::string flushed;
        const std::string text = record(session, recorded, &flushed);
        play(text, replayed);
        EXPECT_EQ(std::memcmp(recorded, replayed, LCD_FRAME_BYTES), 0) << text;

        // What had been written before the end is a script of its own, the session's beginning.
        EXPECT_EQ(text.compare(0, flushed.size(), flushed), 0) << flushed << "\nvs\n" << text;
        std::vector<std::string> errors;
        sim::parse_script(flushed, "cut.qv7", errors);
        EXPECT_TRUE(errors.empty()) << flushed;
    }
}

TEST(ScriptRecorder, SliderLinesOfOnePumpCollapseAndWaitsCountPumps) {
    uint8_t frame[LCD_FRAME_BYTES];
    std::string flushed;
    const std::string text = record(kSessions[1], frame, &flushed);  // the slider moves
    EXPECT_EQ(text,
              "# recorded\non\nwait 94\ny 1500\nz 3000\nwait 1\ny 4096\nwait 24\npreset left\n"
              "wait 20\ncalibrate 1g\nwait 10\n");
}

TEST(ScriptRecorder, MovesOfTheCurrentFrameAreHeldBackUntilSettled) {
    sim::ScriptRecorder recorder("# r", 0);
    std::string out;
    recorder.take_settled(out);
    EXPECT_EQ(out, "# r\n");  // a session killed before its first action still has its header
    out.clear();
    recorder.take("y 10", 0, false, panel::Phase::kOff, 0);
    recorder.take_settled(out);
    EXPECT_EQ(out, "");  // a later move in the same 20 ms may still replace it
    recorder.take("y 20", 0, false, panel::Phase::kOff, 5);
    recorder.take("y 30", 0, false, panel::Phase::kOff, 45);
    recorder.take_settled(out);
    EXPECT_EQ(out, "y 20\nwait 2\n");
    recorder.finish(0, false, "# end\n", out);
    EXPECT_EQ(out, "y 20\nwait 2\ny 30\n# end\n");
}

}  // namespace
