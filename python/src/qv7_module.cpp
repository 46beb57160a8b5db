// qv7._qv7: the instrument for Python. Thin: every rule of the panel, the frame accounting and
// the scripts lives in the libraries (sim_live, script, frames); this file checks arguments,
// turns them into commands and turns what the instrument shows into Python objects.
#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "firmware/firmware.h"
#include "frames/frame_art.h"
#include "frames/frame_compare.h"
#include "frames/frame_diff_png.h"
#include "frames/frame_gif.h"
#include "frames/frame_png.h"
#include "frames/lcd_text.h"
#include "scenario/scenario_run.h"
#include "script/script.h"
#include "script/script_files.h"
#include "script/script_load.h"
#include "script/state_fields.h"
#include "sim/sim_host.h"
#include "sim/sim_live.h"

namespace py = pybind11;
namespace fs = std::filesystem;
using sim::Command;
using sim::Op;

namespace {

// The inclusive top of an ADC count. count_in_range, row_count and to_trace all accept 0 to 4096,
// so 4096 passes and 4097 does not.
constexpr int32_t kAdcMax = 4096;
constexpr int64_t kMaxKeyTimes = 1000000;
// The only keys accepted. The order is that of the KEYS tuple and of the names listed in error
// messages.
constexpr uint8_t kKeyOrder[] = {KEY_F1, KEY_F2, KEY_SELECT, KEY_CW, KEY_CCW};
// A long wait or run of clicks plays in parts of this many frames (a fraction of a second of
// processor time), between which a signal (Ctrl-C) is heard: Python's handler only sets a flag,
// which nothing reads while the frames run in C++. The parts let time go by exactly as one
// command would, and an interrupted instrument stands between two of them, usable.
constexpr int64_t kFramesBetweenSignalChecks = 50000;

// Raises what a signal's Python handler raised (KeyboardInterrupt for Ctrl-C), if any.
void check_signals() {
    // PyErr_CheckSignals runs the pending Python handlers. A nonzero result means a handler
    // raised, and error_already_set carries that exception out through pybind11 unchanged.
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

// The firmware's globals belong to one instrument at a time: every call holds the live lock,
// waiting for it with the GIL released so that a thread holding it can take the GIL back.
class Locked {
public:
    // The lock is deferred so that it is taken only after the GIL has been released. The mutex is
    // recursive, so a thread that already holds it can take it again.
    Locked() : lock_(sim::live_lock(), std::defer_lock) {
        // The GIL comes back when this guard ends with the constructor. The object then holds both
        // the live lock and the GIL.
        py::gil_scoped_release free;
        lock_.lock();
    }

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

std::string join(const std::vector<std::string>& words) {
    std::string all;
    // The separator goes only before words after the first: {"a", "b"} gives "a, b", and an empty
    // list gives "".
    for (const std::string& word : words) all += (all.empty() ? "" : ", ") + word;
    return all;
}

std::vector<std::string> key_names() {
    std::vector<std::string> names;
    for (uint8_t code : kKeyOrder) names.emplace_back(sim::key_name(code));
    return names;
}

std::vector<std::string> screen_names() {
    std::vector<std::string> names;
    for (const ScreenInfo& screen : kScreenTable) names.emplace_back(screen_short_name(screen.fn));
    return names;
}

std::vector<std::string> preset_names() {
    std::vector<std::string> names;
    for (const panel::Preset& preset : panel::kPresets) names.emplace_back(preset.name);
    return names;
}

uint8_t key_code(const std::string& name) {
    for (uint8_t code : kKeyOrder)
        if (name == sim::key_name(code)) return code;
    throw py::value_error("unknown key \"" + name + "\" (" + join(key_names()) + ")");
}

ScreenFn screen_fn(const std::string& name) {
    // "none" maps to a null ScreenFn, so expect_screen("none") waits for currentScreen to be null.
    if (name == "none") return nullptr;
    for (const ScreenInfo& screen : kScreenTable)
        if (screen_short_name(screen.fn) == name) return screen.fn;
    throw py::value_error("unknown screen \"" + name + "\" (" + join(screen_names()) + ")");
}

std::string screen_string(ScreenFn fn) {
    return std::string(screen_short_name(fn));
}

int32_t count_in_range(const char* what, int64_t count) {
    // The range is checked on the 64-bit value before the narrowing cast, so a huge count is
    // rejected instead of wrapping.
    if (count < 0 || count > kAdcMax)
        throw py::value_error(std::string(what) + " must be an ADC count from 0 to 4096, got " +
                              std::to_string(count));
    return static_cast<int32_t>(count);
}

// A duration in frames from exactly one of `frames` and `seconds`.
int64_t frames_of(std::optional<int64_t> frames, std::optional<double> seconds) {
    // Passing both, or neither, is a TypeError.
    if (frames.has_value() == seconds.has_value())
        throw py::type_error("wait() takes exactly one of frames= and seconds=");
    int64_t n;
    if (frames) {
        n = *frames;
    } else {
        // At 20 ms a frame, 0.5 s gives 25.0 frames and 0.03 s gives 1.5, which the whole-frame
        // check below rejects.
        const double exact = *seconds * sim::kFramesPerSecond;
        // The range is checked on the double before llround, so NaN, infinity or an oversized
        // value never reaches the conversion.
        if (!std::isfinite(exact) || exact < 0 || exact > double(sim::kMaxCommandFrames))
            throw py::value_error("seconds must be from 0 to " +
                                  std::to_string(sim::kMaxCommandFrames / sim::kFramesPerSecond) +
                                  ", got " + py::repr(py::float_(*seconds)).cast<std::string>());
        n = std::llround(exact);
        // The tolerance lets floating-point error pass: a product of 25.0000000001 rounds to 25
        // and is accepted.
        if (std::fabs(exact - double(n)) > 1e-6)
            throw py::value_error(py::repr(py::float_(*seconds)).cast<std::string>() +
                                  " s is not a whole number of frames (20 ms each)");
    }
    // A frames= value is checked only here; a seconds= value already passed its own range check
    // above.
    if (n < 0 || n > sim::kMaxCommandFrames)
        throw py::value_error("frames must be from 0 to " + std::to_string(sim::kMaxCommandFrames) +
                              ", got " + std::to_string(n));
    return n;
}

// Frames an expectation may wait: `within` seconds, rounded up to whole frames.
int64_t within_frames(double within) {
    if (!std::isfinite(within) || within < 0 ||
        within * sim::kFramesPerSecond > double(sim::kMaxCommandFrames))
        throw py::value_error("within must be a number of seconds from 0 up, got " +
                              py::repr(py::float_(within)).cast<std::string>());
    // The small subtraction keeps floating-point error from adding a frame: a product of
    // 55.00000000000001 gives 55, not 56. A product of 1.5 (0.03 s) gives 2.
    return static_cast<int64_t>(std::ceil(within * sim::kFramesPerSecond - 1e-9));
}

// One frame of the LCD, immutable: its bytes in the framebuffer's layout and, for the buffer
// protocol, one bool a pixel in rows (numpy sees shape (64, 128) without a copy).
struct Frame {
    // The bytes serve the bytes, __eq__, __hash__, text and write members. The pixels are worked
    // out once here, so the buffer view needs no conversion.
    uint8_t bytes[LCD_FRAME_BYTES];
    bool pixels[LCD_HEIGHT][LCD_WIDTH];

    explicit Frame(const uint8_t* frame) {
        std::memcpy(bytes, frame, LCD_FRAME_BYTES);
        for (int y = 0; y < LCD_HEIGHT; ++y)
            for (int x = 0; x < LCD_WIDTH; ++x) pixels[y][x] = lcd_lit(frame, x, y);
    }
};

std::unique_ptr<Frame> frame_from_bytes(const py::bytes& data) {
    // The bytes are copied into a string, so a Python bytes object of any length can be
    // size-checked before it is read.
    const std::string raw = data;
    if (raw.size() != LCD_FRAME_BYTES)
        throw py::value_error("a frame is " + std::to_string(LCD_FRAME_BYTES) + " bytes, got " +
                              std::to_string(raw.size()));
    return std::make_unique<Frame>(reinterpret_cast<const uint8_t*>(raw.data()));
}

std::unique_ptr<Frame> frame_from_art(const std::string& art) {
    uint8_t frame[LCD_FRAME_BYTES];
    if (!art_to_frame(art, frame))
        throw py::value_error("not the text art of a frame: 64 lines of 128 '#' or '.'");
    return std::make_unique<Frame>(frame);
}

std::unique_ptr<Frame> frame_load(const fs::path& file) {
    const std::string path = file.string();
    uint8_t frame[LCD_FRAME_BYTES];
    // The suffix picks the reader: ".png" is read as a picture, and any other path as text art.
    if (path.ends_with(".png")) {
        // Existence is checked first, so a missing file gets its own message rather than "not a
        // picture of a frame".
        if (!fs::exists(path)) throw py::value_error("no such file: " + path);
        if (!read_frame_png(path, frame))
            throw py::value_error(path + ": not a picture of a frame");
        return std::make_unique<Frame>(frame);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw py::value_error("cannot read " + path + ": " + std::strerror(errno));
    const std::string art((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!art_to_frame(art, frame))
        throw py::value_error(path + ": not the text art of a frame (64 lines of 128 '#' or '.')");
    return std::make_unique<Frame>(frame);
}

// Writes a frame as PNG or text art, chosen by the suffix.
void write_frame(const uint8_t* frame, const std::string& path, int scale) {
    // The scale is checked before any folder is made.
    if (scale < 1 || scale > kMaxFrameScale)
        throw py::value_error("scale must be from 1 to " + std::to_string(kMaxFrameScale));
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    // Errors from making the folders are dropped into ec; a folder that could not be made shows up
    // as the write failing.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (path.ends_with(".png")) {
        if (!write_frame_png(frame, path, scale)) throw py::value_error("cannot write " + path);
        return;
    }
    if (!path.ends_with(".txt"))
        throw py::value_error("a frame is written as .png or .txt (text art), not " + path);
    std::ofstream out(path, std::ios::binary);
    out << frame_to_art(frame);
    // Checking the stream once, after writing, catches a failed open and a failed write alike.
    if (!out) throw py::value_error("cannot write " + path);
}

// The numeric fields of one moment, read-only, by their script names.
struct State {
    InstrumentState values;

    py::object get(const std::string& name) const {
        const sim::StateField* field = sim::find_state_field(name);
        if (field == nullptr) throw py::attribute_error("no state field \"" + name + "\"");
        // A field of one element comes back as an int, and an array field as a tuple of ints.
        if (field->elements == 1) return py::int_(read(*field, 0));
        py::tuple all(field->elements);
        for (int i = 0; i < field->elements; ++i) all[i] = py::int_(read(*field, i));
        return all;
    }

    int32_t read(const sim::StateField& field, int element) const {
        // offset counts bytes from the start of the InstrumentState copy, and element counts in
        // units of the field's type.
        const auto* at = reinterpret_cast<const unsigned char*>(&values) + field.offset;
        switch (field.type) {
            case sim::FieldType::kU8:
                return at[element];
            case sim::FieldType::kI8:
                // Signed bytes are sign-extended: a stored 0xFF reads as -1.
                return static_cast<int8_t>(at[element]);
            case sim::FieldType::kI32: {
                int32_t value;
                // memcpy reads the 32-bit value without relying on its alignment.
                std::memcpy(&value, at + element * sizeof value, sizeof value);
                return value;
            }
        }
        // Reached only for a type the switch does not cover; the result is then 0.
        return 0;
    }

    py::dict as_dict() const {
        py::dict all;
        for (int i = 0; i < sim::kStateFieldCount; ++i)
            all[sim::kStateFields[i].name] = get(sim::kStateFields[i].name);
        return all;
    }
};

// What the screen shows, a line of text a row, as the text reader reads the frame.
std::vector<std::string> screen_lines(const uint8_t* frame) {
    std::vector<LcdTextRun> runs;
    std::vector<std::string> lines;
    // Two passes: the frame is read into text runs, then the runs are gathered into lines, one a
    // row.
    lcd_read_runs(frame, runs);
    lcd_text_lines(runs, lines);
    return lines;
}

const char* power_word(sim::Power power) {
    return sim::power_name(power);
}

class Instrument {
public:
    explicit Instrument(double historySeconds) {
        // The range runs from 0.02 s, one frame, to 600 s. The default of 5 s keeps lround(5 × 50)
        // = 250 frames of history.
        if (!std::isfinite(historySeconds) || historySeconds < 0.02 || historySeconds > 600)
            throw py::value_error("history_seconds must be from 0.02 to 600");
        // The live instrument is built under the live lock, as every other use of it is.
        Locked locked;
        live_ = std::make_unique<sim::LiveInstrument>(
            static_cast<int>(std::lround(historySeconds * sim::kFramesPerSecond)));
    }

    ~Instrument() {
        // An instrument already closed takes no lock when destroyed.
        if (!live_) return;
        Locked locked;
        live_.reset();
    }

    void close() {
        if (!live_) return;
        Locked locked;
        live_.reset();
    }
    bool closed() const { return !live_; }

    void on() { play(Op::kOn); }
    void off() { play(Op::kOff); }

    void wait(std::optional<int64_t> frames, std::optional<double> seconds) {
        // Example: 120000 frames plays as 50000, 50000 and 20000, with signals checked twice,
        // between the parts. Because the loop runs at least once, zero frames still plays one Wait
        // of 0.
        int64_t left = frames_of(frames, seconds);
        do {
            const int64_t part = std::min(left, kFramesBetweenSignalChecks);
            Command c = command(Op::kWait);
            c.args = sim::Frames{part};
            // The GIL is released only for parts of more than 50 frames; short waits keep it,
            // which saves the release and the retake.
            play(c, part > 50);
            left -= part;
            if (left > 0) check_signals();
        } while (left > 0);
    }

    void key(const std::string& name, int64_t times) {
        Command c = command(Op::kKey);
        // The key name is checked before times, so an unknown key is reported even when times is
        // also out of range.
        const uint8_t code = key_code(name);
        if (times < 1 || times > kMaxKeyTimes)
            throw py::value_error("times must be from 1 to " + std::to_string(kMaxKeyTimes) +
                                  ", got " + std::to_string(times));
        // 25000 clicks a part: 60000 clicks play as 25000, 25000 and 10000.
        constexpr int64_t kClicksBetweenChecks = kFramesBetweenSignalChecks / 2;
        int64_t left = times;
        do {
            const int64_t part = std::min(left, kClicksBetweenChecks);
            c.args = sim::Click{code, static_cast<int32_t>(part)};
            play(c, part > 25);
            left -= part;
            if (left > 0) check_signals();
        } while (left > 0);
    }

    void press(const std::string& name) {
        Command c = command(Op::kPress);
        c.args = sim::Click{key_code(name), 1};
        play(c);
    }

    int32_t y() { return host().panel.slider_y(); }
    int32_t z() { return host().panel.slider_z(); }
    void set_y(int64_t count) {
        Command c = command(Op::kSliderY);
        c.args = sim::Count{count_in_range("y", count)};
        play(c);
    }
    void set_z(int64_t count) {
        Command c = command(Op::kSliderZ);
        c.args = sim::Count{count_in_range("z", count)};
        play(c);
    }

    void preset(const std::string& name) {
        Command c = command(Op::kPreset);
        const auto names = preset_names();
        // The loop sets the index of each matching name, so with duplicate names the last one
        // wins. find then raises when no name matched at all.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) c.args = sim::PresetIndex{static_cast<uint8_t>(i)};
        if (std::find(names.begin(), names.end(), name) == names.end())
            throw py::value_error("unknown preset \"" + name + "\" (" + join(names) + ")");
        play(c);
    }

    void calibrate(const std::string& which) {
        if (which != "1g" && which != "0g")
            throw py::value_error("unknown calibration \"" + which + "\" (1g, 0g)");
        // Only the exact lowercase words are accepted: "1G" is rejected.
        play(which == "1g" ? Op::kCalibrate1g : Op::kCalibrate0g);
    }

    void set_switch(const std::string& name, bool on) {
        if (name != "calibrate" && name != "keyfast")
            throw py::value_error("unknown switch \"" + name + "\" (calibrate, keyfast)");
        Command c = command(name == "calibrate" ? Op::kSwitchCalibrate : Op::kSwitchKeyfast);
        c.args = sim::Switch{on};
        play(c);
    }

    void trace(const py::object& rows) {
        // The rows are turned into a sim::Trace while the GIL is held, since to_trace works on
        // Python objects. Only the playing may go without it.
        sim::Trace trace = to_trace(rows);
        const bool long_one = trace.rows.size() > 50;
        // Called first so that a closed instrument raises before the lock is taken.
        live();
        Locked locked;
        if (long_one) {
            py::gil_scoped_release free;
            live_->play_trace(std::move(trace));
        } else {
            // Traces of 50 rows or fewer play with the GIL held, as short commands do.
            live_->play_trace(std::move(trace));
        }
    }

    std::string screen() {
        Locked locked;
        // state is a global. Activating first, under the same lock, makes the read see this
        // instance's values and not another instance's.
        live().activate();
        return screen_string(state.currentScreen);
    }
    std::string power() {
        Locked locked;
        return power_word(live().power());
    }
    bool led() {
        Locked locked;
        return live().led();
    }
    int64_t frames() {
        Locked locked;
        return live().frames();
    }
    // 250 frames give 5.0 s.
    double time() { return double(frames()) / sim::kFramesPerSecond; }

    std::unique_ptr<Frame> frame() {
        Locked locked;
        return std::make_unique<Frame>(live().frame());
    }

    std::vector<std::string> text() {
        Locked locked;
        return screen_lines(live().frame());
    }

    std::vector<LcdTextRun> runs() {
        Locked locked;
        std::vector<LcdTextRun> runs;
        lcd_read_runs(live().frame(), runs);
        return runs;
    }

    double expect_text(const std::string& text, double within, bool selected) {
        std::vector<LcdTextRun> runs;
        if (auto waited = wait_for(within, [&] {
                Locked locked;
                lcd_read_runs(live().frame(), runs);
                // The check runs under the lock and releases it before wait_for plays the next
                // frame.
                return lcd_shows_text(runs, text, selected);
            }))
            return *waited;
        // fail never returns, so nothing follows it.
        fail("expected " + std::string(selected ? "selected " : "") + "text \"" + text +
             "\" within " + seconds_text(within) + ", not shown");
    }

    State state_now() {
        Locked locked;
        live().activate();
        return State{state};
    }

    void snapshot(const fs::path& file, int scale) {
        const std::string path = file.string();
        uint8_t frame[LCD_FRAME_BYTES];
        {
            Locked locked;
            // The frame is copied under the lock; the file is written after the lock is released,
            // so slow disk work does not block other instruments.
            std::memcpy(frame, live().frame(), LCD_FRAME_BYTES);
        }
        write_frame(frame, path, scale);
    }

    // The latest `seconds` of frames as an animated GIF.
    void write_gif(const fs::path& file, double seconds, int scale) {
        const std::string path = file.string();
        if (!std::isfinite(seconds) || seconds <= 0)
            throw py::value_error("seconds must be more than 0");
        Locked locked;
        // ceil(5 × 50) gives 250 frames for 5 s. Fewer come back when less history has been
        // recorded.
        const auto frames =
            live().recent_frames(static_cast<int>(std::ceil(seconds * sim::kFramesPerSecond)));
        const fs::path parent = fs::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty()) fs::create_directories(parent, ec);
        FrameGifWriter gif;
        std::string why;
        if (!gif.open(path, scale, why)) throw py::value_error(why);
        // With nothing recorded yet, the current frame alone is written, so the GIF always has a
        // frame. kFrameMs / 10 gives each frame's delay in hundredths of a second, the unit GIF
        // delays use.
        if (frames.empty()) gif.add(live().frame(), sim::kFrameMs / 10);
        for (const uint8_t* frame : frames) gif.add(frame, sim::kFrameMs / 10);
        if (!gif.finish(why)) throw py::value_error(why);
    }

    // Waits, frame by frame, for `holds` (checked before each frame), at most `within` seconds.
    // The seconds waited, or nullopt when it never held.
    template <typename Check>
    std::optional<double> wait_for(double within, Check holds) {
        // within=0 allows no frames: the condition is checked once and nothing is played.
        const int64_t most = within_frames(within);
        for (int64_t waited = 0;; ++waited) {
            // The check comes before each frame. waited counts the frames played so far, so a
            // condition that holds at once gives 0.0, and one that holds after 3 frames gives
            // 0.06.
            if (holds()) return double(waited) / sim::kFramesPerSecond;
            if (waited == most) return std::nullopt;
            // Signals are checked between frames, so Ctrl-C stops a long expectation.
            check_signals();
            Command c = command(Op::kWait);
            c.args = sim::Frames{1};
            play(c);
        }
    }

    double expect_screen(const std::string& name, double within) {
        const ScreenFn want = screen_fn(name);
        if (auto waited = wait_for(within, [&] {
                Locked locked;
                live().activate();
                return state.currentScreen == want;
            }))
            return *waited;
        // screen() is evaluated while the message is built and takes the lock itself.
        fail("expected screen " + name + " within " + seconds_text(within) + ", got " + screen());
    }

    double expect(const py::function& predicate, double within, const std::string& what) {
        // Wrapped as a reference, so the predicate sees this same instrument and Python never
        // takes ownership of it.
        py::object self = py::cast(this, py::return_value_policy::reference);
        if (auto waited = wait_for(within, [&] { return py::bool_(predicate(self)).cast<bool>(); }))
            return *waited;
        fail("expected " + (what.empty() ? std::string("the condition") : what) + " within " +
             seconds_text(within) + ", it never held");
    }

    py::object out_dir() const { return outDir_; }
    void set_out_dir(py::object dir) {
        // os.fspath accepts a str or a path-like object, and the result is stored as a str. None
        // restores the default, a temporary folder made on the first failure.
        outDir_ = dir.is_none() ? dir : py::str(py::module_::import("os").attr("fspath")(dir));
    }

    // Raises AssertionError: `what`, then what the screen shows and where its frame was written.
    [[noreturn]] void fail(const std::string& what) {
        uint8_t frame[LCD_FRAME_BYTES];
        std::string screenName;
        {
            Locked locked;
            // The frame and the screen's name are read under one lock, so they describe the same
            // moment.
            std::memcpy(frame, live().frame(), LCD_FRAME_BYTES);
            live().activate();
            screenName = screen_string(state.currentScreen);
        }
        std::string message = what + "\nthe screen (" + screenName + ") shows:\n";
        for (const std::string& line : screen_lines(frame)) message += "    " + line + "\n";
        if (outDir_.is_none())
            outDir_ = py::module_::import("tempfile").attr("mkdtemp")(py::arg("prefix") = "qv7-");
        // failures_ is incremented before use, so names start at 1: the second failure at frame
        // 250 gives expect_2_frame250.
        const std::string base =
            (fs::path(py::str(outDir_).cast<std::string>()) /
             ("expect_" + std::to_string(++failures_) + "_frame" + std::to_string(frames())))
                .string();
        // A failed write is only noted in the message; the AssertionError is still raised.
        try {
            write_frame(frame, base + ".png", 2);
            write_frame(frame, base + ".txt", 1);
            message += "frame written to " + base + ".png and .txt";
        } catch (const std::exception& e) {
            message += std::string("the frame could not be written: ") + e.what();
        }
        // The AssertionError is set, then error_already_set hands it to Python as it is.
        PyErr_SetString(PyExc_AssertionError, message.c_str());
        throw py::error_already_set();
    }

private:
    sim::LiveInstrument& live() {
        // Every operation on a closed instrument raises ValueError from here.
        if (!live_) throw py::value_error("operation on a closed instrument");
        return *live_;
    }

    sim::Host& host() {
        Locked locked;
        live().activate();
        return sim::host;
    }

    static Command command(Op op) {
        // Value-initialised, so a command without arguments, such as On, carries default args.
        Command c{};
        c.op = op;
        return c;
    }

    void play(Op op) { play(command(op)); }

    // Long runs let other Python threads go on meanwhile.
    void play(const Command& c, bool releaseGil = false) {
        // Checked before locking, so a closed instrument raises without waiting for the lock.
        live();
        Locked locked;
        if (releaseGil) {
            // The GIL is released inside the lock's scope. The guards end in reverse order, so the
            // GIL is taken back before the live lock is released.
            py::gil_scoped_release free;
            live_->play(c);
        } else {
            live_->play(c);
        }
    }

    static std::string seconds_text(double seconds) {
        std::string text = py::repr(py::float_(seconds)).cast<std::string>();
        return text + " s";
    }

    static sim::Trace to_trace(const py::object& rows);

    std::unique_ptr<sim::LiveInstrument> live_;
    py::object outDir_ = py::none();
    int failures_ = 0;
};

int64_t row_count(const py::handle& value, size_t row, const char* column) {
    // bool is excluded even though Python's bool is an int subclass: True is not an ADC count.
    // PyIndex_Check accepts ints and objects with __index__, such as numpy integers, but not
    // floats.
    if (py::isinstance<py::bool_>(value) || !PyIndex_Check(value.ptr()))
        throw py::type_error("trace row " + std::to_string(row) + ": " + column +
                             " must be an integer count, got " +
                             py::repr(value).cast<std::string>());
    const int64_t count =
        py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr())).cast<int64_t>();
    if (count < 0 || count > kAdcMax)
        throw py::value_error("trace row " + std::to_string(row) + ": " + column +
                              " must be an ADC count from 0 to 4096, got " + std::to_string(count));
    return count;
}

sim::Trace Instrument::to_trace(const py::object& rows) {
    sim::Trace trace;
    // Asking whether rows is an array would import numpy: only a program that has imported it
    // can hold one, and pairs need no numpy.
    const bool numpy = py::module_::import("sys").attr("modules").contains("numpy");
    if (numpy && py::isinstance<py::array>(rows)) {
        const py::array array = py::reinterpret_borrow<py::array>(rows);
        // Checked before the conversion: a (2,) array, or an (n, 3) one, is rejected with its
        // shape.
        if (array.ndim() != 2 || array.shape(1) != 2)
            throw py::value_error("a trace array has shape (n, 2), one (y, z) row a frame; got " +
                                  py::str(py::tuple(rows.attr("shape"))).cast<std::string>());
        const char kind = array.dtype().kind();
        // Integer, unsigned and floating kinds are accepted; bool and every other kind are
        // rejected.
        if (kind != 'i' && kind != 'u' && kind != 'f')
            throw py::type_error("a trace array holds integer counts, not dtype " +
                                 py::str(array.dtype()).cast<std::string>());
        // forcecast converts any accepted dtype to a C-ordered double array, so one loop reads
        // them all. Float entries must be whole: 2048.0 passes, 2048.5 does not.
        const auto values = py::array_t<double, py::array::c_style | py::array::forcecast>(array);
        const auto view = values.unchecked<2>();
        trace.rows.reserve(static_cast<size_t>(view.shape(0)));
        for (py::ssize_t i = 0; i < view.shape(0); ++i) {
            int32_t yz[2];
            for (int j = 0; j < 2; ++j) {
                const double v = view(i, j);
                // Written as a negated range test, so NaN, which fails both comparisons, is
                // rejected too.
                if (!(v >= 0 && v <= kAdcMax) || v != std::floor(v))
                    throw py::value_error("trace row " + std::to_string(i) + ": " +
                                          (j == 0 ? "y" : "z") +
                                          " must be an ADC count from 0 to 4096, got " +
                                          py::repr(py::float_(v)).cast<std::string>());
                yz[j] = static_cast<int32_t>(v);
            }
            // The first field of every row is set to 0.
            trace.rows.push_back({0, yz[0], yz[1]});
        }
        return trace;
    }
    // A str is iterable but is rejected: its characters are not rows.
    if (!py::isinstance<py::iterable>(rows) || py::isinstance<py::str>(rows))
        throw py::type_error(
            "trace() takes an iterable of (y, z) pairs or an array of shape (n, 2)");
    size_t index = 0;
    for (const py::handle row : rows) {
        // A row must be a non-string sequence of length 2: (y, z) and [y, z] both pass, and "ab"
        // and (y,) do not.
        if (!py::isinstance<py::sequence>(row) || py::isinstance<py::str>(row) || py::len(row) != 2)
            throw py::type_error("trace row " + std::to_string(index) +
                                 ": expected a (y, z) pair, got " +
                                 py::repr(row).cast<std::string>());
        const py::sequence pair = py::reinterpret_borrow<py::sequence>(row);
        const int64_t y = row_count(pair[0], index, "y");
        const int64_t z = row_count(pair[1], index, "z");
        trace.rows.push_back({0, static_cast<int32_t>(y), static_cast<int32_t>(z)});
        ++index;
    }
    return trace;
}

// The result of a script run, as qv7-scenario reports it.
struct ScriptResult {
    std::string outcome;  // passed, failed, trouble
    std::vector<std::string> failures;
    int64_t frames = 0;
    bool passed() const { return outcome == "passed"; }
    // passed maps to 0, failed to 1, and anything else, trouble included, to 2.
    int exit_status() const { return outcome == "passed" ? 0 : outcome == "failed" ? 1 : 2; }
};

ScriptResult run_script(const fs::path& scriptPath, const fs::path& outPath, int scale,
                        const std::string& gif, const std::string& log, const std::string& plot) {
    const std::string path = scriptPath.string();
    const std::string out = outPath.string();
    // Here the scale runs from 1 to 16, checked before the script is read.
    if (scale < 1 || scale > 16) throw py::value_error("scale must be from 1 to 16");
    ScriptResult result;
    std::vector<std::string> errors;
    std::string text, why;
    sim::Script script;
    // The script's path is taken relative to the current folder; the files it names are then
    // loaded relative to the script's own folder.
    if (!sim::DiskFiles(".").read_text(path, text, why)) {
        errors.push_back(path + ": cannot read the script: " + why);
    } else {
        script = sim::parse_script(text, path, errors);
        sim::DiskFiles files(fs::path(path).parent_path().string());
        sim::load_script_files(script, files, errors);
    }
    // Any problem from reading, parsing or loading makes the result trouble with every error
    // listed, and nothing is run.
    if (!errors.empty()) {
        result.outcome = "trouble";
        result.failures = errors;
        return result;
    }
    RunOutputs outputs;
    outputs.folder = out;
    outputs.scale = scale;
    // Output names are placed inside the out folder; an empty name stays empty.
    auto place = [&](const std::string& file) {
        return file.empty() ? std::string() : (fs::path(out) / file).string();
    };
    outputs.gif = place(gif);
    outputs.log = place(log);
    outputs.plot = place(plot);
    std::error_code ec;
    fs::create_directories(out, ec);
    sim::PlayResult played;
    // A folder that cannot be made is reported as trouble, in the same shape as a failed run.
    if (ec) {
        played.outcome = sim::Outcome::kTrouble;
        played.reason = "cannot make folder " + out + ": " + ec.message();
    } else {
        // The run holds the live lock for its whole length, with the GIL released, so no
        // Instrument call can interleave with it while other Python threads go on.
        Locked locked;
        py::gil_scoped_release free;
        sim::live_release_globals();
        played = run_scenario(script, outputs).play;
    }
    result.outcome = played.outcome == sim::Outcome::kPassed   ? "passed"
                     : played.outcome == sim::Outcome::kFailed ? "failed"
                                                               : "trouble";
    // A reason is added only when the run gave one, so a clean pass has no failures.
    if (!played.reason.empty()) result.failures.push_back(played.reason);
    result.frames = played.frames;
    return result;
}

}  // namespace

