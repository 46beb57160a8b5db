// The script language: what each line means, and what a bad line is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "script/script.h"

namespace {

using sim::Op;

sim::Script parse(const std::string& text, std::vector<std::string>& errors) {
    return sim::parse_script(text, "t.qv7", errors);
}

sim::Command parse_one(const std::string& line) {
    std::vector<std::string> errors;
    sim::Script script = parse(line, errors);
    EXPECT_TRUE(errors.empty()) << line << ": " << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? sim::Command{} : script.commands[0];
}

TEST(ScriptParse, DurationsInFramesSecondsAndMilliseconds) {
    const struct {
        const char* line;
        int64_t frames;
    } cases[] = {
        {"wait 80", 80},    {"wait 0", 0},      {"wait 2s", 100}, {"wait 1.5s", 75},
        {"wait 300ms", 15}, {"wait 0.02s", 1},  {"wait 20ms", 1}, {"wait 3600s", 180000},
        {"wait 1.50s", 75}, {"wait 0020ms", 1},
    };
    for (const auto& c : cases) {
        const sim::Command command = parse_one(c.line);
        EXPECT_EQ(command.op, Op::kWait) << c.line;
        EXPECT_EQ(command.frames, c.frames) << c.line;
    }
}

TEST(ScriptParse, CommandsCarryTheirArguments) {
    const struct {
        const char* line;
        Op op;
        int32_t value;
        int32_t count;
    } cases[] = {
        {"on", Op::kOn, 0, 0},
        {"off", Op::kOff, 0, 0},
        {"key f2", Op::kKey, KEY_F2, 1},
        {"key cw 12", Op::kKey, KEY_CW, 12},
        {"press select", Op::kPress, KEY_SELECT, 1},
        {"press ccw", Op::kPress, KEY_CCW, 1},
        {"key f1", Op::kKey, KEY_F1, 1},
        {"y 4096", Op::kSliderY, 4096, 0},
        {"z 0", Op::kSliderZ, 0, 0},
        {"preset down", Op::kPreset, 4, 0},
        {"calibrate 1g", Op::kCalibrate1g, 0, 0},
        {"calibrate 0g", Op::kCalibrate0g, 0, 0},
        {"switch calibrate on", Op::kSwitchCalibrate, 1, 0},
        {"switch keyfast off", Op::kSwitchKeyfast, 0, 0},
        {"expect power starting", Op::kExpectPower, static_cast<int>(sim::Power::kStarting), 0},
        {"expect led lit", Op::kExpectLed, 1, 0},
        {"expect led dark", Op::kExpectLed, 0, 0},
    };
    for (const auto& c : cases) {
        const sim::Command command = parse_one(c.line);
        EXPECT_EQ(command.op, c.op) << c.line;
        EXPECT_EQ(command.value, c.value) << c.line;
        if (c.op == Op::kKey || c.op == Op::kPress) {
            EXPECT_EQ(command.count, c.count) << c.line;
        }
    }
}

TEST(ScriptParse, ScreensByTheirProcedureNames) {
    EXPECT_EQ(parse_one("expect screen main").screen, screen_main);
    EXPECT_EQ(parse_one("expect screen gforce_setup").screen, screen_gforce_setup);
    EXPECT_EQ(parse_one("expect screen msg_done").screen, screen_msg_done);
    EXPECT_EQ(parse_one("expect screen none").screen, nullptr);
}

TEST(ScriptParse, FieldsInTheirOwnSignedness) {
    const sim::Command threshold = parse_one("expect cycleMinusThreshold == -50");
    EXPECT_EQ(threshold.op, Op::kExpectField);
    EXPECT_EQ(threshold.value, -50);
    EXPECT_EQ(threshold.compare, sim::Compare::kEq);

    const sim::Command digit = parse_one("expect codeDigits[2] >= 7");
    EXPECT_EQ(digit.element, 2);
    EXPECT_EQ(digit.compare, sim::Compare::kGe);
    EXPECT_EQ(parse_one("expect currentG != 0").compare, sim::Compare::kNe);
}

TEST(ScriptParse, CommentsBlankLinesAndLineEndsAreIgnored) {
    std::vector<std::string> errors;
    const sim::Script script = parse(
        "\xEF\xBB\xBF# a tour\r\n\r\n  on   # power\r\n\twait\t80\r\n# end\n\nexpect lcd a.txt",
        errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[1].frames, 80);
    EXPECT_EQ(script.commands[2].file, "a.txt");
}

// Each bad line, alone in a script, and the message it gets.
TEST(ScriptParse, BadLinesAndTheirMessages) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump",
         "unknown command \"jump\" (on, off, wait, key, press, y, z, preset, calibrate, "
         "switch, trace, expect, snapshot)"},
        {"ON",
         "unknown command \"ON\" (on, off, wait, key, press, y, z, preset, calibrate, "
         "switch, trace, expect, snapshot)"},
        {"on now", "unexpected \"now\" after \"on now\""},
        {"wait", "wait needs a duration: frames (80), seconds (2s, 1.5s) or ms (300ms)"},
        {"wait 10ms", "\"10ms\" is not a whole number of 20 ms frames"},
        {"wait 0.01s", "\"0.01s\" is not a whole number of 20 ms frames"},
        {"wait 1.5",
         "\"1.5\" is not a duration (frames as 80, seconds as 2s or 1.5s, "
         "milliseconds as 300ms)"},
        {"wait -3",
         "\"-3\" is not a duration (frames as 80, seconds as 2s or 1.5s, "
         "milliseconds as 300ms)"},
        {"wait 2min",
         "\"2min\" is not a duration (frames as 80, seconds as 2s or 1.5s, "
         "milliseconds as 300ms)"},
        {"wait 99999999999999999999", "\"99999999999999999999\" is too long a wait"},
        {"wait 80 90", "unexpected \"90\" after \"wait 80\""},
        {"key f3", "unknown key \"f3\" (f1, f2, select, cw, ccw)"},
        {"key", "key needs a key (f1, f2, select, cw, ccw) and an optional count"},
        {"key f1 0", "key count \"0\" is not a whole number from 1 to 1000000"},
        {"key f1 -2", "key count \"-2\" is not a whole number from 1 to 1000000"},
        {"press f1 2", "unexpected \"2\" after \"press f1\""},
        {"y 4097", "count \"4097\" is not a whole number from 0 to 4096"},
        {"z -1", "count \"-1\" is not a whole number from 0 to 4096"},
        {"y 20.5", "count \"20.5\" is not a whole number from 0 to 4096"},
        {"preset up", "unknown preset \"up\" (1g, 0g, left, right, down)"},
        {"calibrate 2g", "calibrate takes 1g or 0g, not \"2g\""},
        {"switch keyfast", "switch needs calibrate or keyfast, then on or off"},
        {"switch turbo on", "unknown switch \"turbo\" (calibrate, keyfast)"},
        {"switch keyfast 1", "a switch is set on or off, not \"1\""},
        {"trace", "trace needs a file name"},
        {"snapshot main.bmp", "a snapshot is a .png or a .txt file, not \"main.bmp\""},
        {"snapshot ../main.png",
         "snapshot \"../main.png\" must be a relative name inside the output folder"},
        {"snapshot /tmp/main.png",
         "snapshot \"/tmp/main.png\" must be a relative name inside the output folder"},
        {"expect", "expect needs what to check: screen, power, led, lcd or a field"},
        {"expect screen menu", "unknown screen \"menu\" (main, main_menu, msg_done, ...)"},
        {"expect screen screen_main",
         "unknown screen \"screen_main\" (main, main_menu, "
         "msg_done, ...)"},
        {"expect power up", "power is off, starting or on, not \"up\""},
        {"expect led red", "the LED is lit or dark, not \"red\""},
        {"expect lcd main.jpg", "an expected frame is a .png or a .txt file, not \"main.jpg\""},
        {"expect currentG",
         "expect \"currentG\" needs a comparison and a value (expect currentG "
         ">= 10), or is none of screen, power, led, lcd"},
        {"expect speed == 1", "unknown field \"speed\""},
        {"expect frameBuffer == 0",
         "frameBuffer is not a number: check the screen with `expect "
         "screen` and the picture with `expect lcd`"},
        {"expect currentScreen == 0",
         "currentScreen is not a number: check the screen with "
         "`expect screen` and the picture with `expect lcd`"},
        {"expect returnScreen == 0",
         "returnScreen is not a number: check the screen with "
         "`expect screen` and the picture with `expect lcd`"},
        {"expect currentG => 1", "unknown comparison \"=>\" (==, !=, <, <=, >, >=)"},
        {"expect currentG == ten", "value \"ten\" is not an integer"},
        {"expect currentG == 1.5", "value \"1.5\" is not an integer"},
        {"expect cyclePlusThreshold == 206",
         "value 206 is outside cyclePlusThreshold's -128 to 127"},
        {"expect language == -1", "value -1 is outside language's 0 to 255"},
        {"expect codeDigits == 1", "codeDigits has 4 elements: name one, as codeDigits[0]"},
        {"expect codeDigits[4] == 1", "element 4 is beyond codeDigits's 4"},
        {"expect codeDigits[x] == 1", "bad element \"codeDigits[x]\": write name[index]"},
        {"expect currentG[0] == 1", "currentG is not an array"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        parse(std::string("on\n") + c.line + "\n", errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], std::string("t.qv7:2: ") + c.message) << c.line;
    }
}

TEST(ScriptParse, EveryBadLineIsReportedAndTheGoodOnesKept) {
    std::vector<std::string> errors;
    const sim::Script script = parse("on\nwait 7ms\nkey f2\nfly\n\nexpect led blue\noff\n", errors);
    const std::vector<std::string> expected = {
        "t.qv7:2: \"7ms\" is not a whole number of 20 ms frames",
        "t.qv7:4: unknown command \"fly\" (on, off, wait, key, press, y, z, preset, calibrate, "
        "switch, trace, expect, snapshot)",
        "t.qv7:6: the LED is lit or dark, not \"blue\"",
    };
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(script.commands.size(), 3u);
}

}  // namespace
