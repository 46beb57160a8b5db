/*
 * Collects one sample per frame and the key presses of a run, then draws them as a standalone SVG
 * chart of currentG against time. frame must be called with consecutive indices starting at 0 so
 * that sample i is frame i. svg then fits the vertical range to the data and shades off and alarm
 * runs. It draws the grid and time ticks, the two thresholds and G as polylines, and a marker per
 * key.
 */
#include "scenario/g_plot.h"

#include <algorithm>
#include <cstdio>

#include "firmware/firmware.h"
#include "script/script.h"

namespace {

// The plot area in pixels; the canvas adds margins around it.
constexpr double kLeft = 60, kTop = 30, kWidth = 840, kHeight = 300;

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Escapes only the characters that matter in SVG text content, which is the only place the title
// goes.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace

void GPlot::frame(int64_t index, bool off) {
    // Repeated or out-of-order indices are ignored, which keeps the samples aligned with frame
    // numbers.
    if (index != static_cast<int64_t>(samples_.size())) return;
    // An alarm is shaded only on frames where the instrument is on.
    samples_.push_back({state.currentG, state.cyclePlusThreshold, state.cycleMinusThreshold,
                        static_cast<uint8_t>(!off && state.alarmActive != 0),
                        static_cast<uint8_t>(off)});
}

// Keys are kept in call order; x positions come from their frame index alone.
void GPlot::key(int64_t index, uint8_t code) {
    keys_.emplace_back(index, code);
}

std::string GPlot::svg(const std::string& title) const {
    const int64_t n = static_cast<int64_t>(samples_.size());
    // G in tenths: the range covers every sample and both thresholds, with a margin.
    int32_t lo = -10, hi = 10;
    for (const Sample& s : samples_) {
        lo = std::min({lo, s.g, static_cast<int32_t>(s.minus)});
        hi = std::max({hi, s.g, static_cast<int32_t>(s.plus)});
    }
    lo -= 5;
    hi += 5;
    // Using at least 1 keeps x() from dividing by zero when there are no samples.
    const double frames = std::max<int64_t>(n, 1);
    auto x = [&](double frame) { return kLeft + kWidth * frame / frames; };
    // SVG y grows downward, so hi maps to the top edge and lo to the bottom.
    auto y = [&](double tenths) { return kTop + kHeight * (hi - tenths) / (hi - lo); };

    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kLeft + kWidth + 20) +
           "\" height=\"" + number(kTop + kHeight + 60) +
           "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out += "<text x=\"" + number(kLeft) + "\" y=\"18\" font-size=\"13\">" + escape(title) +
           ": currentG (g) against time (s)</text>\n";

    // Runs of frames off (grey) and in alarm (red), as rectangles.
    auto shade = [&](auto member, const char* colour) {
        // Finds each maximal run of set flags and draws one rectangle for it, at least 0.5 px wide
        // so that a single frame stays visible.
        for (int64_t i = 0; i < n;) {
            if (!(samples_[i].*member)) {
                ++i;
                continue;
            }
            int64_t j = i;
            while (j < n && samples_[j].*member) ++j;
            out += "<rect x=\"" + number(x(i)) + "\" y=\"" + number(kTop) + "\" width=\"" +
                   number(std::max(x(j) - x(i), 0.5)) + "\" height=\"" + number(kHeight) +
                   "\" fill=\"" + colour + "\"/>\n";
            i = j;
        }
    };
    shade(&Sample::off, "#e4e4e4");
    shade(&Sample::alarm, "#f8c8c8");

