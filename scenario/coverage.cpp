/*
 * Records which screens a run showed in each language and where each key led from each screen,
 * then reports the result. CoverageRecorder receives key_posted and frame calls while a script
 * runs and fills a Coverage it holds by reference. It credits each presented frame to the screen
 * and language it remembered from the previous frame, because that is the screen that ran in the
 * pass. Coverage objects from several runs can be combined with merge. They can be printed as a
 * summary or JSON, and passed between processes through encode and decode.
 */
#include "scenario/coverage.h"

#include <bit>
#include <cstdio>

#include "firmware/firmware.h"
#include "script/script.h"

namespace {

constexpr const char* kLanguageNames[kCoverageLanguages] = {"en", "fr"};

// The index must lie in [0, kCoverageScreens); callers only pass loop indices in that range.
std::string screen_name_at(int index) {
    return std::string(screen_short_name(kScreenTable[index].fn));
}

}  // namespace

// Linear search in table order; a screen function absent from kScreenTable gives -1, which callers
// treat as "record nothing".
int coverage_screen_index(ScreenFn screen) {
    for (int i = 0; i < kCoverageScreens; ++i)
        if (kScreenTable[i].fn == screen) return i;
    return -1;
}

// A union of the two: flags are ORed and destination masks are bitwise ORed, so merging is
// order-independent and merging the same coverage twice changes nothing.
void Coverage::merge(const Coverage& other) {
    for (int l = 0; l < kCoverageLanguages; ++l)
        for (int s = 0; s < kCoverageScreens; ++s) shown[l][s] = shown[l][s] || other.shown[l][s];
    for (int s = 0; s < kCoverageScreens; ++s)
        for (int k = 0; k < kCoverageKeys; ++k) leads[s][k] |= other.leads[s][k];
}

int Coverage::screens_shown(int language) const {
    int n = 0;
    for (bool s : shown[language]) n += s;
    return n;
}

// Counts screen/key pairs with at least one destination bit set, not the number of destinations.
int Coverage::pairs_taken() const {
    int n = 0;
    for (const auto& keys : leads)
        for (uint32_t to : keys) n += to != 0;
    return n;
}

// Language 0 is reported as EN and 1 as FR, matching kLanguageNames.
std::string Coverage::summary() const {
    return "screens " + std::to_string(screens_shown(0)) + "/" + std::to_string(kCoverageScreens) +
           " EN, " + std::to_string(screens_shown(1)) + "/" + std::to_string(kCoverageScreens) +
           " FR; screen x key " + std::to_string(pairs_taken()) + "/" +
           std::to_string(kCoverageScreens * kCoverageKeys);
}

// Screens appear in kScreenTable order; key column k is labelled with sim::key_name of code k + 1,
// and each lists destination screen names in table order.
std::string Coverage::json() const {
    std::string out = "{\n";
    out += "  \"summary\": {\"screens\": " + std::to_string(kCoverageScreens);
    for (int l = 0; l < kCoverageLanguages; ++l)
        out += ", \"" + std::string(kLanguageNames[l]) + "\": " + std::to_string(screens_shown(l));
    out += ", \"pairs\": " + std::to_string(kCoverageScreens * kCoverageKeys) +
           ", \"pairsTaken\": " + std::to_string(pairs_taken()) + "},\n";
    out += "  \"screens\": [\n";
    for (int s = 0; s < kCoverageScreens; ++s) {
        out += "    {\"name\": \"" + screen_name_at(s) + "\"";
        for (int l = 0; l < kCoverageLanguages; ++l)
            out +=
                ", \"" + std::string(kLanguageNames[l]) + "\": " + (shown[l][s] ? "true" : "false");
        out += ", \"keys\": {";
        for (int k = 0; k < kCoverageKeys; ++k) {
            out += std::string(k ? ", " : "") + "\"" + sim::key_name(static_cast<uint8_t>(k + 1)) +
                   "\": [";
            bool first = true;
            for (int to = 0; to < kCoverageScreens; ++to)
                if (leads[s][k] >> to & 1u) {
                    out += std::string(first ? "" : ", ") + "\"" + screen_name_at(to) + "\"";
                    first = false;
                }
            out += "]";
        }
        out += "}}";
        // The last screen has no trailing comma, which keeps the JSON valid.
        out += s + 1 < kCoverageScreens ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

// Layout: one '0'/'1' per flag, all screens for language 0 then language 1, followed by one
// space-prefixed hex mask per screen and key in that nesting order; a mask of 0b101 becomes " 5".
std::string Coverage::encode() const {
    std::string out;
    for (const auto& language : shown)
        for (bool s : language) out += s ? '1' : '0';
    char hex[16];
    for (const auto& keys : leads)
        for (uint32_t to : keys) {
            std::snprintf(hex, sizeof hex, " %x", to);
            out += hex;
        }
    return out;
}

// Parses into a temporary so that any failure leaves *this unchanged. Text that is too short, has
// a flag other than '0'/'1', or runs out of masks returns false; text after the last mask is
// ignored.
bool Coverage::decode(const std::string& text) {
    constexpr size_t kFlags = kCoverageLanguages * kCoverageScreens;
    if (text.size() < kFlags) return false;
    Coverage read;
    for (size_t i = 0; i < kFlags; ++i) {
        if (text[i] != '0' && text[i] != '1') return false;
        // i / kCoverageScreens selects the language, matching the order encode writes.
        read.shown[i / kCoverageScreens][i % kCoverageScreens] = text[i] == '1';
    }
    const char* at = text.c_str() + kFlags;
    for (auto& keys : read.leads)
        for (uint32_t& to : keys) {
            unsigned value = 0;
            int used = 0;
            // The leading space in the format skips the separator, and %n gives how many
            // characters were consumed so `at` can advance past this mask.
            if (std::sscanf(at, " %x%n", &value, &used) != 1) return false;
            to = value;
            at += used;
        }
    *this = read;
    return true;
}

// Only KEY_SELECT through KEY_F2 are tracked, matching the kCoverageKeys columns.
void CoverageRecorder::key_posted(uint8_t code, uint8_t slotBefore) {
    // A key that finds the slot full is lost, as in the window.
    if (slotBefore == KEY_NONE && code >= KEY_SELECT && code <= KEY_F2) pendingKey_ = code;
}

void CoverageRecorder::frame(bool on, bool off) {
    const int screen = coverage_screen_index(state.currentScreen);
    // Any non-zero language is counted as the second language.
    const int language = state.language == 0 ? 0 : 1;
    // Power off forgets the pending key and the screen, so nothing from before power-up is
    // credited to the first frame after it.
    if (off) {
        pendingKey_ = 0;
        screenBefore_ = -1;
        return;
    }
    if (!on) {
        // A splash frame: the slot keeps its key for the first pass, unless power-on emptied it.
        if (state.keyEvent == KEY_NONE) pendingKey_ = 0;
    } else if (screenBefore_ >= 0) {
        // The frame shows the screen that ran in this pass, in the language it drew with; a key
        // in the slot was taken by that screen, which may have handed over to another.
        coverage_.shown[languageBefore_][screenBefore_] = true;
        // A transition is recorded only when the new screen is in the table; for example, key
        // KEY_SELECT + 2 taken on screen 3 and leading to screen 7 sets leads[3][2] |= 1 << 7,
        // which is 128.
        if (pendingKey_ != 0 && screen >= 0)
            coverage_.leads[screenBefore_][pendingKey_ - KEY_SELECT] |= 1u << screen;
        pendingKey_ = 0;
    }
    // Kept for the next frame, whose pass runs this screen in this language.
    screenBefore_ = screen;
    languageBefore_ = language;
}
