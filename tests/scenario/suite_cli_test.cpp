// qv7-scenario running suites as a CI server does: keep-going, JUnit reports against the schema
// that servers read, worker processes and shards that give what a plain run gives, scripts of
// one name in different folders, coverage, and the lists a script's names come from.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/screens/screens.h"
#include "scenario/coverage.h"
#include "scenario/reference.h"
#include "scenario/result_codec.h"
#include "script/script.h"
#include "script/state_fields.h"
#include "tests/scenario/cli_fixture.h"

namespace {

constexpr const char* kPass = "on\nwait 2s\nexpect screen main\n";
// Two failed expectations (lines 3 and 5) around one that holds.
constexpr const char* kTwoFailures =
    "on\nwait 2s\nexpect screen main_menu\nexpect led dark\nexpect currentG == 7\nkey select\n"
    "expect screen main_menu\n";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A report without its times, which differ from run to run.
std::string without_times(const std::string& xml) {
    return std::regex_replace(xml, std::regex(" time=\"[0-9.]+\""), "");
}

TEST_F(ScenarioCli, KeepGoingReportsEveryFailureAndRecordsTheWholeScript) {
    write("k.qv7", kTwoFailures);
    const Ran stopped = run("--log stop.csv k.qv7");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.out.find("FAIL k.qv7: k.qv7:3: expected screen main_menu, got main\n"),
              std::string::npos)
        << stopped.out;
    const Ran kept = run("--keep-going --log all.csv k.qv7");
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.out.find("FAIL k.qv7: 2 expectations failed: k.qv7:3: expected screen "
                            "main_menu, got main; k.qv7:5: expected currentG == 7, got 0\n"),
              std::string::npos)
        << kept.out;
    // Stopped at line 3 the log ends with the splash and 2 s; kept going, it has the key's two
    // frames too, and the screen the key led to.
    const auto stop = lines_of(read("stop.csv"));
    const auto all = lines_of(read("all.csv"));
    EXPECT_EQ(stop.size(), 1u + 1 + 100);
    ASSERT_EQ(all.size(), 1u + 1 + 100 + 2);
    EXPECT_NE(all.back().find(",main_menu,"), std::string::npos) << all.back();
    // A wait that runs out is a failure like any other: the script goes on after it.
    write("w.qv7",
          "on\nwait until screen main_menu within 100ms\nwait until led dark within 0\nwait 2s\n"
          "key select\nwait until text \"MAIN MENU\" within 40ms\nexpect screen main\n");
    const Ran waited = run("-k w.qv7");
    EXPECT_EQ(waited.status, 1);
    EXPECT_NE(
        waited.out.find("FAIL w.qv7: 3 expectations failed: w.qv7:2: expected screen "
                        "main_menu within 100ms, still main; w.qv7:3: expected led dark "
                        "within 0, still lit; w.qv7:7: expected screen main, got main_menu\n"),
        std::string::npos)
        << waited.out;
    // Trouble still ends a kept-going script at once.
    write("t.qv7", "on\nwait 1\nexpect led dark\nsnapshot c/x.png\nexpect led lit\n");
    write("c", "a file where a folder should be");
    const Ran trouble = run("-k t.qv7");
    EXPECT_EQ(trouble.status, 2);
    EXPECT_NE(trouble.out.find("(after 1 failed expectation)\n"), std::string::npos) << trouble.out;
}

