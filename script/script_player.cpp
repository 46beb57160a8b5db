#include "script/script_player.h"

#include <cstring>

#include "firmware/firmware.h"
#include "script/state_fields.h"

namespace sim {

const Trace ScriptPlayer::empty_{};

namespace {

bool compare(int32_t actual, Compare compare, int32_t expected) {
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
            host_.press_on();
            if (mode_ == Mode::kEnding) break;
            mode_ = Mode::kPlaying;
            continue;
        }
        if (framesLeft_ == 0) break;  // the script has ended while off
        frame_gone(Power::kOff);
        if (stopped_) break;
    }
    return result_;
}

void ScriptPlayer::pump() {
    panel::Panel& panel = host_.panel();
    if (!panel.running() || stopped_) return;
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

// The busy command's frames are over: it goes on (another click, another trace sample, another
// frame of waiting) or ends.
void ScriptPlayer::finish_command() {
    if (busy_ == nullptr) return;
    if (busy_->op == Op::kKey && clicksLeft_ > 0) {
        --clicksLeft_;
        click_key(busy_->as<Click>().key);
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
    if (busy_->op == Op::kWaitUntil) {
        const WaitUntil& until = busy_->as<WaitUntil>();
        --untilLeft_;
        if (!holds(until.check)) {
            if (untilLeft_ > 0) {
                framesLeft_ = 1;
            } else {
                const Command& c = *busy_;
                fail(c, Outcome::kFailed,
                     "expected " + describe_check(until.check) + " within " + until.within +
                         ", still " + actual(c, until.check));
                busy_ = nullptr;  // with keep-going, the script goes on after it
            }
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
            framesLeft_ = c.as<Frames>().frames;
            busy_ = framesLeft_ == 0 ? nullptr : &c;
            return framesLeft_ == 0;
        case Op::kWaitUntil: {
            const WaitUntil& until = c.as<WaitUntil>();
            if (holds(until.check)) return true;
            if (until.frames == 0) {
                fail(c, Outcome::kFailed,
                     "expected " + describe_check(until.check) + " within " + until.within +
                         ", still " + actual(c, until.check));
                return mode_ == Mode::kPlaying;  // with keep-going, the script goes on
            }
            busy_ = &c;
            untilLeft_ = until.frames;
            framesLeft_ = 1;
            return false;
        }
        case Op::kKey:
            busy_ = &c;
            clicksLeft_ = c.as<Click>().clicks - 1;
            click_key(c.as<Click>().key);
            framesLeft_ = 2;
            return false;
        case Op::kPress:
            click_key(c.as<Click>().key);
            return true;
        case Op::kSliderY:
            panel.move_slider_y(c.as<Count>().count);
            return true;
        case Op::kSliderZ:
            panel.move_slider_z(c.as<Count>().count);
            return true;
        case Op::kPreset:
            panel.press_preset(panel::kPresets[c.as<PresetIndex>().index]);
            return true;
        case Op::kCalibrate1g:
            panel.press_calibrate_1g();
            return true;
        case Op::kCalibrate0g:
            panel.press_calibrate_0g();
            return true;
        case Op::kSwitchCalibrate:
            panel.set_calibrate_switch(c.as<Switch>().on);
            return true;
        case Op::kSwitchKeyfast:
            panel.set_keyfast_switch(c.as<Switch>().on);
            return true;
        case Op::kTrace: {
            const TracePart& part = c.as<TracePart>();
            const Trace& trace = script_.traces[part.trace];
            busy_ = &c;
            trace_ = TraceCursor(trace, trace_part(trace, part.fromMicros, part.toMicros));
            finish_command();  // its first sample
            return busy_ == nullptr;
        }
        case Op::kInclude:  // its commands stand in its place once loaded
            return true;
        case Op::kSnapshot: {
            std::string why;
            if (!host_.write_snapshot(c.as<FileName>().file, host_.shown_frame(), why)) {
                fail(c, Outcome::kTrouble, why);
                return false;
            }
            return true;
        }
        case Op::kExpect:
            // With keep-going a failed expectation leaves the player playing.
            return check(c) || mode_ == Mode::kPlaying;
    }
    return true;
}

// An expectation: true when it holds.
bool ScriptPlayer::check(const Command& c) {
    const Check& is = c.as<Check>();
    if (holds(is)) return true;
    fail(c, Outcome::kFailed, "expected " + describe_check(is) + ", got " + actual(c, is));
    return false;
}

// Whether a check holds now. Allocates nothing: `wait until` asks it every frame.
bool ScriptPlayer::holds(const Check& check) {
    struct Holds {
        ScriptPlayer& p;
        // Before the first ON there is no screen; from the power-on on there is one.
        bool operator()(const ScreenIs& is) const { return state.currentScreen == is.screen; }
        bool operator()(const PowerIs& is) const { return p.host_.panel().phase() == is.power; }
        bool operator()(const LedIs& is) const { return p.host_.led_lit() == is.lit; }
        bool operator()(const FieldIs& is) const {
            return compare(read_state_field(kStateFields[is.field], is.element), is.compare,
                           is.value);
        }
        bool operator()(const LcdIs& is) const {
            return std::memcmp(p.script_.frames[is.frame].data(), p.host_.shown_frame(),
                               LCD_FRAME_BYTES) == 0;
        }
        bool operator()(const TextIs& is) const {
            return p.text_.shows(p.host_.shown_frame(), is.text, is.selected) == is.shown;
        }
    };
    return std::visit(Holds{*this}, check);
}

// What there is instead of what a check expected, for its failure.
std::string ScriptPlayer::actual(const Command& c, const Check& check) {
    if (std::holds_alternative<ScreenIs>(check)) return screen_short_name(state.currentScreen);
    if (std::holds_alternative<PowerIs>(check)) return power_name(host_.panel().phase());
    if (std::holds_alternative<LedIs>(check)) return host_.led_lit() ? "lit" : "dark";
    if (const auto* is = std::get_if<FieldIs>(&check))
        return std::to_string(read_state_field(kStateFields[is->field], is->element));
    if (const auto* is = std::get_if<LcdIs>(&check))
        return host_.describe_mismatch(c.line, host_.shown_frame(),
                                       script_.frames[is->frame].data());
    const TextIs& is = std::get<TextIs>(check);
    return is.selected ? text_.selected(host_.shown_frame()) : text_.lines(host_.shown_frame());
}

void ScriptPlayer::fail(const Command& c, Outcome outcome, const std::string& what) {
    const std::string line = script_.message(c, what);
    if (outcome == Outcome::kFailed) result_.failures.push_back(line);
    if (result_.outcome != Outcome::kTrouble) result_.outcome = outcome;
    if (keepGoing_ && outcome == Outcome::kFailed) {
        if (result_.reason.empty()) result_.reason = line;  // the first failure
        return;
    }
    result_.reason = line;
    end();
}

// The script is over: a running instrument is switched off, and what follows is not recorded.
void ScriptPlayer::end() {
    mode_ = Mode::kEnding;
    busy_ = nullptr;
    framesLeft_ = 0;
    if (host_.panel().running()) host_.panel().press_off();
}

void ScriptPlayer::abandon() {
    stopped_ = true;
    mode_ = Mode::kEnding;
    busy_ = nullptr;
    framesLeft_ = 0;
}

void ScriptPlayer::click_key(uint8_t code) {
    host_.key_clicked(result_.frames, code);
    host_.panel().click_key(code);
}

}  // namespace sim
