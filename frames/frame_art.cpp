#include "frames/frame_art.h"

#include <cstring>
#include <vector>

#include "frames/frames_i.h"

std::string frame_to_art(const uint8_t* frame) {
    return frame_region_art(frame, 0, 0, LCD_WIDTH, LCD_HEIGHT);
}

bool art_to_frame(const std::string& art, uint8_t* frame) {
    std::memset(frame, 0, LCD_FRAME_BYTES);
    // Lines as getline splits them (a last line needs no newline), each without a trailing
    // '\r'. No string stream: it would bring the stream library into the browser build.
    std::vector<std::string> lines;
    for (size_t start = 0; start < art.size();) {
        size_t end = art.find('\n', start);
        if (end == std::string::npos) end = art.size();
        std::string line = art.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    bool ok = lines.size() == LCD_HEIGHT;
    for (int y = 0; ok && y < LCD_HEIGHT; ++y) {
        ok = lines[y].size() == LCD_WIDTH;
        for (int x = 0; ok && x < LCD_WIDTH; ++x) {
            const char c = lines[y][x];
            ok = c == '#' || c == '.';
            if (c == '#') frames::light_pixel(frame, x, y);
        }
    }
    if (!ok) std::memset(frame, 0, LCD_FRAME_BYTES);
    return ok;
}

std::string frame_region_art(const uint8_t* frame, int x, int y, int width, int height) {
    return pixels_to_art(width, height,
                         [=](int col, int row) { return lcd_lit(frame, x + col, y + row); });
}
