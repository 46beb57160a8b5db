// The --plot output: currentG against time as an SVG picture, with both cycle thresholds,
// alarm periods shaded, time while off greyed and every key click marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GPlot {
public:
    // Keeps the state of frame `index` that the picture needs (8 bytes a frame).
    void frame(int64_t index, bool off);
    void key(int64_t index, uint8_t code);
    // The whole picture.
    std::string svg(const std::string& title) const;

private:
    struct Sample {
        int32_t g;
        int8_t plus;
        int8_t minus;
        uint8_t alarm;
        uint8_t off;
    };
    std::vector<Sample> samples_;
    std::vector<std::pair<int64_t, uint8_t>> keys_;
};
