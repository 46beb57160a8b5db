#include "firmware/lcd/lcd_i.h"

namespace {

// The bar of '-' and the crossbar of '+': 12 x 4 at rows 13..16 of the 32-row cell. Coordinates
// go to lcd_line unreduced, so a glyph that crosses column 255 wraps exactly as digits do.
void bar(int x, int y) {
    for (int i = 0; i < 4; ++i) lcd_line(x, y + 13 + i, x + 11, y + 13 + i, 1);
}

// A digit's 22 columns of 32 rows: the slot's four page rows of one column make one 32-bit
// column, bit 0 the top row, placed whole. Clear bits leave the frame as it was.
void digit(uint8_t x, uint8_t y, uint8_t c) {
    const uint8_t* slot = &fontBigDigits[(c - 45) * 88];
    auto column = [slot](int col) {
        return uint32_t{slot[col]} | uint32_t{slot[22 + col]} << 8 |
               uint32_t{slot[44 + col]} << 16 | uint32_t{slot[66 + col]} << 24;
    };
    if (x <= LCD_WIDTH - 22 && y <= LCD_HEIGHT - 32) {
        // The whole cell on the screen (as on the main display): each page row of the slot ORed
        // into the page it starts on and, shifted, the one below.
        const unsigned shift = y % 8;
        uint8_t* top = &state.frameBuffer[(y / 8) * LCD_WIDTH + x];
        for (int p = 0; p < 4; ++p) {
            const uint8_t* from = slot + 22 * p;
            uint8_t* upper = top + p * LCD_WIDTH;
            if (shift == 0) {
                for (int col = 0; col < 22; ++col) upper[col] |= from[col];
            } else {
                uint8_t* lower = upper + LCD_WIDTH;
                for (int col = 0; col < 22; ++col) {
                    upper[col] |= static_cast<uint8_t>(from[col] << shift);
                    lower[col] |= static_cast<uint8_t>(from[col] >> (8 - shift));
                }
            }
        }
        return;
    }
    for (int col = 0; col < 22; ++col) {
        const uint32_t bits = column(col);
        lcd_column(static_cast<uint8_t>(x + col), y, bits, bits);
    }
}

}  // namespace

// The live G value: 22-column digits from fontBigDigits, and signs, point and space drawn with
// lines on narrower advances (14 for the signs, 12 for the point) so "+1.5" stays compact.
void lcd_big_text(uint8_t x, uint8_t y, const char* text) {
    if (text == nullptr) return;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t c = static_cast<uint8_t>(*p);
        // Signs and point are made of whole rows and columns: blocks, where all of the glyph lies
        // on the screen (as in every screen); lines elsewhere, which clip and wrap on their own.
        const bool onScreen = x <= LCD_WIDTH - 12 && y <= LCD_HEIGHT - 30;
        uint8_t advance = 22;
        if (c == '-') {
            if (onScreen) {
                lcd_block(x, y + 13, x + 11, y + 16, 1);
            } else {
                bar(x, y);
            }
            advance = 14;
        } else if (c == '+') {
            if (onScreen) {
                lcd_block(x + 4, y + 9, x + 7, y + 20, 1);
                lcd_block(x, y + 13, x + 11, y + 16, 1);
            } else {
                for (int i = 0; i < 4; ++i) lcd_line(x + 4 + i, y + 9, x + 4 + i, y + 20, 1);
                bar(x, y);
            }
            advance = 14;
        } else if (c == '.') {
            // A 5 x 4 dot with its corners cut, bottom on the digits' last row (29).
            if (onScreen) {
                lcd_block(x + 2, y + 27, x + 2, y + 28, 1);
                lcd_block(x + 3, y + 26, x + 5, y + 29, 1);
                lcd_block(x + 6, y + 27, x + 6, y + 28, 1);
            } else {
                lcd_line(x + 2, y + 27, x + 2, y + 28, 1);
                for (int i = 3; i <= 5; ++i) lcd_line(x + i, y + 26, x + i, y + 29, 1);
                lcd_line(x + 6, y + 27, x + 6, y + 28, 1);
            }
            advance = 12;
        } else if (c >= '/' && c <= '9') {
            digit(x, y, c);
        }
        // Space, and any code outside the repertoire, only advance by a digit's width.
        x = static_cast<uint8_t>(x + advance);
    }
}
