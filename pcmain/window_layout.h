// Where the simulator window's controls lie: one table, read by the window that places them
// (pcmain.cpp), by the program that paints the instrument's face behind them (tools/face), so that
// the keys, the knob, the LED and the LCD window of the picture lie under their controls, and by
// the window's tests. Plain values, no toolkit.
//
// Positions are left and top within the parent (the window's client area, or the control named as
// parent), sizes are width and height, all in pixels at 96 pixels per inch. The rows are in the
// order the window creates its controls: where two overlap, the later one lies over the earlier.
#pragma once

#include <array>
#include <string_view>

namespace window_layout {

struct Rect {
    int left, top, width, height;

    constexpr int right() const { return left + width; }   // one past the last column
    constexpr int bottom() const { return top + height; }  // one past the last row
};

struct Control {
    std::string_view name;    // also the widget's object name
    std::string_view parent;  // empty: the window itself
    Rect rect;
    std::string_view caption;  // empty where the control shows none
};

inline constexpr int kClientWidth = 621;
inline constexpr int kClientHeight = 404;

// clang-format off
inline constexpr std::array kControls = {
    Control{"Image2",     "",          {0, 0, 336, 323},     ""},  // the instrument's face
    Control{"Label13",    "",          {408, 16, 6, 13},     "0"},
    Control{"Shape1",     "",          {153, 17, 29, 29},    ""},  // the alarm LED
    Control{"Image3",     "",          {73, 239, 49, 49},    ""},  // over the F1 key
    Control{"Image5",     "",          {142, 253, 49, 49},   ""},  // over the knob
    Control{"Image6",     "",          {214, 240, 49, 49},   ""},  // over the F2 key
    Control{"Label1",     "",          {344, 16, 45, 13},    "GForce Y"},
    Control{"Label2",     "",          {344, 48, 45, 13},    "GForce Z"},
    Control{"Label3",     "",          {408, 48, 6, 13},     "0"},
    Control{"Button1",    "",          {24, 328, 129, 49},   "ON"},
    Control{"Button2",    "",          {176, 328, 137, 49},  "OFF"},
    Control{"TrackBar1",  "",          {448, 8, 161, 45},    ""},
    Control{"StatusBar1", "",          {0, 385, 621, 19},    ""},
    Control{"Panel1",     "",          {39, 92, 259, 131},   ""},  // over the LCD window
    Control{"Image1",     "Panel1",    {1, 1, 257, 129},     ""},  // the LCD view
    Control{"CheckBox2",  "",          {360, 88, 97, 17},    "Calibrate"},
    Control{"CheckBox3",  "",          {472, 88, 97, 17},    "KeyFast"},
    Control{"TrackBar2",  "",          {447, 40, 161, 45},   ""},
    Control{"Button3",    "",          {188, 295, 77, 25},   "AntiClockwise"},
    Control{"Button4",    "",          {96, 295, 57, 25},    "Clockwise"},
    Control{"GroupBox1",  "",          {384, 120, 185, 153}, " Unit Orientation "},
    Control{"Button5",    "GroupBox1", {14, 24, 75, 25},     "1G"},
    Control{"Button6",    "GroupBox1", {102, 24, 75, 25},    "0G"},
    Control{"Button7",    "GroupBox1", {14, 72, 75, 25},     "Left"},
    Control{"Button8",    "GroupBox1", {102, 72, 75, 25},    "Right"},
    Control{"Button9",    "GroupBox1", {54, 112, 75, 25},    "Down"},
    Control{"Button10",   "",          {392, 304, 75, 25},   "Calibrate 1G"},
    Control{"Button11",   "",          {488, 304, 75, 25},   "Calibrate 0G"},
};
// clang-format on

// The row of a control, found while compiling: a name not in the table does not build.
consteval const Control& control(std::string_view name) {
    for (const Control& row : kControls)
        if (row.name == name) return row;
    throw "no control of that name in window_layout::kControls";
}

}  // namespace window_layout
