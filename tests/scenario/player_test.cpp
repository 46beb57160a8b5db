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

// wait until lets frames go by one at a time until its check holds: none when it holds at once,
// and at most its time, after which the script fails at that line saying what there still is.
TEST_F(PlayerTest, WaitUntilHoldsOrTimesOut) {
    const struct {
        const char* script;
        Outcome outcome;
        const char* reason;
        int64_t frames;
    } cases[] = {
        // The splash ends after 80 frames: power on at the 81st.
        {"on\nwait until power on within 2s\n", Outcome::kPassed, "", 81},
        {"on\nwait until power on within 80\n", Outcome::kPassed, "", 81},
        {"on\nwait until power on within 79\n", Outcome::kFailed,
         "s.qv7:2: expected power on within 79, still starting", 80},
        // Holding at once lets no frame go by, even within 0.
        {"on\nwait until screen main within 0\nexpect power starting\n", Outcome::kPassed, "", 1},
        {"wait until screen main within 0\n", Outcome::kFailed,
         "s.qv7:1: expected screen main within 0, still none", 0},
        // While off, frames go by all the same.
        {"wait until power on within 1s\n", Outcome::kFailed,
         "s.qv7:1: expected power on within 1s, still off", 50},
        // G settles over ten frames after the sliders move.
        {"on\nwait 2s\ny 0\nz 0\nwait until currentG >= 50 within 1s\nexpect currentG < 80\n",
         Outcome::kPassed, "", 101 + 7},
        {"on\nwait 2s\nwait until cycleMinusThreshold > -50 within 300ms\n", Outcome::kFailed,
         "s.qv7:3: expected cycleMinusThreshold > -50 within 300ms, still -50", 101 + 15},
        {"on\nwait 2s\ny 0\nz 0\nwait until led lit within 1s\nkey f1\n"
         "wait until led dark within 2\nexpect alarmAcknowledged == 1\n",
         Outcome::kPassed, "", -1},
        {"on\nwait 2s\nkey select\nwait until screen main within 3s\n", Outcome::kFailed,
         "s.qv7:4: expected screen main within 3s, still main_menu", 103 + 150},
    };
    for (const auto& c : cases) {
        SetUp();
        const sim::PlayResult r = play(c.script);
        EXPECT_EQ(r.outcome, c.outcome) << c.script << r.reason;
        EXPECT_EQ(r.reason, c.reason) << c.script;
        if (c.frames >= 0) {
            EXPECT_EQ(r.frames, c.frames) << c.script;
        }
    }
}

// A part of a trace plays the frames from its start to before its end, so two parts that meet
// play the whole trace, each frame once, with checks between them.
TEST_F(PlayerTest, TracePartsPlayTheirFramesOnce) {
    const std::string csv = "t,y,z\n0,2048,2100\n0.05,2048,2200\n0.1,2048,2300\n";
    const struct {
        const char* script;
        int64_t frames;
        int handlers;
        int32_t z;
    } cases[] = {
        {"trace a.csv\n", 6, 3, 2300},
        {"trace a.csv to 0.06\n", 3, 1, 2100},  // the frames at 0, 0.02 and 0.04 s
        {"trace a.csv to 60ms\nexpect adcInputZ == 2100\ntrace a.csv from 0.06\n", 6, 3, 2300},
        {"trace a.csv from 0.04\n", 4, 3, 2300},           // the frames at 0.04 to 0.1 s
        {"trace a.csv from 0.05s to 0.07\n", 1, 1, 2200},  // the frame at 0.06 s
        {"trace a.csv from 0.1 to 1\n", 1, 1, 2300},
    };
    for (const auto& c : cases) {
        SetUp();
        const sim::PlayResult r = play(c.script, {{"a.csv", csv}});
        EXPECT_EQ(r.outcome, Outcome::kPassed) << c.script << r.reason;
        EXPECT_EQ(r.frames, c.frames) << c.script;
        EXPECT_EQ(sliderHandlers.count, c.handlers) << c.script;
        EXPECT_EQ(state.adcInputZ, c.z) << c.script;
    }
    // Without a t column, row k is at 0.02 k s.
    SetUp();
    const sim::PlayResult r =
        play("trace b.csv from 0.02 to 0.06\n", {{"b.csv", "y,z\n1,1\n2,2\n3,3\n4,4\n"}});
    EXPECT_EQ(r.frames, 2);
    EXPECT_EQ(state.adcInputZ, 3);
}

// The text checks read the LCD's pixels as a user reads them: a text within a run or across a
// line's runs, in inverse video for `selected`; a failure says what the screen shows.
TEST_F(PlayerTest, TextChecksReadTheScreen) {
    const struct {
        const char* script;
        const char* reason;  // empty when it passes
        int64_t frames;
    } cases[] = {
        {"on\nwait 2s\nkey select\nexpect text \"MAIN MENU\"\nexpect text \"EXIT\"\n"
         "expect text \"AIN ME\"\nexpect no text \"SETUP\"\nexpect no text \"EXIT MENU\"\n"
         "key cw\nexpect text \"SETUP\"\nexpect no text \"EXIT\"\n",
         "", 105},
        {"on\nwait 2s\nkey select\nexpect text \"MAIN  MENU\"\n",
         "s.qv7:4: expected text \"MAIN  MENU\", got \"MAIN MENU\" \"EXIT\" \"MENU\"", 103},
        {"on\nwait 2s\nkey select\nexpect no text \"EXIT\"\n",
         "s.qv7:4: expected no text \"EXIT\", got \"MAIN MENU\" \"EXIT\" \"MENU\"", 103},
        // The highlighted row of DISPLAY SETUP is in inverse video; the title is not.
        {"on\nwait 2s\nkey select\nkey cw\nkey select\nexpect selected \"*** DONE ***\"\n"
         "expect selected \"DONE\"\nkey cw\nexpect selected \"ADJUST CONTRAST\"\n"
         "expect text \"*** DONE ***\"\n",
         "", 109},
        {"on\nwait 2s\nkey select\nkey cw\nkey select\nkey cw\nexpect selected \"DONE\"\n",
         "s.qv7:7: expected selected \"DONE\", got \"ADJUST CONTRAST\" selected", 109},
        {"on\nwait 2s\nexpect selected \"+0.0\"\n",
         "s.qv7:3: expected selected \"+0.0\", got nothing selected", 101},
        {"expect text \"+0.0\"\n", "s.qv7:1: expected text \"+0.0\", got no text", 0},
        // Waiting for a text: the main display's first pass shows G.
        {"on\nwait until text \"+0.0\" within 2s\nexpect power on\n", "", 81},
        {"on\nwait 2s\nkey select\nkey cw 2\nkey select\n"
         "wait until selected \"DONE\" within 1s\nkey select\n"
         "wait until text \"MAIN MENU\" within 10\nexpect text \"G-FORCE\"\n",
         "", -1},
        {"on\nwait 2s\nkey select\nwait until no text \"MAIN MENU\" within 1s\n",
         "s.qv7:4: expected no text \"MAIN MENU\" within 1s, still \"MAIN MENU\" \"EXIT\" "
         "\"MENU\"",
         103 + 50},
    };
    for (const auto& c : cases) {
        SetUp();
        const sim::PlayResult r = play(c.script);
        EXPECT_EQ(r.outcome, *c.reason ? Outcome::kFailed : Outcome::kPassed) << c.script;
        EXPECT_EQ(r.reason, c.reason) << c.script;
        if (c.frames >= 0) {
            EXPECT_EQ(r.frames, c.frames) << c.script;
        }
    }
}

}  // namespace