PYBIND11_MODULE(_qv7, m) {
    m.doc() = "The QV-7 G-force panel instrument, simulated in-process.";
    // The tuples are built once, at import, from the same tables the lookups use, so the listed
    // names always match what is accepted.
    m.attr("KEYS") = py::tuple(py::cast(key_names()));
    m.attr("SCREENS") = py::tuple(py::cast(screen_names()));
    m.attr("PRESETS") = py::tuple(py::cast(preset_names()));
    std::vector<std::string> fields;
    for (int i = 0; i < sim::kStateFieldCount; ++i) fields.emplace_back(sim::kStateFields[i].name);
    m.attr("FIELDS") = py::tuple(py::cast(fields));
    m.attr("FRAMES_PER_SECOND") = sim::kFramesPerSecond;

    py::class_<Frame>(m, "Frame", py::buffer_protocol(),
                      "One LCD frame, immutable. numpy.asarray(frame) is a read-only (64, 128) "
                      "bool view of its pixels, rows top first, True for a lit pixel.")
        .def(py::init(&frame_from_bytes), py::arg("data"),
             "A frame from its 1024 bytes in the framebuffer's layout.")
        .def_static("from_art", &frame_from_art, py::arg("art"),
                    "A frame from text art: 64 lines of 128 '#' (lit) or '.'.")
        .def_static("load", &frame_load, py::arg("path"),
                    "A frame read from a .png written by snapshot() or from text art.")
        .def_property_readonly(
            "bytes",
            [](const Frame& f) {
                return py::bytes(reinterpret_cast<const char*>(f.bytes), LCD_FRAME_BYTES);
            },
            "The 1024 bytes in the framebuffer's layout: 8 pages of 128 column bytes, bit 0 the "
            "top row of the page.")
        .def(
            "text", [](const Frame& f) { return screen_lines(f.bytes); },
            "The frame's text, a line a row, as the text reader reads it.")
        .def(
            "art", [](const Frame& f) { return frame_to_art(f.bytes); },
            "The frame as text art: 64 lines of 128 '#' (lit) or '.', each ending in a newline.")
        .def(
            "lit", [](const Frame& f, int x, int y) { return lcd_lit(f.bytes, x, y); },
            py::arg("x"), py::arg("y"), "Whether pixel (x, y) is lit; outside the screen False.")
        .def(
            "difference",
            [](const Frame& f, const Frame& other) {
                return frame_difference(f.bytes, other.bytes);
            },
            py::arg("other"), "The number of pixels lit in one frame and not in the other.")
        .def(
            "write",
            [](const Frame& f, const fs::path& path, int scale) {
                write_frame(f.bytes, path.string(), scale);
            },
            py::arg("path"), py::arg("scale") = 2,
            "Writes the frame as PNG (.png, scale pixels a side per LCD pixel) or text art "
            "(.txt).")
        .def(
            "write_diff",
            [](const Frame& f, const Frame& expected, const fs::path& path, int scale) {
                if (!write_frame_diff_png(f.bytes, expected.bytes, path.string(), scale))
                    throw py::value_error("cannot write " + path.string());
            },
            py::arg("expected"), py::arg("path"), py::arg("scale") = 2,
            "Writes a PNG of both frames: pixels lit only here red, only in expected blue.")
        .def("__eq__",
             [](const Frame& f, const py::object& other) -> py::object {
                 // Returning NotImplemented lets Python try the other operand's __eq__, and fall
                 // back to identity, instead of raising.
                 if (!py::isinstance<Frame>(other))
                     return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                 return py::bool_(
                     std::memcmp(f.bytes, other.cast<const Frame&>().bytes, LCD_FRAME_BYTES) == 0);
             })
        .def(
            "__hash__",
            [](const Frame& f) {
                // The hash is taken over the same bytes __eq__ compares, so equal frames hash
                // equal.
                return py::hash(py::bytes(reinterpret_cast<const char*>(f.bytes), LCD_FRAME_BYTES));
            })
        .def("__repr__",
             [](const Frame& f) {
                 int lit = 0;
                 // The lit pixels are counted from the pixel array built at construction.
                 for (const auto& row : f.pixels)
                     for (bool p : row) lit += p;
                 return "<qv7.Frame " + std::to_string(lit) + " pixels lit>";
             })
        .def_property_readonly("shape", [](const Frame&) { return py::make_tuple(64, 128); })
        .def_buffer([](Frame& f) {
            // One byte a bool ("?") in two dimensions, with strides of LCD_WIDTH bytes a row and 1
            // a column. The last argument marks the view read-only, so numpy cannot change an
            // immutable frame.
            return py::buffer_info(&f.pixels[0][0], sizeof(bool), "?", 2, {LCD_HEIGHT, LCD_WIDTH},
                                   {LCD_WIDTH, 1}, true);
        });

    py::enum_<LcdFont>(m, "Font",
                       "The LCD's fonts: 5x7, 8x8 (tall when double height), big digits.")
        .value("SMALL", LcdFont::Small)
        .value("NORMAL", LcdFont::Normal)
        .value("BIG", LcdFont::Big);

    py::class_<LcdTextRun>(m, "Run", "A run of text read from the LCD: one font, height and video.")
        .def_readonly("x", &LcdTextRun::x, "Left column of the first character's cell.")
        .def_readonly("y", &LcdTextRun::y, "The y the text was drawn at.")
        .def_readonly("font", &LcdTextRun::font)
        .def_readonly("tall", &LcdTextRun::tall, "8x8 font in double height.")
        .def_readonly("inverse", &LcdTextRun::inverse, "Inverse video: selected.")
        .def_readonly("text", &LcdTextRun::text)
        .def("__repr__", [](const LcdTextRun& r) {
            return "<qv7.Run " + py::repr(py::str(r.text)).cast<std::string>() + " at (" +
                   std::to_string(r.x) + ", " + std::to_string(r.y) + ")" +
                   (r.inverse ? " inverse" : "") + (r.tall ? " tall" : "") + ">";
        });

    py::class_<State>(m, "State",
                      "The instrument's numeric fields at one moment, read-only, by their script "
                      "names; G values in tenths of a g, as in scripts.")
        .def("__getattr__", &State::get, py::arg("name"))
        .def("__getitem__", &State::get, py::arg("name"))
        .def("__setattr__",
             [](State&, const std::string& name, const py::object&) {
                 // Every assignment raises, whatever the name, so a State cannot gain or change
                 // attributes.
                 throw py::attribute_error("the state is read-only: " + name +
                                           " changes through the instrument's actions");
             })
        .def("__dir__",
             [](const State&) {
                 // Lists the field names, so dir() and tab completion show what __getattr__
                 // answers.
                 std::vector<std::string> names;
                 for (int i = 0; i < sim::kStateFieldCount; ++i)
                     names.emplace_back(sim::kStateFields[i].name);
                 return names;
             })
        .def("as_dict", &State::as_dict, "Every field by name; arrays as tuples.")
        .def("__repr__", [](const State& s) {
            return "qv7.State(" + py::repr(s.as_dict()).cast<std::string>() + ")";
        });

    py::class_<ScriptResult>(m, "ScriptResult",
                             "What run_script() found, as qv7-scenario reports it.")
        .def_readonly("outcome", &ScriptResult::outcome, "'passed', 'failed' or 'trouble'.")
        .def_readonly("failures", &ScriptResult::failures,
                      "The failure lines: 'SCRIPT:LINE: expected ..., got ...', or every problem "
                      "found before running.")
        .def_readonly("frames", &ScriptResult::frames, "Frames recorded, 20 ms each.")
        .def_property_readonly("passed", &ScriptResult::passed)
        .def_property_readonly("exit_status", &ScriptResult::exit_status,
                               "qv7-scenario's exit status: 0 passed, 1 failed, 2 trouble.")
        .def("__bool__", &ScriptResult::passed)
        .def("__repr__", [](const ScriptResult& r) {
            // Shows only the first failure, to keep the repr to one line.
            return "<qv7.ScriptResult " + r.outcome + ", " + std::to_string(r.frames) + " frames" +
                   (r.failures.empty() ? "" : ": " + r.failures.front()) + ">";
        });

    // Default history_seconds 5.0; close, __exit__ and destruction all release the live instrument
    // under the lock.
    py::class_<Instrument>(m, "Instrument",
                           "A QV-7 instrument as at program start: off, sliders at 2048, switches "
                           "off. Independent of every other instance.")
        .def(py::init<double>(), py::arg("history_seconds") = 5.0)
        .def("close", &Instrument::close)
        .def_property_readonly("closed", &Instrument::closed)
        .def("__enter__", [](py::object self) { return self; })
        .def("__exit__", [](Instrument& i, py::args) { i.close(); })
        .def("on", &Instrument::on)
        .def("off", &Instrument::off)
        .def("wait", &Instrument::wait, py::kw_only(), py::arg("frames") = py::none(),
             py::arg("seconds") = py::none())
        .def("key", &Instrument::key, py::arg("name"), py::arg("times") = 1)
        .def("press", &Instrument::press, py::arg("name"))
        .def_property("y", &Instrument::y, &Instrument::set_y)
        .def_property("z", &Instrument::z, &Instrument::set_z)
        .def("preset", &Instrument::preset, py::arg("name"))
        .def("calibrate", &Instrument::calibrate, py::arg("which"))
        .def("switch", &Instrument::set_switch, py::arg("name"), py::arg("on"))
        .def("trace", &Instrument::trace, py::arg("rows"))
        .def_property_readonly("screen", &Instrument::screen)
        .def_property_readonly("power", &Instrument::power)
        .def_property_readonly("led", &Instrument::led)
        .def_property_readonly("frames", &Instrument::frames)
        .def_property_readonly("time", &Instrument::time)
        .def_property_readonly("frame", &Instrument::frame)
        .def_property_readonly("state", &Instrument::state_now)
        .def("snapshot", &Instrument::snapshot, py::arg("path"), py::arg("scale") = 2)
        .def("write_gif", &Instrument::write_gif, py::arg("path"), py::arg("seconds") = 5.0,
             py::arg("scale") = 2)
        .def("expect_screen", &Instrument::expect_screen, py::arg("name"), py::kw_only(),
             py::arg("within") = 1.0)
        .def("text", &Instrument::text)
        .def("runs", &Instrument::runs)
        .def("expect_text", &Instrument::expect_text, py::arg("text"), py::kw_only(),
             py::arg("within") = 1.0, py::arg("selected") = false)
        .def("expect", &Instrument::expect, py::arg("predicate"), py::kw_only(),
             py::arg("within") = 1.0, py::arg("what") = "")
        .def_property("out_dir", &Instrument::out_dir, &Instrument::set_out_dir);

    // Every option after path is keyword-only; empty gif, log and plot names stay empty paths.
    m.def("run_script", &run_script, py::arg("path"), py::kw_only(), py::arg("out") = ".",
          py::arg("scale") = 2, py::arg("gif") = "", py::arg("log") = "", py::arg("plot") = "");
}
