// The LCD read as text: the texts a frame shows, found in its pixels with the instrument's own
// fonts (the 8x8 font in normal and double height, the 5x7 font and the large digits, each lit on
// unlit and in inverse video). Nothing here looks at the instrument's state, so what it reports is
// what a user sees.
//
// What counts as shown: a character is read when the part of its cell that lies on the screen
// shows exactly its glyph (lit where the glyph is, unlit elsewhere; the other way round in inverse
// video) and every lit pixel of the glyph lies on the screen. A character cut at an edge, or one
// that something else has drawn into, is not read; its neighbours still are, as separate runs when
// the cut lies inside a text. Cells of 8x8 and 5x7 text may hang over the left, right or bottom
// edge where their glyph is blank; inverse cells lie wholly on the screen.
//
// A run is a row of characters of one font, height and video on one pitch (8 columns for the 8x8
// font, 6 for the 5x7, the drawn advances for the large digits). Blank cells between its
// characters read as spaces; in inverse video a space is a solid cell and counts at either end
// too, while normal-video spaces at the ends of a text leave nothing to see and are not reported.
// A run holds at least one letter or digit: a lone sign or symbol, or an inverse block, is not
// text (icons and the bar graph contain such shapes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class LcdFont : uint8_t {
    Small,
    Normal,
    Big
};  // 5x7, 8x8 (`tall` = double height), big digits

struct LcdTextRun {
    int x;  // left column of the first character's cell (negative when it hangs off the left)
    int y;  // the y the text was drawn at: the cell's top row (5x7: the glyph's top row)
    LcdFont font;
    bool tall;
    bool inverse;
    std::string text;
};

// The texts a frame (LCD_FRAME_BYTES in frameBuffer's layout) shows, in reading order: lines top
// to bottom, runs left to right within a line. Reuses `runs`' storage; allocates only while the
// vector or its strings grow past what earlier calls left them.
void lcd_read_runs(const uint8_t* frame, std::vector<LcdTextRun>& runs);

// The screen as lines: runs that share a line joined with the blanks between them, one space for
// every 8 columns of gap (at least one). Reuses `lines`' storage.
void lcd_text_lines(const std::vector<LcdTextRun>& runs, std::vector<std::string>& lines);

// The lines of a frame joined with '\n'.
std::string lcd_screen_text(const uint8_t* frame);

// Whether `text` appears within one run or across a line's runs joined with their blanks; with
// selectedOnly, only inverse-video text counts. An empty text appears on any screen that shows
// some text (selectedOnly: some inverse text). Allocates nothing.
bool lcd_shows_text(const std::vector<LcdTextRun>& runs, std::string_view text, bool selectedOnly);

// The columns and rows a run covers from (x, y): for the 5x7 font from row y - 1.
int lcd_run_width(const LcdTextRun& run);
int lcd_run_height(const LcdTextRun& run);

// A frame as text art (frames/frame_art.h) with the text read from it beside the art, each line
// of text on the art row where its line starts. For looking at what the reader makes of a frame.
std::string lcd_text_beside_art(const uint8_t* frame);
