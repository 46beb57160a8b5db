/*
 * Runs one script against a simulator reset to a fresh start and gathers its result. ScenarioHost
 * plugs into the player's callbacks. open prepares the GIF, frame log and G plot; each frame and
 * key then feeds those outputs and the coverage recorder; finish closes them and writes the plot.
 * Snapshot and mismatch callbacks write pictures and text under the output folder. Each file that
 * is written successfully is appended to the result's written list in order. A failure to open or
 * finish these outputs makes the run kTrouble.
 */
#include "scenario/scenario_run.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "firmware/firmware.h"
#include "frames/frame_art.h"
#include "frames/frame_diff_png.h"
#include "frames/frame_gif.h"
#include "frames/frame_png.h"
#include "scenario/frame_log.h"
#include "scenario/g_plot.h"
#include "scenario/output_file.h"
#include "sim/sim_host.h"
#include "sim/sim_player_host.h"

namespace {

namespace fs = std::filesystem;

std::string stem_of(const std::string& path) {
    return fs::path(path).stem().string();
}

// Makes the folders above `path`. False, with the reason, when it cannot.
bool make_parent(const std::string& path, std::string& why) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // An empty parent means a bare file name in the current folder, so there is nothing to make.
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (ec) why = "cannot make folder " + parent.string() + ": " + ec.message();
    return !ec;
}

class ScenarioHost : public sim::SimPlayerHost {
public:
    ScenarioHost(const sim::Script& script, const RunOutputs& outputs, ScenarioResult& result)
        : script_(script), outputs_(outputs), result_(result), coverage_(result.coverage) {}

    bool open(std::string& why) {
        if (!outputs_.gif.empty() &&
            (!make_parent(outputs_.gif, why) || !gif_.open(outputs_.gif, outputs_.scale, why)))
            return false;
        if (!outputs_.log.empty() &&
            (!make_parent(outputs_.log, why) || !log_.open(outputs_.log, why)))
            return false;
        if (!outputs_.plot.empty()) plot_ = std::make_unique<GPlot>();
        return true;
    }

    bool finish(std::string& why) {
        bool ok = true;
        if (gif_.is_open()) ok = wrote(gif_.finish(why), outputs_.gif) && ok;
        if (!outputs_.log.empty()) ok = wrote(log_.commit(why), outputs_.log) && ok;
        if (plot_) {
            // The plot is titled with the script's file name, without its folders.
            std::string svg = plot_->svg(fs::path(script_.path).filename().string());
            ok = wrote(make_parent(outputs_.plot, why) && write_output(outputs_.plot, svg, why),
                       outputs_.plot) &&
                 ok;
        }
        return ok;
    }

    void frame_passed(int64_t index, sim::Power power) override {
        const bool off = power == sim::Power::kOff;
        // Once any frame arrives with power not off, this stays true. Frames passed while off
        // after that are therefore still added to the GIF.
        if (!off) presentedAny_ = true;
        // The GIF starts with the first presented frame; time while off shows the last one.
        if (presentedAny_ && gif_.is_open()) gif_.add(shown_frame(), sim::kFrameMs / 10);
        if (!outputs_.log.empty())
            log_.row(index, power, panel().slider_y(), panel().slider_z(), led_lit());
        if (plot_) plot_->frame(index, off);
        coverage_.frame(power == sim::Power::kOn, off);
    }

    void key_clicked(int64_t index, uint8_t code) override {
        if (plot_) plot_->key(index, code);
        coverage_.key_posted(code, state.keyEvent);
    }

    bool write_snapshot(const std::string& name, const uint8_t* frame, std::string& why) override {
        const std::string path = (fs::path(outputs_.folder) / name).string();
        if (!make_parent(path, why)) return false;
        // Names ending in .png are written as scaled PNG pictures; any other name gets the frame's
        // text art.
        const bool ok = path.ends_with(".png") ? write_frame_png(frame, path, outputs_.scale)
                                               : write_output(path, frame_to_art(frame), why);
        // write_frame_png returns no reason, so a generic one is supplied unless the failed call
        // left one.
        if (!ok && why.empty()) why = "cannot write snapshot " + path;
        return wrote(ok, path);
    }

    std::string describe_mismatch(int line, const uint8_t* actual,
                                  const uint8_t* expected) override {
        const fs::path base =
            fs::path(outputs_.folder) / (stem_of(script_.path) + "_line" + std::to_string(line));
        const std::string actualPng = base.string() + ".actual.png";
        const std::string actualTxt = base.string() + ".actual.txt";
        const std::string diffPng = base.string() + ".diff.png";
        std::string why;
        // The chain stops at the first failure, so later files are not attempted. The three paths
        // are recorded only when all were written, although the message names them either way.
        const bool ok = make_parent(actualPng, why) &&
                        write_frame_png(actual, actualPng, outputs_.scale) &&
                        write_output(actualTxt, frame_to_art(actual), why) &&
                        write_frame_diff_png(actual, expected, diffPng, outputs_.scale);
        if (ok) result_.written.insert(result_.written.end(), {actualPng, actualTxt, diffPng});
        return SimPlayerHost::describe_mismatch(line, actual, expected) + " (actual " + actualPng +
               " and " + actualTxt + ", diff " + diffPng +
               (ok ? ")" : "; could not all be written)");
    }

private:
    // Notes `path` among the files written when `ok`.
    bool wrote(bool ok, const std::string& path) {
        if (ok) result_.written.push_back(path);
        return ok;
    }

    const sim::Script& script_;
    const RunOutputs& outputs_;
    ScenarioResult& result_;
    CoverageRecorder coverage_;
    FrameGifWriter gif_;
    FrameLog log_;
    std::unique_ptr<GPlot> plot_;
    bool presentedAny_ = false;
};

}  // namespace

ScenarioResult run_scenario(const sim::Script& script, const RunOutputs& outputs) {
    const auto started = std::chrono::steady_clock::now();
    // The simulator is reset before the host is built, so no state carries over from an earlier
    // run.
    sim::reset_to_fresh_start();
    ScenarioResult result;
    ScenarioHost host(script, outputs, result);
    std::string why;
    // If an output cannot be opened, the run stops before any frame is played.
    if (!host.open(why)) {
        result.play.outcome = sim::Outcome::kTrouble;
        result.play.reason = why;
        return result;
    }
    result.play = host.play(script, outputs.keepGoing);
    // finish runs even after a troubled play, so the outputs are still closed. A play already in
    // trouble keeps its own reason.
    if (!host.finish(why) && result.play.outcome != sim::Outcome::kTrouble) {
        result.play.outcome = sim::Outcome::kTrouble;
        result.play.reason = why;
    }
    // Covers the whole run, including opening and writing the outputs.
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}
