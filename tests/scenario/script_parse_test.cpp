// The script language: what each line means, and what a bad line is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "script/script.h"
#include "script/script_verbs.h"
#include "script/state_fields.h"

namespace {

using sim::Op;

// Every parse in these tests is given the file name "t.qv7", so each message begins "t.qv7:N: ".
// Errors are added to the caller's vector and the commands that did parse are returned.
sim::Script parse(const std::string& text, std::vector<std::string>& errors) {
    return sim::parse_script(text, "t.qv7", errors);
}

// Index of the currentG entry within sim::kStateFields, found by subtracting the table's start
// from the pointer find_state_field returns. The FieldIs expectations below hold a field by this
// index, as an int16_t.
const auto kCurrentG = static_cast<int16_t>(sim::find_state_field("currentG") - sim::kStateFields);

// Parses a script of one line that must be good. The EXPECTs are non-fatal, so a bad case is
// reported under its own line text and the loop goes on.
sim::Command parse_one(const std::string& line) {
    std::vector<std::string> errors;
    sim::Script script = parse(line, errors);
    // The first error is streamed with the failure so the report shows why the line was refused.
    EXPECT_TRUE(errors.empty()) << line << ": " << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(script.commands.size(), 1u) << line;
    // A default Command is returned when nothing parsed, so callers never index an empty vector.
    // If more than one command came back, only the first is returned and the size check above
    // flags it.
    return script.commands.empty() ? sim::Command{} : script.commands[0];
}

// A frame is 20 ms, so seconds and milliseconds are divided by 20 ms. For example, 2s is 2000 / 20
// = 100 frames, 300ms is 15, and 3600s is 180000. Leading zeros ("0020ms") and trailing zeros
// ("1.50s") change nothing.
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
        // as<sim::Frames>() reads the wait's payload; the op check above makes sure it is a wait.
        EXPECT_EQ(command.as<sim::Frames>().frames, c.frames) << c.line;
    }
}

