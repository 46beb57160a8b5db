// The model routines: one plotting routine that clips, and every other routine built on it pixel
// by pixel, exactly as the LCD layer first drew. Slow on purpose; never change a pixel here.
#include "tests/firmware/lcd_reference.h"

#include <cstring>

#include "firmware/firmware.h"
#include "firmware/lcd/lcd_i.h"

namespace lcdref {

// --- primitives -----------------------------------------------------------------------------

RightOfScreen* droppedRight = nullptr;

// A slow model of the display drawing routines. Every pixel of every shape, glyph, widget and bar
// passes through lcd_pixel, which alone clips to the screen, while lcd_icon copies bytes straight
// into state.frameBuffer. lcd_line walks signed 32-bit ends with one Bresenham error term and cuts
// each plotted point to 8 bits, so off-screen points wrap or drop one by one; rectangles, fills,
// bars and the big-text marks are all built from lines. The const forms first pass text through
// lcd_stage into a static buffer of their own. Setting droppedRight makes lcd_pixel record every
// pixel it is asked to turn on right of the screen.
void lcd_pixel(uint8_t x, uint8_t y, uint8_t on) {
    // The record is taken before clipping and only for x past the right edge, with any y from 0 to
    // 255; pixels turned off are not recorded.
    if (x >= LCD_WIDTH && on != 0 && droppedRight != nullptr) mark(*droppedRight, x, y);
    if (x >= LCD_WIDTH || y >= LCD_HEIGHT) return;
    // Each byte is one column of an 8-row page, at index (y / 8) * LCD_WIDTH + x: (5, 9) lands in
    // byte 133 and (127, 63) in byte 1023.
    uint8_t& column = state.frameBuffer[(y / 8) * LCD_WIDTH + x];
    if (on != 0)
        column |= pageBitMask[y % 8];
    else
        column &= static_cast<uint8_t>(~pageBitMask[y % 8]);
}

void lcd_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t on) {
    // The differences are taken in 64 bits, so a span from INT32_MIN to INT32_MAX cannot overflow.
    const int64_t dx = x1 > x0 ? int64_t{x1} - x0 : int64_t{x0} - x1;
    const int64_t dy = y1 > y0 ? int64_t{y1} - y0 : int64_t{y0} - y1;
    const int64_t sx = x0 > x1 ? -1 : 1;
    const int64_t sy = y0 > y1 ? -1 : 1;
    int64_t x = x0;
    int64_t y = y0;
    auto plot = [&] {
        // Only the plotted point is cut to its low 8 bits; the walk itself keeps full coordinates.
        // A y of -200 plots on row 56, and an x of -2 becomes 254, which lcd_pixel drops.
        lcd_pixel(static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF), on);
    };
    // When dx equals dy, this x-major branch takes a diagonal step every time, because e starts at
    // dy and stays positive.
    if (dx >= dy) {
        // Trace (0,0) to (4,2): dx 4, dy 2, e 0. It plots (0,0), and e is not above 0, so x goes
        // to 1 and e to 4. It plots (1,0), then steps diagonally to (2,1) with e back to 0, plots
        // it, moves to (3,1) with e 4, and ends at (4,2).
        int64_t e = 2 * dy - dx;
        // The loop runs dx + 1 times, so both ends are plotted, and a zero-length line plots its
        // single point.
        for (int64_t n = 0; n <= dx; ++n) {
            plot();
            // With the strict test, e equal to 0 steps along the major axis only. So (4,2) to
            // (0,0) plots (3,2) and (1,1), where the other direction plots (1,0) and (3,1).
            if (e > 0) {
                x += sx;
                y += sy;
                e += 2 * dy - 2 * dx;
            } else {
                x += sx;
                e += 2 * dy;
            }
        }
    } else {
        // This is the y-major mirror of the branch above, with the roles of dx and dy swapped.
        int64_t e = 2 * dx - dy;
        for (int64_t n = 0; n <= dy; ++n) {
            plot();
            if (e > 0) {
                x += sx;
                y += sy;
                e += 2 * dx - 2 * dy;
            } else {
                y += sy;
                e += 2 * dx;
            }
        }
    }
}

// The four sides are separate lines, so corners are plotted twice and the ends need not be
// ordered. The uint8_t ends widen to int32_t, so nothing here wraps before lcd_line.
void lcd_rect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t on) {
    lcd_line(x0, y0, x0, y1, on);
    lcd_line(x0, y0, x1, y0, on);
    lcd_line(x1, y0, x1, y1, on);
    lcd_line(x0, y1, x1, y1, on);
}

void lcd_fill(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t on) {
    // x is an int, so x1 of 255 ends the loop instead of wrapping. When x0 is greater than x1,
    // nothing is drawn.
    for (int x = x0; x <= x1; ++x) lcd_line(x, y0, x, y1, on);
}

