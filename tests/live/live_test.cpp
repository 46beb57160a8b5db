#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "script/script.h"
#include "sim/sim_live.h"

namespace {

// The commands of a script text, each to be played on its own.
std::vector<sim::Command> commands_of(const char* text) {
    std::vector<std::string> errors;
    sim::Script script = sim::parse_script(text, "session", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return script.commands;
}

// What a user can see of an instrument, and the values its sessions change.
struct Seen {
    uint8_t frame[LCD_FRAME_BYTES];
    bool led;
    sim::Power power;
    int64_t frames;
    ScreenFn screen;
    int32_t currentG, maxGPlus, maxGMinus, zeroY, zeroZ;
    int32_t cyclePlusCount, cycleMinusCount;
    int contrast, language;
};

Seen seen(sim::LiveInstrument& instrument) {
    Seen s;
    std::memcpy(s.frame, instrument.frame(), LCD_FRAME_BYTES);
    s.led = instrument.led();
    s.power = instrument.power();
    s.frames = instrument.frames();
    instrument.activate();
    s.screen = state.currentScreen;
    s.currentG = state.currentG;
    s.maxGPlus = state.maxGPlus;
    s.maxGMinus = state.maxGMinus;
    s.zeroY = state.zeroY;
    s.zeroZ = state.zeroZ;
    s.cyclePlusCount = state.cyclePlusCount;
    s.cycleMinusCount = state.cycleMinusCount;
    s.contrast = state.contrast;
    s.language = state.language;
    return s;
}

void expect_same(const Seen& a, const Seen& b, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(std::memcmp(a.frame, b.frame, LCD_FRAME_BYTES), 0);
    EXPECT_EQ(a.led, b.led);
    EXPECT_EQ(a.power, b.power);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(screen_short_name(a.screen), std::string(screen_short_name(b.screen)));
    EXPECT_EQ(a.currentG, b.currentG);
    EXPECT_EQ(a.maxGPlus, b.maxGPlus);
    EXPECT_EQ(a.maxGMinus, b.maxGMinus);
    EXPECT_EQ(a.zeroY, b.zeroY);
    EXPECT_EQ(a.zeroZ, b.zeroZ);
    EXPECT_EQ(a.cyclePlusCount, b.cyclePlusCount);
    EXPECT_EQ(a.cycleMinusCount, b.cycleMinusCount);
    EXPECT_EQ(a.contrast, b.contrast);
    EXPECT_EQ(a.language, b.language);
}

// Two sessions that change different things: an excursion with the alarm left lit, and a walk
// through the menus that sets the contrast and the language and trims the Z axis, then ON again
// in the middle of a run.
const char* const kExcursion =
    "on\nwait 2s\ny 200\nz 200\nwait 1s\ny 2048\nz 2048\nwait 500ms\ny 0\nwait 300ms\n";
const char* const kMenus =
    "on\nwait 2s\npress select\nwait 100ms\nkey cw\nkey select\nkey select\nkey cw\nkey cw\n"
    "key select\nkey select\nkey ccw\nkey f1\nwait 200ms\non\nwait 100ms\nkey select\n"
    "switch keyfast on\nwait 1s\n";

Seen alone(const char* text) {
    sim::LiveInstrument instrument;
    for (const sim::Command& command : commands_of(text)) instrument.play(command);
    return seen(instrument);
}

TEST(LiveInstruments, InterleavedSessionsEndAsEachDoesAlone) {
    const Seen excursion = alone(kExcursion);
    const Seen menus = alone(kMenus);
    ASSERT_TRUE(excursion.led) << "the excursion leaves the alarm lit";
    ASSERT_NE(std::memcmp(excursion.frame, menus.frame, LCD_FRAME_BYTES), 0);

    // Line by line in turn, each read between the other's actions.
    sim::LiveInstrument a, b;
    const std::vector<sim::Command> forA = commands_of(kExcursion), forB = commands_of(kMenus);
    for (size_t i = 0; i < std::max(forA.size(), forB.size()); ++i) {
        if (i < forA.size()) a.play(forA[i]);
        (void)seen(b);
        if (i < forB.size()) b.play(forB[i]);
        (void)seen(a);
    }
    expect_same(seen(a), excursion, "the excursion, interleaved");
    expect_same(seen(b), menus, "the menus, interleaved");
}

TEST(LiveInstruments, ClosedOrDroppedMidRunLeaveTheOthersAndNothingBehind) {
    const Seen reference = alone(kExcursion);
    sim::LiveInstrument kept;
    {
        std::vector<std::unique_ptr<sim::LiveInstrument>> others;
        const std::vector<sim::Command> script = commands_of(kExcursion);
        for (size_t i = 0; i < script.size(); ++i) {
            kept.play(script[i]);
            // Some made and left running mid-session, some closed, some closed twice.
            auto other = std::make_unique<sim::LiveInstrument>();
            for (size_t j = 0; j <= i; ++j) other->play(script[j]);
            if (i % 3 == 1) other->close();
            if (i % 3 == 2) {
                other->close();
                other->close();
            }
            others.push_back(std::move(other));
        }
        for (const auto& other : others) {
            if (!other->closed()) {
                EXPECT_NE(other->power(), panel::Phase::kOff);
            }
        }
    }  // the rest dropped while on
    expect_same(seen(kept), reference, "the instrument that was kept");

    // A closed instrument takes no more actions and says so.
    sim::LiveInstrument closed;
    closed.close();
    EXPECT_TRUE(closed.closed());
    closed.play(commands_of("on\n")[0]);
    EXPECT_TRUE(closed.closed());
    EXPECT_EQ(closed.frames(), 0);
}

}  // namespace
