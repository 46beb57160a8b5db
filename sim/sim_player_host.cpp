#include "sim/sim_player_host.h"

#include "firmware/firmware.h"
#include "frames/frame_diff.h"
#include "sim/sim_host.h"

namespace sim {

void SimPlayerHost::set_slider_y(int32_t count) {
    if (host.inputY == count) return;
    host.inputY = count;
    state.adcInputY = count;
}

void SimPlayerHost::set_slider_z(int32_t count) {
    if (host.inputZ == count) return;
    host.inputZ = count;
    state.adcInputZ = count;
}

void SimPlayerHost::set_switch_calibrate(bool on) {
    host.calibrateSwitch = on;
}

void SimPlayerHost::set_switch_keyfast(bool on) {
    host.keyfastSwitch = on;
}

bool SimPlayerHost::led_lit() const {
    return host.ledLit;
}

const uint8_t* SimPlayerHost::shown_frame() const {
    return host.frame;
}

std::string SimPlayerHost::describe_mismatch(int, const uint8_t* actual, const uint8_t* expected) {
    const int pixels = frame_difference(actual, expected);
    return "a frame " + std::to_string(pixels) + (pixels == 1 ? " pixel" : " pixels") +
           " different";
}

PlayResult SimPlayerHost::play(const Script& script, bool keepGoing) {
    ScriptPlayer player(script, *this, keepGoing);
    // Every pass of the frame loop sets the LED once; a splash frame never does.
    int ledSets = host.ledSets;
    auto previous = std::move(host.onPump);
    host.onPump = [&] {
        const bool pass = host.ledSets != ledSets;
        ledSets = host.ledSets;
        player.pump(pass);
    };
    PlayResult result = player.play();
    host.onPump = std::move(previous);
    return result;
}

void reset_to_fresh_start() {
    reset_to_program_start();
    reset_host();
}

}  // namespace sim
