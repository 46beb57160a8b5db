/*
 * Reads a CSV trace of y and z counts, with an optional t column in seconds, into rows, and maps
 * 20 ms frames onto those rows. parse_trace fills a Trace and appends "PATH:LINE: message" errors.
 * trace_frames, trace_start_micros and trace_end_micros derive the trace's length and time span
 * from its rows. trace_part turns optional time bounds into a frame range. TraceCursor walks that
 * range, giving each timed frame the last row at or before its time.
 */
#include "script/trace.h"

#include <charconv>
#include <tuple>

#include "panel/panel.h"
#include "script/script.h"
#include "script/text_lines.h"

namespace sim {

namespace {

// The frame length in microseconds (20000 for 20 ms frames); every time-to-frame conversion below
// divides by it.
constexpr int64_t kFrameMicros = 1000 * kFrameMs;

// Seconds as a decimal number (an optional sign, digits, an optional fraction) in whole
// microseconds; digits past the sixth decimal are dropped. False when it is no such number or
// beyond a century.
bool parse_seconds(std::string_view text, int64_t& micros) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int64_t whole = 0, fraction = 0;
    int wholeDigits = 0, fractionDigits = 0;
    size_t i = 0;
    // The limit is checked after each digit, so a long run of digits fails before whole can
    // overflow; the limit is 100 × 365 days in seconds.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
        whole = whole * 10 + (text[i] - '0');
        if (whole > 100LL * 365 * 86400) return false;
    }
    // Fraction digits past the sixth are still consumed, so they pass the end check, but they add
    // nothing: "0.0000019" gives 1 µs.
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits)
            if (fractionDigits < 6) fraction = fraction * 10 + (text[i] - '0');
    }
    // Trailing characters, a lone sign or a lone "." fail here; "5." is accepted as 5 s.
    if (i != text.size() || wholeDigits + fractionDigits == 0) return false;
    // Scales the fraction to six digits: "1.5" has one fraction digit, so 5 × 100000 = 500000 and
    // micros = 1500000.
    for (int d = fractionDigits; d < 6; ++d) fraction *= 10;
    micros = whole * 1000000 + fraction;
    if (negative) micros = -micros;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits a CSV line at commas (no quoting: every field is a plain number or name).
void split_fields(std::string_view line, std::vector<std::string_view>& fields) {
    // "a,,b" gives three fields with an empty middle one, and a trailing comma gives an empty last
    // field; an empty y, z or t field later fails as a number.
    fields.clear();
    for (;;) {
        const size_t comma = line.find(',');
        fields.push_back(trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) return;
        line.remove_prefix(comma + 1);
    }
}

}  // namespace

