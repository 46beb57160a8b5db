/*
 * Binds the script player to the global sim host: its panel is the host's, and each pump_events
 * advances the player.
 */
#include "sim/sim_player_host.h"

#include "firmware/firmware.h"
#include "frames/frame_compare.h"
#include "sim/sim_host.h"

namespace sim {

panel::Panel& SimPlayerHost::panel() {
    return host.panel;
}

std::string SimPlayerHost::describe_mismatch(int, const uint8_t* actual, const uint8_t* expected) {
    return frame_difference_text(frame_difference(actual, expected));
}

PlayResult SimPlayerHost::play(const Script& script, bool keepGoing) {
    ScriptPlayer player(script, *this, keepGoing);
    auto previous = std::move(host.onPump);
    // The previous callback is restored afterwards, so an outer callback outlives the play.
    host.onPump = [&] { player.pump(); };
    PlayResult result = player.play();
    host.onPump = std::move(previous);
    return result;
}

void reset_to_fresh_start() {
    // Firmware state is reset first, then the host.
    reset_to_program_start();
    reset_host();
}

}  // namespace sim
