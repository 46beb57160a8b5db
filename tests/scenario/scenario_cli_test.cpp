// qv7-scenario as a user runs it: exit statuses, messages, and the outputs read back.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/lcd/lcd_geometry.h"
#include "frames/frame_art.h"
#include "frames/frame_png.h"
#include "tests/scenario/cli_fixture.h"

namespace {

constexpr const char* kPassing = "on\nwait 2s\nexpect screen main\nexpect led dark\n";
constexpr const char* kFailing = "on\nwait 2s\nexpect screen main_menu\nsnapshot never.png\n";

TEST_F(ScenarioCli, ExitStatusesAndWhatEachRunSays) {
    const struct {
        std::map<std::string, std::string> files;
        const char* args;
        int status;
        std::vector<std::string> says;
    } cases[] = {
        {{{"a.qv7", kPassing}}, "a.qv7", 0, {"PASS a.qv7\n", "1 passed, 0 failed\n"}},
        {{{"a.qv7", kPassing}, {"b.qv7", kFailing}},
         "a.qv7 b.qv7",
         1,
         {"PASS a.qv7\n", "FAIL b.qv7: b.qv7:3: expected screen main_menu, got main\n",
          "1 passed, 1 failed\n"}},
        // Every problem of every script, and nothing runs.
        {{{"a.qv7", kPassing}, {"s/b.qv7", "on\nwait 5ms\ntrace none.csv\nkey f9\n"}},
         "a.qv7 s/b.qv7",
         2,
         {"s/b.qv7:2: \"5ms\" is not a whole number of 20 ms frames\n",
          "s/b.qv7:3: cannot read trace s/none.csv: No such file or directory\n",
          "s/b.qv7:4: unknown key \"f9\" (f1, f2, select, cw, ccw)\n",
          "3 problems found; nothing was run.\n"}},
        {{{"a.qv7", "trace t.csv\n"}, {"t.csv", "y,z\n1,2\n1,99999\n"}},
         "a.qv7",
         2,
         {"t.csv:3: z \"99999\" is not a count from 0 to 4096\n"}},
        {{{"a.qv7", "expect lcd f.txt\n"}, {"f.txt", "###\n"}},
         "a.qv7",
         2,
         {"a.qv7:1: expected frame f.txt is not 64 lines of 128 '#' and '.'\n"}},
        {{{"a/x.qv7", kPassing}},
         "a/x.qv7 ./a/../a/x.qv7",
         2,
         {"./a/../a/x.qv7: given twice (as a/x.qv7)\n"}},
        // A script without a command checks nothing: it is refused, not passed.
        {{{"a.qv7", kPassing}, {"e.qv7", "# only a comment\n\n"}},
         "a.qv7 e.qv7",
         2,
         {"e.qv7: no command: an empty script checks nothing\n",
          "1 problem found; nothing was run.\n"}},
        // Every output's name says what it holds.
        {{{"a.qv7", kPassing}},
         "--gif r.png --log r.txt --plot r.png.svg --junit r.junit --coverage r.jsn a.qv7",
         2,
         {"--gif r.png: must end in .gif\n", "--log r.txt: must end in .csv\n",
          "--junit r.junit: must end in .xml\n", "--coverage r.jsn: must end in .json\n",
          "4 problems found; nothing was run.\n"}},
        {{{"a.qv7", kPassing}},
         "--shard 3/2 a.qv7",
         2,
         {"--shard 3/2: not K/N with 1 <= K <= N\n"}},
        {{{"a.qv7", kPassing}}, "--shard 0/2 a.qv7", 2, {"--shard 0/2: not K/N"}},
        {{{"a.qv7", kPassing}}, "--shard 1/2x a.qv7", 2, {"--shard 1/2x: not K/N"}},
        {{{"a.qv7", kPassing}}, "-j 0 a.qv7", 2, {"-j"}},
        {{{"a.qv7", kPassing}}, "--list colours", 2, {"--list"}},
        // Outputs are told apart by their endings, so two of them never share a name.
        {{{"a.qv7", kPassing}},
         "--out o --gif r.gif --log ./r.gif a.qv7",
         2,
         {"--log ./r.gif: must end in .csv\n", "1 problem found; nothing was run.\n"}},
        {{{"a.qv7", kPassing}, {"b.qv7", kPassing}},
         "--plot r.svg --log r.svg a.qv7 b.qv7",
         2,
         {"--log r.svg: must end in .csv\n", "1 problem found; nothing was run.\n"}},
        {{{"a.qv7", std::string(kPassing) + "snapshot x/r.csv\n"}},
         "--out o --log x/r.csv a.qv7",
         2,
         {"a.qv7:5: a snapshot is a .png or a .txt file, not \"x/r.csv\"\n",
          "1 problem found; nothing was run.\n"}},
        {{}, "missing.qv7", 2, {"missing.qv7: cannot read the script: No such file or directory"}},
        {{{"a.qv7", kPassing}}, "--scale 0 a.qv7", 2, {"--scale"}},
        {{{"a.qv7", kPassing}}, "--frobnicate a.qv7", 2, {"--frobnicate"}},
        {{}, "", 2, {"SCRIPT"}},
        // An output that cannot be written is trouble, and outranks a failed expectation.
        {{{"a.qv7", kFailing}, {"b.qv7", "on\nwait 1\nsnapshot c/d.png\n"}, {"out/b/c", "a file"}},
         "--out out a.qv7 b.qv7",
         2,
         {"FAIL a.qv7: a.qv7:3:", "FAIL b.qv7: ", "0 passed, 2 failed\n"}},
        // Included scripts: names in them are relative to their folder; their problems name
        // their own line and the line that included them, all before anything runs.
        {{{"a.qv7", "on\ninclude nav/menu.qv7\nkey f7\n"},
          {"nav/menu.qv7", "wait 2s\nkey selct\ntrace t.csv\ninclude deeper.qv7\n"},
          {"nav/t.csv", "y,z\n1,5000\n"},
          {"nav/deeper.qv7", "expect scren main\n"}},
         "a.qv7",
         2,
         {"nav/menu.qv7:2: unknown key \"selct\" (did you mean select?) (included from a.qv7:2)\n",
          "nav/t.csv:2: z \"5000\" is not a count from 0 to 4096\n",
          "nav/deeper.qv7:1: unknown check \"scren\" (did you mean screen?) (included from "
          "nav/menu.qv7:4, from a.qv7:2)\n",
          "a.qv7:3: unknown key \"f7\" (f1, f2, select, cw, ccw)\n",
          "4 problems found; nothing was run.\n"}},
        {{{"a.qv7", "include b.qv7\n"}, {"b.qv7", "on\ninclude a.qv7\n"}},
         "a.qv7",
         2,
         {"b.qv7:2: include cycle: a.qv7 -> b.qv7 -> a.qv7 (included from a.qv7:1)\n"}},
        {{{"a.qv7", "include a.qv7\n"}}, "a.qv7", 2, {"a.qv7:1: include cycle: a.qv7 -> a.qv7\n"}},
        {{{"a.qv7", "on\ninclude none.qv7\n"}},
         "a.qv7",
         2,
         {"a.qv7:2: cannot read included script none.qv7: No such file or directory\n"}},
        // A script included twice, not in a cycle, is played twice.
        {{{"a.qv7", "on\ninclude w.qv7\ninclude w.qv7\nexpect power on\n"}, {"w.qv7", "wait 40\n"}},
         "a.qv7",
         0,
         {"PASS a.qv7\n"}},
        // A failure in an included script names both lines.
        {{{"a.qv7", "on\nwait 2s\ninclude m.qv7\n"}, {"m.qv7", "key select\nexpect screen main\n"}},
         "a.qv7",
         1,
         {"FAIL a.qv7: m.qv7:2: expected screen main, got main_menu (included from a.qv7:3)\n"}},
        {{{"a.qv7", "trace t.csv from 1\ntrace t.csv to 0\n"},
          {"t.csv", "t,y,z\n0,1,2\n0.5,1,2\n"}},
         "a.qv7",
         2,
         {"a.qv7:1: this part of trace t.csv holds no frame: the trace runs from 0 s to before "
          "0.52 "
          "s\n",
          "2 problems found"}},
        {{{"a.qv7", kPassing}},
         "--help",
         0,
         {"wait until CHECK within D", "expect text \"TEXT\"", "include FILE",
          "KEY: f1 f2 select cw ccw\n", "Screens: main max_values"}},
        {{{"a.qv7", kPassing}},
         "--help",
         0,
         {"Usage:", "--gif", "--log", "--plot", "--scale", "--keep-going", "--junit", "--jobs",
          "--shard", "--coverage", "--list", "man qv7-scenario"}},
        {{{"a.qv7", kPassing}}, "--version", 0, {"qv7-scenario "}},
    };
    for (const auto& c : cases) {
        SetUp();
        for (const auto& [name, text] : c.files) write(name, text);
        const Ran ran = run(c.args);
        EXPECT_EQ(ran.status, c.status) << c.args << "\n" << ran.out;
        for (const std::string& line : c.says)
            EXPECT_NE(ran.out.find(line), std::string::npos)
                << c.args << ": no \"" << line << "\" in:\n"
                << ran.out;
        if (c.status == 2 && c.says.back().find("nothing was run") != std::string::npos) {
            EXPECT_EQ(ran.out.find("PASS"), std::string::npos) << ran.out;
        }
    }
}

TEST_F(ScenarioCli, OutputsOfSeveralScriptsGoToAFolderEach) {
    write("s/one.qv7", kPassing + std::string("snapshot main.png\nsnapshot art/main.txt\n"));
    write("two.qv7", "on\nwait 1\n");
    const Ran ran = run("--out o --gif run.gif --log run.csv --plot run.svg s/one.qv7 two.qv7");
    EXPECT_EQ(ran.status, 0) << ran.out;
    EXPECT_EQ(files(),
              (std::vector<std::string>{"o/one/art/main.txt", "o/one/main.png", "o/one/run.csv",
                                        "o/one/run.gif", "o/one/run.svg", "o/two/run.csv",
                                        "o/two/run.gif", "o/two/run.svg", "s/one.qv7", "two.qv7"}));
    // The snapshot in both forms is the main display as the unit tests know it.
    uint8_t fromPng[LCD_FRAME_BYTES], fromArt[LCD_FRAME_BYTES];
    ASSERT_TRUE(read_frame_png((dir / "o/one/main.png").string(), fromPng));
    ASSERT_TRUE(art_to_frame(read("o/one/art/main.txt"), fromArt));
    EXPECT_EQ(frame_to_art(fromPng), frame_to_art(fromArt));
    EXPECT_EQ(read("o/one/art/main.txt"), read(std::string(QV7_GOLDEN_DIR) + "/main_level.txt"));
}

TEST_F(ScenarioCli, AFailedLcdExpectationWritesTheActualFrameAndADiff) {
    std::string blank;
    for (int y = 0; y < LCD_HEIGHT; ++y) blank += std::string(LCD_WIDTH, '.') + "\n";
    write("blank.txt", blank);
    write("f.qv7", "on\nwait 2s\nexpect lcd blank.txt\nwait 1s\n");
    const Ran ran = run("--out o f.qv7");
    EXPECT_EQ(ran.status, 1) << ran.out;
    EXPECT_NE(ran.out.find("FAIL f.qv7: f.qv7:3: expected lcd blank.txt, got a frame "),
              std::string::npos)
        << ran.out;
    EXPECT_NE(ran.out.find("o/f_line3.actual.png"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("o/f_line3.diff.png"), std::string::npos) << ran.out;
    EXPECT_EQ(read("o/f_line3.actual.txt"), read(std::string(QV7_GOLDEN_DIR) + "/main_level.txt"));
    EXPECT_TRUE(exists("o/f_line3.actual.png"));
    EXPECT_TRUE(exists("o/f_line3.diff.png"));
}

// A snapshot, at any scale, is an expected frame for a later run.
// Expected text art as an editor may save it: with Windows line ends, with a byte order mark.
TEST_F(ScenarioCli, ExpectedArtReadsAlikeFromAnyEditor) {
    write("take.qv7", "on\nwait 2s\nsnapshot main.txt\n");
    ASSERT_EQ(run("take.qv7").status, 0);
    const std::string art = read("main.txt");
    std::string crlf;
    for (char c : art) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    write("crlf.txt", crlf);
    write("bom.txt", "\xEF\xBB\xBF" + art);
    write("check.qv7", "on\nwait 2s\nexpect lcd crlf.txt\nexpect lcd bom.txt\n");
    const Ran ran = run("check.qv7");
    EXPECT_EQ(ran.status, 0) << ran.out;
}

TEST_F(ScenarioCli, SnapshotsServeAsExpectedFrames) {
    write("take.qv7", "on\nwait 2s\nsnapshot main.png\n");
    write("check.qv7", "on\nwait 2s\nexpect lcd main.png\nkey f2\nexpect lcd main.png\n");
    ASSERT_EQ(run("--scale 3 take.qv7").status, 0);
    const Ran ran = run("check.qv7");
    EXPECT_EQ(ran.status, 1) << ran.out;
    EXPECT_NE(ran.out.find("FAIL check.qv7: check.qv7:5: expected lcd main.png, got a frame "),
              std::string::npos)
        << ran.out;
}

// The log: one row per frame, off frames included, frames after the last command left out.
TEST_F(ScenarioCli, LogHasOneRowPerFrame) {
    write("l.qv7", "wait 2\non\nwait 79\nkey f2\nz 0\nwait 1\noff\nwait 3\n");
    const Ran ran = run("--log l.csv l.qv7");
    ASSERT_EQ(ran.status, 0) << ran.out;
    std::istringstream csv(read("l.csv"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(csv, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 1u + 2 + 1 + 79 + 2 + 1 + 3);
    EXPECT_EQ(rows[0],
              "frame,time,power,sliderY,sliderZ,adcInputY,adcInputZ,currentG,screen,led,"
              "alarmActive,alarmAcknowledged,cyclePlusCount,cycleMinusCount");
    const std::map<int, std::string> expected = {
        // Before ON: the sliders stand at 2048, the instrument has read nothing, LED red.
        {0, "0,0.00,off,2048,2048,0,0,0,off,1,0,0,0,0"},
        // The splash: the screen is already main, the power phase tells it apart.
        {2, "2,0.04,starting,2048,2048,2048,2048,0,main,1,0,0,0,0"},
        {81, "81,1.62,starting,2048,2048,2048,2048,0,main,1,0,0,0,0"},
        // The first pass darkens the LED; its screen took the key. Each row holds the state as the
        // frame ends.
        {82, "82,1.64,on,2048,2048,2048,2048,0,reset_temp_max,0,0,0,0,0"},
        {83, "83,1.66,on,2048,2048,2048,2048,0,reset_temp_max,0,0,0,0,0"},
        // z 0: a tenth of the step to +5.1 g.
        {84, "84,1.68,on,2048,0,2048,0,5,reset_temp_max,0,0,0,0,0"},
        {85, "85,1.70,off,2048,0,2048,0,5,off,0,0,0,0,0"},
        {87, "87,1.74,off,2048,0,2048,0,5,off,0,0,0,0,0"},
    };
    for (const auto& [frame, row] : expected) EXPECT_EQ(rows[frame + 1], row) << frame;
}

TEST_F(ScenarioCli, GifHoldsEveryFrameFromTheFirstPresentedOne) {
    write("g.qv7", "wait 1s\non\nwait 2s\nkey f2\noff\nwait 10s\n");
    const Ran ran = run("--gif g.gif --scale 1 g.qv7");
    ASSERT_EQ(ran.status, 0) << ran.out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "g.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 128);
    EXPECT_EQ(gif->SHeight, 64);
    int total = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        total += control.DelayTime;
    }
    // From ON: 1 + 100 + 2 frames of 2 cs, then 10 s off shown as the last frame.
    EXPECT_EQ(total, (1 + 100 + 2) * 2 + 1000);
    // Fewer images than frames: the still frames of the splash and the main display merge.
    EXPECT_LT(gif->ImageCount, 60);
    DGifCloseFile(gif, &error);
}

}  // namespace
