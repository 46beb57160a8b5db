// What a suite of scripts exercised: the screens shown in each language and, for every screen,
// the keys it took and the screens each key led to, out of all there are.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "firmware/screens/screens.h"

inline constexpr int kCoverageScreens = static_cast<int>(std::size(kScreenTable));
// KEY_SELECT to KEY_F2, in code order.
inline constexpr int kCoverageKeys = 5;
inline constexpr int kCoverageLanguages = 2;  // English, French

struct Coverage {
    // shown[language][screen]: a frame of the screen was presented in that language.
    std::array<std::array<bool, kCoverageScreens>, kCoverageLanguages> shown{};
    // leads[screen][key]: the screens the key led to from the screen (the screen itself when it
    // stayed), one bit each in kScreenTable's order; 0 when the screen never took the key.
    std::array<std::array<uint32_t, kCoverageKeys>, kCoverageScreens> leads{};

    void merge(const Coverage& other);
    int screens_shown(int language) const;
    int pairs_taken() const;
    // "screens 18/18 EN, 17/18 FR; screen x key 71/90"
    std::string summary() const;
    // The JSON document of --coverage.
    std::string json() const;
    // A compact text form for passing between processes, and back; false when `text` is none.
    std::string encode() const;
    bool decode(const std::string& text);
};
static_assert(kCoverageScreens <= 32, "Coverage::leads holds a screen a bit");

// The index of a screen in kScreenTable; -1 for none.
int coverage_screen_index(ScreenFn screen);

// Follows a run frame by frame and records what it covered into `coverage`.
class CoverageRecorder {
public:
    explicit CoverageRecorder(Coverage& coverage) : coverage_(coverage) {}
    // A key is about to be posted into the slot (whose content is `slotBefore`).
    void key_posted(uint8_t code, uint8_t slotBefore);
    // A frame has gone by; `on` when a pass of the frame loop presented it, `off` when the
    // instrument was off.
    void frame(bool on, bool off);

private:
    Coverage& coverage_;
    int screenBefore_ = -1;  // the screen that runs in the next pass, as far as is known
    int languageBefore_ = 0;
    uint8_t pendingKey_ = 0;  // a key in the slot that the next pass's screen takes
};