// Each line is expected to give exactly this op and this payload. Verbs that take nothing carry an
// empty payload.
TEST(ScriptParse, CommandsCarryTheirArguments) {
    using sim::Check;
    const struct {
        const char* line;
        Op op;
        // For presets, the index follows the order 1g, 0g, left, right, down that the parser's own
        // message lists, so down is 4 and 1G is 0. For TextIs, the second flag is set only by
        // "selected", and the third is cleared only by "no text". A WaitUntil keeps both the frame
        // count and the duration as written, for example 100 and "2s". TracePart bounds are
        // microseconds of trace time, so "from 1.5" is 1500000 and "to 300ms" is 300000. A bound
        // that is left out stays empty.
        sim::Payload args;
    } cases[] = {
        {"on", Op::kOn, {}},
        {"off", Op::kOff, {}},
        {"key f2", Op::kKey, sim::Click{KEY_F2, 1}},
        {"key cw 12", Op::kKey, sim::Click{KEY_CW, 12}},
        {"press select", Op::kPress, sim::Click{KEY_SELECT, 1}},
        {"press ccw", Op::kPress, sim::Click{KEY_CCW, 1}},
        {"key f1", Op::kKey, sim::Click{KEY_F1, 1}},
        {"y 4096", Op::kSliderY, sim::Count{4096}},
        {"z 0", Op::kSliderZ, sim::Count{0}},
        {"preset down", Op::kPreset, sim::PresetIndex{4}},
        {"calibrate 1g", Op::kCalibrate1g, {}},
        {"calibrate 0g", Op::kCalibrate0g, {}},
        {"switch calibrate on", Op::kSwitchCalibrate, sim::Switch{true}},
        {"switch keyfast off", Op::kSwitchKeyfast, sim::Switch{false}},
        {"expect power starting", Op::kExpect, Check{sim::PowerIs{sim::Power::kStarting}}},
        {"expect led lit", Op::kExpect, Check{sim::LedIs{true}}},
        {"expect led dark", Op::kExpect, Check{sim::LedIs{false}}},
        {"snapshot a/b.png", Op::kSnapshot, sim::FileName{"a/b.png"}},
        {"include nav/menu.qv7", Op::kInclude, sim::FileName{"nav/menu.qv7"}},
        {"include \"my nav.qv7\"", Op::kInclude, sim::FileName{"my nav.qv7"}},
        // Names as printed on the face, in any case.
        {"ON", Op::kOn, {}},
        {"Off", Op::kOff, {}},
        {"key F1", Op::kKey, sim::Click{KEY_F1, 1}},
        {"KEY Select 3", Op::kKey, sim::Click{KEY_SELECT, 3}},
        {"preset 1G", Op::kPreset, sim::PresetIndex{0}},
        {"calibrate 0G", Op::kCalibrate0g, {}},
        {"switch KeyFast ON", Op::kSwitchKeyfast, sim::Switch{true}},
        {"expect LED Lit", Op::kExpect, Check{sim::LedIs{true}}},
        {"expect screen MAIN_MENU", Op::kExpect, Check{sim::ScreenIs{screen_main_menu}}},
        {"expect currentg == 3", Op::kExpect,
         Check{sim::FieldIs{kCurrentG, 0, sim::Compare::kEq, 3}}},
        // The text checks take the text in quotes, blanks and '#' included.
        {"expect text \"DISPLAY SETUP\"", Op::kExpect,
         Check{sim::TextIs{"DISPLAY SETUP", false, true}}},
        {"expect no text \"ALARM\" # gone", Op::kExpect, Check{sim::TextIs{"ALARM", false, false}}},
        {"expect selected \"  #1 \"", Op::kExpect, Check{sim::TextIs{"  #1 ", true, true}}},
        {"Expect Selected \"EXIT\"", Op::kExpect, Check{sim::TextIs{"EXIT", true, true}}},
        // wait until: any check, at most a duration.
        {"wait until screen main_menu within 2s", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::ScreenIs{screen_main_menu}}, 100, "2s"}},
        {"wait until currentG >= 50 within 300ms", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::FieldIs{kCurrentG, 0, sim::Compare::kGe, 50}}, 15, "300ms"}},
        {"wait until text \"DONE\" within 10", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::TextIs{"DONE", false, true}}, 10, "10"}},
        {"wait until no text \"DONE\" within 0", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::TextIs{"DONE", false, false}}, 0, "0"}},
        {"wait until selected \"EXIT\" within 1s", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::TextIs{"EXIT", true, true}}, 50, "1s"}},
        {"wait until power on within 2s", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::PowerIs{sim::Power::kOn}}, 100, "2s"}},
        {"WAIT UNTIL led lit WITHIN 1s", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::LedIs{true}}, 50, "1s"}},
        {"wait until lcd a.txt within 1s", Op::kWaitUntil,
         sim::WaitUntil{Check{sim::LcdIs{"a.txt", -1}}, 50, "1s"}},
        // A part of a trace, in seconds of its time; either bound may be left out.
        {"trace a.csv", Op::kTrace, sim::TracePart{"a.csv", -1, {}, {}}},
        {"trace a.csv from 1.5 to 3", Op::kTrace, sim::TracePart{"a.csv", -1, 1500000, 3000000}},
        {"trace a.csv from 2s", Op::kTrace, sim::TracePart{"a.csv", -1, 2000000, {}}},
        {"trace a.csv to 300ms", Op::kTrace, sim::TracePart{"a.csv", -1, {}, 300000}},
        {"trace a.csv FROM 0 TO 0.02", Op::kTrace, sim::TracePart{"a.csv", -1, 0, 20000}},
    };
    // Each line goes through parse_one, so a refused case prints its error and still checks the
    // others.
    for (const auto& c : cases) {
        const sim::Command command = parse_one(c.line);
        EXPECT_EQ(command.op, c.op) << c.line;
        // The payloads are compared with their own operator==, and a failure is labelled only by
        // the line text.
        EXPECT_TRUE(command.args == c.args) << c.line;
    }
}

// The helper parses an expect line and takes its Check; parse_one has already reported any error.
TEST(ScriptParse, ScreensByTheirProcedureNames) {
    auto screen = [](const char* line) { return parse_one(line).as<sim::Check>(); };
    EXPECT_TRUE(screen("expect screen main") == sim::Check{sim::ScreenIs{screen_main}});
    EXPECT_TRUE(screen("expect screen gforce_setup") ==
                sim::Check{sim::ScreenIs{screen_gforce_setup}});
    EXPECT_TRUE(screen("expect screen msg_done") == sim::Check{sim::ScreenIs{screen_msg_done}});
    // "none" stands for no screen at all, so it maps to a null screen procedure.
    EXPECT_TRUE(screen("expect screen none") == sim::Check{sim::ScreenIs{nullptr}});
    // Every screen of the firmware's list has its name, and the name leads back to it.
    for (const ScreenInfo& s : kScreenTable) {
        const std::string name(screen_short_name(s.fn));
        EXPECT_EQ("screen_" + name, s.name);
        EXPECT_TRUE(screen(("expect screen " + name).c_str()) == sim::Check{sim::ScreenIs{s.fn}});
    }
}

