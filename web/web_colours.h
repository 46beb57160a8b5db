// The LCD's colours at the power-on defaults: the window's.
#pragma once

#include <cstdint>

constexpr uint32_t kWebLcdLitRgb = 0x000000;
constexpr uint32_t kWebLcdUnlitRgb = 0xD8E0D0;  // 216, 224, 208
