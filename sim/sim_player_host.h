// The script player on the simulated hardware: the panel is the sim host's, and the sim host's
// pump_events plays the script. Hosts that record or write outputs derive from it.
#pragma once

#include "script/script_player.h"

namespace sim {

class SimPlayerHost : public PlayerHost {
public:
    panel::Panel& panel() override;

    void frame_passed(int64_t, Power) override {}
    bool write_snapshot(const std::string& name, const uint8_t*, std::string& why) override {
        why = "this host writes no snapshot (" + name + ")";
        return false;
    }
    std::string describe_mismatch(int line, const uint8_t* actual,
                                  const uint8_t* expected) override;

    // Plays `script` (its files loaded) from the state the program and the sim host are in;
    // `keepGoing` as for ScriptPlayer.
    PlayResult play(const Script& script, bool keepGoing = false);
};

// The program as it starts: the instrument state all zero and no run in progress, the sim host
// fresh (sliders at 2048, switches off, LED lit, nothing presented).
void reset_to_fresh_start();

}  // namespace sim