// A signed field takes a negative value such as -50. The limits come from each field's own type:
// the bad-line cases show -128 to 127 for cyclePlusThreshold and 0 to 255 for language.
TEST(ScriptParse, FieldsInTheirOwnSignedness) {
    const sim::Command threshold = parse_one("expect cycleMinusThreshold == -50");
    const auto& t = std::get<sim::FieldIs>(threshold.as<sim::Check>());
    EXPECT_EQ(t.value, -50);
    EXPECT_EQ(t.compare, sim::Compare::kEq);

    // An array element is named with brackets. The index lands in element, and describe_check
    // writes the check back in the same form as it was typed.
    const sim::Command digit = parse_one("expect codeDigits[2] >= 7");
    const auto& d = std::get<sim::FieldIs>(digit.as<sim::Check>());
    EXPECT_EQ(d.element, 2);
    EXPECT_EQ(d.compare, sim::Compare::kGe);
    EXPECT_EQ(sim::describe_check(digit.as<sim::Check>()), "codeDigits[2] >= 7");
    EXPECT_EQ(std::get<sim::FieldIs>(parse_one("expect currentG != 0").as<sim::Check>()).compare,
              sim::Compare::kNe);
}

// The input packs a byte order mark, CRLF line ends, tabs, leading blanks, trailing comments,
// blank lines and a last line without a newline. Only three commands must come out.
TEST(ScriptParse, CommentsBlankLinesAndLineEndsAreIgnored) {
    std::vector<std::string> errors;
    const sim::Script script = parse(
        "\xEF\xBB\xBF# a tour\r\n\r\n  on   # power\r\n\twait\t80\r\n# end\n\nexpect lcd a.txt",
        errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[1].as<sim::Frames>().frames, 80);
    // The extra parentheses keep the comma inside LcdIs{...} from splitting the macro argument.
    EXPECT_TRUE((script.commands[2].as<sim::Check>() == sim::Check{sim::LcdIs{"a.txt", -1}}));
}

