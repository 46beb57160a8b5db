/*
 * Builds the text of the reference lists by pairing the names in the parser's tables with a unit
 * and meaning per field, a readable heading per screen and the physical control behind each key.
 * field_note and screen_title look entries up by linear search. screen_title prefers a headline
 * from kHeadlines and otherwise falls back to title bars trimmed out of kScreenTable. Those are
 * built once into a static on the first fallback. reference_list formats one column-aligned table
 * per kind through snprintf.
 */
#include "scenario/reference.h"

#include <cstdio>

#include "firmware/screens/screens.h"
#include "script/script.h"
#include "script/state_fields.h"

// In the state's declaration order, as kStateFields lists them.
const FieldNote kFieldNotes[] = {
    {"menuCursor", "index", "highlighted row, menu entry or code digit of the current screen"},
    {"editMode", "0 or 1", "1 while the highlighted value is being changed"},
    {"codeDigits", "digit 0..9, 4 elements", "digits of a code being entered, thousands first"},
    {"pendingCode", "0..9999", "new code entered once and awaiting confirmation"},
    {"keyEvent", "key code 0..5", "the one-key slot: 0 empty, 1 select, 2 cw, 3 ccw, 4 f1, 5 f2"},
    {"adjustStep", "tenths of a g, 1 or 10",
     "step of a cycle threshold in G-FORCE SETUP (10 with the KeyFast switch on)"},
    {"adcY", "ADC counts", "Y sample taken by the latest measurement"},
    {"adcZ", "ADC counts", "Z sample taken by the latest measurement"},
    {"cyclePlusCount", "count", "excursions above cyclePlusThreshold"},
    {"cycleMinusCount", "count", "excursions below cycleMinusThreshold"},
    {"maxGPlus", "tenths of a g", "highest G since its code-protected reset"},
    {"maxGMinus", "tenths of a g", "lowest G since its code-protected reset"},
    {"tempMaxGPlus", "tenths of a g", "highest G since the temporary maxima were reset"},
    {"tempMaxGMinus", "tenths of a g", "lowest G since the temporary maxima were reset"},
    {"currentG", "tenths of a g", "filtered G, the big number on the main display (10 is +1.0 g)"},
    {"cyclePlusLatched", "0 or 1", "G is above the positive threshold"},
    {"cycleMinusLatched", "0 or 1", "G is below the negative threshold"},
    {"sampleWindow", "tenths of a g, 10 elements", "the last ten unfiltered G values, 0 oldest"},
    {"adcInputY", "ADC counts 0..4096",
     "the host's Y input: the Y slider's count from power-on on"},
    {"adcInputZ", "ADC counts 0..4096",
     "the host's Z input: the Z slider's count from power-on on"},
    {"contrast", "0..62, even", "LCD contrast setting"},
    {"backlightOn", "0 or 1", "LCD backlight setting"},
    {"gSpan", "g, 2..12", "full scale of the G bar graph"},
    {"cyclePlusThreshold", "tenths of a g", "positive cycle and alarm threshold (default 50)"},
    {"cycleMinusThreshold", "tenths of a g", "negative cycle and alarm threshold (default -50)"},
    {"zeroY", "ADC counts", "Y count that reads 0 g"},
    {"scaleY", "2.5 x counts per g", "Y scale (default 1000: 400 counts a g)"},
    {"zeroZ", "ADC counts", "Z count that reads 0 g"},
    {"scaleZ", "2.5 x counts per g", "Z scale (default 1000: 400 counts a g)"},
    {"resetCode", "0..9999, 0 none", "code that protects the reset of maxGPlus and maxGMinus"},
    {"language", "0 English, 1 French", "language of every text"},
    {"alarmActive", "0 or 1", "G is beyond a cycle threshold"},
    {"calibrateMenuEnabled", "0 or 1",
     "the Calibrate switch as last read: ADC VALUES and CALIBRATE are in the main menu"},
    {"alarmAcknowledged", "0 or 1", "a key acknowledged the current alarm (the LED is dark)"},
    {"powerOffRequested", "0 or 1", "OFF was pressed; ends the frame loop"},
};
// Counted from the array itself, so adding or removing a note needs no other change.
const int kFieldNoteCount = static_cast<int>(std::size(kFieldNotes));

// The screens a reader knows by a headline: those without a title bar, and the messages, whose
// title bar says only "MESSAGE". The others are known by their title bar, from the screen list.
const ScreenTitle kHeadlines[] = {
    {screen_main, "main display", "affichage principal"},
    {screen_reset_temp_max, "RESET TEMP MAX VALUES", "RAZ VALEURS MAX TEMP"},
    {screen_reset_cycles, "RESET CYCLE VALUES", "RAZ COMPTEURS DE CYCLES"},
    {screen_enter_current_code, "ENTER CURRENT CODE", "ENTRER CODE ACTUEL"},
    {screen_enter_new_code, "ENTER NEW CODE", "ENTRER NOUVEAU CODE"},
    {screen_confirm_new_code, "CONFIRM NEW CODE", "CONFIRMER NOUVEAU CODE"},
    {screen_enter_reset_code, "ENTER RESET CODE", "ENTRER CODE RAZ"},
    {screen_msg_done, "MESSAGE: DONE", "MESSAGE: FAIT"},
    {screen_msg_incorrect_code, "MESSAGE: INCORRECT CODE", "MESSAGE: CODE INCORRECT"},
    {screen_msg_code_changed, "MESSAGE: CODE CHANGED", "MESSAGE: CHANGEMENT FAIT"},
};

