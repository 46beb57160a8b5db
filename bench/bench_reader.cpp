// The LCD text reader on finished frames: the main menu and the main display of a busy
// instrument (the goal is 10 us a frame, so that a script can look for a text on every frame),
// and every other screen beside them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/host/bench_host.h"
#include "firmware/firmware.h"
#include "frames/lcd_text.h"

namespace {

// The frame a screen shows on the benchmarks' busy instrument, the second row of a list chosen.
void draw(ScreenFn screen, uint8_t language, uint8_t* frame) {
    bench::set_up_busy_instrument(screen, language);
    state.menuCursor = 1;
    measure_and_draw();
    std::memcpy(frame, state.frameBuffer, LCD_FRAME_BYTES);
}

void bm_read(benchmark::State& st, ScreenFn screen, uint8_t language) {
    uint8_t frame[LCD_FRAME_BYTES];
    draw(screen, language, frame);
    std::vector<LcdTextRun> runs;
    lcd_read_runs(frame, runs);  // the runs' storage grows once, as it does for a caller
    if (runs.empty()) st.SkipWithError("no text read");
    for (auto _ : st) {
        lcd_read_runs(frame, runs);
        benchmark::DoNotOptimize(runs.data());
        benchmark::ClobberMemory();
    }
}

void bm_lines(benchmark::State& st) {
    uint8_t frame[LCD_FRAME_BYTES];
    draw(screen_main_menu, 0, frame);
    std::vector<LcdTextRun> runs;
    std::vector<std::string> lines;
    lcd_read_runs(frame, runs);
    for (auto _ : st) {
        lcd_text_lines(runs, lines);
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(lcd_shows_text(runs, "SETUP", false));
    }
}
BENCHMARK(bm_lines)->Name("read/lines_and_search/screen_main_menu");

const bool registered = [] {
    // The two with a goal first, then every screen.
    benchmark::RegisterBenchmark("read/screen_main_menu/en", bm_read, screen_main_menu, 0);
    benchmark::RegisterBenchmark("read/screen_main/en", bm_read, screen_main, 0);
    for (const ScreenInfo& s : kScreenTable)
        if (s.fn != screen_main && s.fn != screen_main_menu)
            benchmark::RegisterBenchmark((std::string("read/") + s.name + "/fr").c_str(), bm_read,
                                         s.fn, 1);
    return true;
}();

}  // namespace
