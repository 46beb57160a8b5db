// The numbers of the screens, written as std::snprintf writes them into a buffer of kTextBuffer
// bytes, without the general printf machinery, which cost more than drawing a whole screen. A
// format made of literal text and one conversion of the kinds the screens use is written here:
// %u, %d, and %f with the + flag, a width and 0 or 1 decimals, of a value in tenths. Any other
// format goes to std::snprintf, so every format prints as before.
#include "firmware/screens/screens_i.h"

namespace screens {

namespace {

// A format split around its one conversion: prefix [format, percent), suffix from `suffix`.
struct Conversion {
    const char* percent = nullptr;
    const char* suffix = nullptr;
    bool plus = false;
    int width = 0;
    int precision = -1;  // none given
    char type = 0;
};

bool parse(const char* format, Conversion& c) {
    const char* p = format;
    while (*p != '%') {
        if (*p == '\0') return false;
        ++p;
    }
    c.percent = p++;
    while (*p == '+') {
        c.plus = true;
        ++p;
    }
    for (int digits = 0; *p >= '0' && *p <= '9'; ++p, ++digits) {
        if (digits == 2 || (digits == 0 && *p == '0')) return false;  // the 0 flag, or too wide
        c.width = 10 * c.width + (*p - '0');
    }
    if (*p == '.') {
        ++p;
        if (*p < '0' || *p > '1' || (p[1] >= '0' && p[1] <= '9')) return false;
        c.precision = *p++ - '0';
    }
    c.type = *p;
    if (c.type != 'u' && c.type != 'd' && c.type != 'f') return false;
    c.suffix = ++p;
    for (; *p != '\0'; ++p)
        if (*p == '%') return false;
    return true;
}

// Digits of n, most significant first, into `to`; returns the count.
int decimal(uint64_t n, char* to) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (int i = 0; i < count; ++i) to[i] = reversed[count - 1 - i];
    return count;
}

// prefix, the number right-aligned in the conversion's width, suffix; cut, with its terminator,
// to the buffer as snprintf cuts it.
void assemble(char (&out)[kTextBuffer], const char* format, const Conversion& c, const char* number,
              int length) {
    int n = 0;
    auto put = [&](char ch) {
        if (n < kTextBuffer - 1) out[n++] = ch;
    };
    for (const char* p = format; p != c.percent; ++p) put(*p);
    for (int pad = c.width - length; pad > 0; --pad) put(' ');
    for (int i = 0; i < length; ++i) put(number[i]);
    for (const char* p = c.suffix; *p != '\0' && n < kTextBuffer - 1; ++p) put(*p);
    out[n] = '\0';
}

}  // namespace

// tenths * 0.1 is within far less than half a tenth of the exact tenths / 10, so printf's correct
// rounding gives its digits exactly; with no decimals an exact half (which x.5 is, as a double)
// rounds to the even whole number, as glibc's printf rounds it.
void format_g(char (&out)[kTextBuffer], const char* format, int32_t tenths) {
    Conversion c;
    if (!parse(format, c) || c.type != 'f' || c.precision < 0) {
        const long double g = static_cast<long double>(tenths) * 0.1L;
        std::snprintf(out, sizeof out, format, static_cast<double>(g));
        return;
    }
    char number[24];
    int length = 0;
    if (tenths < 0) {
        number[length++] = '-';
    } else if (c.plus) {
        number[length++] = '+';
    }
    const uint64_t magnitude = tenths < 0 ? uint64_t{0} - static_cast<uint64_t>(int64_t{tenths})
                                          : static_cast<uint64_t>(tenths);
    uint64_t whole = magnitude / 10;
    const unsigned tenth = static_cast<unsigned>(magnitude % 10);
    if (c.precision == 1) {
        length += decimal(whole, number + length);
        number[length++] = '.';
        number[length++] = static_cast<char>('0' + tenth);
    } else {
        if (tenth > 5 || (tenth == 5 && whole % 2 == 1)) ++whole;
        length += decimal(whole, number + length);
    }
    assemble(out, format, c, number, length);
}

void format_unsigned(char (&out)[kTextBuffer], const char* format, int32_t value) {
    Conversion c;
    if (!parse(format, c) || c.type != 'u' || c.plus || c.precision >= 0) {
        std::snprintf(out, sizeof out, format, static_cast<unsigned>(value));
        return;
    }
    char number[24];
    assemble(out, format, c, number, decimal(static_cast<uint32_t>(value), number));
}

void format_int(char (&out)[kTextBuffer], const char* format, int32_t value) {
    Conversion c;
    if (!parse(format, c) || c.type != 'd' || c.precision >= 0) {
        std::snprintf(out, sizeof out, format, value);
        return;
    }
    char number[24];
    int length = 0;
    if (value < 0) {
        number[length++] = '-';
    } else if (c.plus) {
        number[length++] = '+';
    }
    const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(int64_t{value})
                                         : static_cast<uint64_t>(value);
    length += decimal(magnitude, number + length);
    assemble(out, format, c, number, length);
}

}  // namespace screens
