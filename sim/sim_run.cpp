/*
 * Runs the firmware loop, keeping any earlier pump callback, and requests power-off once the
 * splash frames plus `passes` pumps have gone by.
 */
#include "firmware/firmware.h"
#include "sim/sim_host.h"

namespace sim {

void run_passes(int passes) {
    int pumped = 0;
    auto previous = host.onPump;
    host.onPump = [&] {
        if (previous) previous();
        if (++pumped >= panel::kSplashFrames + passes) state.powerOffRequested = 1;
    };
    run_instrument();
    host.onPump = previous;
}

}  // namespace sim
