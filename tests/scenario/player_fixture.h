// Plays scripts written inline in a test against the headless host, recording what each frame
// showed, so a test reads as "on, wait 79, expect power starting".
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "sim/script.h"
#include "sim/script_player.h"
#include "tests/host/headless_host.h"

class TestPlayerHost : public sim::PlayerHost {
public:
    struct FrameSeen {
        sim::Power power;
        uint8_t screenKey;  // keyEvent when the frame went by
        int32_t currentG;
    };

    void set_slider_y(int32_t count) override {
        if (count == headless::host.inputY) return;
        headless::host.inputY = count;
        state.adcInputY = count;
        ++sliderHandlers;
    }
    void set_slider_z(int32_t count) override {
        if (count == headless::host.inputZ) return;
        headless::host.inputZ = count;
        state.adcInputZ = count;
        ++sliderHandlers;
    }
    void set_switch_calibrate(bool on) override { headless::host.calibrateSwitch = on; }
    void set_switch_keyfast(bool on) override { headless::host.keyfastSwitch = on; }
    bool led_lit() const override { return headless::host.ledLit; }
    const uint8_t* shown_frame() const override { return headless::host.frame; }
    void frame_passed(int64_t index, sim::Power power) override {
        EXPECT_EQ(index, static_cast<int64_t>(frames.size()));
        frames.push_back({power, state.keyEvent, state.currentG});
    }
    void key_clicked(int64_t index, uint8_t code) override { keys.push_back({index, code}); }
    bool write_snapshot(const std::string& name, const uint8_t*, std::string& why) override {
        snapshots.push_back(name);
        if (name == "unwritable.png") {
            why = "cannot write unwritable.png";
            return false;
        }
        return true;
    }
    std::string write_mismatch(int line, const uint8_t*, const uint8_t*) override {
        return "pictures of line " + std::to_string(line);
    }

    std::vector<FrameSeen> frames;
    std::vector<std::pair<int64_t, uint8_t>> keys;
    std::vector<std::string> snapshots;
    int sliderHandlers = 0;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset_state();
        headless::reset_host();
        host = TestPlayerHost();
    }
    void TearDown() override { headless::host.onPump = nullptr; }

    // Parses and plays `text`; traces are given as (name, CSV) pairs.
    sim::PlayResult play(const std::string& text,
                         const std::vector<std::pair<std::string, std::string>>& traces = {}) {
        std::vector<std::string> errors;
        script = sim::parse_script(text, "s.qv7", errors);
        EXPECT_TRUE(errors.empty()) << errors[0];
        for (sim::Command& c : script.commands) {
            if (c.op != sim::Op::kTrace) continue;
            for (const auto& [name, csv] : traces)
                if (name == c.file) {
                    c.data = static_cast<int32_t>(script.traces.size());
                    script.traces.emplace_back();
                    EXPECT_TRUE(sim::parse_trace(csv, name, script.traces.back(), errors));
                }
        }
        sim::ScriptPlayer player(script, host);
        int ledSets = headless::host.ledSets;
        headless::host.onPump = [&] {
            // A pass sets the LED; a splash frame does not.
            const bool pass = headless::host.ledSets != ledSets;
            ledSets = headless::host.ledSets;
            player.pump(pass);
        };
        return player.play();
    }

    sim::Script script;
    TestPlayerHost host;
};
