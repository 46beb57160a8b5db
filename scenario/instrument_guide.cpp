// instrument_guide: writes docs/instrument.md, the guide to the instrument's screens and keys,
// from runs of the scenario runner: it walks to every screen in English and in French with
// scenario scripts, has the runner snapshot each, reads the text of each frame with the LCD
// reader, and tries every key on every row of every screen to say what the key does there and
// where it leads. Nothing in the guide is typed by hand but the walks and a few captions, so it
// cannot drift from the instrument.
//
//   instrument_guide DOCS_FOLDER   writes DOCS_FOLDER/instrument.md and DOCS_FOLDER/instrument/
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "firmware/screens/screens.h"
#include "frames/lcd_text.h"
#include "scenario/output_file.h"
#include "scenario/reference.h"
#include "scenario/scenario_run.h"
#include "script/script.h"
#include "script/state_fields.h"
#include "sim/sim_host.h"

namespace {

namespace fs = std::filesystem;

// Every walk starts so: the Calibrate switch on (the main menu offers all five entries), the
// instrument switched on and on its main display.
constexpr const char* kStart = "switch calibrate on\non\nwait 2s\n";
// From the main display to the main display in French, through DISPLAY SETUP's language row.
constexpr const char* kToFrench =
    "key select\nkey cw\nkey select\nkey cw 3\nkey select\nkey cw\nkey select\nkey ccw 3\n"
    "key select\nkey ccw\nkey select\n";

struct Walk {
    ScreenFn screen;
    const char* commands;  // from the main display
    const char* nextRow;   // the key that moves the highlight one row on; nullptr: no rows
};

constexpr const char* kGforce = "key select\nkey cw 2\nkey select\n";
constexpr const char* kCurrentCode = "key select\nkey cw 2\nkey select\nkey cw 5\nkey select\n";
constexpr const char* kNewCode =
    "key select\nkey cw 2\nkey select\nkey cw 5\nkey select\nkey select 4\n";
constexpr const char* kConfirm =
    "key select\nkey cw 2\nkey select\nkey cw 5\nkey select\nkey select 4\nkey cw\n"
    "key select 4\n";

const std::vector<Walk>& walks() {
    static const std::vector<Walk> all = {
        {screen_main, "", nullptr},
        {screen_max_values, "key cw\n", nullptr},
        {screen_reset_temp_max, "key f2\n", nullptr},
        {screen_reset_cycles, "key f1\n", nullptr},
        {screen_main_menu, "key select\n", "cw"},
        {screen_display_setup, "key select\nkey cw\nkey select\n", "cw"},
        {screen_contrast, "key select\nkey cw\nkey select\nkey cw\nkey select\n", nullptr},
        {screen_gforce_setup, kGforce, "cw"},
        {screen_zaxis_cal, "key select\nkey cw 2\nkey select\nkey cw 4\nkey select\n", nullptr},
        {screen_adc_values, "key select\nkey cw 3\nkey select\n", nullptr},
        {screen_calibrate, "key select\nkey cw 4\nkey select\n", "cw"},
        {screen_enter_current_code, kCurrentCode, "select"},
        {screen_enter_new_code, kNewCode, "select"},
        {screen_confirm_new_code, kConfirm, "select"},
        // With a code set (1000), the reset of the maxima asks for it.
        {screen_enter_reset_code,
         "key select\nkey cw 2\nkey select\nkey cw 5\nkey select\nkey select 4\nkey cw\n"
         "key select 4\nkey cw\nkey select 4\nkey select\nkey ccw 5\nkey select\nkey ccw 2\n"
         "key select\nkey cw\nkey f1\n",
         "select"},
        {screen_msg_done, "key f2\nkey f1\n", nullptr},
        {screen_msg_incorrect_code,
         "key select\nkey cw 2\nkey select\nkey cw 5\nkey select\nkey cw\nkey select 4\n", nullptr},
        {screen_msg_code_changed,
         "key select\nkey cw 2\nkey select\nkey cw 5\nkey select\nkey select 4\nkey cw\n"
         "key select 4\nkey cw\nkey select 4\n",
         nullptr},
    };
    return all;
}

// The code change, step by step, from G-FORCE SETUP: each step's commands and what it shows.
struct Step {
    const char* commands;
    ScreenFn shows;  // the screen it ends on
    const char* caption;
};
constexpr Step kCodeSteps[] = {
    {"key cw 5\n", screen_gforce_setup,
     "In G-FORCE SETUP, turn the knob down to the code's row, the last."},
    {"key select\n", screen_enter_current_code,
     "SELECT asks for the code in force, digit by digit, the first one highlighted (0000 until "
     "a code is set)."},
    {"key select 4\n", screen_enter_new_code,
     "SELECT takes a digit and moves to the next; on the fourth it checks the code. 0000 is "
     "right, so the new code is asked for."},
    {"key cw\n", screen_enter_new_code,
     "CW or F1 raises the highlighted digit, CCW or F2 lowers it (9 below 0)."},
    {"key select\nkey cw 2\n", screen_enter_new_code,
     "SELECT moves to the second digit; CW twice makes it 2."},
    {"key select 3\n", screen_confirm_new_code,
     "Three more SELECTs take 1200, and the new code is asked for once more."},
    {"key cw\nkey select\nkey cw 2\nkey select 3\n", screen_msg_code_changed,
     "The same digits again: the code is changed, and a message says so. A code that differs "
     "shows INCORRECT CODE instead and keeps the old one."},
    {"key select\n", screen_gforce_setup,
     "Any key goes back to G-FORCE SETUP, with the code's row highlighted."},
};

const char* kKeyOrder[] = {"f1", "f2", "select", "cw", "ccw"};

struct Seen {
    InstrumentState state;
    uint8_t frame[LCD_FRAME_BYTES];
    std::string text;
    std::string selected;  // the inverse-video text, runs joined with " / "
};

class Guide {
public:
    explicit Guide(fs::path docs) : docs_(std::move(docs)), pictures_(docs_ / "instrument") {}

