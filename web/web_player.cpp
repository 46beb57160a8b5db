// Play on the page: a scenario script chosen by the user, with the files it reads chosen
// together with it, played by the scenario runner's own parser and player against the page's
// host, paced at 50 frames a second (off frames included), with the controls following what the
// script does. Snapshots and the pictures of a failed `expect lcd` go to the page, which offers
// them as downloads.
#include <emscripten.h>

#include <map>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "frames/frame_diff.h"
#include "script/script.h"
#include "script/script_files.h"
#include "script/script_load.h"
#include "script/script_player.h"
#include "web/web_host.h"

namespace {

EM_JS(void, page_snapshot, (const char* name, const uint8_t* frame),
      { Module.page.snapshot(UTF8ToString(name), frame); });
EM_JS(void, page_mismatch, (const char* name, const uint8_t* actual, const uint8_t* expected),
      { Module.page.mismatch(UTF8ToString(name), actual, expected); });

// The part of a name after its last '/': the browser gives the chosen files without folders.
std::string base_name(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The files the user chose, by name. A script names its files relative to its folder; the page
// has no folders, so a name is looked up whole and then by its last part.
class ChosenFiles : public sim::ScriptFiles {
public:
    void clear() {
        texts_.clear();
        frames_.clear();
        unreadable_.clear();
    }
    void add_text(const std::string& name, std::string text) { texts_[name] = std::move(text); }
    void add_frame(const std::string& name, const uint8_t* frame) {
        sim::Frame& kept = frames_[name];
        std::copy(frame, frame + kept.size(), kept.begin());
    }
    void add_unreadable(const std::string& name, std::string why) {
        unreadable_[name] = std::move(why);
    }
    const std::string* text(const std::string& name) const { return find(texts_, name); }

    std::string shown_name(const std::string& name) const override { return name; }

    bool read_text(const std::string& name, std::string& text, std::string& why) override {
        if (const std::string* found = find(texts_, name)) {
            text = *found;
            return true;
        }
        why = missing(name);
        return false;
    }

    bool read_png_frame(const std::string& name, uint8_t* frame, std::string& why) override {
        if (const sim::Frame* found = find(frames_, name)) {
            std::copy(found->begin(), found->end(), frame);
            return true;
        }
        why = missing(name);
        return false;
    }

private:
    template <typename Map>
    static const typename Map::mapped_type* find(const Map& files, const std::string& name) {
        auto it = files.find(name);
        if (it == files.end()) it = files.find(base_name(name));
        return it == files.end() ? nullptr : &it->second;
    }

    std::string missing(const std::string& name) const {
        if (const std::string* why = find(unreadable_, name)) return *why;
        return "not among the chosen files (choose it together with the script)";
    }

    std::map<std::string, std::string> texts_;
    std::map<std::string, sim::Frame> frames_;
    std::map<std::string, std::string> unreadable_;
};

// The player's host: the page's sliders, switches, LED and LCD.
class PagePlayerHost : public sim::PlayerHost {
public:
    explicit PagePlayerHost(std::string scriptName) : scriptName_(std::move(scriptName)) {}

    // As the window's: a slider's change handler runs only when its position changes.
    void set_slider_y(int32_t count) override {
        if (count == web::slider_y()) return;
        web::move_slider_y(count);
        web::show_controls();
    }
    void set_slider_z(int32_t count) override {
        if (count == web::slider_z()) return;
        web::move_slider_z(count);
        web::show_controls();
    }
    void set_switch_calibrate(bool on) override {
        web::set_calibrate_switch(on);
        web::show_controls();
    }
    void set_switch_keyfast(bool on) override {
        web::set_keyfast_switch(on);
        web::show_controls();
    }
    bool led_lit() const override { return web::led_lit(); }
    const uint8_t* shown_frame() const override { return web::presented_frame(); }

    // Frames while on are paced by pump_events; while off nothing else waits for their turn.
    void frame_passed(int64_t, sim::Power power) override {
        if (power != sim::Power::kOff) return;
        web::powered_off();
        web::wait_for_next_frame();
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
        page_mismatch(name.c_str(), actual, expected);
        const int pixels = frame_difference(actual, expected);
        return "a frame " + std::to_string(pixels) + (pixels == 1 ? " pixel" : " pixels") +
               " different (downloaded as " + name + ".actual.png, the difference as " + name +
               ".diff.png)";
    }

private:
    std::string scriptName_;
};

ChosenFiles chosen;
sim::ScriptPlayer* player = nullptr;  // the one playing now
std::string reason;

void pump_player(bool pass) {
    player->pump(pass);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_play_clear() {
    chosen.clear();
}

EMSCRIPTEN_KEEPALIVE void web_play_add_text(const char* name, const char* text, int length) {
    chosen.add_text(name, std::string(text, static_cast<size_t>(length)));
}

// A PNG the page decoded into a frame.
EMSCRIPTEN_KEEPALIVE void web_play_add_frame(const char* name, const uint8_t* frame) {
    chosen.add_frame(name, frame);
}

// A file the page could not read, with the reason.
EMSCRIPTEN_KEEPALIVE void web_play_add_unreadable(const char* name, const char* why) {
    chosen.add_unreadable(name, why);
}

// Plays the chosen script `name` from program start (the page switches the instrument off and
// resets it first). Returns 0 when every expectation held, 1 when one failed, 2 when the script
// or a file it reads is bad; the reason is in web_play_reason(). The page calls it
// asynchronously: it returns when the script has ended and the instrument is off again.
EMSCRIPTEN_KEEPALIVE int web_play(const char* name) {
    reason.clear();
    const std::string scriptName = name;
    const std::string* text = chosen.text(scriptName);
    if (text == nullptr) {
        reason = scriptName + ": not among the chosen files";
        return 2;
    }
    std::vector<std::string> errors;
    sim::Script script = sim::parse_script(*text, scriptName, errors);
    sim::load_script_files(script, chosen, errors);
    if (!errors.empty()) {
        for (const std::string& error : errors) reason += (reason.empty() ? "" : "\n") + error;
        return 2;
    }
    PagePlayerHost host(scriptName);
    sim::ScriptPlayer playing(script, host);
    player = &playing;
    web::set_pump_handler(pump_player);
    const sim::PlayResult result = playing.play();
    web::set_pump_handler(nullptr);
    player = nullptr;
    web::powered_off();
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

EMSCRIPTEN_KEEPALIVE const char* web_play_reason() {
    return reason.c_str();
}

}  // extern "C"
