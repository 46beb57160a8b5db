// The instrument's three font tables, read-only. Kept apart from the drawing routines so that
// whatever reads the LCD back (a text reader in a host) can use the very glyphs the firmware
// draws with, and nothing else of the firmware. Each table's bit order is documented where it is
// generated (tools/artgen).
#pragma once

#include <cstdint>

// 5 column bytes a glyph, codes 32..130; bit 7 the cell's top row (always clear), bit 0 its
// bottom row.
constexpr int FONT5X7_FIRST = 32;
constexpr int FONT5X7_LAST = 130;
extern const uint8_t font5x7[495];

// 8 column bytes a glyph, codes 32..138; bit 0 the top row, as in frameBuffer.
constexpr int FONT8X8_FIRST = 32;
constexpr int FONT8X8_LAST = 138;
extern const uint8_t font8x8[856];

// The large digits: 13 slots of 4 page rows x 22 column bytes for codes 45..57 ('-' '.' '/' and
// '0'..'9'); only the digits are drawn from the table.
constexpr int BIG_DIGIT_FIRST = 45;
constexpr int BIG_DIGIT_WIDTH = 22;
constexpr int BIG_DIGIT_HEIGHT = 32;
extern const uint8_t fontBigDigits[1144];
