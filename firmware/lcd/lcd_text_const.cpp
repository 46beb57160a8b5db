/*
 * Wraps lcd_text5, lcd_text5_centered, lcd_text8 and lcd_text8_centered for texts from the
 * constant table. Each wrapper stages its text, then draws it, passing position, inversion and
 * height through unchanged.
 */
#include "firmware/lcd/lcd.h"
#include "firmware/lcd/lcd_i.h"

// Texts from the constant table go through a staging buffer of each routine's own.

void lcd_text5_const(uint8_t x, uint8_t y, const char* text, uint8_t invertFrom) {
    // Static, so the buffer stays reserved between calls instead of living on the stack.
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

// Tall and inverse reach lcd_text8 as given, where only the value 1 selects either mode.
void lcd_text8_centered_const(uint8_t cx, uint8_t y, const char* text, uint8_t tall,
                              uint8_t inverse) {
    static char staged[kStageSize];
    lcd_text8_centered(cx, y, lcd_stage(staged, text), tall, inverse);
}