// --- text -----------------------------------------------------------------------------------

void lcd_text5(uint8_t x, uint8_t y, const char* text, uint8_t invertFrom) {
    // A null text draws nothing.
    if (text == nullptr) return;
    bool inverse = false;
    for (unsigned i = 0; text[i] != '\0'; ++i) {
        // Inversion starts at the character whose index equals invertFrom and stays on to the end;
        // 0 inverts the whole text.
        if (i == invertFrom) inverse = true;
        const uint8_t c = static_cast<uint8_t>(text[i]);
        // Codes 32 to 130 select a 5-byte glyph. Any other code draws as an empty cell, which
        // inverse mode lights completely.
        const uint8_t* glyph = c >= 32 && c <= 130 ? &font5x7[(c - 32) * 5] : nullptr;
        // The sixth column is the blank gap between characters; it takes part in inversion like
        // the glyph columns.
        for (uint8_t col = 0; col < 6; ++col) {
            const uint8_t bits = glyph != nullptr && col < 5 ? glyph[col] : 0;
            for (uint8_t r = 0; r < 8; ++r) {
                // Bit 7 of a glyph byte is the top row. The cell is drawn from y - 1, so with y 0
                // its top row wraps to 255 and is dropped.
                const bool set = (bits >> (7 - r)) & 1;
                // Pixels are only ever turned on: plain text lights the set bits and inverse text
                // lights the clear ones, so the background shows through everywhere else.
                if (set != inverse)
                    lcd_pixel(static_cast<uint8_t>(x + col), static_cast<uint8_t>(y + r - 1), 1);
            }
        }
        // The pen wraps modulo 256, so a long text runs off the right edge and comes back in at
        // the left.
        x = static_cast<uint8_t>(x + 6);
    }
}

void lcd_text5_centered(uint8_t cx, uint8_t y, const char* text, uint8_t invertFrom) {
    if (text == nullptr) return;
    // Half of 6 pixels per character is taken off modulo 256. "MENU" at cx 64 starts at x 52,
    // while 40 characters at cx 0 start at 136.
    lcd_text5(static_cast<uint8_t>(cx - 3 * std::strlen(text)), y, text, invertFrom);
}

void lcd_text8(uint8_t x, uint8_t y, const char* text, uint8_t tall, uint8_t inverse) {
    if (text == nullptr) return;
    static constexpr uint8_t kBlank[8] = {};
    for (const char* p = text; *p != '\0'; ++p) {
        // Codes below 32 wrap to large values, so one comparison keeps only codes 32 to 138; all
        // others draw blank.
        const uint8_t g = static_cast<uint8_t>(static_cast<uint8_t>(*p) - 32);
        const uint8_t* glyph = g <= 138 - 32 ? &font8x8[g * 8] : kBlank;
        for (uint8_t col = 0; col < 8; ++col) {
            const uint8_t px = static_cast<uint8_t>(x + col);
            for (uint8_t b = 0; b < 8; ++b) {
                // Here bit b is row b from the top, the reverse of the 5x7 font's order.
                const bool set = (glyph[col] & pageBitMask[b]) != 0;
                // Only inverse equal to 1 selects inverse mode, and then every pixel of the cell
                // is written, clearing the glyph's set bits. Any other value lights set bits only.
                if (inverse != 1 && !set) continue;
                const uint8_t on = inverse == 1 ? !set : 1;
                // Only tall equal to 1 doubles each row, giving a 16-row cell.
                if (tall == 1) {
                    lcd_pixel(px, static_cast<uint8_t>(y + 2 * b), on);
                    lcd_pixel(px, static_cast<uint8_t>(y + 2 * b + 1), on);
                } else {
                    lcd_pixel(px, static_cast<uint8_t>(y + b), on);
                }
            }
        }
        x = static_cast<uint8_t>(x + 8);
    }
}

void lcd_text8_centered(uint8_t cx, uint8_t y, const char* text, uint8_t tall, uint8_t inverse) {
    if (text == nullptr) return;
    // Half of 8 pixels per character is taken off, modulo 256.
    lcd_text8(static_cast<uint8_t>(cx - 4 * std::strlen(text)), y, text, tall, inverse);
}

