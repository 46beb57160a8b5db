// What a key does, from the screen list: after a pass in which a screen took a key, the state
// must be what the screen's entry for that key makes of the state before it (the measured
// state), field by field, and no field outside the screen's write mask may have changed. The
// expected state is worked out here from the list's facts alone, with its own arithmetic, so a
// screen that steps, wraps, compares or calibrates differently from what the list says is caught.
// The calibration buttons of the panel are checked against the same formulas.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_fields.h"
#include "fuzz/fuzz_watch_i.h"

namespace fuzz {

namespace {

const char* const kKeyNames[kKeyCount] = {"SELECT", "CW", "CCW", "F1", "F2"};

// The settings a key adjusts, read and written as plain numbers through the field table: the one
// field whose screen bit the setting's is, one byte (signed or not) or four.
const Field& setting_field(StateField field) {
    for (size_t i = 0; i < kFieldCount; ++i)
        if (kFields[i].screenBit == field && (kFields[i].size == 1 || kFields[i].size == 4))
            return kFields[i];
    broken("the screen list adjusts a field the key rules cannot find");
}
int32_t setting(const InstrumentState& s, StateField field) {
    const Field& f = setting_field(field);
    const auto* at = reinterpret_cast<const unsigned char*>(&s) + f.offset;
    if (f.size == 4) {
        int32_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    return f.kind == FieldKind::kSigned ? static_cast<int8_t>(*at) : *at;
}
void set_setting(InstrumentState& s, StateField field, int32_t value) {
    const Field& f = setting_field(field);
    auto* at = reinterpret_cast<unsigned char*>(&s) + f.offset;
    if (f.size == 4)
        std::memcpy(at, &value, sizeof value);
    else
        *at = static_cast<unsigned char>(value);
}

int64_t adjusted(const Adjust& a, int64_t value, bool raise, int adjustStep) {
    const int64_t delta = (raise ? 1 : -1) * a.step * (a.byAdjustStep ? adjustStep : 1);
    const int64_t n = value + delta;
    switch (a.kind) {
        case AdjustKind::kFlip:
            return value == 0 ? 1 : 0;
        case AdjustKind::kStop:
            return n < a.low || n > a.high ? value : n;
        case AdjustKind::kWrap:
            return n < a.low ? a.belowTo : n > a.high ? a.aboveTo : n;
        case AdjustKind::kModular:
            return static_cast<int32_t>(static_cast<uint32_t>(value) +
                                        static_cast<uint32_t>(delta));
    }
    return value;
}

void adjust(InstrumentState& want, const Adjust& a, bool raise) {
    set_setting(want, a.field,
                static_cast<int32_t>(adjusted(a, setting(want, a.field), raise, want.adjustStep)));
}

// A scale from the deflection of a sample from its zero: 2.5 counts per count, rounded down,
// held within int32.
int32_t scale(int32_t sample, int32_t zero) {
    int64_t d = static_cast<int64_t>(sample) - zero;
    if (d < 0) d = -d;
    const int64_t s = d * 5 / 2;
    return s > INT32_MAX ? INT32_MAX : static_cast<int32_t>(s);
}

// The calibrations: each takes its own axis's zero from that axis's count and the other axis's
// scale from the other axis's deflection.
void calibrate(InstrumentState& want, bool oneG) {
    if (oneG) {
        want.zeroY = want.adcY;
        want.scaleZ = scale(want.adcZ, want.zeroZ);
    } else {
        want.zeroZ = want.adcZ;
        want.scaleY = scale(want.adcY, want.zeroY);
    }
}

void clear_digits(InstrumentState& want) {
    std::memset(want.codeDigits, 0, sizeof want.codeDigits);
}

void show(InstrumentState& want, ScreenFn message, ScreenFn back) {
    want.returnScreen = back;
    want.currentScreen = message;
}

void go(InstrumentState& want, const Action& action) {
    if (action.to != nullptr) want.currentScreen = action.to;
    if (action.cursor != NO_CURSOR) want.menuCursor = static_cast<uint8_t>(action.cursor);
    if (action.clearsEdit) want.editMode = 0;
}

void complete_code(InstrumentState& want, const ScreenKeys& keys, const Action& select) {
    const uint8_t* d = want.codeDigits;
    const int32_t code = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
    bool taken = false;
    switch (keys.completion) {
        case CodeCompletion::kNone:
            return;
        case CodeCompletion::kCheckCurrent:
            taken = code == want.resetCode || code == MASTER_CODE;
            break;
        case CodeCompletion::kTakeNew:
            taken = true;
            want.pendingCode = code;
            break;
        case CodeCompletion::kConfirmNew:
            taken = code == want.pendingCode;
            if (taken) want.resetCode = want.pendingCode;
            break;
        case CodeCompletion::kCheckReset:
            taken = code == want.resetCode;
            if (taken) want.maxGPlus = want.maxGMinus = want.currentG;
            break;
    }
    const ScreenInfo* next = screen_info(taken ? select.to : screen_msg_incorrect_code);
    if (next != nullptr && next->keys->completion != CodeCompletion::kNone) {
        // Another code screen, from a clean entry.
        clear_digits(want);
        want.menuCursor = 0;
        want.currentScreen = next->fn;
        return;
    }
    if (select.cursor != NO_CURSOR) want.menuCursor = static_cast<uint8_t>(select.cursor);
    show(want, taken ? select.to : screen_msg_incorrect_code, keys.codeMessagesReturnTo);
}

void confirm_reset(InstrumentState& want, Reset reset) {
    switch (reset) {
        case Reset::kNone:
            return;
        case Reset::kTempMax:
            want.tempMaxGPlus = want.tempMaxGMinus = want.currentG;
            break;
        case Reset::kCycles:
            want.cyclePlusCount = want.cycleMinusCount = 0;
            break;
        case Reset::kProtected:
            clear_digits(want);
            want.menuCursor = 0;
            if (want.resetCode != 0) {
                want.currentScreen = screen_enter_reset_code;
                return;
            }
            want.maxGPlus = want.maxGMinus = want.currentG;
            break;
    }
    show(want, screen_msg_done, screen_main);
}

bool has_settings(const ScreenKeys& keys) {
    for (int i = 0; i < keys.rowCount; ++i)
        if (keys.rows[i].adjust != nullptr) return true;
    return false;
}

void apply(InstrumentState& want, const ScreenInfo& screen, const Action& action);

void move_row(InstrumentState& want, const ScreenInfo& screen, bool next, bool raise) {
    const ScreenKeys& keys = *screen.keys;
    const uint8_t row = want.menuCursor;
    if (want.editMode != 0 && has_settings(keys)) {
        if (row < keys.rowCount && keys.rows[row].adjust != nullptr)
            adjust(want, *keys.rows[row].adjust, raise);
        return;
    }
    const bool gated = keys.gatedFrom != NO_CURSOR && want.calibrateMenuEnabled != 1;
    const int last = gated ? keys.gatedFrom - 1 : screen.lastCursor;
    if (next && row < last) ++want.menuCursor;
    if (!next && row > 0) --want.menuCursor;
}

void apply(InstrumentState& want, const ScreenInfo& screen, const Action& action) {
    const ScreenKeys& keys = *screen.keys;
    switch (action.effect) {
        case Effect::kNothing:
            break;
        case Effect::kGoTo:
            go(want, action);
            break;
        case Effect::kShowReturning:
            want.returnScreen = screen.fn;
            go(want, action);
            break;
        case Effect::kReturn:
            want.currentScreen = want.returnScreen != nullptr ? want.returnScreen : screen_main;
            break;
        case Effect::kRowNext:
        case Effect::kRowPrevious:
            move_row(want, screen, action.effect == Effect::kRowNext, action.raises);
            break;
        case Effect::kRowSelect: {
            const uint8_t row = want.menuCursor;
            apply(want, screen, row < keys.rowCount ? keys.rows[row] : keys.beyond);
            if (keys.selectClearsCode) {
                want.pendingCode = 0;
                clear_digits(want);
            }
            break;
        }
        case Effect::kToggleEdit:
            want.editMode = want.editMode == 0 ? 1 : 0;
            break;
        case Effect::kRaise:
        case Effect::kLower:
            adjust(want, *action.adjust, action.effect == Effect::kRaise);
            break;
        case Effect::kDigitUp:
        case Effect::kDigitDown:
            if (want.menuCursor < CODE_DIGIT_COUNT) {
                uint8_t& d = want.codeDigits[want.menuCursor];
                d = static_cast<uint8_t>((d + (action.effect == Effect::kDigitUp ? 1 : 9)) % 10);
            }
            break;
        case Effect::kDigitSelect:
            if (want.menuCursor < CODE_DIGIT_COUNT - 1)
                ++want.menuCursor;
            else if (want.menuCursor == CODE_DIGIT_COUNT - 1)
                complete_code(want, keys, action);
            break;
        case Effect::kConfirm:
            confirm_reset(want, keys.reset);
            break;
        case Effect::kCalibrate1g:
        case Effect::kCalibrate0g:
            calibrate(want, action.effect == Effect::kCalibrate1g);
            show(want, action.to, screen.fn);
            break;
    }
}

// The first field that screens write in which the two records differ, or nullptr.
const Field* differing_field(const InstrumentState& a, const InstrumentState& b) {
    for (size_t i = 0; i < kFieldCount; ++i)
        if ((kFields[i].writers & kOnKeys) != 0 && field_changed(kFields[i], a, b))
            return &kFields[i];
    return nullptr;
}

// "contrast took CW: contrast is 60 where the screen list's entry for the key gives 62"; `rule`
// ends in the verb that leads to the expected value.
[[noreturn]] void report(const char* who, const char* key, const Field& f,
                         const InstrumentState& now, const InstrumentState& want,
                         const char* rule) {
    char value[48];
    char expected[48];
    describe_field(f, now, value, sizeof value);
    describe_field(f, want, expected, sizeof expected);
    char what[320];
    std::snprintf(what, sizeof what, "%s took %s: %s is %s where %s %s", who, key, f.name, value,
                  rule, expected);
    broken(what);
}

}  // namespace

void check_key_effect() {
    const InstrumentState& then = watch.measured;
    const InstrumentState& now = state;
    const ScreenInfo* screen = screen_info(then.currentScreen);
    if (screen == nullptr) return;  // the invariants report a screen that is none of the list
    const uint8_t key = then.keyEvent;
    if (key == KEY_NONE || key > KEY_F2) return;  // the invariants: such a pass writes nothing
    const ScreenKeys& keys = *screen->keys;
    const char* name = screen_short_name(screen->fn);
    const char* keyName = kKeyNames[key - KEY_SELECT];

    // Every field a screen writes is in its mask.
    for (size_t i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[i];
        if ((f.writers & kOnKeys) == 0 || !field_changed(f, then, now)) continue;
        if ((keys.writes & f.screenBit) == 0)
            report(name, keyName, f, now, then,
                   "the screen's write mask in the screen list, which leaves it out, keeps");
    }

    InstrumentState want = then;
    if (keys.acknowledgesAlarm && then.alarmActive != 0 && then.alarmAcknowledged == 0)
        want.alarmAcknowledged = 1;
    else
        apply(want, *screen, keys.keys[key - KEY_SELECT]);
    if (const Field* f = differing_field(now, want))
        report(name, keyName, *f, now, want, "the screen list's entry for the key gives");
}

void check_panel_calibration(bool oneG, const InstrumentState& before) {
    moment = "after a calibration button of the panel";
    InstrumentState want = before;
    calibrate(want, oneG);
    if (const Field* f = differing_field(state, want))
        report("the panel", oneG ? "Calibrate 1G" : "Calibrate 0G", *f, state, want,
               "the calibration's formula gives");
}

}  // namespace fuzz
