/*
 * Plays one fuzz input as a session at the instrument, reading its bytes as ops through the shared
 * `session` cursor and working `instrumentPanel`. play_session resets the program and the panel,
 * then applies ops one after another while the instrument is off, bracketing each with the
 * off-handler watch calls. When ON arrives while off, play_session hands control to
 * `instrumentPanel.press_on()`. While a run lasts, the host's pump_events calls on_pump, which
 * ends the session with OFF, spends an idle pump, or applies one chain of ops.
 */
#include "fuzz/fuzz_session.h"

#include "firmware/firmware.h"
#include "fuzz/fuzz_watch.h"
#include "fuzz/fuzz_watch_i.h"

namespace fuzz {

panel::Panel instrumentPanel;

namespace {

enum Op : uint8_t {
    kKey,
    kRawKey,
    kSliderY,
    kSliderZ,
    kCalibrateSwitch,
    kKeyfastSwitch,
    kCalibrate1g,
    kCalibrate0g,
    kOn,
    kOff,
    kIdle,
    kNearZeroY,
    kNearZeroZ,
};
// An op byte with this bit set makes on_pump read and apply the next op in the same pump; only the
// low four bits pick the op, so 13 to 15 fall to the default case.
constexpr uint8_t kChain = 0x80;

struct Session {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    int idle = 0;
    int pumps = 0;

    // The pump cap ends the session even with input left; byte() returns 0 past the end, so
    // missing argument bytes read as 0.
    bool at_end() const { return pos >= size || pumps >= kMaxPumps; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
};
Session session;

int32_t slider_position() {
    const int32_t lo = session.byte();
    const int32_t hi = session.byte();
    // Little-endian pair: lo 1 and hi 1 give 257, and the modulus keeps the result within
    // 0..kAdcMax.
    return (lo + 256 * hi) % (panel::kAdcMax + 1);
}
int32_t near_zero() {
    // The signed cast makes byte 0xFF give kAdcMiddle - 1, so the offset spans -128..127 around
    // the middle.
    return panel::kAdcMiddle + static_cast<int8_t>(session.byte());
}

// Runs one handler. Returns true when it was ON pressed while the instrument is off: the caller
// starts the run.
bool apply(uint8_t op) {
    panel::Panel& panel = instrumentPanel;
    switch (op) {
        case kKey:
            panel.click_key(static_cast<uint8_t>(1 + session.byte() % 5));
            break;
        case kRawKey:
            state.keyEvent = session.byte();
            break;
        case kSliderY:
            panel.move_slider_y(slider_position());
            break;
        case kSliderZ:
            panel.move_slider_z(slider_position());
            break;
        case kCalibrateSwitch:
            panel.set_calibrate_switch(!panel.calibrate_switch());
            break;
        case kKeyfastSwitch:
            panel.set_keyfast_switch(!panel.keyfast_switch());
            break;
        case kCalibrate1g:
        case kCalibrate0g: {
            static InstrumentState before;
            // The state is copied before the button, so check_panel_calibration can compare what
            // the press changed.
            before = state;
            if (op == kCalibrate1g)
                panel.press_calibrate_1g();
            else
                panel.press_calibrate_0g();
            check_panel_calibration(op == kCalibrate1g, before);
            break;
        }
        case kOn:
            // The snapshot is taken for either path; while off, returning true lets play_session
            // start the run instead of pressing here.
            watch_power_on_pressed();
            if (!panel.running()) return true;
            panel.press_on();  // restarts in place and returns at once
            watch_restart_returned();
            break;
        case kOff:
            panel.press_off();
            break;
        case kIdle:
            session.idle = session.byte();
            break;
        case kNearZeroY:
            panel.move_slider_y(near_zero());
            break;
        case kNearZeroZ:
            panel.move_slider_z(near_zero());
            break;
        default:
            break;
    }
    return false;
}

}  // namespace

void on_pump() {
    // Counting before the check makes the pump that reaches kMaxPumps press OFF.
    ++session.pumps;
    if (session.at_end()) {
        instrumentPanel.press_off();
        return;
    }
    // An idle pump reads no byte, so the ops after it wait.
    if (session.idle > 0) {
        --session.idle;
        return;
    }
    for (;;) {
        const uint8_t op = session.byte();
        apply(op & 0x0F);
        if ((op & kChain) == 0 || session.at_end()) break;
    }
}

void play_session(const uint8_t* data, size_t size) {
    reset_to_program_start();
    instrumentPanel.reset();
    session = Session{data, size};
    watch_session_start();
    // While the instrument is off the handlers run one after another, until ON starts a run.
    while (!session.at_end()) {
        watch_off_handler_begin();
        // After ON starts a run, the off-handler check is skipped, since the run changed the
        // state; the loop goes on once press_on returns.
        if (apply(session.byte() & 0x0F)) {
            instrumentPanel.press_on();
        } else {
            watch_off_handler_end();
        }
    }
}

}  // namespace fuzz
