#include "firmware/lcd/lcd_i.h"

namespace {

// The 8-bit images of the coordinates a..b (a <= b), as runs lo..hi within 0..255: every value
// when the span covers 256 or more, else one run, or two when it passes 255 and goes on from 0.
template <typename Run>
void wrapped_runs(int64_t a, int64_t b, Run run) {
    if (b - a >= 255) {
        run(0, 255);
        return;
    }
    const int lo = static_cast<int>(a & 0xFF);
    const int hi = lo + static_cast<int>(b - a);
    if (hi <= 255) {
        run(lo, hi);
    } else {
        run(lo, 255);
        run(0, hi - 256);
    }
}

void report_dropped_run(int x0, int x1, int y0, int y1, uint8_t on) {
    if (on == 0 || lcd_dropped_pixel_hook == nullptr) return;
    for (int x = x0 < LCD_WIDTH ? LCD_WIDTH : x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            lcd_dropped_pixel_hook(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
}

void horizontal(int64_t xa, int64_t xb, int32_t y, uint8_t on) {
    const int row = y & 0xFF;
    wrapped_runs(xa, xb, [&](int lo, int hi) {
        if (hi >= LCD_WIDTH) report_dropped_run(lo, hi, row, row, on);
        if (row < LCD_HEIGHT && lo < LCD_WIDTH)
            lcd_block(lo, row, hi < LCD_WIDTH ? hi : LCD_WIDTH - 1, row, on);
    });
}

void vertical(int32_t x, int64_t ya, int64_t yb, uint8_t on) {
    const int column = x & 0xFF;
    wrapped_runs(ya, yb, [&](int lo, int hi) {
        if (column >= LCD_WIDTH) {
            report_dropped_run(column, column, lo, hi, on);
        } else if (lo < LCD_HEIGHT) {
            lcd_block(column, lo, column, hi < LCD_HEIGHT ? hi : LCD_HEIGHT - 1, on);
        }
    });
}

}  // namespace

// Bresenham with one error term that does not depend on the drawing direction, and a diagonal
// step only when the term is strictly positive: a line drawn from A to B may light other pixels
// than the same line from B to A, and screens rely on the exact pixels.
//
// The arithmetic is that of signed 32-bit coordinates; it is carried in 64 bits only so that
// extreme arguments (near INT32_MIN/MAX) cannot overflow. Each point is cut to its low 8 bits,
// which is what makes negative coordinates fall off the screen. A level or upright line (all
// that the screens draw) is every point of its span, written as runs of whole bytes.
void lcd_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t on) {
    if (y0 == y1) {
        const int32_t left = x0 < x1 ? x0 : x1;
        const int32_t right = x0 < x1 ? x1 : x0;
        if (left >= 0 && right < LCD_WIDTH && y0 >= 0 && y0 < LCD_HEIGHT) {
            lcd_block(left, y0, right, y0, on);
        } else {
            horizontal(left, right, y0, on);
        }
        return;
    }
    if (x0 == x1) {
        const int32_t top = y0 < y1 ? y0 : y1;
        const int32_t bottom = y0 < y1 ? y1 : y0;
        if (top >= 0 && bottom < LCD_HEIGHT && x0 >= 0 && x0 < LCD_WIDTH) {
            lcd_block(x0, top, x0, bottom, on);
        } else {
            vertical(x0, top, bottom, on);
        }
        return;
    }
    const int64_t dx = x1 > x0 ? int64_t{x1} - x0 : int64_t{x0} - x1;
    const int64_t dy = y1 > y0 ? int64_t{y1} - y0 : int64_t{y0} - y1;
    const int64_t sx = x0 > x1 ? -1 : 1;
    const int64_t sy = y0 > y1 ? -1 : 1;
    int64_t x = x0;
    int64_t y = y0;
    auto plot = [&] {
        lcd_pixel(static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF), on);
    };
    if (dx >= dy) {
        int64_t e = 2 * dy - dx;
        for (int64_t n = 0; n <= dx; ++n) {
            plot();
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
