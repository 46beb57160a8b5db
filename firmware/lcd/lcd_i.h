// Internal to the LCD layer: the staging of constant texts, and the writes into the framebuffer
// by which every routine but lcd_pixel and the general line places its pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "firmware/lcd/lcd.h"
#include "firmware/runtime/state.h"

// Constant texts are copied into a 32-byte buffer before they are drawn, as the instrument does
// with texts from its constant table: at most 31 characters and the terminator. A longer text is
// cut at 31 characters; nothing is ever written past the buffer. A null text stages as empty.
constexpr std::size_t kStageSize = 32;

inline const char* lcd_stage(char (&buffer)[kStageSize], const char* text) {
    std::size_t n = 0;
    if (text != nullptr)
        for (; n < kStageSize - 1 && text[n] != '\0'; ++n) buffer[n] = text[n];
    buffer[n] = '\0';
    return buffer;
}

// The routines draw as if each pixel went through lcd_pixel with coordinates cut to 8 bits (the
// layout of the framebuffer is documented there), but write whole column bytes: a glyph column
// is one byte, or two when its top row is not on a page boundary, and a run of rows a byte mask
// per page. Rows are 8-bit like the coordinates, so a column that runs past row 255 goes on at
// row 0, and everything at x 128 or more or y 64 or more is dropped, exactly as lcd_pixel drops
// it. A dropped pixel that would have been turned on is reported to lcd_dropped_pixel_hook
// first (when x is off the screen), so a check can see what never reaches the frame.

// Reports the lit pixels of a column that lies right of the screen: bit i of `lit` is row y + i.
void lcd_report_dropped(uint8_t x, uint8_t y, uint64_t lit);

// Column x, from row y down: the rows whose bit is set in `mask` (bit 0 is row y, bit 31 row
// y + 31) take the value of the same bit of `bits`; other rows are left as they were.
inline void lcd_column(uint8_t x, uint8_t y, uint32_t bits, uint32_t mask) {
    if (x >= LCD_WIDTH) {
        if (lcd_dropped_pixel_hook != nullptr) lcd_report_dropped(x, y, bits & mask);
        return;
    }
    uint64_t b = uint64_t{bits} << (y % 8);
    uint64_t m = uint64_t{mask} << (y % 8);
    // At most five pages: 32 rows from any row of a page. Pages 8 to 31 lie below the screen
    // (rows 64 to 255); a column that starts on page 28 or later reaches page 32, which is page 0.
    unsigned page = y / 8u;
    if (page >= 28) {
        const unsigned skipped = 8 * (32 - page);
        b >>= skipped;
        m >>= skipped;
        page = 0;
    }
    for (; page < static_cast<unsigned>(LCD_PAGES) && m != 0; ++page) {
        uint8_t& byte = state.frameBuffer[page * LCD_WIDTH + x];
        byte = static_cast<uint8_t>((byte & ~m) | (b & m));
        b >>= 8;
        m >>= 8;
    }
}

// The mask of rows r0..r1 (0..7 within one page, r0 <= r1) of a page byte.
inline uint8_t lcd_row_mask(int r0, int r1) {
    return static_cast<uint8_t>((0xFFu << r0) & (0xFFu >> (7 - r1)));
}

// Rows y0..y1 of columns x0..x1, all on screen (x0 <= x1 <= 127, y0 <= y1 <= 63), on or off.
inline void lcd_block(int x0, int y0, int x1, int y1, uint8_t on) {
    for (int page = y0 / 8; page <= y1 / 8; ++page) {
        const uint8_t mask = lcd_row_mask(page == y0 / 8 ? y0 % 8 : 0, page == y1 / 8 ? y1 % 8 : 7);
        uint8_t* byte = &state.frameBuffer[page * LCD_WIDTH + x0];
        uint8_t* const end = byte + (x1 - x0 + 1);
        if (on != 0) {
            for (; byte != end; ++byte) *byte |= mask;
        } else {
            for (; byte != end; ++byte) *byte &= static_cast<uint8_t>(~mask);
        }
    }
}
