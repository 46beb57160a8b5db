// How the instrument's run lives inside the window's event loop.
//
// The instrument owns its loop: ON's handler calls run_instrument, which returns only after OFF,
// and every splash frame and every pass calls pump_events once. So while the instrument is on, the
// window's event loop turns inside an ON click, one turn a pass, and every other handler of the
// window runs in there, between two passes. Four things follow, and this class keeps them:
//
// Pacing. A pass waits for its turn on a clock that ticks a fixed number of times a second,
// serving events while it waits: processEvents(WaitForMoreEvents) sleeps in the platform's poll
// until the tick or an event wakes it. (processEvents with a time limit would not do: it never
// blocks, and so would spin.) The clock is started by a run's first pump and stopped when the run
// ends, never made again per pass, and the tick is a bare timer event, no signal: an idle pass
// costs one wake-up, the tick, which is the floor for a given number of passes a second. A pass
// that took longer than a period finds its tick already there, serves the pending events once
// without sleeping, and goes on. Unpaced (the tests), a pump serves the pending events and
// returns.
//
// Run lifetime. ON clicked while the instrument is on runs inside the running loop's pump_events;
// the panel then restarts the running loop in place and returns at once. The panel's running flag
// tells the end of the outermost click's run, which is the end of the run: the clock stops.
//
// Close while on. Closing the window while the instrument is on switches it off (the window's
// OFF) and closes the window once the run has returned, so that no frame is ever presented into a
// closed window. Pumps after the close do not wait for their turn, and ON does nothing more.
//
// Gone while on. A window destroyed while a run is in progress switches the instrument off too:
// whatever still runs ends, and does not reach the controls that go with the window.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <functional>

#include "panel/panel.h"

class QWidget;

class Pacing : public QObject {
public:
    // switchOff is the window's OFF, for closing while on; the panel tells whether a run is in
    // progress.
    Pacing(QWidget& window, const panel::Panel& panel, int passesPerSecond,
           std::function<void()> switchOff);

    // Paced by default. Unpaced, a pump never waits: a pass follows the previous one at once.
    void setPaced(bool paced) { paced_ = paced; }
    bool paced() const { return paced_; }

    // True while an ON click's run is in progress.
    bool running() const { return panel_.running(); }

    // Runs one ON click's run_instrument (start), nested or not; once the outermost one has
    // returned, closes the window if it was closed meanwhile. After such a close, does nothing.
    template <typename Start>
    void run(Start start) {
        if (!enter()) return;
        start();
        leave();
    }

    // pump_events: serves every pending event and, while paced, waits for the pass's turn,
    // serving events as they come.
    void pump();

    // The window's close event: true when it may close now; otherwise the instrument is being
    // switched off and the window closes as its run ends.
    bool mayClose();

    // The window is going away: a run still in progress is switched off.
    void abandon();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool enter();
    void leave();

    QWidget& window_;
    const panel::Panel& panel_;
    const int periodMs_;
    const std::function<void()> switchOff_;
    bool paced_ = true;
    bool closeRequested_ = false;  // closed while on: close once the run has ended
    bool passDue_ = false;         // the clock ticked since the last pass
    QBasicTimer clock_;            // ticks while paced passes run
};
