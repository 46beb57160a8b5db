// The screens' number formatting against std::snprintf itself, for the formats the screens use
// and for formats that only the general printf handles, over every value near zero, the halves
// that round to even, and the ends of the 32-bit range.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "firmware/screens/screens_i.h"

namespace {

using screens::kTextBuffer;

// Builds the inputs: every value from -20000 to 20000, then the listed edge values, then 20000
// values from a xorshift generator with a fixed seed, so every run checks the same set.
std::vector<int32_t> values() {
    std::vector<int32_t> v;
    for (int32_t t = -20000; t <= 20000; ++t) v.push_back(t);
    // Values ending in 5 fall on a half of the last digit that some formats print, as 100005
    // tenths under %+.0f; the others sit at and next to the ends of the 32-bit range.
    for (int32_t t : {INT32_MIN, INT32_MIN + 1, INT32_MIN + 5, -2147483645, -999999995, -100005,
                      99995, 100005, 999999995, 2147483645, INT32_MAX - 1, INT32_MAX})
        v.push_back(t);
    // The shifts 13, 17 and 5 spread the values over all 32 bits, and the cast turns the upper
    // half into negatives.
    uint32_t x = 88172645u;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v.push_back(static_cast<int32_t>(x));
    }
    return v;
}

// The screens' formats first, then ones that go to std::snprintf, and texts that the 32-byte
// buffer cuts.
const char* const kTenthsFormats[] = {"%+5.1f",
                                      "%+.1f",
                                      "%+.0f",
                                      "%+.1fg",
                                      "GF: %+.1f",
                                      "MAX GF+:%+5.1fg",
                                      "MAX GF-:%+5.1fg",
                                      "%.1f",
                                      "%7.0f",
                                      "%f",
                                      "%+.2f",
                                      "%-6.1f",
                                      "%06.1f",
                                      "%e",
                                      "%+.1f%%",
                                      "%.f",
                                      "%+12.1f over thirty-one characters wide"};
// Besides the screens' own formats, there are flags, precision, hex and a text long enough that
// many values run past the buffer's end.
const char* const kUnsignedFormats[] = {
    "%u",  "G-FORCE Y: %u", "FORCE-G Z: %u", "%5u",  "%x",
    "%+u", "%-5u",          "%05u",          "%.3u", "a text of thirty characters: %u"};
const char* const kIntFormats[] = {"%d", "%dg",  "%+d",  "%4d",
                                   "%i", "%03d", "%.2d", "twenty-nine characters long %d"};

// The reference value is t tenths, computed as t times 0.1 in long double and then rounded to
// double. Each format reports only its first three differing values, though every value is
// compared.
TEST(ScreenFormat, TenthsPrintAsSnprintfPrintsThem) {
    for (const char* format : kTenthsFormats) {
        int mismatches = 0;
        for (int32_t t : values()) {
            char expected[kTextBuffer];
            char actual[kTextBuffer];
            // Both outputs are cut to kTextBuffer bytes, so truncation is compared as well.
            std::snprintf(expected, sizeof expected, format,
                          static_cast<double>(static_cast<long double>(t) * 0.1L));
            screens::format_g(actual, format, t);
            // ++mismatches runs only when the texts differ, so it counts failures alone.
            if (std::string(actual) != expected && ++mismatches <= 3)
                ADD_FAILURE() << format << " of " << t << " tenths: \"" << actual
                              << "\", expected \"" << expected << "\"";
        }
    }
}

// The first difference stops the test, since ASSERT leaves the function.
TEST(ScreenFormat, IntegersPrintAsSnprintfPrintsThem) {
    for (int32_t v : values()) {
        char expected[kTextBuffer];
        char actual[kTextBuffer];
        for (const char* format : kUnsignedFormats) {
            // The unsigned formats get the value's bit pattern, so -1 prints as 4294967295 with
            // %u.
            std::snprintf(expected, sizeof expected, format, static_cast<unsigned>(v));
            screens::format_unsigned(actual, format, v);
            ASSERT_STREQ(actual, expected) << format << " of " << v;
        }
        for (const char* format : kIntFormats) {
            std::snprintf(expected, sizeof expected, format, v);
            screens::format_int(actual, format, v);
            ASSERT_STREQ(actual, expected) << format << " of " << v;
        }
    }
}

}  // namespace
