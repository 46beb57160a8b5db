// LCD graphics: framebuffer primitives, the three fonts and the screen widgets.
#pragma once

#include <cstdint>

#include "firmware/lcd/lcd_fonts.h"
#include "firmware/lcd/lcd_geometry.h"

// Constant tables (the fonts in lcd_fonts.h); each table's bit order is documented where it is
// defined.
extern const uint8_t pageBitMask[8];
extern const uint8_t iconSheet[LCD_FRAME_BYTES];  // drawn like a frame: 8 pages of 128 columns

// Primitives.
void lcd_clear();
void lcd_pixel(uint8_t x, uint8_t y, uint8_t on);
void lcd_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t on);
void lcd_rect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t on);
void lcd_fill(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t on);

// For checks: when set, every routine calls it with the pixels that it would turn on but drops
// because they lie right of the screen (x 128 to 255, any y), each at least once per call, before
// dropping them. Null, as it is outside checks, it costs nothing on pixels that land on screen.
extern void (*lcd_dropped_pixel_hook)(uint8_t x, uint8_t y);

// Text. The _const forms stage the text in a 32-byte buffer (at most 31 characters) first.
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

// Widgets.
void ui_title(const char* text);
void ui_scroll_indicator(uint8_t position, uint8_t count);
void lcd_icon(uint8_t index);
void ui_row_text(uint8_t x, uint8_t y, const char* text, uint8_t inverse);
void ui_row_text_const(uint8_t x, uint8_t y, const char* text, uint8_t inverse);
void ui_setting_row(uint8_t x, uint8_t row, const char* label, const char* value);
void ui_setting_row_const(uint8_t x, uint8_t row, const char* label, const char* value);
void ui_setting_row_const_both(uint8_t x, uint8_t row, const char* label, const char* value);
void ui_g_bar(int32_t a, int32_t b);