#ifdef QV7_XMLLINT
TEST_F(ScenarioCli, JunitReportIsValidAndNamesEveryScriptItsFailuresAndItsOutputs) {
    std::string blank;
    for (int y = 0; y < 64; ++y) blank += std::string(128, '.') + "\n";
    write("suite/pass.qv7", std::string(kPass) + "snapshot main.png\n");
    write("suite/deep/fail.qv7", kTwoFailures);
    // Markup in a message: the file name of a failed frame comparison.
    write("odd.qv7", "on\nwait 2s\nexpect lcd b&<\"x\">.txt\n");
    write("b&<\"x\">.txt", blank);
    write("trouble.qv7", "on\nwait 1\nsnapshot c/x.png\n");
    write("out/trouble/c", "a file where a folder should be");
    const Ran ran =
        run("-k --out out --junit reports/r.xml suite/pass.qv7 suite/deep/fail.qv7 odd.qv7 "
            "trouble.qv7");
    EXPECT_EQ(ran.status, 2) << ran.out;
    const std::string check = "'" QV7_XMLLINT "' --noout --schema '" QV7_JUNIT_XSD "' '" +
                              (dir / "reports/r.xml").string() + "' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << read("reports/r.xml");
    const std::string xml = read("reports/r.xml");
    for (const char* part : {
             "<testsuites name=\"qv7-scenario\" tests=\"4\" failures=\"2\" errors=\"1\"",
             "<testcase classname=\"suite\" name=\"pass\"",
             "<system-out>outputs:\nout/pass/main.png\n</system-out>",
             "<testcase classname=\"suite.deep\" name=\"fail\"",
             "<failure message=\"suite/deep/fail.qv7:3: expected screen main_menu, got "
             "main&#10;suite/deep/fail.qv7:5: expected currentG == 7, got 0\" "
             "type=\"expectation\">suite/deep/fail.qv7:3: expected screen main_menu, got main\n"
             "suite/deep/fail.qv7:5: expected currentG == 7, got 0\n</failure>",
             "<testcase classname=\"scripts\" name=\"odd\"",
             "expected lcd b&amp;&lt;&quot;x&quot;&gt;.txt, got a frame",
             "out/odd/odd_line3.diff.png\n",
             "<testcase classname=\"scripts\" name=\"trouble\"",
             "<error message=\"trouble.qv7:3: cannot make folder out/trouble/c",
         })
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\nin\n" << xml;
}
#endif

// A suite of scripts that pass, fail and stumble, run plainly, in worker processes and in shards.
TEST_F(ScenarioCli, WorkersAndShardsGiveWhatAPlainRunGives) {
    const std::map<std::string, std::string> suite = {
        {"a.qv7", kPass},
        {"b/b.qv7", kTwoFailures},
        {"c.qv7", "on\nwait 3s\nkey cw\nexpect screen max_values\n"},
        {"d.qv7", "on\nwait 1\nsnapshot x/y.png\n"},
        {"e.qv7", "wait 10\nexpect power on\n"},
        {"f.qv7", "on\nwait 2s\nkey select\nkey cw\nkey select\nexpect screen display_setup\n"},
        {"g.qv7", kPass},
    };
    std::string names;
    for (const auto& [name, text] : suite) {
        write(name, text);
        names += " " + name;
    }
    write("o/d/x", "a file");  // d's snapshot cannot be written: trouble
    const Ran plain = run("--out o --junit plain.xml --coverage plain.json" + names);
    EXPECT_EQ(plain.status, 2) << plain.out;
    for (const int jobs : {2, 3, 7}) {
        const Ran parallel = run("--out o -j " + std::to_string(jobs) +
                                 " --junit parallel.xml --coverage parallel.json" + names);
        EXPECT_EQ(parallel.status, plain.status) << jobs;
        EXPECT_EQ(parallel.out, plain.out) << jobs;
        EXPECT_EQ(without_times(read("parallel.xml")), without_times(read("plain.xml"))) << jobs;
        EXPECT_EQ(read("parallel.json"), read("plain.json")) << jobs;
    }
    // Three shards (listed in another order) cover the suite once, each in the plain run's order.
    const std::vector<std::string> plainLines = lines_of(plain.out);
    ASSERT_FALSE(plainLines.empty());
    std::multiset<std::string> fromShards;
    std::string reversed;
    for (auto it = suite.rbegin(); it != suite.rend(); ++it) reversed += " " + it->first;
    for (int k = 1; k <= 3; ++k) {
        const Ran shard =
            run("--out o -j 2 --shard " + std::to_string(k) + "/3" + (k == 2 ? reversed : names));
        std::vector<std::string> lines = lines_of(shard.out);
        ASSERT_FALSE(lines.empty());
        lines.pop_back();  // its own count
        if (k == 2) std::reverse(lines.begin(), lines.end());
        size_t at = 0;
        for (const std::string& line : lines) {
            while (at < plainLines.size() && plainLines[at] != line) ++at;
            EXPECT_LT(at, plainLines.size()) << "shard " << k << ": " << line;
            fromShards.insert(line);
        }
        EXPECT_GE(lines.size(), 2u);
        EXPECT_LE(lines.size(), 3u);
    }
    // Without the counts and the coverage.
    const std::multiset<std::string> expected(plainLines.begin(), plainLines.end() - 2);
    EXPECT_EQ(fromShards, expected);
}

