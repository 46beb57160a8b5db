/*
 * Builds the JUnit XML text for a run. junit_case_for turns a script path into a testcase's
 * classname and name. junit_xml writes one testsuites element holding one testsuite, with a
 * testcase for each JunitCase in the order given. The totals for tests, failures (kFailed) and
 * errors (kTrouble), and the summed seconds, are counted first, because both suite elements carry
 * them as attributes before any case. Every name, message and output path passes through xml_text,
 * and every time through seconds_text.
 */
#include "scenario/junit_report.h"

#include <cstdio>
#include <filesystem>

namespace {

// Text for an XML attribute or element: markup characters escaped, and what XML 1.0 cannot hold
// at all (control characters, bytes that are no UTF-8) as '?', so that any path or message
// gives a well-formed document.
std::string xml_text(const std::string& text, bool attribute = true) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\t':
                    // Tab and newline stay as they are in element text but become character
                    // references in attributes, because an XML parser turns a raw tab or newline
                    // inside an attribute value into a space.
                    out += attribute ? "&#9;" : "\t";
                    break;
                case '\n':
                    out += attribute ? "&#10;" : "\n";
                    break;
                // A carriage return is always a reference, because XML end-of-line handling would
                // otherwise turn it into a newline even in element text.
                case '\r':
                    out += "&#13;";
                    break;
                default:
                    out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A UTF-8 sequence is kept whole when it is one; otherwise its first byte becomes '?'.
        const size_t length = c >= 0xf0 && c < 0xf5   ? 4
                              : c >= 0xe0             ? 3
                              : c >= 0xc2 && c < 0xe0 ? 2
                                                      : 0;
        // A sequence cut short by the end of the text fails the bound check, and every byte after
        // the lead must match 10xxxxxx. For example "\xC3(" gives "?(" because '(' is no
        // continuation byte.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (valid) {
            out.append(text, i, length);
            i += length;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

std::string seconds_text(double seconds) {
    char text[32];
    // Negative durations are written as 0.000. Three decimals give milliseconds, so 1.23456
    // becomes "1.235".
    std::snprintf(text, sizeof text, "%.3f", seconds < 0 ? 0.0 : seconds);
    return text;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// Drops one trailing newline so that the message attribute does not end in "&#10;"; the element
// body keeps it.
std::string without_last_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

JunitCase junit_case_for(const std::string& scriptPath) {
    namespace fs = std::filesystem;
    JunitCase c;
    // Normalizing first means "./a/../examples/tour/en.qv7" gives the same classname as
    // "examples/tour/en.qv7". An absolute "/srv/s/x.qv7" loses its leading slash and becomes class
    // "srv.s", name "x".
    const fs::path path = fs::path(scriptPath).lexically_normal();
    c.name = path.stem().string();
    std::string folder = path.parent_path().string();
    while (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
    for (char& ch : folder)
        if (ch == '/') ch = '.';
    c.classname = folder.empty() || folder == "." ? "scripts" : folder;
    return c;
}

std::string junit_xml(const std::vector<JunitCase>& cases) {
    // The counts are taken before any output because both suite elements need them up front.
    int failures = 0, errors = 0;
    double seconds = 0;
    for (const JunitCase& c : cases) {
        // Each comparison adds 1 or 0.
        failures += c.outcome == sim::Outcome::kFailed;
        errors += c.outcome == sim::Outcome::kTrouble;
        seconds += c.seconds;
    }
    // The same counts go on testsuites and on its single testsuite, since there is only one suite.
    const std::string counts = " tests=\"" + std::to_string(cases.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                               "\"";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out +=
        "<testsuites name=\"qv7-scenario\"" + counts + " time=\"" + seconds_text(seconds) + "\">\n";
    out += "  <testsuite name=\"qv7-scenario\"" + counts + " skipped=\"0\" time=\"" +
           seconds_text(seconds) + "\">\n";
    for (const JunitCase& c : cases) {
        out += "    <testcase classname=\"" + xml_text(c.classname) + "\" name=\"" +
               xml_text(c.name) + "\" time=\"" + seconds_text(c.seconds) + "\">\n";
        if (c.outcome == sim::Outcome::kFailed) {
            // Every failed expectation, one a line, in the message and in the body alike.
            const std::string all = c.failures.empty() ? c.reason + "\n" : join_lines(c.failures);
            out += "      <failure message=\"" + xml_text(without_last_newline(all)) +
                   "\" type=\"expectation\">" + xml_text(all, false) + "</failure>\n";
        } else if (c.outcome == sim::Outcome::kTrouble) {
            // Trouble ends a run; failed expectations before it (with keep-going) come first.
            const std::string all = join_lines(c.failures) + c.reason + "\n";
            out += "      <error message=\"" + xml_text(c.reason) + "\" type=\"trouble\">" +
                   xml_text(all, false) + "</error>\n";
        }
        // The files a run wrote are listed in system-out, one per line, only when there are any.
        if (!c.written.empty())
            out += "      <system-out>" + xml_text("outputs:\n" + join_lines(c.written), false) +
                   "</system-out>\n";
        out += "    </testcase>\n";
    }
    out += "  </testsuite>\n</testsuites>\n";
    return out;
}
