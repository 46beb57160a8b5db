// The player drives the real power cycle: how many frames each command lets go by, the key
// slot, restarts, OFF during the splash, and how a script ends or fails.
#include <gtest/gtest.h>

#include "tests/scenario/player_fixture.h"

namespace {

using sim::Outcome;
using sim::Power;

TEST_F(PlayerTest, OnThenSeventyNineFramesIsTheLastSplashFrame) {
    const sim::PlayResult r = play(
        "expect screen none\nexpect power off\nexpect led lit\n"
        "on\nexpect power starting\nexpect screen main\n"
        "wait 79\nexpect power starting\nexpect led lit\n"
        "wait 1\nexpect power on\nexpect led dark\nexpect screen main\n");
    EXPECT_EQ(r.outcome, Outcome::kPassed) << r.reason;
    EXPECT_EQ(r.frames, 81);
    ASSERT_EQ(host.frames.size(), 81u);
    EXPECT_EQ(host.frames[79], Power::kStarting);
    EXPECT_EQ(host.frames[80], Power::kOn);
    // Frames after the last command are not recorded, and the instrument is off again.
    EXPECT_EQ(sim::host.framesPresented, 81);
    EXPECT_EQ(state.powerOffRequested, 1);
}

TEST_F(PlayerTest, AKeyTakesTwoFramesAndItsEffectIsShownAfterThem) {
    const sim::PlayResult r = play(
        "on\nwait 2s\nkey f2\nexpect screen reset_temp_max\nkey f2\nexpect screen main\n"
        "key select\nexpect screen main_menu\nkey cw 2\nexpect menuCursor == 2\n");
    EXPECT_EQ(r.outcome, Outcome::kPassed) << r.reason;
    EXPECT_EQ(r.frames, 1 + 100 + 2 + 2 + 2 + 4);
    EXPECT_EQ(host.keys.size(), 5u);
    EXPECT_EQ(host.keys[0], (std::pair<int64_t, uint8_t>{101, KEY_F2}));
}

TEST_F(PlayerTest, KeySlotHoldsOneKeyAsTheWindowsDoes) {
    const struct {
        const char* script;
        const char* screen;
    } cases[] = {
        // Two quick clicks: the second is lost.
        {"on\nwait 100\npress select\npress f2\nwait 2\n", "main_menu"},
        // A key given during the splash waits in the slot for the first pass.
        {"on\nwait 10\nkey f2\nwait 80\n", "reset_temp_max"},
        // A key given while off is dropped by the power-on.
        {"key f2\non\nwait 90\n", "main"},
    };
    for (const auto& c : cases) {
        SetUp();
        const sim::PlayResult r = play(std::string(c.script) + "expect screen " + c.screen + "\n");
        EXPECT_EQ(r.outcome, Outcome::kPassed) << c.script << r.reason;
    }
}

TEST_F(PlayerTest, OnWhileOnRestartsWithTheDefaults) {
    const sim::PlayResult r = play(
        "on\nwait 100\nkey select\nexpect screen main_menu\nexpect gSpan == 6\n"
        "on\nexpect power starting\nexpect screen main\nwait 79\nexpect power starting\n"
        "wait 1\nexpect power on\n");
    EXPECT_EQ(r.outcome, Outcome::kPassed) << r.reason;
    EXPECT_EQ(r.frames, 1 + 100 + 2 + 1 + 80);
}

TEST_F(PlayerTest, OffDuringTheSplashLetsTheSplashFinish) {
    const sim::PlayResult r = play(
        "on\nwait 9\noff\nexpect power off\nwait 5\non\nwait 80\n"
        "expect power on\n");
    EXPECT_EQ(r.outcome, Outcome::kPassed) << r.reason;
    // 80 splash frames, 5 frames off, 81 of the second run.
    ASSERT_EQ(r.frames, 80 + 5 + 81);
    EXPECT_EQ(host.frames[79], Power::kStarting);
    EXPECT_EQ(host.frames[80], Power::kOff);
    EXPECT_EQ(host.frames[85], Power::kStarting);
}

TEST_F(PlayerTest, OffInTheFrameLoopEndsTheRunAtOnce) {
    const sim::PlayResult r = play(
        "on\nwait 90\noff\nexpect power off\nexpect led dark\n"
        "wait 3\nexpect power off\n");
    EXPECT_EQ(r.outcome, Outcome::kPassed) << r.reason;
    EXPECT_EQ(r.frames, 91 + 3);
    EXPECT_EQ(sim::host.framesPresented, 91);
}

TEST_F(PlayerTest, SlidersPresetsSwitchesAndCalibrationsAsTheWindowsControls) {
    const sim::PlayResult r = play(
        "y 2048\nz 2048\n"                       // no move, no handler
        "preset 1g\npreset right\n"              // 2 handlers, then only Z moves
        "on\nwait 100\nexpect currentG == -1\n"  // "Right" with the power-on calibration
        "switch calibrate on\nwait 1\nexpect calibrateMenuEnabled == 1\n"
        "switch keyfast on\nwait 1\nexpect adjustStep == 10\n"
        "preset 1g\nwait 1\ncalibrate 1g\npreset 0g\nwait 1\ncalibrate 0g\n"
        "preset 1g\nwait 1\ncalibrate 1g\n"
        "expect zeroY == 2029\nexpect scaleY == 207\nexpect zeroZ == 2087\nexpect scaleZ == 187\n"
        "wait 10\nexpect currentG == 10\n");
    EXPECT_EQ(r.outcome, Outcome::kPassed) << r.reason;
    EXPECT_EQ(sliderHandlers.count, 3 + 1 + 2 + 2);
}

TEST_F(PlayerTest, TracesMoveTheSlidersOnceAFrame) {
    const sim::PlayResult r =
        play("on\nwait 100\ntrace a.csv\nexpect adcInputZ == 2300\n",
             {{"a.csv", "t,y,z\n0,2048,2100\n0.05,2048,2200\n0.1,2048,2300\n"}});
    EXPECT_EQ(r.outcome, Outcome::kPassed) << r.reason;
    EXPECT_EQ(r.frames, 101 + 6);
    EXPECT_EQ(sliderHandlers.count, 3);
}

TEST_F(PlayerTest, AScriptStopsAtItsFirstFailedExpectation) {
    const struct {
        const char* script;
        Outcome outcome;
        const char* reason;
        int64_t frames;
    } cases[] = {
        {"on\nwait 100\nexpect screen main_menu\nwait 50\n", Outcome::kFailed,
         "s.qv7:3: expected screen main_menu, got main", 101},
        {"on\nexpect power on\n", Outcome::kFailed, "s.qv7:2: expected power on, got starting", 1},
        {"on\nwait 100\nexpect led lit\n", Outcome::kFailed, "s.qv7:3: expected led lit, got dark",
         101},
        {"on\nwait 100\nexpect cycleMinusThreshold > -50\n", Outcome::kFailed,
         "s.qv7:3: expected cycleMinusThreshold > -50, got -50", 101},
        {"expect codeDigits[3] != 0\n", Outcome::kFailed,
         "s.qv7:1: expected codeDigits[3] != 0, got 0", 0},
        {"on\nwait 3\nsnapshot unwritable.png\nwait 3\n", Outcome::kTrouble,
         "s.qv7:3: cannot write unwritable.png", 4},
    };
    for (const auto& c : cases) {
        SetUp();
        const sim::PlayResult r = play(c.script);
        EXPECT_EQ(r.outcome, c.outcome) << c.script;
        EXPECT_EQ(r.reason, c.reason) << c.script;
        EXPECT_EQ(r.frames, c.frames) << c.script;
        EXPECT_EQ(state.powerOffRequested, r.frames > 0 ? 1 : 0) << c.script;
    }
}

}  // namespace
