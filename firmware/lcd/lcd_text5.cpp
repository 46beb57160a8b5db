#include <cstring>

#include "firmware/lcd/lcd_i.h"

namespace {

// font5x7 has the cell's top row in bit 7; the framebuffer in bit 0.
uint8_t reversed(uint8_t b) {
    b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace

// A 6 x 8 cell per character: the glyph's 5 columns and a blank sixth, rows y - 1 .. y + 6 (the
// font's bit 7, the cell's top row, is always clear). Inverse video only turns on the cell's clear
// bits and never clears the glyph's own pixels, so a glyph drawn inverse over lit pixels vanishes
// into the block; that is how the instrument looks and it is kept.
void lcd_text5(uint8_t x, uint8_t y, const char* text, uint8_t invertFrom) {
    if (text == nullptr) return;
    uint8_t inverse = 0;
    const uint8_t top = static_cast<uint8_t>(y - 1);
    for (unsigned i = 0; text[i] != '\0'; ++i) {
        if (i == invertFrom) inverse = 0xFF;
        const uint8_t c = static_cast<uint8_t>(text[i]);
        // A code outside 32..130 draws as a blank cell: no read outside the table.
        const uint8_t* glyph = c >= 32 && c <= 130 ? &font5x7[(c - 32) * 5] : nullptr;
        for (uint8_t col = 0; col < 6; ++col) {
            const uint8_t bits = glyph != nullptr && col < 5 ? glyph[col] : 0;
            const uint8_t lit = reversed(static_cast<uint8_t>(bits ^ inverse));
            lcd_column(static_cast<uint8_t>(x + col), top, lit, lit);
        }
        x = static_cast<uint8_t>(x + 6);
    }
}

void lcd_text5_centered(uint8_t cx, uint8_t y, const char* text, uint8_t invertFrom) {
    if (text == nullptr) return;
    lcd_text5(static_cast<uint8_t>(cx - 3 * std::strlen(text)), y, text, invertFrom);
}
