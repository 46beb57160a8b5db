// Recorded traces: a CSV file whose header names its columns; `y` and `z` (ADC counts, 0 to
// 4096) are required, `t` (seconds, strictly increasing) optional, other columns are ignored.
// With `t`, frame k of the trace takes the last row whose t is at most t0 + 0.02 k, and the trace
// ends with the frame at the last row's time; without it each row is one frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The most frames one command may let go by (a wait, a trace): about 62 days, far beyond any
// script, and a typo in a unit is caught instead of running for weeks.
constexpr int64_t kMaxCommandFrames = int64_t{1} << 28;

struct TraceRow {
    int64_t tMicros;  // 0 when the trace has no t column
    int32_t y;
    int32_t z;
};

struct Trace {
    bool timed = false;
    std::vector<TraceRow> rows;
};

// Parses CSV text; each problem is appended to `errors` as "PATH:LINE: message". False when
// there was any.
bool parse_trace(std::string_view text, const std::string& path, Trace& trace,
                 std::vector<std::string>& errors);

// The number of frames the trace lasts.
int64_t trace_frames(const Trace& trace);

// The frames of a part of a trace, [first, end): those whose time is at least `fromMicros` and
// before `toMicros`, in the trace's own time (its t column; without one, frame k is at 0.02 k s).
// A bound not given is the trace's start or end. So `to T` and then `from T` play every frame once.
struct TraceFrames {
    int64_t first;
    int64_t end;
};
TraceFrames trace_part(const Trace& trace, std::optional<int64_t> fromMicros,
                       std::optional<int64_t> toMicros);
// The time of the trace's first frame and the time after its last, in microseconds.
int64_t trace_start_micros(const Trace& trace);
int64_t trace_end_micros(const Trace& trace);

// Walks a trace frame by frame without allocating: next() gives the row of each frame in turn.
class TraceCursor {
public:
    explicit TraceCursor(const Trace& trace) : TraceCursor(trace, {0, trace_frames(trace)}) {}
    TraceCursor(const Trace& trace, TraceFrames part)
        : trace_(&trace), frame_(part.first), end_(part.end) {}
    // The row of the next frame; nullptr once the trace (or its part) has ended.
    const TraceRow* next();

private:
    const Trace* trace_;
    int64_t frame_ = 0;
    int64_t end_ = 0;
    size_t row_ = 0;
};

}  // namespace sim