    // Plays `commands` (after kStart) with the runner, snapshots into the guide's pictures when
    // `picture` is given, and returns what the last frame showed.
    // With `shows`, the walk must end on that screen.
    Seen play(const std::string& commands, const std::string& picture = "",
              ScreenFn shows = nullptr) {
        std::string text = std::string(kStart) + commands;
        if (shows != nullptr) text += "expect screen " + name(shows) + "\n";
        if (!picture.empty()) text += "snapshot " + picture + "\n";
        std::vector<std::string> errors;
        sim::Script script = sim::parse_script(text, "guide walk", errors);
        RunOutputs outputs;
        outputs.folder = pictures_.string();
        outputs.scale = 2;
        const ScenarioResult result = run_scenario(script, outputs);
        if (!errors.empty() || result.play.outcome != sim::Outcome::kPassed) {
            std::fprintf(stderr, "instrument_guide: a walk went wrong: %s%s\n%s",
                         errors.empty() ? "" : errors[0].c_str(), result.play.reason.c_str(),
                         text.c_str());
            failed_ = true;
        }
        Seen seen;
        seen.state = state;
        std::memcpy(seen.frame, sim::host.panel.frame(), sizeof seen.frame);
        seen.text = lcd_screen_text(seen.frame);
        std::vector<LcdTextRun> runs;
        lcd_read_runs(seen.frame, runs);
        for (const LcdTextRun& run : runs)
            if (run.inverse) seen.selected += (seen.selected.empty() ? "" : " / ") + trim(run.text);
        return seen;
    }

    bool write() {
        std::error_code ec;
        fs::create_directories(pictures_, ec);
        std::string md;
        md += "# The QV-7 instrument: screens and keys\n\n";
        md +=
            "<!-- Generated by scenario/instrument_guide.cpp from runs of the scenario runner: "
            "do not edit.\n     Regenerate with: cmake --build build --target "
            "instrument_guide -->\n\n";
        md +=
            "Every screen of the instrument in English and in French, what it says, and what "
            "each key does there, found by playing scenario scripts (`man qv7-scenario`) and "
            "trying every key on every row. Each walk starts with the Calibrate switch on, the "
            "instrument switched on and its main display showing:\n\n";
        md += "    " + indent(kStart) + "\n\n";
        md += "The keys:\n\n| Key | Control |\n|---|---|\n";
        for (const KeyNote& key : std::vector<KeyNote>(kKeyNotes, kKeyNotes + kKeyNoteCount))
            md += "| `" + std::string(sim::key_name(key.code)) + "` | " + key.control + " |\n";
        md += "\nScreens:";
        for (const Walk& walk : walks())
            md += std::string(walk.screen == screen_main ? " " : ", ") + "[" + title(walk.screen) +
                  "](#" + name(walk.screen) + ")";
        md += "; [the code entry step by step](#code-entry).\n\n";
        for (const Walk& walk : walks()) md += screen_section(walk);
        md += code_section();
        if (!write_output((docs_ / "instrument.md").string(), md, why_)) {
            std::fprintf(stderr, "instrument_guide: %s\n", why_.c_str());
            return false;
        }
        return !failed_;
    }

private:
    static std::string trim(const std::string& text) {
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return "";
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }

    static std::string indent(const std::string& commands) {
        std::string out;
        for (char c : commands) out += c == '\n' ? std::string("\n    ") : std::string(1, c);
        while (out.ends_with(" ") || out.ends_with("\n")) out.pop_back();
        return out;
    }

    static std::string name(ScreenFn screen) { return std::string(screen_short_name(screen)); }

    static std::string title(ScreenFn screen) {
        const ScreenTitle* t = screen_title(screen);
        return t ? t->en : name(screen);
    }

    static std::string code_block(const std::string& text) {
        return "```\n" + (text.empty() ? std::string("(no text)") : text) + "\n```\n";
    }

    // What changed between two states, in the fields a user sets or sees.
    static std::string changes(const Seen& before, const Seen& after) {
        std::string out;
        for (int i = 0; i < sim::kStateFieldCount; ++i) {
            const sim::StateField& field = sim::kStateFields[i];
            const std::string fieldName = field.name;
            if (fieldName == "keyEvent" || fieldName == "powerOffRequested" ||
                fieldName == "menuCursor" || fieldName == "adcY" || fieldName == "adcZ" ||
                fieldName == "sampleWindow" || fieldName == "currentG")
                continue;
            for (int e = 0; e < field.elements; ++e) {
                InstrumentState now = state;
                state = before.state;
                const int32_t was = sim::read_state_field(field, e);
                state = after.state;
                const int32_t is = sim::read_state_field(field, e);
                state = now;
                if (was == is) continue;
                std::string shown = fieldName;
                if (field.elements > 1) shown += "[" + std::to_string(e) + "]";
                out += std::string(out.empty() ? "" : ", ") + "`" + shown + "` " +
                       std::to_string(was) + " → " + std::to_string(is);
            }
        }
        return out;
    }

    static std::string effect(const Seen& before, const Seen& after) {
        std::string out;
        if (after.state.currentScreen != before.state.currentScreen)
            out = "→ [" + title(after.state.currentScreen) + "](#" +
                  name(after.state.currentScreen) + ")";
        const std::string changed = changes(before, after);
        if (!changed.empty()) out += (out.empty() ? "" : "; ") + changed;
        if (out.empty() && after.selected != before.selected)
            out = "highlight: " + (after.selected.empty() ? "none" : after.selected);
        if (out.empty() && after.text != before.text) out = "shows: " + new_lines(before, after);
        if (out.empty() && after.state.menuCursor != before.state.menuCursor)
            out = "`menuCursor` " + std::to_string(before.state.menuCursor) + " → " +
                  std::to_string(after.state.menuCursor);
        if (out.empty())
            out = std::memcmp(before.frame, after.frame, LCD_FRAME_BYTES) == 0 ? "nothing"
                                                                               : "redraws";
        return out;
    }