namespace {

void bar(int x, int y) {
    // Four horizontal lines, 12 pixels wide, cover rows y + 13 to y + 16.
    for (int i = 0; i < 4; ++i) lcd_line(x, y + 13 + i, x + 11, y + 13 + i, 1);
}

void digit(uint8_t x, uint8_t y, uint8_t c) {
    // The slots are 88 bytes (4 pages of 22 columns) counted from code 45, so '/' uses slot 2 and
    // '0' uses slot 3.
    const uint8_t* slot = &fontBigDigits[(c - 45) * 88];
    for (uint8_t p = 0; p < 4; ++p)
        for (uint8_t col = 0; col < 22; ++col)
            for (uint8_t b = 0; b < 8; ++b)
                if (slot[p * 22 + col] & pageBitMask[b])
                    lcd_pixel(static_cast<uint8_t>(x + col), static_cast<uint8_t>(y + 8 * p + b),
                              1);
}

}  // namespace

void lcd_big_text(uint8_t x, uint8_t y, const char* text) {
    if (text == nullptr) return;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t c = static_cast<uint8_t>(*p);
        // Any code without a shape below, such as a space or 'A', leaves a blank 22-pixel advance.
        uint8_t advance = 22;
        if (c == '-') {
            bar(x, y);
            advance = 14;
        } else if (c == '+') {
            // A 4-column vertical stroke across rows y + 9 to y + 20 crosses the minus bar to form
            // the plus sign.
            for (int i = 0; i < 4; ++i) lcd_line(x + 4 + i, y + 9, x + 4 + i, y + 20, 1);
            bar(x, y);
            advance = 14;
        } else if (c == '.') {
            // The dot spans columns x + 2 to x + 6: a 4-row core with 2-row shoulders, so its
            // corners are cut.
            lcd_line(x + 2, y + 27, x + 2, y + 28, 1);
            for (int i = 3; i <= 5; ++i) lcd_line(x + i, y + 26, x + i, y + 29, 1);
            lcd_line(x + 6, y + 27, x + 6, y + 28, 1);
            advance = 12;
        } else if (c >= '/' && c <= '9') {
            digit(x, y, c);
        }
        x = static_cast<uint8_t>(x + advance);
    }
}

// Each const form has its own static buffer, so a call cannot overwrite the staged text of a
// different form.
void lcd_text5_const(uint8_t x, uint8_t y, const char* text, uint8_t invertFrom) {
    static char staged[kStageSize];
    lcd_text5(x, y, lcd_stage(staged, text), invertFrom);
}

void lcd_text5_centered_const(uint8_t cx, uint8_t y, const char* text, uint8_t invertFrom) {
    static char staged[kStageSize];
    lcd_text5_centered(cx, y, lcd_stage(staged, text), invertFrom);
}

void lcd_text8_const(uint8_t x, uint8_t y, const char* text, uint8_t tall, uint8_t inverse) {
    static char staged[kStageSize];
    lcd_text8(x, y, lcd_stage(staged, text), tall, inverse);
}

void lcd_text8_centered_const(uint8_t cx, uint8_t y, const char* text, uint8_t tall,
                              uint8_t inverse) {
    static char staged[kStageSize];
    lcd_text8_centered(cx, y, lcd_stage(staged, text), tall, inverse);
}

// --- widgets --------------------------------------------------------------------------------

void ui_title(const char* text) {
    static char staged[kStageSize];
    const int n = static_cast<int>(std::strlen(lcd_stage(staged, text)));
    // The text is drawn from the buffer that lcd_stage filled, and its length is measured from the
    // same staged copy. For 5 characters it spans x 44 to 83.
    lcd_text8(static_cast<uint8_t>(64 - 4 * n), 0, staged, 0, 0);
    // With n 5, the left rule runs from 0 to 46 and the right rule from 82 to 127 on row 4. For
    // long titles the ends go negative and wrap per pixel.
    lcd_line(0, 4, 66 - 4 * n, 4, 1);
    lcd_line(62 + 4 * n, 4, 127, 4, 1);
}

void ui_scroll_indicator(uint8_t position, uint8_t count) {
    lcd_line(125, 8, 125, 63, 1);
    if (count == 0) return;
    // Lengths are in tenths of a pixel over 56 rows. For count 7 the step is 80, so position 2
    // gives top (160 + 80) / 10 = 24 and bottom 32.
    const int step = 560 / count;
    const int top = (position * step + 80) / 10;
    const int bottom = top + step / 10;
    // top and bottom are cut to 8 bits, so large positions wrap or fall below the screen, where
    // lcd_fill's rows are dropped.
    lcd_fill(123, static_cast<uint8_t>(top), 127, static_cast<uint8_t>(bottom), 1);
}