TEST_F(ScenarioCli, ScriptsOfOneNameWriteIntoFoldersThatKeepTheirPaths) {
    write("d1/t.qv7", std::string(kPass) + "snapshot s.txt\n");
    write("d2/t.qv7", std::string(kPass) + "snapshot s.txt\n");
    write("x/d1/t.qv7", std::string(kPass) + "snapshot s.txt\n");
    write("u.qv7", std::string(kPass) + "snapshot s.txt\n");
    const Ran ran = run("--out o d1/t.qv7 d2/t.qv7 x/d1/t.qv7 u.qv7");
    EXPECT_EQ(ran.status, 0) << ran.out;
    for (const char* file : {"o/d2/t/s.txt", "o/x/d1/t/s.txt", "o/u/s.txt"})
        EXPECT_TRUE(exists(file)) << file;
    // d1/t and x/d1/t share "d1": the first keeps no more of its path than tells it apart, which
    // is all of it.
    EXPECT_TRUE(exists("o/d1/t/s.txt"));
}

TEST_F(ScenarioCli, CoverageNamesTheScreensShownAndWhereEachKeyLed) {
    // English: main, then MAX VALUES by the knob and back by F2; a key lost in a full slot counts
    // for nothing. Then the main menu and DISPLAY SETUP, whose language row turns it French.
    write("en.qv7", "on\nwait 2s\nkey cw\npress f2\npress f2\nwait 2\nexpect screen main\n");
    write("fr.qv7",
          "on\nwait 2s\nkey select\nkey cw\nkey select\nkey cw 3\nkey select\nkey cw\n"
          "expect language == 1\n");
    const Ran ran = run("--coverage c/cov.json en.qv7 fr.qv7");
    EXPECT_EQ(ran.status, 0) << ran.out;
    EXPECT_NE(ran.out.find("coverage: screens 4/18 EN, 1/18 FR; screen x key 7/90\n"),
              std::string::npos)
        << ran.out;
    const std::string json = read("c/cov.json");
    for (const char* part : {
             "\"summary\": {\"screens\": 18, \"en\": 4, \"fr\": 1, \"pairs\": 90, "
             "\"pairsTaken\": 7}",
             "{\"name\": \"main\", \"en\": true, \"fr\": false, \"keys\": {\"select\": "
             "[\"main_menu\"], \"cw\": [\"max_values\"], \"ccw\": [], \"f1\": [], \"f2\": []}}",
             "{\"name\": \"max_values\", \"en\": true, \"fr\": false, \"keys\": {\"select\": [], "
             "\"cw\": [], \"ccw\": [], \"f1\": [], \"f2\": [\"main\"]}}",
             // The language row flips the language while DISPLAY SETUP shows.
             "{\"name\": \"display_setup\", \"en\": true, \"fr\": true, \"keys\": {\"select\": "
             "[\"display_setup\"], \"cw\": [\"display_setup\"]",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part << "\nin\n" << json;
}

TEST(ScenarioResults, PassBetweenProcessesWhole) {
    ScenarioResult result;
    result.play.outcome = sim::Outcome::kFailed;
    result.play.reason = "a.qv7:3: expected 1:2, got \n3";
    result.play.failures = {result.play.reason, "", "a.qv7:9: x"};
    result.play.frames = 123456789012;
    result.written = {"o/a.png", "o/9:9.txt"};
    result.coverage.shown[1][17] = true;
    result.coverage.leads[4][2] = 0x3ffff;
    result.seconds = 1.25;
    const std::string bytes = encode_result(result);
    ScenarioResult back;
    ASSERT_TRUE(decode_result(bytes, back));
    EXPECT_EQ(back.play.outcome, result.play.outcome);
    EXPECT_EQ(back.play.reason, result.play.reason);
    EXPECT_EQ(back.play.failures, result.play.failures);
    EXPECT_EQ(back.play.frames, result.play.frames);
    EXPECT_EQ(back.written, result.written);
    EXPECT_EQ(back.coverage.encode(), result.coverage.encode());
    EXPECT_DOUBLE_EQ(back.seconds, 1.25);
    // Anything cut short or added to is refused.
    for (size_t cut : {size_t{0}, size_t{1}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(decode_result(bytes.substr(0, cut), back)) << cut;
    EXPECT_FALSE(decode_result(bytes + "0:", back));
}

TEST_F(ScenarioCli, ListsNameEveryFieldScreenAndKeyWithWhatItMeans) {
    const Ran fields = run("--list fields");
    EXPECT_EQ(fields.status, 0);
    for (int i = 0; i < sim::kStateFieldCount; ++i) {
        const sim::StateField& field = sim::kStateFields[i];
        const FieldNote* note = field_note(field.name);
        ASSERT_NE(note, nullptr) << field.name << " has no unit and meaning in kFieldNotes";
        EXPECT_NE(fields.out.find(note->meaning), std::string::npos) << field.name;
    }
    EXPECT_EQ(kFieldNoteCount, sim::kStateFieldCount) << "a note for a field that is no more";
    EXPECT_NE(fields.out.find("currentG              int32     tenths of a g"), std::string::npos)
        << fields.out;
    EXPECT_NE(fields.out.find("codeDigits[0..3]      u8[4]"), std::string::npos) << fields.out;

    const Ran screens = run("--list screens");
    EXPECT_EQ(screens.status, 0);
    for (const ScreenInfo& screen : kScreenTable) {
        const ScreenTitle* title = screen_title(screen.fn);
        ASSERT_NE(title, nullptr) << screen.name << " has neither a title bar nor a headline";
        EXPECT_NE(screens.out.find(std::string(screen_short_name(screen.fn))), std::string::npos);
        EXPECT_NE(screens.out.find(title->fr), std::string::npos) << screen.name;
    }
    EXPECT_NE(screens.out.find("display_setup         DISPLAY SETUP             CONFIG AFFICH\n"),
              std::string::npos)
        << screens.out;

    const Ran keys = run("--list keys");
    EXPECT_EQ(keys.status, 0);
    EXPECT_EQ(lines_of(keys.out).size(), 1u + kCoverageKeys);
    EXPECT_NE(keys.out.find("f1      left key, marked with an up arrow\n"), std::string::npos)
        << keys.out;
}

// The manual page holds the whole language: every option --help names, every command the parser
// knows (as its message for an unknown one lists them) and every expect form.
TEST_F(ScenarioCli, ManualPageNamesEveryOptionCommandAndExpectation) {
    std::ifstream in(QV7_MAN_PAGE);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string man = all.str();
    ASSERT_FALSE(man.empty());
    const Ran help = run("--help");
    const std::regex option("--[a-z][a-z-]+");
    int options = 0;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end;
         ++it, ++options) {
        std::string escaped;
        for (char c : it->str()) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find(escaped), std::string::npos) << it->str();
    }
    EXPECT_GT(options, 10);
    write("u.qv7", "frobnicate\nexpect\n");
    const Ran unknown = run("u.qv7");
    std::smatch listed;
    ASSERT_TRUE(
        std::regex_search(unknown.out, listed, std::regex("unknown command[^(]*\\(([^)]*)\\)")))
        << unknown.out;
    const std::string verbs = listed[1];
    int count = 0;
    const std::regex word("[a-z]+");
    for (std::sregex_iterator it(verbs.begin(), verbs.end(), word), end; it != end; ++it, ++count)
        EXPECT_TRUE(std::regex_search(man, std::regex("\\n\\.(B|BI|BR) \"?" + it->str() + "\\b")) ||
                    std::regex_search(man, std::regex("\" " + it->str() + " \"")))
            << "the manual page has no entry for " << it->str();
    EXPECT_GE(count, 10);
    for (const char* form :
         {"expect screen ", "expect power", "expect led", "expect lcd ", "field op value"})
        EXPECT_NE(man.find(form), std::string::npos) << form;
    for (const char* section : {".SH EXIT STATUS", ".SH FRAMES", ".SH TRACES", ".SH EXAMPLE"})
        EXPECT_NE(man.find(section), std::string::npos) << section;
}

}  // namespace
