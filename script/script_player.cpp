#include "script/script_player.h"

#include <cstring>

#include "firmware/firmware.h"
#include "script/state_fields.h"

namespace sim {

const Trace ScriptPlayer::empty_{};

namespace {

bool holds(int32_t actual, Compare compare, int32_t expected) {
    switch (compare) {
        case Compare::kEq:
            return actual == expected;
        case Compare::kNe:
            return actual != expected;
        case Compare::kLt:
            return actual < expected;
        case Compare::kLe:
            return actual <= expected;
        case Compare::kGt:
            return actual > expected;
        case Compare::kGe:
            return actual >= expected;
    }
    return false;
}

}  // namespace

PlayResult ScriptPlayer::play() {
    for (;;) {
        advance();
        if (mode_ == Mode::kEnding) break;
        if (powerOnWanted_) {
            // ON while off: the run goes on inside run_instrument, whose pump_events play the
            // commands that follow, until OFF (or the end of the script) ends it.
            powerOnWanted_ = false;
            host_.panel().press_on();
            if (mode_ == Mode::kEnding) break;
            mode_ = Mode::kPlaying;
            continue;
        }
        if (framesLeft_ == 0) break;  // the script has ended while off
        frame_gone(Power::kOff);
    }
    return result_;
}

void ScriptPlayer::pump() {
    panel::Panel& panel = host_.panel();
    if (!panel.running()) return;
    if (mode_ == Mode::kEnding) {
        panel.press_off();
        return;
    }
    if (mode_ == Mode::kDraining) {
        host_.frame_passed(result_.frames++, panel.phase());
        return;
    }
    frame_gone(panel.phase());
    if (mode_ == Mode::kPlaying && framesLeft_ == 0) advance();
}

// A frame has gone by: recorded, and counted against the command that let it go.
void ScriptPlayer::frame_gone(Power power) {
    host_.frame_passed(result_.frames++, power);
    if (framesLeft_ > 0 && --framesLeft_ == 0) finish_command();
}

// The busy command's frames are over: it goes on (another click, another trace sample) or ends.
void ScriptPlayer::finish_command() {
    if (busy_ == nullptr) return;
    if (busy_->op == Op::kKey && clicksLeft_ > 0) {
        --clicksLeft_;
        click_key(static_cast<uint8_t>(busy_->value));
        framesLeft_ = 2;
        return;
    }
    if (busy_->op == Op::kTrace) {
        if (const TraceRow* row = trace_.next()) {
            host_.panel().move_slider_y(row->y);
            host_.panel().move_slider_z(row->z);
            framesLeft_ = 1;
            return;
        }
    }
    busy_ = nullptr;
}

// Starts commands until one lets frames go by, the script ends, or ON is due while off.
void ScriptPlayer::advance() {
    while (mode_ == Mode::kPlaying && framesLeft_ == 0 && busy_ == nullptr && !powerOnWanted_) {
        const Command* command = nullptr;
        if (next_ < script_.commands.size()) {
            command = &script_.commands[next_++];
        } else {
            command = host_.next_command();
            if (command == nullptr) {
                end();
                return;
            }
        }
        if (!start(*command)) return;
    }
}

// Starts one command. False when the player must leave pump_events (OFF, a restart that is
// due, a failure).
bool ScriptPlayer::start(const Command& c) {
    panel::Panel& panel = host_.panel();
    switch (c.op) {
        case Op::kOn:
            busy_ = &c;
            framesLeft_ = 1;
            if (!panel.running()) {
                powerOnWanted_ = true;
            } else {
                // ON while on: the power-on applies at once and the running loop starts over
                // after this pump_events, as in the window.
                panel.press_on();
            }
            return false;
        case Op::kOff:
            panel.press_off();
            if (panel.running()) {
                mode_ = Mode::kDraining;
                return false;
            }
            return true;
        case Op::kWait:
            busy_ = &c;
            framesLeft_ = c.frames;
            if (framesLeft_ == 0) busy_ = nullptr;
            return framesLeft_ == 0;
        case Op::kKey:
            busy_ = &c;
            clicksLeft_ = c.count - 1;
            click_key(static_cast<uint8_t>(c.value));
            framesLeft_ = 2;
            return false;
        case Op::kPress:
            click_key(static_cast<uint8_t>(c.value));
            return true;
        case Op::kSliderY:
            panel.move_slider_y(c.value);
            return true;
        case Op::kSliderZ:
            panel.move_slider_z(c.value);
            return true;
        case Op::kPreset:
            panel.press_preset(panel::kPresets[c.value]);
            return true;
        case Op::kCalibrate1g:
            panel.press_calibrate_1g();
            return true;
        case Op::kCalibrate0g:
            panel.press_calibrate_0g();
            return true;
        case Op::kSwitchCalibrate:
            panel.set_calibrate_switch(c.value != 0);
            return true;
        case Op::kSwitchKeyfast:
            panel.set_keyfast_switch(c.value != 0);
            return true;
        case Op::kTrace:
            busy_ = &c;
            trace_ = TraceCursor(script_.traces[c.data]);
            finish_command();  // its first sample
            return busy_ == nullptr;
        case Op::kSnapshot: {
            std::string why;
            if (!host_.write_snapshot(c.file, host_.shown_frame(), why)) {
                fail(c, Outcome::kTrouble, why);
                return false;
            }
            return true;
        }
        default:
            return check(c);
    }
}

// An expectation: true when it holds.
bool ScriptPlayer::check(const Command& c) {
    switch (c.op) {
        case Op::kExpectScreen: {
            // Before the first ON there is no screen; from the power-on on there is one.
            if (state.currentScreen == c.screen) return true;
            fail(c, Outcome::kFailed,
                 std::string("expected screen ") + screen_short_name(c.screen) + ", got " +
                     screen_short_name(state.currentScreen));
            return false;
        }
        case Op::kExpectPower: {
            const Power power = host_.panel().phase();
            if (power == static_cast<Power>(c.value)) return true;
            fail(c, Outcome::kFailed,
                 std::string("expected power ") + power_name(static_cast<Power>(c.value)) +
                     ", got " + power_name(power));
            return false;
        }
        case Op::kExpectLed:
            if (host_.led_lit() == (c.value != 0)) return true;
            fail(c, Outcome::kFailed,
                 std::string("expected led ") + (c.value ? "lit" : "dark") + ", got " +
                     (host_.led_lit() ? "lit" : "dark"));
            return false;
        case Op::kExpectField: {
            const StateField& field = kStateFields[c.count];
            const int32_t actual = read_state_field(field, c.element);
            if (holds(actual, c.compare, c.value)) return true;
            std::string name = field.name;
            if (field.elements > 1) name += "[" + std::to_string(c.element) + "]";
            fail(c, Outcome::kFailed,
                 "expected " + name + " " + compare_name(c.compare) + " " +
                     std::to_string(c.value) + ", got " + std::to_string(actual));
            return false;
        }
        case Op::kExpectLcd: {
            const uint8_t* expected = script_.frames[c.data].data();
            const uint8_t* actual = host_.shown_frame();
            if (std::memcmp(expected, actual, LCD_FRAME_BYTES) == 0) return true;
            fail(c, Outcome::kFailed,
                 "expected lcd " + c.file + ", got " +
                     host_.describe_mismatch(c.line, actual, expected));
            return false;
        }
        default:
            return true;
    }
}

void ScriptPlayer::fail(const Command& c, Outcome outcome, const std::string& what) {
    result_.outcome = outcome;
    result_.reason = script_.path + ":" + std::to_string(c.line) + ": " + what;
    end();
}

// The script is over: a running instrument is switched off, and what follows is not recorded.
void ScriptPlayer::end() {
    mode_ = Mode::kEnding;
    busy_ = nullptr;
    framesLeft_ = 0;
    if (host_.panel().running()) host_.panel().press_off();
}

void ScriptPlayer::click_key(uint8_t code) {
    host_.key_clicked(result_.frames, code);
    host_.panel().click_key(code);
}

}  // namespace sim
