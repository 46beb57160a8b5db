// Golden frames: a frame compared with its reference text art in tests/golden/ (the format of
// frames/frame_art.h), with pictures written for review when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Compares a frame with the reference tests/golden/<name>.txt. On a mismatch, or when the
// reference is missing, writes <name>.actual.txt and <name>.actual.png (2x) into the test
// artifact directory, and on a mismatch also <name>.diff.png (extra pixels red, missing pixels
// blue); the failure message names the files, the number of differing pixels, and how to accept
// the actual frame as the reference. A missing reference is never created silently.
::testing::AssertionResult frame_matches_golden(const uint8_t* frame, const std::string& name);
