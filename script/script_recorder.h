// Writes what a user does at the panel as a scenario script that replays with the same frames.
//
// The script's clock is the instrument's: while it is on, a frame is one pump_events, and the
// recorder writes `wait N` for the frames between two handled actions; while it is off, a frame
// is 20 ms of the user's time. `on` lets one frame go by in a script (the splash's first frame),
// just as ON draws that frame at once. A slider's moves within one frame become one line with
// its final count.
//
// OFF clicked during the splash takes effect only when the splash and the warm-up have run, and
// in a script `off` lets that rest of the run go by at once; so an OFF clicked while starting is
// written where the run ends, after whatever the user did meanwhile, and dropped when ON restarts
// the instrument before that.
//
// Lines come out as soon as nothing can change them any more (settled), so that a host can write
// the file as the user goes and a session cut short still replays up to its last line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel.h"

namespace sim {

class ScriptRecorder {
public:
    // `header` is the script's first line (a comment, say). The instrument is off.
    ScriptRecorder(std::string header, int64_t nowMs);

    // An action handled: `command` as a script line ("on", "press f1", "y 2048", "preset 1g",
    // ...), handled in pump `frame` (a count of pump_events that only grows), the instrument
    // running or not and in `phase` just before it; `nowMs` the user's clock.
    void take(std::string_view command, int64_t frame, bool wasOn, panel::Phase phase,
              int64_t nowMs);
    // The run ended (OFF took effect, or the instrument was switched off) after pump `frame`.
    void ended(int64_t frame, int64_t nowMs);

    // Appends to `out` the lines settled since the last call, each ending in '\n'.
    void take_settled(std::string& out);
    // Brings the script's clock to pump `frame` when the instrument is on, appends every line
    // not yet taken, and then `closing` (the lines that end the script) to `out`.
    void finish(int64_t frame, bool on, std::string_view closing, std::string& out);

private:
    struct Move {
        size_t line = SIZE_MAX;  // SIZE_MAX: no line that may still be replaced
        int64_t period = -1;  // the off period, or -1 while on
        int64_t frame = -1;
    };

    void wait_until(int64_t frame);
    void went_off(int64_t nowMs);
    // Lets the script's clock reach the moment of the action; returns its frame (on) or its
    // frame within the off period.
    int64_t advance(bool wasOn, int64_t frame, int64_t nowMs);
    void push(std::string line) { lines_.push_back(std::move(line)), kept_.push_back(true); }

    std::vector<std::string> lines_;
    std::vector<bool> kept_;  // false: replaced by a later move of the same slider
    size_t taken_ = 0;        // lines handed out by take_settled
    bool on_ = false;
    int64_t cursor_ = 0;     // on: the pump the script has reached
    int64_t offSince_ = 0;   // off: when the instrument went off
    int64_t offFrames_ = 0;  // off: frames written since then
    int64_t offPeriod_ = 0;  // the times the instrument went off
    bool pendingOff_ = false;
    Move lastMove_[2];  // y, z
};

}  // namespace sim
