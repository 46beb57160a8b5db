// Play on the page: the files the user chose for a script, and the script played against the
// page's host.
#pragma once

#include <map>
#include <string>

#include "script/script.h"
#include "script/script_files.h"

namespace web {

// The files the user chose, by name. A script names its files relative to its folder; the page
// has no folders, so a name is looked up whole and then by its last part.
class ChosenFiles : public sim::ScriptFiles {
public:
    void clear();
    void add_text(const std::string& name, std::string text);
    // A PNG the page decoded into a frame.
    void add_frame(const std::string& name, const uint8_t* frame);
    // A file the page could not read, with the reason.
    void add_unreadable(const std::string& name, std::string why);
    const std::string* text(const std::string& name) const;

    std::string shown_name(const std::string& name) const override { return name; }
    bool read_text(const std::string& name, std::string& text, std::string& why) override;
    bool read_png_frame(const std::string& name, uint8_t* frame, std::string& why) override;

private:
    std::string missing(const std::string& name) const;

    std::map<std::string, std::string> texts_;
    std::map<std::string, sim::Frame> frames_;
    std::map<std::string, std::string> unreadable_;
};

// The files chosen for the next play.
ChosenFiles& chosen_files();

// Plays the chosen script `name` from program start (the page switches the instrument off and
// resets it first). Returns 0 when every expectation held, 1 when one failed, 2 when the script
// or a file it reads is bad, and the reason in `reason`. Returns when the script has ended and
// the instrument is off again.
int play_script(const std::string& name, std::string& reason);

}  // namespace web
