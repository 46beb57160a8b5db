// The LCD's colours as the window shows them: the one definition that the window's LCD view and
// every picture of a frame take their colours from, so that a picture looks like the window.
#pragma once

#include <cstdint>

// A lit pixel: black.
constexpr uint8_t kLcdLitRgb[3] = {0, 0, 0};
// An unlit pixel: a light grey-green glass. The window's form was designed with the system colour
// of inactive window borders here; this fixed colour stands in for it on every desktop.
constexpr uint8_t kLcdUnlitRgb[3] = {216, 224, 208};
