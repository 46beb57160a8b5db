// Rewind on the page: an earlier frame of the session shown by replaying the session's script
// unseen, and the session resumed from such a frame. Frames are counted as the page counts them
// (pump_events calls since the page loaded); the session began at frame `start`.
#pragma once

#include <cstdint>
#include <string>

#include "firmware/firmware.h"

namespace web {

// What a frame of the session showed.
struct Rewound {
    uint8_t frame[LCD_FRAME_BYTES] = {};
    bool led = true;
    int phase = 0;  // panel::Phase
    std::string screen = "none";
};

// Frame `at` of the session whose script is `text`, replayed from program start inside whatever
// run is in progress, which goes on undisturbed. False when the session does not reach that
// frame, or when its script does not parse (the FILE:LINE messages in `problem`).
bool rewind_show(const std::string& text, uint32_t start, uint32_t at, Rewound& seen,
                 std::string& problem);

// Goes on from frame `at` (the page has switched the instrument off): the session is replayed
// unseen and at full speed up to that frame and the page shown where it has got to; a run in
// progress there becomes the user's, and this returns when it ends (the page calls it
// asynchronously, as ON). False as for rewind_show.
bool resume(const std::string& text, uint32_t start, uint32_t at, std::string& problem);

}  // namespace web