const KeyNote kKeyNotes[] = {
    {KEY_F1, "left key, marked with an up arrow"},
    {KEY_F2, "right key, marked with a down arrow"},
    {KEY_SELECT, "the knob pressed"},
    {KEY_CW, "the knob turned one step clockwise"},
    {KEY_CCW, "the knob turned one step anticlockwise"},
};
const int kKeyNoteCount = static_cast<int>(std::size(kKeyNotes));

// Returns the first note whose name matches exactly. A field without a note gets nullptr, and
// reference_list then leaves its unit and meaning columns blank.
const FieldNote* field_note(std::string_view name) {
    for (const FieldNote& note : kFieldNotes)
        if (name == note.name) return &note;
    return nullptr;
}

const ScreenTitle* screen_title(ScreenFn fn) {
    // Headlines are searched first, so a screen present in both tables shows its headline rather
    // than its title bar.
    for (const ScreenTitle& headline : kHeadlines)
        if (headline.fn == fn) return &headline;
    // The title bars without the blanks the bar draws around them.
    struct TitleBars {
        // One slot per kScreenTable entry, English at index 0 and French at 1. The pointers in
        // titles point into these strings, so they must stay unchanged for as long as titles is
        // used.
        std::string text[std::size(kScreenTable)][2];
        ScreenTitle titles[std::size(kScreenTable)];
        TitleBars() {
            // Strips the blanks the bar pads a title with at both ends; for example "  SETUP  "
            // becomes "SETUP", and an all-blank title becomes empty.
            const auto bare = [](const char* title) {
                std::string_view t(title);
                while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
                while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
                return std::string(t);
            };
            for (size_t i = 0; i < std::size(kScreenTable); ++i) {
                const ScreenInfo& screen = kScreenTable[i];
                // Screens with no English title have no title bar and keep an empty slot. titleFr
                // is read only when titleEn is set, so it is expected to be set too.
                if (screen.titleEn == nullptr) continue;
                text[i][0] = bare(screen.titleEn);
                text[i][1] = bare(screen.titleFr);
                titles[i] = {screen.fn, text[i][0].c_str(), text[i][1].c_str()};
            }
        }
    };
    // Built on the first call that reaches this point. Being static, it is zero-initialized before
    // its constructor runs, so the slots skipped above keep a null fn.
    static const TitleBars bars;
    for (const ScreenTitle& title : bars.titles)
        if (title.fn == fn && fn != nullptr) return &title;
    return nullptr;
}

namespace {

// Gives the short storage-type name printed in the TYPE column. A type the switch does not list
// gives "?".
const char* type_name(const sim::StateField& field) {
    switch (field.type) {
        case sim::FieldType::kU8:
            return "u8";
        case sim::FieldType::kI8:
            return "s8";
        case sim::FieldType::kI32:
            return "int32";
    }
    return "?";
}

// Every format here has exactly four %s, so callers pass "" for unused columns. snprintf truncates
// anything past 255 characters.
std::string line(const char* format, const char* a, const char* b, const char* c,
                 const char* d = "") {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

}  // namespace

std::string reference_list(std::string_view what) {
    std::string out;
    if (what == "fields") {
        // Columns are left-justified and padded to 22, 10 and 28 characters. A longer value is not
        // cut; it pushes the rest of its row to the right.
        out += line("%-22s%-10s%-28s%s\n", "FIELD", "TYPE", "UNIT", "MEANING");
        for (int i = 0; i < sim::kStateFieldCount; ++i) {
            const sim::StateField& field = sim::kStateFields[i];
            std::string name = field.name;
            std::string type = type_name(field);
            // Array fields show their index range and element count. For example, codeDigits with
            // 4 elements prints as codeDigits[0..3], and its type gains the suffix [4].
            if (field.elements > 1) {
                name += "[0.." + std::to_string(field.elements - 1) + "]";
                type += "[" + std::to_string(field.elements) + "]";
            }
            const FieldNote* note = field_note(field.name);
            out += line("%-22s%-10s%-28s%s\n", name.c_str(), type.c_str(), note ? note->unit : "",
                        note ? note->meaning : "");
        }
    } else if (what == "screens") {
        // Rows follow kScreenTable order. A screen with neither a headline nor a title bar gets
        // empty ENGLISH and FRENCH columns.
        out += line("%-22s%-26s%s%s\n", "SCREEN", "ENGLISH", "FRENCH", "");
        for (const ScreenInfo& screen : kScreenTable) {
            const ScreenTitle* title = screen_title(screen.fn);
            out += line("%-22s%-26s%s%s\n", screen_short_name(screen.fn), title ? title->en : "",
                        title ? title->fr : "", "");
        }
    } else if (what == "keys") {
        out += line("%-8s%s%s%s\n", "KEY", "CONTROL", "", "");
        // Rows follow kKeyNotes order, not key-code order.
        for (const KeyNote& key : kKeyNotes)
            out += line("%-8s%s%s%s\n", sim::key_name(key.code), key.control, "", "");
    }
    return out;
}
