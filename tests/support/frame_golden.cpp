/*
 * Compares a frame with its golden text art. When the reference is missing, unreadable or
 * different, it writes the actual frame as text art and as a PNG, plus a diff PNG when there is a
 * reference to diff against, into the artifact directory, and builds a failure message. The two
 * file helpers move whole files as binary bytes around the art and PNG routines.
 */
#include "tests/support/frame_golden.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frames/frame_art.h"
#include "frames/frame_diff_png.h"
#include "frames/frame_png.h"

namespace {

// Returns false only when the file cannot be opened, and then leaves text untouched.
bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The stream's state after writing is the result, so a file that cannot be opened or written gives
// false.
bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

::testing::AssertionResult frame_matches_golden(const uint8_t* frame, const std::string& name) {
    const std::string golden = std::string(QV7_GOLDEN_DIR) + "/" + name + ".txt";
    const std::string artifacts = QV7_ARTIFACT_DIR;
    const std::string actualTxt = artifacts + "/" + name + ".actual.txt";
    const std::string actualPng = artifacts + "/" + name + ".actual.png";
    const std::string diffPng = artifacts + "/" + name + ".diff.png";

    std::string reference;
    const bool haveReference = read_file(golden, reference);
    uint8_t expected[LCD_FRAME_BYTES];
    // readable is false both when the file is missing and when its art does not parse, so expected
    // is used only after a successful parse.
    const bool readable = haveReference && art_to_frame(reference, expected);
    // Zero when unreadable is harmless: success below also needs readable.
    const int differing = readable ? frame_difference(frame, expected) : 0;
    if (readable && differing == 0) return ::testing::AssertionSuccess();

    // The error_code overload keeps a directory failure from throwing; the writes below then fail
    // and show up through written.
    std::error_code ignored;
    std::filesystem::create_directories(artifacts, ignored);
    // The && chain stops at the first failed write, and the diff is drawn only when there is an
    // expected frame.
    const bool written = write_file(actualTxt, frame_to_art(frame)) &&
                         write_frame_png(frame, actualPng, 2) &&
                         (!readable || write_frame_diff_png(frame, expected, diffPng, 2));
    auto failure = ::testing::AssertionFailure();
    if (!haveReference)
        failure << "no reference frame " << golden << ".\n";
    else if (!readable)
        failure << "reference " << golden << " is not 64 lines of 128 '#'/'.'.\n";
    else
        failure << frame_difference_text(differing) << " from " << golden << "; see " << diffPng
                << " (red: lit only in the actual frame, blue: lit only in the reference).\n";
    // The actual frame's art ends the message so the frame can be read straight from the test log.
    failure << "Actual frame: " << actualTxt << " and " << actualPng
            << (written ? "" : " (could not all be written)") << ".\n"
            << "If the actual frame is right, accept it: cp " << actualTxt << " " << golden << "\n"
            << frame_to_art(frame);
    return failure;
}
