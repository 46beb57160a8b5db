// Plays a scenario script against the real instrument: `on` runs run_instrument as the ON button
// does, and every later command runs inside the instrument's pump_events, where the window's
// handlers run, so scripts go through the real power cycle, splash, restarts and key slot.
//
// Frames each command lets go by: `on` 1 (the splash's first frame), `off` the rest of the run
// (the rest of the splash and the warm-up when clicked during the splash, none from the frame
// loop), `wait D` D, `wait until C within D` those until C holds (none when it holds at once, at
// most D), `key` 2 (the frame whose screen takes the key and the next, which draws its effect),
// `trace` one a sample, everything else none. While the instrument is off a frame is
// 20 ms in which nothing runs. At the end of the script (or at its first failed expectation) a
// running instrument is switched off; the frames after that are not recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panel/panel.h"
#include "script/screen_text.h"
#include "script/script.h"
#include "script/trace.h"

namespace sim {

// What the player needs of the host it plays in, beyond the instrument's own operations.
class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    // The panel whose controls the script works and whose LED, frame and phase it checks.
    virtual panel::Panel& panel() = 0;
    bool led_lit() { return panel().led_lit(); }
    const uint8_t* shown_frame() { return panel().frame(); }

    // ON while off, as the host's ON button does it (a window wraps the run in its event loop).
    virtual void press_on() { panel().press_on(); }

    // Frame `index` (from 0, 20 ms each) has gone by: presented by the instrument, or off.
    virtual void frame_passed(int64_t index, Power power) = 0;
    // A key was clicked before frame `index`.
    virtual void key_clicked(int64_t /*index*/, uint8_t /*code*/) {}

    // The command to play once the script's own have all been played: a host that is given its
    // commands one at a time (an instrument driven from a program) supplies them here, inside
    // pump_events or between frames while off. nullptr ends the script. The command must stay
    // valid until the next call.
    virtual const Command* next_command() { return nullptr; }

    // `snapshot NAME`. False, with the reason, when it cannot be written.
    virtual bool write_snapshot(const std::string& name, const uint8_t* frame,
                                std::string& why) = 0;
    // A failed `expect lcd` on script line `line`: what the frame shown is, for the failure's
    // reason ("a frame 37 pixels different (...)"). A host that writes pictures writes the
    // actual frame and a diff picture here and names them.
    virtual std::string describe_mismatch(int line, const uint8_t* actual,
                                          const uint8_t* expected) = 0;
};

enum class Outcome : uint8_t { kPassed, kFailed, kTrouble };

struct PlayResult {
    Outcome outcome = Outcome::kPassed;
    std::string reason;  // "SCRIPT:LINE: expected ..., got ..." unless passed
    // Every failed expectation, as `reason` words one; more than one only when the player keeps
    // going past failures.
    std::vector<std::string> failures;
    int64_t frames = 0;  // frames recorded
};

class ScriptPlayer {
public:
    // The script must have its files loaded (load_script_files). With `keepGoing` a failed
    // expectation is recorded and the script goes on to its end (the result then lists every
    // failure); without it the first failure ends the script.
    ScriptPlayer(const Script& script, PlayerHost& host, bool keepGoing = false)
        : script_(script), host_(host), keepGoing_(keepGoing) {}

    // Plays the whole script from where the program is now (as at program start, for a fresh
    // run). Returns when it has ended and the instrument is off again.
    PlayResult play();

    // To be called by the host's pump_events, after the frame it ends has been presented.
    void pump();

    // Stops playing here and leaves a running instrument running: no further command starts,
    // no OFF is asked for, and play() returns once the run has ended by other means. (The page
    // replays a session up to a frame this way and hands the instrument over to the user; the
    // window's player gives way to a user who takes over.)
    void abandon();
    bool abandoned() const { return stopped_; }

private:
    enum class Mode : uint8_t { kPlaying, kDraining, kEnding };

    void advance();
    bool start(const Command& command);
    bool check(const Command& command);
    bool holds(const Check& check);
    std::string actual(const Command& command, const Check& check);
    void frame_gone(Power power);
    void finish_command();
    void fail(const Command& command, Outcome outcome, const std::string& what);
    void end();
    void click_key(uint8_t code);

    const Script& script_;
    PlayerHost& host_;
    bool keepGoing_;
    size_t next_ = 0;                // the next command to start
    int64_t framesLeft_ = 0;         // frames the current command still lets go by
    int32_t clicksLeft_ = 0;         // `key K N`: clicks still to make
    int64_t untilLeft_ = 0;          // `wait until`: frames it may still let go by
    const Command* busy_ = nullptr;  // the command letting frames go by
    TraceCursor trace_{empty_};
    bool powerOnWanted_ = false;
    bool stopped_ = false;
    Mode mode_ = Mode::kPlaying;
    PlayResult result_;
    ScreenText text_;

    static const Trace empty_;
};

}  // namespace sim
