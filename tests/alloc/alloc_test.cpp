// The frame loop allocates nothing: thousands of passes over every screen, with keys, switches
// and slider moves, while every heap allocation of the process is counted. Nor does the script
// player, from the first frame of a script to its last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "firmware/firmware.h"
#include "script/script.h"
#include "sim/sim_host.h"
#include "sim/sim_player_host.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kScreenCount = sizeof kScreenTable / sizeof kScreenTable[0];

TEST(Allocations, NoneInThousandsOfPassesOverEveryScreen) {
    reset_to_program_start();
    sim::reset_host();
    constexpr int kPasses = 6000;
    int pump = 0;
    // Set up before counting: the callback is stored once and only called afterwards.
    sim::host.onPump = [&pump] {
        ++pump;
        if (pump == 1) counting = true;
        if (pump > 80) {
            const int pass = pump - 80;
            if (pass % 12 == 0) state.currentScreen = kScreenTable[(pass / 12) % kScreenCount].fn;
            post_key(static_cast<uint8_t>(1 + pass % 5));
            sim::host.panel.move_slider_z(2048 - (pass % 400) * 10);
            sim::host.panel.set_calibrate_switch((pass / 50) % 2 == 0);
            sim::host.panel.set_keyfast_switch((pass / 70) % 2 == 0);
            state.language = static_cast<uint8_t>((pass / 600) % 2);
        }
        if (pump == 80 + kPasses) state.powerOffRequested = 1;
    };
    run_instrument();
    counting = false;
    EXPECT_EQ(pump, 80 + kPasses);
    EXPECT_EQ(allocations, 0);
}

// Counts from the first frame of the script on; parsing and loading come before it.
class CountingHost : public sim::SimPlayerHost {
public:
    void frame_passed(int64_t, sim::Power) override { counting = true; }
};

TEST(Allocations, NoneWhileAScriptPlays) {
    reset_to_program_start();
    sim::reset_host();
    std::vector<std::string> errors;
    sim::Script script = sim::parse_script(
        "wait 10\nkey f2\non\nwait until power on within 2s\nwait 20\nkey select 30\nkey f2 5\n"
        "trace t.csv\ntrace t.csv from 0.2 to 0.8\nwait until currentG > -1000 within 10\n"
        "preset 1g\n"
        "switch keyfast on\ncalibrate 1g\nexpect currentG >= -100\nexpect screen reset_temp_max\n"
        "expect led dark\nexpect power on\non\nwait 2s\noff\nwait 1s\n",
        "a.qv7", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    script.traces.emplace_back();
    ASSERT_TRUE(sim::parse_trace("t,y,z\n0,2048,0\n0.5,2048,2048\n1,0,2048\n", "t.csv",
                                 script.traces[0], errors));
    for (sim::Command& c : script.commands)
        if (c.op == sim::Op::kTrace) c.as<sim::TracePart>().trace = 0;
    CountingHost host;
    const sim::PlayResult result = host.play(script);
    counting = false;
    EXPECT_EQ(result.outcome, sim::Outcome::kPassed) << result.reason;
    EXPECT_GT(result.frames, 10 + 2 + 80 + 20 + 60 + 10 + 51 + 30 + 100);
    EXPECT_EQ(allocations, 0);
}

// Counts from frame `from` on.
class CountingFromHost : public sim::SimPlayerHost {
public:
    explicit CountingFromHost(int64_t from) : from_(from) {}
    void frame_passed(int64_t index, sim::Power) override { counting = index >= from_; }

private:
    int64_t from_;
};

// A wait for a text reads the screen after every frame that changed: once the reader has read
// the main display (the first check, before counting starts), reading it again as G's digits
// change every frame allocates nothing.
TEST(Allocations, NoneWhileWaitingForATextOnEveryFrame) {
    reset_to_program_start();
    sim::reset_host();
    std::vector<std::string> errors;
    const sim::Script script = sim::parse_script(
        "on\nwait 2s\nexpect text \"+0.0\"\nwait 1\n"
        "y 0\nz 0\nwait until text \"+7.2\" within 1s\nexpect text \"+7.2\"\n"
        "y 2048\nz 2048\nwait until text \"+0.0\" within 1s\n"
        "y 0\nwait until no text \"+0.0\" within 1s\n",
        "a.qv7", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    CountingFromHost host(101);
    const sim::PlayResult result = host.play(script);
    counting = false;
    EXPECT_EQ(result.outcome, sim::Outcome::kPassed) << result.reason;
    EXPECT_GT(result.frames, 101 + 10);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
