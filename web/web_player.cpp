// Play on the page: a scenario script chosen by the user, with the files it reads chosen
// together with it, played by the scenario runner's own parser and player against the page's
// host, paced at 50 frames a second (off frames included), with the controls following what the
// script does. Snapshots and the pictures of a failed `expect lcd` go to the page, which offers
// them as downloads.
#include "web/web_player.h"

#include <emscripten.h>

#include <cstring>
#include <vector>

#include "firmware/firmware.h"
#include "frames/frame_compare.h"
#include "script/script_load.h"
#include "script/script_player.h"
#include "web/web_host.h"

namespace {

EM_JS(void, page_snapshot, (const char* name, const uint8_t* frame),
      { Module.page.snapshot(UTF8ToString(name), frame); });
EM_JS(void, page_mismatch, (const char* name, const uint8_t* actual, const uint8_t* difference),
      { Module.page.mismatch(UTF8ToString(name), actual, difference); });

// The part of a name after its last '/': the browser gives the chosen files without folders.
std::string base_name(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

template <typename Map>
const typename Map::mapped_type* find(const Map& files, const std::string& name) {
    auto it = files.find(name);
    if (it == files.end()) it = files.find(base_name(name));
    return it == files.end() ? nullptr : &it->second;
}

// The player's host: the page's panel, and the page for snapshots and failure pictures.
class PagePlayerHost : public sim::PlayerHost {
public:
    explicit PagePlayerHost(std::string scriptName) : scriptName_(std::move(scriptName)) {}

    panel::Panel& panel() override { return web::the_panel(); }

    // Frames while on are paced by pump_events; while off nothing else waits for their turn.
    void frame_passed(int64_t, sim::Power power) override {
        if (power == sim::Power::kOff) web::wait_for_next_frame();
    }

    bool write_snapshot(const std::string& name, const uint8_t* frame, std::string&) override {
        page_snapshot(name.c_str(), frame);
        return true;
    }

    // Named as the runner names them: SCRIPT_lineN.actual.png and SCRIPT_lineN.diff.png.
    std::string describe_mismatch(int line, const uint8_t* actual,
                                  const uint8_t* expected) override {
        std::string stem = scriptName_;
        if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
        const std::string name = stem + "_line" + std::to_string(line);
        // The picture of the difference, pixel by pixel, 3 bytes each.
        static uint8_t difference[LCD_WIDTH * LCD_HEIGHT * 3];
        for (int y = 0; y < LCD_HEIGHT; ++y)
            for (int x = 0; x < LCD_WIDTH; ++x)
                std::memcpy(&difference[(y * LCD_WIDTH + x) * 3],
                            frame_difference_rgb(actual, expected, x, y), 3);
        page_mismatch(name.c_str(), actual, difference);
        return frame_difference_text(frame_difference(actual, expected)) + " (offered as " +
               name + ".actual.png, the difference as " + name + ".diff.png)";
    }

private:
    std::string scriptName_;
};

sim::ScriptPlayer* player = nullptr;  // the one playing now

void pump_player() {
    player->pump();
}

}  // namespace

namespace web {

void ChosenFiles::clear() {
    texts_.clear();
    frames_.clear();
    unreadable_.clear();
}

void ChosenFiles::add_text(const std::string& name, std::string text) {
    texts_[name] = std::move(text);
}

void ChosenFiles::add_frame(const std::string& name, const uint8_t* frame) {
    sim::Frame& kept = frames_[name];
    std::copy(frame, frame + kept.size(), kept.begin());
}

void ChosenFiles::add_unreadable(const std::string& name, std::string why) {
    unreadable_[name] = std::move(why);
}

const std::string* ChosenFiles::text(const std::string& name) const {
    return find(texts_, name);
}

bool ChosenFiles::read_text(const std::string& name, std::string& text, std::string& why) {
    if (const std::string* found = find(texts_, name)) {
        text = *found;
        return true;
    }
    why = missing(name);
    return false;
}

bool ChosenFiles::read_png_frame(const std::string& name, uint8_t* frame, std::string& why) {
    if (const sim::Frame* found = find(frames_, name)) {
        std::copy(found->begin(), found->end(), frame);
        return true;
    }
    why = missing(name);
    return false;
}

std::string ChosenFiles::missing(const std::string& name) const {
    if (const std::string* why = find(unreadable_, name)) return *why;
    return "not among the chosen files (choose it together with the script)";
}

ChosenFiles& chosen_files() {
    static ChosenFiles files;
    return files;
}

int play_script(const std::string& scriptName, std::string& reason) {
    reason.clear();
    const std::string* text = chosen_files().text(scriptName);
    if (text == nullptr) {
        reason = scriptName + ": not among the chosen files";
        return 2;
    }
    std::vector<std::string> errors;
    sim::Script script = sim::parse_script(*text, scriptName, errors);
    sim::load_script_files(script, chosen_files(), errors);
    if (!errors.empty()) {
        for (const std::string& error : errors) reason += (reason.empty() ? "" : "\n") + error;
        return 2;
    }
    PagePlayerHost host(scriptName);
    sim::ScriptPlayer playing(script, host);
    player = &playing;
    set_pump_handler(pump_player);
    const sim::PlayResult result = playing.play();
    set_pump_handler(nullptr);
    player = nullptr;
    reason = result.reason;
    switch (result.outcome) {
        case sim::Outcome::kPassed:
            return 0;
        case sim::Outcome::kFailed:
            return 1;
        case sim::Outcome::kTrouble:
            break;
    }
    return 2;
}

}  // namespace web
