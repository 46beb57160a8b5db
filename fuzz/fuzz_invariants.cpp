#include "fuzz/fuzz_invariants.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "firmware/firmware.h"
#include "frames/frame_art.h"
#include "frames/lcd_text.h"
#include "fuzz/fuzz_fields.h"

namespace fuzz {

namespace {

// The state as it was right before the pass cleared the frame and ran its screen (after the
// measurement step), and the screen that ran.
InstrumentState before;
ScreenFn ran = nullptr;

// What the pass showed, as text art, after the message: the screen often tells what went wrong.
[[noreturn]] void abort_with_frame() {
    std::fprintf(stderr, "The frame this pass drew:\n%s", frame_to_art(state.frameBuffer).c_str());
    std::abort();
}

[[noreturn]] void fail(const char* what, long value) {
    std::fprintf(stderr, "\nINVARIANT BROKEN after a pass drawn by %s, now on %s: %s (value %ld)\n",
                 screen_short_name(ran), screen_short_name(state.currentScreen), what, value);
    abort_with_frame();
}

[[noreturn]] void fail_field(const char* field, const char* what) {
    std::fprintf(stderr,
                 "\nINVARIANT BROKEN after a pass drawn by %s, now on %s: %s: %s (key code %d)\n",
                 screen_short_name(ran), screen_short_name(state.currentScreen), field, what,
                 before.keyEvent);
    abort_with_frame();
}

void expect(bool holds, const char* what, long value) {
    if (!holds) fail(what, value);
}

void expect_flag(uint8_t flag, const char* name) {
    if (flag > 1) fail(name, flag);
}

// A title without the blanks that pad it, as the text reader reports it.
std::string_view trimmed(const char* title) {
    std::string_view text(title);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The words of the screens' texts that only one language uses: from every English/French pair
// of the screens' sources (gathered by the build) and every title of the screen list. A word
// both languages use ("CODE", "CYCLE") says nothing about the language and is left out.
struct LanguageWords {
    std::vector<std::string_view> onlyEnglish;
    std::vector<std::string_view> onlyFrench;
};

struct TextPair {
    const char* en;
    const char* fr;
};
constexpr TextPair kScreenTexts[] = {
#include "screen_texts.inc"
};

void add_words(const char* text, std::vector<std::string_view>& words) {
    if (text == nullptr) return;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view word = rest.substr(0, end);
        // A format's conversion is a number on the screen, not a word.
        if (!word.empty() && word.find('%') == std::string_view::npos) words.push_back(word);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

bool contains(const std::vector<std::string_view>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

const LanguageWords& language_words() {
    static const LanguageWords words = [] {
        std::vector<std::string_view> en;
        std::vector<std::string_view> fr;
        for (const TextPair& pair : kScreenTexts) {
            add_words(pair.en, en);
            add_words(pair.fr, fr);
        }
        for (const ScreenInfo& screen : kScreenTable) {
            add_words(screen.titleEn, en);
            add_words(screen.titleFr, fr);
        }
        LanguageWords only;
        for (std::string_view word : en)
            if (!contains(fr, word) && !contains(only.onlyEnglish, word))
                only.onlyEnglish.push_back(word);
        for (std::string_view word : fr)
            if (!contains(en, word) && !contains(only.onlyFrench, word))
                only.onlyFrench.push_back(word);
        return only;
    }();
    return words;
}

// No word of the frame belongs to the other language only.
void check_language(const std::vector<LcdTextRun>& runs, bool french) {
    const std::vector<std::string_view>& foreign =
        french ? language_words().onlyEnglish : language_words().onlyFrench;
    for (const LcdTextRun& run : runs) {
        std::string_view rest(run.text);
        while (!rest.empty()) {
            const size_t end = std::min(rest.find(' '), rest.size());
            const std::string_view word = rest.substr(0, end);
            if (!word.empty() && contains(foreign, word)) {
                std::fprintf(stderr,
                             "\nINVARIANT BROKEN: %s shows \"%s\" (a word of %s only) while %s "
                             "is set\n",
                             screen_short_name(ran), run.text.c_str(),
                             french ? "English" : "French", french ? "French" : "English");
                abort_with_frame();
            }
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
}

// ADC VALUES shows the counts this pass's measurement took, each on its axis's row: Y at y 16,
// Z at y 24, as the last word of the row.
void check_adc_values(const std::vector<LcdTextRun>& runs) {
    const struct {
        int y;
        int32_t count;
        const char* axis;
    } rows[] = {{16, before.adcY, "Y"}, {24, before.adcZ, "Z"}};
    for (const auto& row : rows) {
        char want[16];
        std::snprintf(want, sizeof want, "%u", static_cast<unsigned>(row.count));
        bool shown = false;
        for (const LcdTextRun& run : runs) {
            if (run.y != row.y) continue;
            const size_t space = run.text.rfind(' ');
            shown |= std::string_view(run.text).substr(
                         space == std::string::npos ? 0 : space + 1) == want;
        }
        if (!shown) {
            std::fprintf(stderr, "\nINVARIANT BROKEN: ADC VALUES does not show the %s count %s\n",
                         row.axis, want);
            abort_with_frame();
        }
    }
}

// What the frame shows, read with the instrument's fonts: the screen that drew it shows its title
// from the screen list in the language in force when it drew (a key may change the language
// after the drawing), no screen's title in the other language, and no word that only the other
// language uses.
void check_titles() {
    // The verdict depends only on the frame, the screen that drew it, the language and (ADC
    // VALUES) the counts: a pass that changed none of them since the last frame read (most passes
    // of a session) is not read again.
    static uint8_t lastFrame[LCD_FRAME_BYTES];
    static ScreenFn lastRan = nullptr;
    static uint8_t lastLanguage = 0xFF;
    static int32_t lastAdcY = -1, lastAdcZ = -1;
    if (ran == lastRan && before.language == lastLanguage &&
        (ran != screen_adc_values || (before.adcY == lastAdcY && before.adcZ == lastAdcZ)) &&
        std::memcmp(lastFrame, state.frameBuffer, LCD_FRAME_BYTES) == 0)
        return;
    std::memcpy(lastFrame, state.frameBuffer, LCD_FRAME_BYTES);
    lastRan = ran;
    lastLanguage = before.language;
    lastAdcY = before.adcY;
    lastAdcZ = before.adcZ;
    static std::vector<LcdTextRun> runs;
    lcd_read_runs(state.frameBuffer, runs);
    check_language(runs, before.language != 0);
    if (ran == screen_adc_values) check_adc_values(runs);
    const ScreenInfo* drawn = screen_info(ran);
    if (drawn == nullptr) return;
    const bool french = before.language != 0;
    if (drawn->titleEn != nullptr) {
        const std::string_view title = trimmed(french ? drawn->titleFr : drawn->titleEn);
        bool found = false;
        for (const LcdTextRun& run : runs) found |= run.y == 0 && run.text == title;
        if (!found) {
            std::fprintf(stderr, "\nINVARIANT BROKEN: %s drew no title \"%.*s\" at the top\n",
                         screen_short_name(ran), static_cast<int>(title.size()), title.data());
            abort_with_frame();
        }
    }
    for (const ScreenInfo& screen : kScreenTable) {
        if (screen.titleEn == nullptr) continue;
        const std::string_view shown = trimmed(french ? screen.titleFr : screen.titleEn);
        const std::string_view other = trimmed(french ? screen.titleEn : screen.titleFr);
        if (other == shown) continue;
        for (const LcdTextRun& run : runs)
            if (run.text == other) {
                std::fprintf(stderr, "\nINVARIANT BROKEN: %s shows \"%s\" while %s is set\n",
                             screen_short_name(ran), run.text.c_str(),
                             french ? "French" : "English");
                abort_with_frame();
            }
    }
}

}  // namespace

void note_before_drawing() {
    std::memcpy(&before, &state, sizeof before);
    ran = state.currentScreen;
}

void check_after_pass() {
    expect(screen_name(state.currentScreen) != nullptr,
           "currentScreen is one of the eighteen screens",
           reinterpret_cast<long>(state.currentScreen));

    expect(state.keyEvent == KEY_NONE, "keyEvent is 0 once the screen ran", state.keyEvent);

    // A screen writes nothing without a key or with a code above 5, and only the fields marked
    // kOnKeys with one. Fields that no screen writes must never change while a frame is drawn:
    // the framebuffer lies inside the state record, so a drawing routine that strays past it
    // corrupts a neighbour without any sanitizer noticing.
    const bool keyHandled = before.keyEvent >= KEY_SELECT && before.keyEvent <= KEY_F2;
    for (size_t i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[i];
        if (!field_changed(f, before, state)) continue;
        if ((f.writers & kOnKeys) == 0)
            fail_field(f.name, "no screen writes it, yet the pass changed it");
        if (!keyHandled)
            fail_field(f.name, before.keyEvent == KEY_NONE
                                   ? "changed in a pass without a key"
                                   : "changed by a key code above 5, which must have no effect");
    }

    expect_flag(state.editMode, "editMode is 0 or 1");
    expect_flag(state.cyclePlusLatched, "cyclePlusLatched is 0 or 1");
    expect_flag(state.cycleMinusLatched, "cycleMinusLatched is 0 or 1");
    expect_flag(state.backlightOn, "backlightOn is 0 or 1");
    expect_flag(state.language, "language is 0 or 1");
    expect_flag(state.alarmActive, "alarmActive is 0 or 1");
    expect_flag(state.calibrateMenuEnabled, "calibrateMenuEnabled is 0 or 1");
    expect_flag(state.alarmAcknowledged, "alarmAcknowledged is 0 or 1");
    expect_flag(state.powerOffRequested, "powerOffRequested is 0 or 1");

    expect(state.adjustStep == 1 || state.adjustStep == 10, "adjustStep is 1 or 10",
           state.adjustStep);
    // The limits that the screen list gives the settings.
    expect(state.contrast % kContrastStep == 0 && state.contrast >= kContrastMin &&
               state.contrast <= kContrastMax,
           "contrast is a multiple of its step within its limits", state.contrast);
    expect(state.gSpan >= kSpanMin && state.gSpan <= kSpanMax, "gSpan is within its limits",
           state.gSpan);
    expect(state.cyclePlusThreshold >= kCyclePlusLow && state.cyclePlusThreshold <= kCyclePlusHigh,
           "cyclePlusThreshold is within its limits", state.cyclePlusThreshold);
    // The negative threshold reaches 0 from below.
    expect(state.cycleMinusThreshold >= kCycleMinusLow && state.cycleMinusThreshold <= 0,
           "cycleMinusThreshold is within its limits", state.cycleMinusThreshold);

    for (uint8_t digit : state.codeDigits)
        expect(digit <= 9, "every code digit is within 0..9", digit);
    expect(state.pendingCode >= 0 && state.pendingCode <= 9999, "pendingCode is within 0..9999",
           state.pendingCode);
    expect(state.resetCode >= 0 && state.resetCode <= 9999, "resetCode is within 0..9999",
           state.resetCode);

    // The screen list says which screens read the cursor, up to which value, and which leave
    // through returnScreen. The main menu keeps entries 3 and 4 reachable from the last frame in
    // which the Calibrate switch was on, so its bound does not depend on the switch. Screens
    // that do not read the cursor may hold any value it was left with.
    const ScreenInfo* shown = screen_info(state.currentScreen);
    if (shown->lastCursor != NO_CURSOR)
        expect(state.menuCursor <= shown->lastCursor, "menuCursor is within the rows of the screen",
               state.menuCursor);
    if (shown->returns)
        expect(screen_name(state.returnScreen) != nullptr,
               "returnScreen holds a screen while a screen that returns to it is shown",
               reinterpret_cast<long>(state.returnScreen));

    check_titles();
}

}  // namespace fuzz
