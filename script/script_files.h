// The files a script reads (traces, expected frames), as its host supplies them: from the disk
// for the command line, from the files the user picked for the browser page. Names are as
// written in the script, relative to the script's folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class ScriptFiles {
public:
    virtual ~ScriptFiles() = default;
    // How messages name the file.
    virtual std::string shown_name(const std::string& name) const = 0;
    // The whole file. False, with the reason in `why`, when it cannot be read.
    virtual bool read_text(const std::string& name, std::string& text, std::string& why) = 0;
    // A frame from a PNG written by `snapshot` (at any scale), LCD_FRAME_BYTES in frameBuffer's
    // layout. False, with the reason in `why`, when it is no such picture.
    virtual bool read_png_frame(const std::string& name, uint8_t* frame, std::string& why) = 0;
};

// Files on disk, relative to a folder (the script's).
class DiskFiles : public ScriptFiles {
public:
    explicit DiskFiles(std::string folder) : folder_(std::move(folder)) {}
    std::string shown_name(const std::string& name) const override;
    bool read_text(const std::string& name, std::string& text, std::string& why) override;
    bool read_png_frame(const std::string& name, uint8_t* frame, std::string& why) override;

private:
    std::string folder_;
};

// The script at `path` read, parsed and its files loaded from the disk (relative to its folder),
// as the runner and the window's --play take it. Every problem is appended to `errors` as
// "FILE:LINE: message" (or "FILE: cannot read the script: ...").
struct Script;
Script read_script_file(const std::string& path, std::vector<std::string>& errors);

}  // namespace sim
