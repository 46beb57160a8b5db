/*
 * Reads a script and its files from the disk. DiskFiles resolves each name against its folder;
 * read_script_file reads the script relative to the current folder, parses it, then loads its
 * includes, traces and frames through a DiskFiles rooted at the script's own folder, so those
 * names are found beside the script.
 */
#include "script/script_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frames/frame_png.h"
#include "script/script_load.h"

namespace sim {

std::string DiskFiles::shown_name(const std::string& name) const {
    // lexically_normal folds "./" and "x/../" without touching the disk, so one file named two
    // ways gets one name.
    return (std::filesystem::path(folder_) / name).lexically_normal().string();
}

bool DiskFiles::read_text(const std::string& name, std::string& text, std::string& why) {
    const std::string path = shown_name(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool DiskFiles::read_png_frame(const std::string& name, uint8_t* frame, std::string& why) {
    const std::string path = shown_name(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = std::filesystem::exists(path, ec) ? "it is not a file" : "no such file";
        return false;
    }
    if (!read_frame_png(path, frame)) {
        why = "it is not a PNG of an LCD frame as snapshot writes them";
        return false;
    }
    return true;
}

Script read_script_file(const std::string& path, std::vector<std::string>& errors) {
    std::string text, why;
    // A path with no folder has an empty parent, and joining an empty folder leaves each name as
    // written.
    if (!DiskFiles(".").read_text(path, text, why)) {
        errors.push_back(path + ": cannot read the script: " + why);
        return {};
    }
    DiskFiles files(std::filesystem::path(path).parent_path().string());
    Script script = parse_script(text, path, errors);
    load_script_files(script, files, errors);
    return script;
}

}  // namespace sim