    std::string screen_section(const Walk& walk) {
        const std::string screen = name(walk.screen);
        const ScreenTitle* t = screen_title(walk.screen);
        const Seen en = play(walk.commands, screen + "_en.png", walk.screen);
        const Seen fr =
            play(std::string(kToFrench) + walk.commands, screen + "_fr.png", walk.screen);
        // The titles --list screens gives are what the screens show (the main display has none).
        if (walk.screen != screen_main && t != nullptr)
            for (const auto& [title, seen] : {std::pair{t->en, &en}, std::pair{t->fr, &fr}})
                if (!shows_words(seen->text, title)) {
                    std::fprintf(stderr, "instrument_guide: %s does not show its title \"%s\"\n",
                                 screen.c_str(), title);
                    failed_ = true;
                }
        if (fr.state.language != 1) {
            std::fprintf(stderr, "instrument_guide: the French walk to %s is not French\n",
                         screen.c_str());
            failed_ = true;
        }
        std::string md = "<a id=\"" + screen + "\"></a>\n\n## " + (t ? t->en : screen) + " / " +
                         (t ? t->fr : screen) + " (`" + screen + "`)\n\n";
        md += "| English | French |\n|---|---|\n";
        md += "| ![" + screen + " in English](instrument/" + screen + "_en.png) | ![" + screen +
              " in French](instrument/" + screen + "_fr.png) |\n\n";
        md += "The text, in English:\n\n" + code_block(en.text) + "\nIn French:\n\n" +
              code_block(fr.text) + "\n";
        if (*walk.commands != '\0')
            md += "From the main display:\n\n    " + indent(walk.commands) + "\n\n";
        md += "What each key does here";
        md += walk.nextRow ? std::string(", with the highlight on each row (`key ") + walk.nextRow +
                                 "` moves it one row on):\n\n"
                           : std::string(":\n\n");
        md += walk.nextRow ? "| Highlight |" : "|";
        for (const char* key : kKeyOrder) md += std::string(" `") + key + "` |";
        md += walk.nextRow ? "\n|---|" : "\n|";
        for (size_t k = 0; k < std::size(kKeyOrder); ++k) md += "---|";
        md += "\n";
        const ScreenInfo* info = screen_info(walk.screen);
        const int rows = walk.nextRow && info->lastCursor >= 0 ? info->lastCursor + 1 : 1;
        for (int row = 0; row < rows; ++row) {
            std::string commands = walk.commands;
            if (row > 0)
                commands += std::string("key ") + walk.nextRow + " " + std::to_string(row) + "\n";
            const Seen before = play(commands, "", walk.screen);
            // A code screen's rows are its digits; a list's, what its highlight shows.
            if (walk.nextRow && std::string(walk.nextRow) == "select")
                md += "| digit " + std::to_string(row + 1) + " |";
            else if (walk.nextRow)
                md += "| " +
                      (before.selected.empty() ? "row " + std::to_string(row + 1) + ": " +
                                                     flat(below_title(before.text), " ")
                                               : before.selected) +
                      " |";
            else
                md += "|";
            for (const char* key : kKeyOrder) {
                const Seen after = play(commands + "key " + key + "\n");
                md += " " + effect(before, after) + " |";
            }
            md += "\n";
        }
        return md + "\n";
    }

    std::string code_section() {
        std::string md = "<a id=\"code-entry\"></a>\n\n## The code entry step by step\n\n";
        md +=
            "The code protects the reset of the maxima (MAX VALUES, then F1). Changing it from "
            "0000 to 1200:\n\n";
        std::string commands = kGforce;
        int number = 0;
        for (const Step& step : kCodeSteps) {
            commands += step.commands;
            const std::string picture = "code_step" + std::to_string(++number) + ".png";
            const Seen seen = play(commands, picture, step.shows);
            md += std::to_string(number) + ". " + step.caption + "\n\n    " +
                  indent(step.commands) + "\n\n   ![Step " + std::to_string(number) +
                  "](instrument/" + picture + ")\n\n" + "   " + title(seen.state.currentScreen) +
                  ": `" + flat(seen.text) + "`\n\n";
        }
        return md;
    }

    // The lines of `after` that `before` did not show, on one line.
    static std::string new_lines(const Seen& before, const Seen& after) {
        std::string out;
        std::istringstream lines(after.text);
        for (std::string line; std::getline(lines, line);)
            if (("\n" + before.text + "\n").find("\n" + line + "\n") == std::string::npos)
                out += (out.empty() ? "" : " / ") + trim(line);
        return out;
    }

    // Whether every word of `title` is a word of `text`.
    static bool shows_words(const std::string& text, const std::string& title) {
        std::istringstream words(title), textWords(text);
        std::vector<std::string> shown;
        for (std::string word; textWords >> word;) shown.push_back(word);
        for (std::string word; words >> word;) {
            if (word.ends_with(":")) word.pop_back();
            if (std::find(shown.begin(), shown.end(), word) == shown.end()) return false;
        }
        return true;
    }

    // The text under the first line.
    static std::string below_title(const std::string& text) {
        const size_t end = text.find('\n');
        return end == std::string::npos ? std::string() : text.substr(end + 1);
    }

    // The screen's text on one line.
    static std::string flat(const std::string& text, const char* between = " | ") {
        std::string out;
        for (char c : text) out += c == '\n' ? std::string(between) : std::string(1, c);
        return out;
    }

    fs::path docs_;
    fs::path pictures_;
    bool failed_ = false;
    std::string why_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: instrument_guide DOCS_FOLDER\n");
        return 2;
    }
    Guide guide(argv[1]);
    return guide.write() ? 0 : 1;
}
