// Instruments driven one action at a time by a program (the Python module), several in one
// process, each as independent as if it had the process to itself.
//
// Two things stand in the way, and docs/live_instruments.md tells how each is met:
// - The firmware's lasting values are globals: the state record, the run loop's flags and the
//   simulated hardware (sim::host). They hold the values of one instrument at a time, the active
//   one; before another instrument runs or is read, the active one's values are copied out and
//   its own copied in (activate()).
// - The frame loop runs inside run_instrument, which returns only at OFF, and the script player
//   plays inside its pump_events. Each instrument runs its player on a stack of its own (a
//   coroutine): when the player wants its next command, the coroutine hands control back to the
//   caller, who resumes it with the next action. No thread is involved; everything runs on the
//   caller's thread, one instrument at a time. Callers on several threads hold live_lock().
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "script/script.h"
#include "script/trace.h"

namespace sim {

// Taken by every caller of a LiveInstrument, or of anything else that uses the firmware's
// globals in a process that has live instruments. Recursive: a check run between frames may
// read another instrument.
std::recursive_mutex& live_lock();

// Copies the active instrument's values out of the globals, so that something else (a script
// run from a fresh start) may use them; the instrument gets them back when next activated.
void live_release_globals();

class LiveInstrument {
public:
    // A fresh instrument, as at program start: off, sliders at 2048, switches off. `history` is
    // the number of frames recent_frames() keeps.
    explicit LiveInstrument(int history = 250);
    // Closes it.
    ~LiveInstrument();
    LiveInstrument(const LiveInstrument&) = delete;
    LiveInstrument& operator=(const LiveInstrument&) = delete;

    // Plays one command as a script line plays it (frames, keys, sliders, power), and returns
    // when the frames it lets go by have gone. Not for expectations, snapshots or traces.
    void play(const Command& command);
    // Plays a trace: one row a frame, as `trace` does.
    void play_trace(Trace trace);

    // Ends the instrument: a running one is switched off as at the end of a script (the run
    // ends as after OFF), then its stack and values are freed. Idempotent.
    void close();
    bool closed() const { return stack_ == nullptr; }

    // Makes this instrument's values the globals' (state, sim::host, the run loop's flags).
    // Every reader below does it first; call it before reading the globals directly.
    void activate();

    Power power();
    bool led();
    const uint8_t* frame();                     // the frame last presented, LCD_FRAME_BYTES
    int64_t frames() const { return frames_; }  // frames gone by since the start, 20 ms each

    // Up to `count` of the latest frames gone by, oldest first (LCD_FRAME_BYTES each): the frame
    // shown during each, as a recording would show it.
    std::vector<const uint8_t*> recent_frames(int count) const;

private:
    friend void live_release_globals();
    class Host;
    struct Context;

    static void entry(unsigned low, unsigned high);
    void body();
    void resume();
    void yield();
    void save();
    void load();
    void frame_gone();

    std::unique_ptr<Context> context_;
    std::unique_ptr<Host> host_;
    void* stack_ = nullptr;
    Script script_;
    Command command_{};
    bool commandReady_ = false;
    bool closing_ = false;
    bool finished_ = false;
    int64_t frames_ = 0;
    std::vector<uint8_t> history_;  // a ring of frames
    int historyFrames_;
    int historyCount_ = 0;
    int historyNext_ = 0;
};

}  // namespace sim
