/*
 * Writes the per-frame CSV log. open creates the file through OutputFile and writes the header
 * line, row appends one line per frame from the global instrument state, and commit finishes the
 * output. Call open before any row.
 */
#include "scenario/frame_log.h"

#include <cinttypes>

#include "firmware/firmware.h"

bool FrameLog::open(const std::string& path, std::string& why) {
    if (!out_.open(path, why)) return false;
    std::fputs(
        "frame,time,power,sliderY,sliderZ,adcInputY,adcInputZ,currentG,screen,led,alarmActive,"
        "alarmAcknowledged,cyclePlusCount,cycleMinusCount\n",
        out_.stream());
    return true;
}

// Written straight into the stream's buffer: no allocation per row.
void FrameLog::row(int64_t index, sim::Power power, int32_t sliderY, int32_t sliderZ, bool ledLit) {
    // Time is printed as whole seconds plus hundredths, truncated: frame time 1234 ms gives
    // "1.23".
    const int64_t ms = index * sim::kFrameMs;
    // Off frames show "off" instead of whatever screen the state still names.
    const std::string_view screen =
        power == sim::Power::kOff ? "off" : screen_short_name(state.currentScreen);
    // %.*s takes the length explicitly because a string_view need not be null-terminated.
    std::fprintf(out_.stream(),
                 "%" PRId64 ",%" PRId64 ".%02d,%s,%d,%d,%d,%d,%d,%.*s,%d,%d,%d,%d,%d\n", index,
                 ms / 1000, static_cast<int>(ms % 1000 / 10), sim::power_name(power), sliderY,
                 sliderZ, state.adcInputY, state.adcInputZ, state.currentG,
                 static_cast<int>(screen.size()), screen.data(), ledLit ? 1 : 0, state.alarmActive,
                 state.alarmAcknowledged, state.cyclePlusCount, state.cycleMinusCount);
}
