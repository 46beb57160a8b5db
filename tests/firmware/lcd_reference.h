// The drawing routines as they were first written, every pixel through one plotting routine that
// alone clips: the model that the framebuffer routines of the LCD layer must match bit for bit.
// Kept under the same names in a namespace of their own, drawing into the same state.frameBuffer
// and reading the same tables and state fields.
#pragma once

#include <bitset>
#include <cstdint>

namespace lcdref {

// Positions right of the screen, x 128..255 by y 0..255: bit (x - 128) * 256 + y.
using RightOfScreen = std::bitset<128 * 256>;
inline void mark(RightOfScreen& set, uint8_t x, uint8_t y) {
    set.set((x - 128) * 256 + y);
}

// When set, the plotting routine marks in it every pixel that it is asked to turn on right of
// the screen, before it drops it.
extern RightOfScreen* droppedRight;

void lcd_pixel(uint8_t x, uint8_t y, uint8_t on);
void lcd_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t on);
void lcd_rect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t on);
void lcd_fill(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t on);

void lcd_text5(uint8_t x, uint8_t y, const char* text, uint8_t invertFrom);
void lcd_text5_centered(uint8_t cx, uint8_t y, const char* text, uint8_t invertFrom);
void lcd_text8(uint8_t x, uint8_t y, const char* text, uint8_t tall, uint8_t inverse);
void lcd_text8_centered(uint8_t cx, uint8_t y, const char* text, uint8_t tall, uint8_t inverse);
void lcd_big_text(uint8_t x, uint8_t y, const char* text);
void lcd_text5_const(uint8_t x, uint8_t y, const char* text, uint8_t invertFrom);
void lcd_text5_centered_const(uint8_t cx, uint8_t y, const char* text, uint8_t invertFrom);
void lcd_text8_const(uint8_t x, uint8_t y, const char* text, uint8_t tall, uint8_t inverse);
void lcd_text8_centered_const(uint8_t cx, uint8_t y, const char* text, uint8_t tall,
                              uint8_t inverse);

void ui_title(const char* text);
void ui_scroll_indicator(uint8_t position, uint8_t count);
void lcd_icon(uint8_t index);
void ui_row_text(uint8_t x, uint8_t y, const char* text, uint8_t inverse);
void ui_row_text_const(uint8_t x, uint8_t y, const char* text, uint8_t inverse);
void ui_setting_row(uint8_t x, uint8_t row, const char* label, const char* value);
void ui_setting_row_const(uint8_t x, uint8_t row, const char* label, const char* value);
void ui_setting_row_const_both(uint8_t x, uint8_t row, const char* label, const char* value);
void ui_g_bar(int32_t a, int32_t b);

}  // namespace lcdref
