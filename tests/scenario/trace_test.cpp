// Traces: which row each frame plays, with and without a t column, and what a bad trace is told.
#include "script/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The y of every frame the trace plays (the test rows carry their row number in y).
std::vector<int> frames_of(const std::string& csv) {
    std::vector<std::string> errors;
    sim::Trace trace;
    EXPECT_TRUE(sim::parse_trace(csv, "t.csv", trace, errors)) << (errors.empty() ? "" : errors[0]);
    std::vector<int> ys;
    sim::TraceCursor cursor(trace);
    while (const sim::TraceRow* row = cursor.next()) ys.push_back(row->y);
    EXPECT_EQ(static_cast<int64_t>(ys.size()), sim::trace_frames(trace));
    return ys;
}

TEST(Trace, WithoutTimesEachRowIsOneFrame) {
    EXPECT_EQ(frames_of("y,z\n1,2048\n2,2048\n3,2048\n"), (std::vector<int>{1, 2, 3}));
    // Columns in any order, extra ones ignored, blanks around fields allowed.
    EXPECT_EQ(frames_of("note, z ,y\nx, 2000, 7\ny,2001,8"), (std::vector<int>{7, 8}));
}

TEST(Trace, WithTimesEachFrameTakesTheLastRowNotAfterIt) {
    const struct {
        const char* csv;
        std::vector<int> ys;
    } cases[] = {
        // Rows on the frame grid: one frame each.
        {"t,y,z\n0,1,0\n0.02,2,0\n0.04,3,0\n", {1, 2, 3}},
        // A row between frames shows from the next frame on; the last row's time ends it.
        {"t,y,z\n0,1,0\n0.03,2,0\n0.1,3,0\n", {1, 1, 2, 2, 2, 3}},
        // Two rows within one frame: the later one wins, the earlier is never seen.
        {"t,y,z\n0,1,0\n0.005,2,0\n0.015,3,0\n0.02,4,0\n", {1, 4}},
        // Times count from the first row's, whatever it is.
        {"t,y,z\n-1.00,1,0\n-0.96,2,0\n", {1, 1, 2}},
        {"t,y,z\n12.5,1,0\n12.539,2,0\n", {1, 1}},
        // One row: one frame.
        {"t,y,z\n5,9,0\n", {9}},
    };
    for (const auto& c : cases) EXPECT_EQ(frames_of(c.csv), c.ys) << c.csv;
}

TEST(Trace, TwoSecondsOfRowsGiveAHundredAndOneFrames) {
    std::string csv = "t,y,z\n";
    for (int ms = 0; ms <= 2000; ms += 100) csv += std::to_string(ms / 1000.0) + ",1,2\n";
    EXPECT_EQ(frames_of(csv).size(), 101u);
}

TEST(Trace, BadTracesAndTheirMessages) {
    const struct {
        const char* csv;
        std::vector<std::string> errors;
    } cases[] = {
        {"", {"t.csv:1: empty trace: a header row naming y and z, then one row a sample"}},
        {"t,y\n0,1\n", {"t.csv:1: the header row must name the columns y and z (and t, if timed)"}},
        {"y,z\n", {"t.csv:1: the trace has no rows after its header"}},
        {"y,z,y\n1,2,3\n", {"t.csv:1: column \"y\" appears twice"}},
        {"y,z\n1,2\n3\n4,5,6\n",
         {"t.csv:3: expected 2 fields as in the header, got 1",
          "t.csv:4: expected 2 fields as in the header, got 3"}},
        {"y,z\n4097,0\n-1,x\n",
         {"t.csv:2: y \"4097\" is not a count from 0 to 4096",
          "t.csv:3: y \"-1\" is not a count from 0 to 4096",
          "t.csv:3: z \"x\" is not a count from 0 to 4096"}},
        {"t,y,z\n0,1,1\n0.5,1,1\n0.5,1,1\n0.2,1,1\nsoon,1,1\n",
         {"t.csv:4: t 0.5 is not after the previous row's (t must strictly increase)",
          "t.csv:5: t 0.2 is not after the previous row's (t must strictly increase)",
          "t.csv:6: t \"soon\" is not a time in seconds"}},
        // Seconds where milliseconds were meant would play for weeks.
        {"t,y,z\n5,1,1\n6000000,1,1\n",
         {"t.csv:3: t 6000000 is too long after the first row's: a trace plays at most "
          "268435456 frames (62 days)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        sim::Trace trace;
        EXPECT_FALSE(sim::parse_trace(c.csv, "t.csv", trace, errors)) << c.csv;
        EXPECT_EQ(errors, c.errors) << c.csv;
    }
}

}  // namespace
