// The names scripts use for what is on the instrument's panel: keys, screens, presets, the power
// phase and the LED, each list defined once here for the parser, the runner's help and listings,
// and any host that passes names to the player (the page). Names are matched without regard to
// case (`key F1`, `ON`, as printed on the face); a misspelt one gets the nearest valid name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "firmware/runtime/state.h"
#include "firmware/screens/screens.h"
#include "panel/panel.h"

namespace sim {

// The instrument's keys, in the order of the face: left key, right key, then the knob.
struct KeyName {
    std::string_view name;
    uint8_t code;
};
inline constexpr KeyName kKeyNames[] = {
    {"f1", KEY_F1}, {"f2", KEY_F2}, {"select", KEY_SELECT}, {"cw", KEY_CW}, {"ccw", KEY_CCW},
};

// Every screen of the firmware's screen list, named as scripts write it (screen_short_name:
// main, main_menu, msg_done, ...).
struct ScreenName {
    std::string_view name;
    ScreenFn fn;
};
// The name is cut from the procedure's own (after "screen_"), not asked of screen_short_name: a
// build with the sanitizers (no null-pointer assumptions) cannot compare a procedure with null
// at compile time.
#define QV7_SCRIPT_SCREEN_NAME(name, lastCursor, returns, titleEn, titleFr, keys) \
    {std::string_view(#name).substr(7), name},
inline constexpr ScreenName kScreenNames[] = {QV7_SCREEN_LIST(QV7_SCRIPT_SCREEN_NAME)};
#undef QV7_SCRIPT_SCREEN_NAME
// The name of no screen (before the first ON).
inline constexpr std::string_view kNoScreenName = "none";

// The power cycle as `expect power` names it: the panel's phase, by its number.
using Power = panel::Phase;
inline constexpr std::string_view kPowerNames[] = {"off", "starting", "on"};
static_assert(std::size(kPowerNames) == panel::kPhaseCount);
inline constexpr std::string_view kLedNames[] = {"dark", "lit"};  // by lit

// The name of a key code; "?" for none.
const char* key_name(uint8_t code);
const char* power_name(Power power);

// The key or the screen of a name, in any case; empty when there is none. (A found screen may be
// nullptr: "none".)
std::optional<uint8_t> find_key(std::string_view name);
std::optional<ScreenFn> find_screen(std::string_view name);

// Whether two names are alike but for the case of ASCII letters.
bool same_name(std::string_view a, std::string_view b);

// The index of `word` among `names` (any case); empty when none.
std::optional<size_t> find_name(std::span<const std::string_view> names, std::string_view word);

// The one name among `names` nearest to a misspelt `word` (by edits, any case), or empty when no
// name is near enough or two are equally near.
std::string_view nearest_name(std::span<const std::string_view> names, std::string_view word);

// " (did you mean NAME?)" for the nearest name, otherwise " (" + `otherwise` + ")" or nothing
// when `otherwise` is empty.
std::string did_you_mean(std::span<const std::string_view> names, std::string_view word,
                         std::string_view otherwise = {});

// The names of a table's entries, for find_name and nearest_name.
template <typename Entry, size_t N>
constexpr std::array<std::string_view, N> names_of(const Entry (&table)[N]) {
    std::array<std::string_view, N> names{};
    for (size_t i = 0; i < N; ++i) names[i] = table[i].name;
    return names;
}

}  // namespace sim
