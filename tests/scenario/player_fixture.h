// Plays scripts written inline in a test on the simulated hardware, recording what each frame
// showed, so a test reads as "on, wait 79, expect power starting".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "firmware/firmware.h"
#include "script/script.h"
#include "sim/sim_host.h"
#include "sim/sim_player_host.h"

// Counts the slider change handlers that ran.
class SliderHandlers : public panel::View {
public:
    void control_moved(panel::Control control) override {
        // A move of Y or Z adds one and any other control adds nothing.
        count += control == panel::Control::kSliderY || control == panel::Control::kSliderZ;
    }
    int count = 0;
};

class TestPlayerHost : public sim::SimPlayerHost {
public:
    void frame_passed(int64_t index, sim::Power power) override {
        // This checks that frames arrive numbered 0, 1, 2 and so on without gaps, so frames[i] is
        // the power at frame i.
        EXPECT_EQ(index, static_cast<int64_t>(frames.size()));
        frames.push_back(power);
    }
    void key_clicked(int64_t index, uint8_t code) override { keys.push_back({index, code}); }
    // Every snapshot fails with this reason, which the player then reports as the script's
    // trouble, as in "cannot write unwritable.png".
    bool write_snapshot(const std::string& name, const uint8_t*, std::string& why) override {
        why = "cannot write " + name;
        return false;
    }

    std::vector<sim::Power> frames;
    std::vector<std::pair<int64_t, uint8_t>> keys;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests that loop over cases call SetUp again, so every recorded list, the slider count
        // and the simulator start fresh each time.
        sim::reset_to_fresh_start();
        host = TestPlayerHost();
        sliderHandlers.count = 0;
        sim::host.panel.set_view(&sliderHandlers);
    }
    // The view is detached before the fixture, and sliderHandlers with it, is destroyed.
    void TearDown() override { sim::host.panel.set_view(nullptr); }

    // Parses and plays `text`; traces are given as (name, CSV) pairs.
    sim::PlayResult play(const std::string& text,
                         const std::vector<std::pair<std::string, std::string>>& traces = {}) {
        std::vector<std::string> errors;
        script = sim::parse_script(text, "s.qv7", errors);
        // The message, errors[0], is read only when the check fails, which means there is at least
        // one error.
        EXPECT_TRUE(errors.empty()) << errors[0];
        for (sim::Command& c : script.commands) {
            if (c.op != sim::Op::kTrace) continue;
            for (const auto& [name, csv] : traces)
                if (name == c.as<sim::TracePart>().file) {
                    // A trace command whose file matches a given pair points at the trace parsed
                    // for it; with no match, its trace is left unset.
                    c.as<sim::TracePart>().trace = static_cast<int32_t>(script.traces.size());
                    script.traces.emplace_back();
                    EXPECT_TRUE(sim::parse_trace(csv, name, script.traces.back(), errors));
                }
        }
        return host.play(script);
    }

    sim::Script script;
    TestPlayerHost host;
    SliderHandlers sliderHandlers;
};