// Each bad line, alone in a script, and the message it gets.
TEST(ScriptParse, BadLinesAndTheirMessages) {
    const struct {
        const char* line;
        // The message is the text after the "t.qv7:2: " prefix.
        const char* message;
    } cases[] = {
        {"jump",
         "unknown command \"jump\" (on, off, wait, key, press, y, z, preset, calibrate, "
         "switch, trace, include, expect, snapshot)"},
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
        {"expect",
         "expect needs what to check: screen, power, led, lcd, text, no text, selected or a "
         "field"},
        {"expect screen menu", "unknown screen \"menu\" (main, main_menu, msg_done, ...)"},
        {"expect screen screen_main", "unknown screen \"screen_main\" (did you mean main?)"},
        {"expect power up", "power is off, starting or on, not \"up\""},
        {"expect led red", "the LED is lit or dark, not \"red\""},
        {"expect lcd main.jpg", "an expected frame is a .png or a .txt file, not \"main.jpg\""},
        {"expect currentG",
         "expect \"currentG\" needs a comparison and a value (expect currentG "
         ">= 10), or is none of screen, power, led, lcd, text, no text, selected, or a field"},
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
        // A misspelt name gets the nearest one, when one alone is near.
        {"wiat 2s", "unknown command \"wiat\" (did you mean wait?)"},
        {"kye f1", "unknown command \"kye\" (did you mean key?)"},
        {"snapshto a.png", "unknown command \"snapshto\" (did you mean snapshot?)"},
        {"key selcet", "unknown key \"selcet\" (did you mean select?)"},
        {"key F3", "unknown key \"F3\" (f1, f2, select, cw, ccw)"},
        {"expect screen main_mnu", "unknown screen \"main_mnu\" (did you mean main_menu?)"},
        {"expect screen MSG_DONE_", "unknown screen \"MSG_DONE_\" (did you mean msg_done?)"},
        {"expect curentG == 1", "unknown field \"curentG\" (did you mean currentG?)"},
        {"expect CurrentGG > 1", "unknown field \"CurrentGG\" (did you mean currentG?)"},
        {"expect scren main", "unknown check \"scren\" (did you mean screen?)"},
        {"preset donw", "unknown preset \"donw\" (did you mean down?)"},
        {"switch keyfats on", "unknown switch \"keyfats\" (did you mean keyfast?)"},
        {"expect screen", "expect screen needs a screen: main, main_menu, ... or none"},
        // Texts.
        {"expect text DONE", "a text is written in double quotes: expect text \"DONE\""},
        {"expect text \"\"", "the text in quotes is empty"},
        {"expect text \"DONE", "a text in quotes has no closing \" (a text cannot hold a \")"},
        {"expect text \"A\"B", "a blank must follow the text \"A\""},
        {"expect text \"A\" \"B\"", "unexpected \"B\" after \"expect text\""},
        {"expect selected", "expect selected needs a text in quotes"},
        {"expect no text", "expect no text needs a text in quotes"},
        {"expect no \"ALARM\"", "expect no text needs a text in quotes: expect no text \"ALARM\""},
        // wait until.
        {"wait until screen main",
         "wait until needs a check and a time: wait until screen main within 2s"},
        {"wait until within 2s",
         "wait until needs a check and a time: wait until screen main within 2s"},
        {"wait until screen main within 7ms", "\"7ms\" is not a whole number of 20 ms frames"},
        {"wait until screen main within soon",
         "\"soon\" is not a duration (frames as 80, seconds as 2s or 1.5s, milliseconds as "
         "300ms)"},
        {"wait until screen mian within 2s", "unknown screen \"mian\" (did you mean main?)"},
        {"wait until currentG within 2s",
         "until \"currentG\" needs a comparison and a value (until currentG >= 10), or is none "
         "of screen, power, led, lcd, text, no text, selected, or a field"},
        {"wait until text DONE within 2s",
         "a text is written in double quotes: until text \"DONE\""},
        {"wait until led lit within 99999999999999999999",
         "\"99999999999999999999\" is too long a wait"},
        // Parts of traces.
        {"trace a.csv from", "from needs a time in seconds"},
        {"trace a.csv from x", "\"x\" is not a time in seconds of the trace (2, 1.5s, 300ms)"},
        {"trace a.csv to -1", "\"-1\" is not a time in seconds of the trace (2, 1.5s, 300ms)"},
        {"trace a.csv to 999999999999999",
         "\"999999999999999\" is not a time in seconds of the trace (2, 1.5s, 300ms)"},
        {"trace a.csv at 2",
         "unexpected \"at\" after \"trace a.csv\": trace FILE [from T1] [to T2]"},
        {"trace a.csv to 2 from 1",
         "unexpected \"from\" after \"trace a.csv\": trace FILE [from T1] [to T2]"},
        {"trace a.csv from 1 from 2",
         "unexpected \"from\" after \"trace a.csv\": trace FILE [from T1] [to T2]"},
        {"trace a.csv from 3 to 2",
         "trace part from 3 to 2 is empty: the start must come before the end"},
        {"trace a.csv from 1 to 2 x", "unexpected \"x\" after \"trace a.csv\""},
        {"include", "include needs a file name"},
        {"include a.qv7 b.qv7", "unexpected \"b.qv7\" after \"include a.qv7\""},
    };
    // Only the bad line may produce an error.
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        parse(std::string("on\n") + c.line + "\n", errors);
        // ASSERT returns from the test on the first case with the wrong number of errors, so the
        // cases after it are not run.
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
        "switch, trace, include, expect, snapshot)",
        "t.qv7:6: the LED is lit or dark, not \"blue\"",
    };
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(script.commands.size(), 3u);
}

// The verb table is the one place the language is listed: the parser knows every verb in it,
// and --help shows every form.
TEST(ScriptParse, TheVerbTableListsTheLanguage) {
    // Each verb's synopsis must appear in the help text.
    const std::string help = sim::script_help();
    for (const sim::ScriptVerb& verb : sim::script_verbs()) {
        EXPECT_NE(help.find(std::string(verb.synopsis)), std::string::npos) << verb.synopsis;
        // The parse is given the verb name plus its optional second word. Other errors, such as a
        // missing argument, are allowed; only "unknown command" is not.
        std::vector<std::string> errors;
        parse(std::string(verb.name) + (verb.word.empty() ? "" : " " + std::string(verb.word)),
              errors);
        for (const std::string& e : errors)
            EXPECT_EQ(e.find("unknown command"), std::string::npos) << e;
    }
    // Every key name in sim::kKeyNames must parse to that entry's key code.
    for (const sim::KeyName& key : sim::kKeyNames)
        EXPECT_EQ(parse_one("key " + std::string(key.name)).as<sim::Click>().key, key.code);
    // The order checked here is the one the "unknown command" messages repeat in the bad-line
    // cases above.
    EXPECT_EQ(sim::script_verb_list(),
              "on, off, wait, key, press, y, z, preset, calibrate, switch, trace, include, "
              "expect, snapshot");
}

}  // namespace