void lcd_icon(uint8_t index) {
    if (index > 7) return;
    // The sheet holds two bands of four 32-column icons, each band 4 pages tall: indices 0 to 3
    // come from pages 0 to 3, and 4 to 7 from pages 4 to 7.
    const int sourcePage = 4 * (index / 4);
    const int sourceColumn = 32 * (index % 4);
    const int page = index == 0 ? 1 : 2;
    const int column = index == 0 || index == 5 ? 8 : 10;
    // The bytes are copied whole, bypassing lcd_pixel, so they overwrite the background and
    // nothing is reported as dropped.
    for (int p = 0; p < 4; ++p)
        std::memcpy(&state.frameBuffer[(page + p) * LCD_WIDTH + column],
                    &iconSheet[(sourcePage + p) * LCD_WIDTH + sourceColumn], 32);
}

void ui_row_text(uint8_t x, uint8_t y, const char* text, uint8_t inverse) {
    // Rows at y 0 to 7, the title band, are never written.
    if (y > 7) lcd_text8(x, y, text, 0, inverse);
}

void ui_row_text_const(uint8_t x, uint8_t y, const char* text, uint8_t inverse) {
    static char staged[kStageSize];
    ui_row_text(x, y, lcd_stage(staged, text), inverse);
}

void ui_setting_row(uint8_t x, uint8_t row, const char* label, const char* value) {
    if (label == nullptr) label = "";
    // The scroll keeps the cursor on visible row 6 at most: cursor 9 gives scroll 3, so row 6 is
    // highlighted.
    const uint8_t scroll = state.menuCursor >= 7 ? static_cast<uint8_t>(state.menuCursor - 6) : 0;
    const bool highlighted = row == state.menuCursor - scroll;
    // y is cut to 8 bits: row 31 gives 256, which becomes 0, and row 255 gives 2048, also 0;
    // ui_row_text then skips both.
    const uint8_t y = static_cast<uint8_t>(8 * row + 8);
    // The label is inverted only while the row is highlighted and editMode is 0; any other
    // editMode inverts the value alone.
    ui_row_text(0, y, label, highlighted && state.editMode == 0);
    // The value starts right after the label at 8 pixels per character, modulo 256.
    ui_row_text(static_cast<uint8_t>(x + 8 * std::strlen(label)), y, value, highlighted);
}

void ui_setting_row_const(uint8_t x, uint8_t row, const char* label, const char* value) {
    static char stagedLabel[kStageSize];
    ui_setting_row(x, row, lcd_stage(stagedLabel, label), value);
}

void ui_setting_row_const_both(uint8_t x, uint8_t row, const char* label, const char* value) {
    static char stagedLabel[kStageSize];
    static char stagedValue[kStageSize];
    ui_setting_row(x, row, lcd_stage(stagedLabel, label), lcd_stage(stagedValue, value));
}

namespace {

uint8_t bar_row(int32_t v, int span, float scale) {
    if (v < 0) v = 0;
    // Values above the span's top map to row 0 and negatives clamp to 0. So span 0 gives row 63
    // for 0 and row 0 for anything larger, and never divides by zero.
    if (v > span * 10) return 0;
    if (v == 0) return 63;
    // With span 10 the scale is 1.5625, so v 50 gives row 32, v 100 gives row 0, and v 1 gives
    // 63.36, truncated to 63.
    const double row = 64.0 - static_cast<double>(v) / static_cast<double>(scale);
    const uint8_t r = static_cast<uint8_t>(static_cast<int64_t>(row) & 0xFF);
    return r > 63 ? 63 : r;
}

}  // namespace

void ui_g_bar(int32_t a, int32_t b) {
    const int span = state.gSpan;
    const float scale = static_cast<float>(span * 10 * 0.015625);
    const uint8_t rowA = bar_row(a, span, scale);
    const uint8_t rowB = bar_row(b, span, scale);

    // The filled bar covers columns 3 to 24, from rowA down to the bottom row.
    lcd_fill(3, rowA, 24, 63, 1);
    lcd_line(3, rowB, 26, rowB, 1);
    // The marker is a 5-, 3- and 1-pixel triangle in columns 0 to 2 pointing at rowB. At rowB 0
    // its ends go negative, wrap, and are dropped.
    lcd_line(0, rowB - 2, 0, rowB + 2, 1);
    lcd_line(1, rowB - 1, 1, rowB + 1, 1);
    lcd_pixel(2, rowB, 1);

    lcd_line(28, 0, 28, 63, 1);
    lcd_line(28, 0, 31, 0, 1);
    lcd_line(28, 63, 31, 63, 1);
    if (span == 0) return;
    const float step = 64.0f / static_cast<float>(span);
    float pos = step;
    // With span 4 the step is 16, so ticks fall on rows 16, 32, 48 and 64; the last is below the
    // screen and dropped.
    for (int i = 0; i < span; ++i) {
        const uint8_t t = static_cast<uint8_t>(static_cast<int>(pos) & 0xFF);
        lcd_line(28, t, 31, t, 1);
        pos = pos + step;
    }
}

}  // namespace lcdref
