#include "web/lcd_tint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFullContrast = 32;  // lit pixels fully dark from here
constexpr int kTopContrast = 62;   // unlit pixels at half their colour here
constexpr double kBacklightOff = 0.6;

uint32_t channel(uint32_t rgb, int shift) {
    return (rgb >> shift) & 0xFFu;
}

// a + (b - a) * t on each channel, then times gain.
uint32_t mix(uint32_t a, uint32_t b, double t, double gain) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double ca = channel(a, shift);
        const double cb = channel(b, shift);
        const double value = std::lround((ca + (cb - ca) * t) * gain);
        out |= static_cast<uint32_t>(std::clamp(value, 0.0, 255.0)) << shift;
    }
    return out;
}

}  // namespace

LcdTint lcd_tint(uint32_t litRgb, uint32_t unlitRgb, int contrast, bool backlightOn) {
    const int c = std::clamp(contrast, 0, kTopContrast);
    const double gain = backlightOn ? 1.0 : kBacklightOff;
    const double toLit = std::min(c, kFullContrast) / double(kFullContrast);
    const double dim =
        1.0 - 0.5 * std::max(c - kFullContrast, 0) / double(kTopContrast - kFullContrast);
    return {mix(unlitRgb, litRgb, toLit, gain), mix(0, unlitRgb, dim, gain)};
}