bool parse_trace(std::string_view text, const std::string& path, Trace& trace,
                 std::vector<std::string>& errors) {
    // Only errors added by this call decide the result, so one vector can collect the errors of
    // several files.
    const size_t errorsBefore = errors.size();
    auto error = [&](int line, const std::string& message) {
        errors.push_back(path + ":" + std::to_string(line) + ": " + message);
    };
    // Reset first, so a failed parse leaves no rows from an earlier trace.
    trace = Trace{};
    int columnT = -1, columnY = -1, columnZ = -1;
    size_t columns = 0;
    bool haveHeader = false;
    std::vector<std::string_view> fields;
    TextLines lines(text);
    for (std::string_view line; lines.next(line);) {
        const int number = lines.number();
        // Blank lines are skipped and never taken as the header, but they still advance the line
        // numbers used in messages.
        if (trim(line).empty()) continue;
        split_fields(line, fields);
        if (!haveHeader) {
            haveHeader = true;
            columns = fields.size();
            for (size_t c = 0; c < fields.size(); ++c) {
                int* slot = fields[c] == "t"   ? &columnT
                            : fields[c] == "y" ? &columnY
                            : fields[c] == "z" ? &columnZ
                                               : nullptr;
                if (slot == nullptr) continue;
                // A repeated name is reported and the later column wins; parsing goes on, but the
                // call returns false.
                if (*slot >= 0)
                    error(number, "column \"" + std::string(fields[c]) + "\" appears twice");
                *slot = static_cast<int>(c);
            }
            // Without y or z no row could be read, so parsing stops at once.
            if (columnY < 0 || columnZ < 0) {
                error(number, "the header row must name the columns y and z (and t, if timed)");
                return false;
            }
            trace.timed = columnT >= 0;
            continue;
        }
        // A row of the wrong width is reported and dropped, and the rows after it are still
        // checked.
        if (fields.size() != columns) {
            error(number, "expected " + std::to_string(columns) + " fields as in the header, got " +
                              std::to_string(fields.size()));
            continue;
        }
        TraceRow row{0, 0, 0};
        bool ok = true;
        // One loop checks both columns. out is written even when the value is invalid, but a row
        // with ok false is never stored.
        for (auto [column, name, out] :
             {std::tuple{columnY, "y", &row.y}, std::tuple{columnZ, "z", &row.z}}) {
            const std::string_view field = fields[column];
            int32_t value = -1;
            const auto [end, ec] =
                std::from_chars(field.data(), field.data() + field.size(), value);
            if (ec != std::errc() || end != field.data() + field.size() || value < 0 ||
                value > panel::kAdcMax) {
                error(number, std::string(name) + " \"" + std::string(field) +
                                  "\" is not a count from 0 to 4096");
                ok = false;
            }
            *out = value;
        }
        if (trace.timed) {
            const std::string_view field = fields[columnT];
            if (!parse_seconds(field, row.tMicros)) {
                error(number, "t \"" + std::string(field) + "\" is not a time in seconds");
                ok = false;
            } else if (!trace.rows.empty() && row.tMicros <= trace.rows.back().tMicros) {
                error(number, "t " + std::string(field) +
                                  " is not after the previous row's (t must strictly increase)");
                ok = false;
            } else if (!trace.rows.empty() &&
                       (row.tMicros - trace.rows.front().tMicros) / kFrameMicros >=
                           kMaxCommandFrames) {
                // The span from the first row, in whole frames, must stay below kMaxCommandFrames,
                // so trace_frames never exceeds it.
                error(number, "t " + std::string(field) +
                                  " is too long after the first row's: a trace plays at most " +
                                  std::to_string(kMaxCommandFrames) + " frames (62 days)");
                ok = false;
            }
        }
        if (ok) trace.rows.push_back(row);
    }
    if (!haveHeader)
        error(1, "empty trace: a header row naming y and z, then one row a sample");
    else if (trace.rows.empty() && errors.size() == errorsBefore)
        error(lines.number(), "the trace has no rows after its header");
    // True only when there is a header, at least one row, and no error from this call.
    return errors.size() == errorsBefore;
}

int64_t trace_frames(const Trace& trace) {
    if (trace.rows.empty()) return 0;
    if (!trace.timed) return static_cast<int64_t>(trace.rows.size());
    // Counts both ends: rows at 0, 0.5 and 1 s give 1000000 / 20000 + 1 = 51 frames. The division
    // truncates, so a last row at 1.01 s also gives 51.
    return (trace.rows.back().tMicros - trace.rows.front().tMicros) / kFrameMicros + 1;
}

int64_t trace_start_micros(const Trace& trace) {
    // An untimed trace starts at 0, so its frame k lies at k frame lengths, as trace_part assumes.
    return trace.timed && !trace.rows.empty() ? trace.rows.front().tMicros : 0;
}

int64_t trace_end_micros(const Trace& trace) {
    // The end is one frame after the last frame starts: 51 × 20000 = 1020000 µs for the example
    // above.
    return trace_start_micros(trace) + trace_frames(trace) * kFrameMicros;
}

TraceFrames trace_part(const Trace& trace, std::optional<int64_t> fromMicros,
                       std::optional<int64_t> toMicros) {
    const int64_t start = trace_start_micros(trace);
    const int64_t frames = trace_frames(trace);
    // The first frame at or after a time.
    auto frame_at = [&](int64_t micros) {
        if (micros <= start) return int64_t{0};
        // Rounds up to the first frame starting at or after micros: 0.2 s gives (200000 + 19999) /
        // 20000 = 10, and 0.21 s gives 11. A time past the end clamps to frames, so the range is
        // empty.
        const int64_t k = (micros - start + kFrameMicros - 1) / kFrameMicros;
        return k < frames ? k : frames;
    };
    // Both bounds go through the same frame_at, so a `to T` range and a `from T` range meet
    // without overlap or gap.
    return {fromMicros ? frame_at(*fromMicros) : 0, toMicros ? frame_at(*toMicros) : frames};
}

const TraceRow* TraceCursor::next() {
    const std::vector<TraceRow>& rows = trace_->rows;
    if (frame_ >= end_) return nullptr;
    // Untimed: the frame index is the row index.
    if (!trace_->timed) return &rows[static_cast<size_t>(frame_++)];
    const int64_t at = rows.front().tMicros + frame_ * kFrameMicros;
    ++frame_;
    while (row_ + 1 < rows.size() && rows[row_ + 1].tMicros <= at) ++row_;
    return &rows[row_];
}

}  // namespace sim
