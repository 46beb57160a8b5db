// The --log output: one CSV row per frame, off frames included.
#pragma once

#include <cstdint>
#include <string>

#include "scenario/output_file.h"
#include "script/script.h"

class FrameLog {
public:
    bool open(const std::string& path, std::string& why);
    // Appends the row of frame `index` from the instrument state as it is now, with the power
    // phase and the sliders' counts (which the instrument reads into adcInputY/Z at its next
    // measurement).
    void row(int64_t index, sim::Power power, int32_t sliderY, int32_t sliderZ, bool ledLit);
    bool commit(std::string& why) { return out_.commit(why); }

private:
    OutputFile out_;
};
