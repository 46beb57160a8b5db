// One whole pass on every screen, in English and in French: the measurement step, the clear and
// the screen procedure, as the frame loop runs them (present_frame is measured on its own).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/host/bench_host.h"
#include "firmware/firmware.h"

namespace {

void bm_pass(benchmark::State& st, ScreenFn screen, uint8_t language) {
    bench::set_up_busy_instrument(screen, language);
    for (auto _ : st) {
        measure_and_draw();
        benchmark::DoNotOptimize(state.frameBuffer);
        benchmark::ClobberMemory();
    }
    // No key was posted, so the screen stayed where it was.
    if (state.currentScreen != screen) st.SkipWithError("the screen switched without a key");
}

const bool registered = [] {
    for (const ScreenInfo& s : kScreenTable) {
        for (uint8_t language : {0, 1}) {
            const std::string name =
                std::string("pass/") + s.name + (language == 0 ? "/en" : "/fr");
            benchmark::RegisterBenchmark(name.c_str(), bm_pass, s.fn, language);
        }
    }
    return true;
}();

}  // namespace
