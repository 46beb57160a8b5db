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

// One 8-column cell in a video mode, as column bits and the mask of the rows they write.
template <bool Tall, bool Inverse>
struct Cell {
    static constexpr uint32_t kRows = Tall ? 0xFFFF : 0xFF;
    static uint32_t bits(uint8_t glyphColumn) {
        const uint8_t b = Inverse ? static_cast<uint8_t>(~glyphColumn) : glyphColumn;
        return Tall ? doubled(b) : b;
    }
    // Normal video leaves clear bits alone: only the set bits are written.
    static uint32_t mask(uint32_t bits) { return Inverse ? kRows : bits; }
};

// A whole cell that lies on the screen (columns x..x+7 at most 127, its rows at most 63): the
// pages it covers are known once for its eight columns.
template <bool Tall, bool Inverse>
void cell_on_screen(uint8_t x, uint8_t y, const uint8_t* glyph) {
    using C = Cell<Tall, Inverse>;
    const unsigned shift = y % 8;
    uint8_t* top = &state.frameBuffer[(y / 8) * LCD_WIDTH + x];
    if (!Tall && !Inverse) {
        // The common case: each glyph byte ORed into its page and, shifted, the one below.
        if (shift == 0) {
            for (int col = 0; col < 8; ++col) top[col] |= glyph[col];
        } else {
            for (int col = 0; col < 8; ++col) {
                top[col] |= static_cast<uint8_t>(glyph[col] << shift);
                top[LCD_WIDTH + col] |= static_cast<uint8_t>(glyph[col] >> (8 - shift));
            }
        }
        return;
    }
    for (int col = 0; col < 8; ++col) {
        const uint32_t bits = C::bits(glyph[col]);
        uint32_t b = bits << shift;
        uint32_t m = C::mask(bits) << shift;
        for (uint8_t* byte = top + col; m != 0; byte += LCD_WIDTH, b >>= 8, m >>= 8)
            *byte = static_cast<uint8_t>((*byte & ~m) | (b & m));
    }
}

// Anywhere else: column by column, each clipped and wrapped on its own.
template <bool Tall, bool Inverse>
void cell_clipped(uint8_t x, uint8_t y, const uint8_t* glyph) {
    using C = Cell<Tall, Inverse>;
    for (uint8_t col = 0; col < 8; ++col) {
        const uint32_t bits = C::bits(glyph[col]);
        lcd_column(static_cast<uint8_t>(x + col), y, bits, C::mask(bits));
    }
}

template <bool Tall, bool Inverse>
void draw_text(uint8_t x, uint8_t y, const char* text) {
    static constexpr uint8_t kBlank[8] = {};
    const bool rowsOnScreen = y + (Tall ? 16 : 8) <= LCD_HEIGHT;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t g = static_cast<uint8_t>(static_cast<uint8_t>(*p) - 32);
        // A code outside 32..138 draws as a blank cell: no read outside the table.
        const uint8_t* glyph = g <= 138 - 32 ? &font8x8[g * 8] : kBlank;
        if (rowsOnScreen && x <= LCD_WIDTH - 8) {
            cell_on_screen<Tall, Inverse>(x, y, glyph);
        } else {
            cell_clipped<Tall, Inverse>(x, y, glyph);
        }
        x = static_cast<uint8_t>(x + 8);
    }
}

}  // namespace

// 8 x 8 cells, no spacing column; tall = 1 doubles every glyph row. Inverse video writes every
// pixel of the cell (set bits off, clear bits on), so it overwrites whatever lay beneath. The
// font's column bytes are in the framebuffer's bit order, so each is placed as it is.
void lcd_text8(uint8_t x, uint8_t y, const char* text, uint8_t tall, uint8_t inverse) {
    if (text == nullptr) return;
    if (tall == 1) {
        if (inverse == 1) {
            draw_text<true, true>(x, y, text);
        } else {
            draw_text<true, false>(x, y, text);
        }
    } else if (inverse == 1) {
        draw_text<false, true>(x, y, text);
    } else {
        draw_text<false, false>(x, y, text);
    }
}
void lcd_text8_centered(uint8_t cx, uint8_t y, const char* text, uint8_t tall, uint8_t inverse) {
    if (text == nullptr) return;
    lcd_text8(static_cast<uint8_t>(cx - 4 * std::strlen(text)), y, text, tall, inverse);
}
