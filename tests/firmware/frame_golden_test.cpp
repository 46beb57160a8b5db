// The golden comparison's failure output: what it says, and the pictures it leaves for review.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frames/frame_png.h"
#include "tests/firmware/lcd_test_support.h"

namespace {

using GoldenComparison = lcdtest::LcdTest;

// Checks what frame_matches_golden reports when a frame fails. A frame that differs from its
// stored reference by two pixels must give a message that counts them and names three review files
// under QV7_ARTIFACT_DIR. The text file's art must equal the frame, and its PNG must read back as
// the same frame. A reference that does not exist must also fail, and must not be created. That
// case leaves the actual frame as text and PNG, and its message holds the cp command that would
// adopt it as the reference.
TEST_F(GoldenComparison, MismatchNamesItsPicturesAndCountsPixels) {
    const std::string name = "lcd_rect_1_15_126_25";  // the reference of the rectangle test
    lcd_rect(1, 15, 126, 25, 1);
    // The untouched rectangle must first match, so the later mismatch can come only from the two
    // edited pixels.
    ASSERT_TRUE(frame_matches_golden(fb(), name));
    lcd_pixel(60, 40, 1);  // one extra
    // (1, 15) is the outline's top-left corner, lit by lcd_rect, so clearing it removes exactly
    // one pixel.
    lcd_pixel(1, 15, 0);   // one missing
    const auto result = frame_matches_golden(fb(), name);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("2 pixels differ"), std::string::npos) << message;
    const std::string base = std::string(QV7_ARTIFACT_DIR) + "/" + name;
    for (const char* suffix : {".actual.txt", ".actual.png", ".diff.png"}) {
        EXPECT_NE(message.find(base + suffix), std::string::npos) << suffix;
        EXPECT_TRUE(std::filesystem::exists(base + suffix)) << suffix;
    }
    std::ifstream actual(base + ".actual.txt");
    const std::string actualArt{std::istreambuf_iterator<char>(actual), {}};
    EXPECT_EQ(actualArt, frame_to_art(fb()));

    // The picture of the actual frame reads back as that frame.
    lcdtest::Frame fromPicture;
    ASSERT_TRUE(read_frame_png(base + ".actual.png", fromPicture));
    EXPECT_EQ(frame_to_art(fromPicture), frame_to_art(fb()));
    // The artifacts are removed only when every assertion above passed; a failing run keeps them
    // for review.
    std::filesystem::remove(base + ".actual.txt");
    std::filesystem::remove(base + ".actual.png");
    std::filesystem::remove(base + ".diff.png");
}

TEST_F(GoldenComparison, MissingReferenceFailsAndLeavesTheFrameForReview) {
    const std::string name = "no_such_reference_frame";
    const std::string golden = std::string(QV7_GOLDEN_DIR) + "/" + name + ".txt";
    // The test depends on the reference being absent; otherwise the comparison could succeed.
    ASSERT_FALSE(std::filesystem::exists(golden));
    lcd_line(0, 0, 10, 10, 1);
    const auto result = frame_matches_golden(fb(), name);
    EXPECT_FALSE(result);
    EXPECT_FALSE(std::filesystem::exists(golden)) << "never created silently";
    const std::string message = result.message();
    const std::string actualTxt = std::string(QV7_ARTIFACT_DIR) + "/" + name + ".actual.txt";
    // The command copies the actual text art over the golden path, which is how a missing
    // reference gets adopted by hand.
    EXPECT_NE(message.find("cp " + actualTxt + " " + golden), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::exists(actualTxt));
    EXPECT_TRUE(
        std::filesystem::exists(std::string(QV7_ARTIFACT_DIR) + "/" + name + ".actual.png"));
}

}  // namespace
