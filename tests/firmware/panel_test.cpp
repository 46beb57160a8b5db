// The panel every host drives: its controls' rules, the phase the user sees, and whether a
// frame came from the splash or from a pass, played on the simulated hardware.
#include "panel/panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "sim/sim_host.h"

namespace {

using panel::Control;
using panel::Phase;
using sim::host;

// What a host's view was told, in order.
class RecordingView : public panel::View {
public:
    void control_moved(Control control) override { controls.push_back(control); }
    void phase_changed(Phase phase) override { phases.push_back(phase); }
    std::vector<Control> controls;
    std::vector<Phase> phases;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_to_program_start();
        sim::reset_host();
        host.panel.set_view(&view);
    }
    void TearDown() override {
        host.onPump = nullptr;
        host.panel.set_view(nullptr);
    }
    // Presses ON with `script` called at every pump (1-based count) until it presses OFF.
    void run(std::function<void(int)> script) {
        int pump = 0;
        host.onPump = [&] { script(++pump); };
        host.panel.press_on();
        host.onPump = nullptr;
    }

    panel::Panel& panel = host.panel;
    RecordingView view;
};

TEST_F(PanelTest, PresetsMoveOnlyTheSlidersWhoseCountChanges) {
    struct Case {
        const char* first;  // pressed before, or nullptr
        const char* preset;
        std::vector<Control> moved;
        int32_t y, z;
    };
    const Case cases[] = {
        {nullptr, "1g", {Control::kSliderY, Control::kSliderZ}, 2029, 2012},
        {"1g", "1g", {}, 2029, 2012},                      // the same counts: no handler runs
        {"1g", "right", {Control::kSliderZ}, 2029, 2089},  // Y already 2029
        {"right", "left", {Control::kSliderY, Control::kSliderZ}, 2030, 2090},
        {"0g", "down", {Control::kSliderY, Control::kSliderZ}, 2031, 2167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first ? c.first : "-") + " then " + c.preset);
        SetUp();
        if (c.first != nullptr) panel.press_preset(*panel::find_preset(c.first));
        view.controls.clear();
        panel.press_preset(*panel::find_preset(c.preset));
        EXPECT_EQ(view.controls, c.moved);
        EXPECT_EQ(panel.slider_y(), c.y);
        EXPECT_EQ(panel.slider_z(), c.z);
        EXPECT_EQ(state.adcInputY, c.y);  // the handlers store at once, on or off
        EXPECT_EQ(state.adcInputZ, c.z);
    }
}

