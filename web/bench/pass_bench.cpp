// One pass of a busy main display (the measurement step, the clear and the screen, as the frame
// loop runs them), timed over many passes. Built twice from this one file: natively (a program
// that prints microseconds per pass) and to WebAssembly (a function the browser benchmark
// calls), so that the two figures come from the same loop, on the same busy instrument and
// host as the firmware benchmarks.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/host/bench_host.h"
#include "firmware/firmware.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
uint8_t presented[LCD_FRAME_BYTES];
}  // namespace

// Microseconds per pass over `passes` passes, a copy of the frame (what a host keeps of it)
// included.
extern "C"
#ifdef __EMSCRIPTEN__
    EMSCRIPTEN_KEEPALIVE
#endif
    double
    pass_microseconds(int passes) {
    bench::set_up_busy_instrument(screen_main, 0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) {
        measure_and_draw();
        std::memcpy(presented, state.frameBuffer, sizeof presented);
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / passes;
}

#ifndef __EMSCRIPTEN__
int main() {
    pass_microseconds(20000);  // warm-up
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double us = pass_microseconds(200000);
        if (us < best) best = us;
    }
    std::printf("%.3f\n", best);
    return 0;
}
#endif