    // Axes and the grid: G every 1 g (or coarser), time in seconds.
    const int32_t step = (hi - lo) > 200 ? 50 : (hi - lo) > 80 ? 20 : 10;
    // Division truncates toward zero, so for a positive lo the first value can fall below lo, for
    // example lo 15 gives 10, and is skipped.
    for (int32_t g = (lo / step) * step; g <= hi; g += step) {
        if (g < lo) continue;
        out += "<line x1=\"" + number(kLeft) + "\" x2=\"" + number(kLeft + kWidth) + "\" y1=\"" +
               number(y(g)) + "\" y2=\"" + number(y(g)) + "\" stroke=\"" +
               (g == 0 ? "#888" : "#ddd") + "\"/>\n";
        out += "<text x=\"" + number(kLeft - 6) + "\" y=\"" + number(y(g) + 4) +
               "\" text-anchor=\"end\">" + number(g / 10.0) + "</text>\n";
    }
    const double seconds = frames / sim::kFramesPerSecond;
    const double ticks[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 30, 60, 300, 600, 1800, 3600};
    double tick = ticks[0];
    // Takes the largest tick that still gives at least four marks; 12 s gives 2 s ticks, because
    // 12 / 5 is below 4. Very short runs keep 0.1 s.
    for (double t : ticks)
        if (seconds / t >= 4) tick = t;
    // The epsilon lets the final tick at exactly `seconds` survive floating-point accumulation.
    for (double t = 0; t <= seconds + 1e-9; t += tick) {
        const double px = x(t * sim::kFramesPerSecond);
        out += "<line x1=\"" + number(px) + "\" x2=\"" + number(px) + "\" y1=\"" +
               number(kTop + kHeight) + "\" y2=\"" + number(kTop + kHeight + 4) +
               "\" stroke=\"#444\"/>\n";
        char label[32];
        std::snprintf(label, sizeof label, tick < 1 ? "%.1f" : "%.0f", t);
        out += "<text x=\"" + number(px) + "\" y=\"" + number(kTop + kHeight + 16) +
               "\" text-anchor=\"middle\">" + label + "</text>\n";
    }
    out += "<rect x=\"" + number(kLeft) + "\" y=\"" + number(kTop) + "\" width=\"" +
           number(kWidth) + "\" height=\"" + number(kHeight) +
           "\" fill=\"none\" stroke=\"#444\"/>\n";

    // A series as a polyline; with more frames than columns, each column keeps its lowest and
    // highest value so that no peak is lost.
    auto series = [&](auto value, const char* colour, const char* dash) {
        // Frames are grouped so that at most one group falls on each of the 840 columns: n = 2000
        // gives groups of 3. Each group draws its minimum at its start and its maximum at its end.
        if (n == 0) return;
        std::string points;
        const int64_t columns = static_cast<int64_t>(kWidth);
        const int64_t per = std::max<int64_t>(1, (n + columns - 1) / columns);
        for (int64_t i = 0; i < n; i += per) {
            const int64_t end = std::min(n, i + per);
            int32_t a = value(samples_[i]), b = a;
            for (int64_t k = i; k < end; ++k) {
                a = std::min(a, value(samples_[k]));
                b = std::max(b, value(samples_[k]));
            }
            points += number(x(i)) + "," + number(y(a)) + " ";
            // A flat multi-frame group needs only one point. With one frame per group, the second
            // point turns each sample into a horizontal step across its frame.
            if (b != a || per == 1) points += number(x(end)) + "," + number(y(b)) + " ";
        }
        out += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
               "\" stroke-width=\"1.5\"" +
               (dash[0] ? " stroke-dasharray=\"" + std::string(dash) + "\"" : "") + " points=\"" +
               points + "\"/>\n";
    };
    // The thresholds are drawn before G so the G line lies on top.
    series([](const Sample& s) { return static_cast<int32_t>(s.plus); }, "#c03030", "6,3");
    series([](const Sample& s) { return static_cast<int32_t>(s.minus); }, "#3050c0", "6,3");
    series([](const Sample& s) { return s.g; }, "#000", "");

    // Key clicks: a line across the plot, with the key's name below where there is room for it.
    double lastLabel = -1e9;
    for (const auto& [index, code] : keys_) {
        const double px = x(static_cast<double>(index));
        out += "<line x1=\"" + number(px) + "\" x2=\"" + number(px) + "\" y1=\"" + number(kTop) +
               "\" y2=\"" + number(kTop + kHeight) +
               "\" stroke=\"#2a8a2a\" stroke-opacity=\"0.5\"/>\n";
        if (px - lastLabel < 36) continue;
        lastLabel = px;
        out += "<text x=\"" + number(px) + "\" y=\"" + number(kTop + kHeight + 30) +
               "\" text-anchor=\"middle\" fill=\"#2a8a2a\">" + std::string(sim::key_name(code)) +
               "</text>\n";
    }
    out += "<text x=\"" + number(kLeft) + "\" y=\"" + number(kTop + kHeight + 50) +
           "\">black: currentG; dashed: cycle thresholds (red +, blue -); red: alarm; grey: "
           "off; green: key clicks</text>\n";
    out += "</svg>\n";
    return out;
}