TEST_F(PanelTest, ASliderStaysInTheAdcRangeAndStoresOnlyWhenItMoves) {
    struct Case {
        int32_t count;
        bool moved;
        int32_t position;
    };
    const Case cases[] = {
        {2048, false, 2048},  // where it stands at program start: the input keeps its 0
        {-5, true, 0},       {0, false, 0},      {5000, true, 4096},
        {4096, false, 4096}, {2100, true, 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const int32_t before = state.adcInputY;
        EXPECT_EQ(panel.move_slider_y(c.count), c.moved);
        EXPECT_EQ(panel.slider_y(), c.position);
        EXPECT_EQ(state.adcInputY, c.moved ? c.position : before);
    }
    EXPECT_EQ(state.adcInputZ, 0);
}

TEST_F(PanelTest, NamesOfPresetsAndPhases) {
    for (const panel::Preset& preset : panel::kPresets)
        EXPECT_EQ(panel::find_preset(preset.name), &preset);
    EXPECT_EQ(panel::find_preset("1G"), nullptr);  // scripts' names are lower case
    EXPECT_EQ(panel::find_preset(""), nullptr);
    EXPECT_STREQ(panel::phase_name(Phase::kOff), "off");
    EXPECT_STREQ(panel::phase_name(Phase::kStarting), "starting");
    EXPECT_STREQ(panel::phase_name(Phase::kOn), "on");
    EXPECT_STREQ(panel::phase_name(static_cast<Phase>(7)), "?");
}

// At every pump: the phase, and whether the frame just presented came from a pass.
struct Seen {
    Phase phase;
    bool pass;
    bool operator==(const Seen&) const = default;
};

TEST_F(PanelTest, PhaseAndFrameKindThroughARunWithARestart) {
    const int splash = panel::kSplashFrames;
    std::vector<Seen> seen;
    bool runningInside = false;
    run([&](int pump) {
        seen.push_back({panel.phase(), panel.frame_was_pass()});
        runningInside = panel.running();
        if (pump == splash + 2) {
            panel.press_on();  // a restart: returns at once, the loop starts over
            EXPECT_EQ(panel.phase(), Phase::kStarting);
            EXPECT_TRUE(panel.running());
        }
        if (pump == 2 * splash + 3) panel.press_off();
    });
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(panel.running());
    EXPECT_EQ(panel.phase(), Phase::kOff);
    EXPECT_EQ(view.phases, (std::vector<Phase>{Phase::kStarting, Phase::kOn, Phase::kStarting,
                                               Phase::kOn, Phase::kOff}));

    ASSERT_EQ(seen.size(), static_cast<size_t>(2 * splash + 3));
    const Seen splashFrame{Phase::kStarting, false};
    const Seen pass{Phase::kOn, true};
    for (int i = 0; i < splash; ++i) EXPECT_EQ(seen[i], splashFrame) << i;
    EXPECT_EQ(seen[splash], pass);
    EXPECT_EQ(seen[splash + 1], pass);
    for (int i = splash + 2; i < 2 * splash + 2; ++i) EXPECT_EQ(seen[i], splashFrame) << i;
    EXPECT_EQ(seen[2 * splash + 2], pass);
}

TEST_F(PanelTest, OffDuringTheSplashLetsItFinishWithoutAPass) {
    std::vector<Seen> seen;
    run([&](int pump) {
        seen.push_back({panel.phase(), panel.frame_was_pass()});
        if (pump == 3) panel.press_off();
    });
    EXPECT_EQ(seen.size(), static_cast<size_t>(panel::kSplashFrames));
    EXPECT_EQ(seen.back(), (Seen{Phase::kStarting, false}));
    EXPECT_EQ(view.phases, (std::vector<Phase>{Phase::kStarting, Phase::kOff}));
    EXPECT_TRUE(panel.led_lit());  // no pass set the LED: it keeps its first colour
}

TEST_F(PanelTest, ShowsTheLedAndTheFrameOfTheLatestPass) {
    run([&](int pump) {
        if (pump == panel::kSplashFrames + 1) panel.press_off();
    });
    EXPECT_FALSE(panel.led_lit());
    EXPECT_EQ(std::memcmp(panel.frame(), state.frameBuffer, LCD_FRAME_BYTES), 0);
    EXPECT_TRUE(panel.frame_was_pass());
    EXPECT_FALSE(panel.pass_drawing());
}

TEST_F(PanelTest, KeysSwitchesAndCalibrationsWhileOff) {
    panel.click_key(KEY_F2);
    panel.click_key(KEY_F1);  // the slot is taken: lost
    EXPECT_EQ(state.keyEvent, KEY_F2);

    panel.set_calibrate_switch(true);
    panel.set_keyfast_switch(true);
    EXPECT_TRUE(panel.calibrate_switch());
    EXPECT_TRUE(panel.keyfast_switch());
    EXPECT_EQ(view.controls,
              (std::vector<Control>{Control::kCalibrateSwitch, Control::kKeyfastSwitch}));

    // The calibrations take the latest samples, not the sliders.
    state.adcY = 2029;
    state.adcZ = 2087;
    panel.press_calibrate_1g();
    panel.press_calibrate_0g();
    EXPECT_EQ(state.zeroY, 2029);
    EXPECT_EQ(state.zeroZ, 2087);
    EXPECT_EQ(panel.phase(), Phase::kOff);
}

TEST_F(PanelTest, ResetReturnsToProgramStartAndKeepsTheView) {
    panel.press_preset(panel::kPresets[0]);
    panel.set_keyfast_switch(true);
    run([&](int pump) {
        if (pump == panel::kSplashFrames + 1) panel.press_off();
    });
    panel.reset();
    EXPECT_EQ(panel.slider_y(), panel::kAdcMiddle);
    EXPECT_EQ(panel.slider_z(), panel::kAdcMiddle);
    EXPECT_FALSE(panel.keyfast_switch());
    EXPECT_TRUE(panel.led_lit());
    EXPECT_FALSE(panel.frame_was_pass());
    EXPECT_EQ(panel.frame()[0], 0);
    view.controls.clear();
    panel.move_slider_y(1);
    EXPECT_EQ(view.controls, (std::vector<Control>{Control::kSliderY}));
}

}  // namespace
