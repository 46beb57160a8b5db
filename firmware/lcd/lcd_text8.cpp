#include <cstring>

#include "firmware/lcd/lcd_i.h"

namespace {

// A glyph column in double height: bit b of the column on rows 2b and 2b + 1.
uint32_t doubled(uint8_t bits) {
    uint32_t t = bits;
    t = (t | t << 4) & 0x0F0F;
    t = (t | t << 2) & 0x3333;
    t = (t | t << 1) & 0x5555;
    return t | t << 1;
}

}  // namespace

// 8 x 8 cells, no spacing column; tall = 1 doubles every glyph row. Inverse video writes every
// pixel of the cell (set bits off, clear bits on), so it overwrites whatever lay beneath. The
// font's column bytes are in the framebuffer's bit order, so each is placed as it is.
void lcd_text8(uint8_t x, uint8_t y, const char* text, uint8_t tall, uint8_t inverse) {
    if (text == nullptr) return;
    static constexpr uint8_t kBlank[8] = {};
    const uint32_t cell = tall == 1 ? 0xFFFF : 0xFF;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t g = static_cast<uint8_t>(static_cast<uint8_t>(*p) - 32);
        // A code outside 32..138 draws as a blank cell: no read outside the table.
        const uint8_t* glyph = g <= 138 - 32 ? &font8x8[g * 8] : kBlank;
        for (uint8_t col = 0; col < 8; ++col) {
            const uint8_t bits = inverse == 1 ? static_cast<uint8_t>(~glyph[col]) : glyph[col];
            const uint32_t column = tall == 1 ? doubled(bits) : bits;
            // Normal video leaves clear bits alone: only the set bits are written.
            lcd_column(static_cast<uint8_t>(x + col), y, column, inverse == 1 ? cell : column);
        }
        x = static_cast<uint8_t>(x + 8);
    }
}

void lcd_text8_centered(uint8_t cx, uint8_t y, const char* text, uint8_t tall, uint8_t inverse) {
    if (text == nullptr) return;
    lcd_text8(static_cast<uint8_t>(cx - 4 * std::strlen(text)), y, text, tall, inverse);
}
