/*
 * Turns script text into Commands. Each line is split into words, then LineParser finds the verb's
 * form in the kVerbs table and calls that form's member, which checks the word count and arguments
 * and fills the Command's op and args. A bad line yields a message with its file, line and chain
 * of includes, and parsing goes on, so every bad line is reported. `wait until` parses its check
 * by re-running the check forms on a sub-span of the words. The same table builds the help text,
 * the verb list and the suggestions, and describe_check writes a parsed check back out as its
 * words.
 */
#include "script/script.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

#include "script/script_verbs.h"
#include "script/state_fields.h"
#include "script/text_lines.h"

namespace sim {

namespace {

// Upper bound on `key KEY N`; click() rejects larger counts.
constexpr int32_t kMaxKeyRepeat = 1000000;
constexpr int64_t kMaxWaitFrames = kMaxCommandFrames;

// field() turns the index found here into a Compare and compare_name indexes back by the Compare,
// so this order must be the enumeration's.
constexpr std::string_view kCompareNames[] = {"==", "!=", "<", "<=", ">", ">="};
constexpr auto kKeyWords = names_of(kKeyNames);
constexpr auto kScreenWords = names_of(kScreenNames);
constexpr auto kPresetWords = names_of(panel::kPresets);
constexpr std::string_view kSwitchWords[] = {"calibrate", "keyfast"};
// Index 1 is "on": toggle() sets the switch when the word found is at that index.
constexpr std::string_view kOnOffWords[] = {"off", "on"};
// Index 0 is "1g": calibrate() maps it to Op::kCalibrate1g and any other match to 0g.
constexpr std::string_view kCalibrateWords[] = {"1g", "0g"};
// Names that are fields of the state but no numbers.
constexpr std::string_view kNotNumbers[] = {"frameBuffer", "currentScreen", "returnScreen"};

std::string quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

bool parse_int(std::string_view text, int64_t& value) {
    // At most 18 characters, so every accepted value is below 10^18; the end check rejects
    // trailing characters, as in "12x".
    if (text.empty() || text.size() > 18) return false;
    const char* first = text.data();
    const auto [end, ec] = std::from_chars(first, first + text.size(), value);
    return ec == std::errc() && end == first + text.size();
}

bool all_digits(std::string_view text) {
    // An empty word is no number, and a sign fails this check, so callers use it to refuse "-1" or
    // "+1".
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A number with an optional fraction and an optional unit, "ms" or "s" (worth 1 and 1000), or
// none (worth `bare`; with `wholeWhenBare`, a bare number has no fraction). Empty when the word
// is no such number.
struct Decimal {
    int64_t numerator;    // the digits without the point; -1 for too many digits
    int64_t denominator;  // 10 ^ decimals
    int64_t unit;         // the worth of the unit
};
std::optional<Decimal> parse_decimal(std::string_view word, int64_t bare, bool wholeWhenBare) {
    int64_t unit = bare;
    // "ms" is tried before "s" because "300ms" also ends in 's'; a lone "ms" falls to the 's'
    // branch and then fails as "m".
    if (word.size() > 2 && word.substr(word.size() - 2) == "ms") {
        unit = 1;
        word.remove_suffix(2);
    } else if (word.size() > 1 && word.back() == 's') {
        unit = 1000;
        word.remove_suffix(1);
    }
    // A `bare` of 0 makes a unit mandatory: a word without one is refused here.
    if (unit == 0) return std::nullopt;
    const size_t point = word.find('.');
    const std::string_view integral = word.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    if (!all_digits(integral) || (point != std::string_view::npos && !all_digits(fraction)))
        return std::nullopt;
    // With wholeWhenBare, "1.5" (a bare fraction) is refused while "1.5s" is accepted.
    if (wholeWhenBare && unit == bare && point != std::string_view::npos) return std::nullopt;
    // More than 15 digits give numerator -1 instead of a value; the limit keeps the numerator
    // below 10^15, so later products with a unit of 1000 stay within 64 bits.
    if (integral.size() + fraction.size() > 15) return Decimal{-1, 1, unit};
    Decimal d{0, 1, unit};
    // The point is dropped and remembered in the denominator: "1.25" gives numerator 125,
    // denominator 100.
    for (char c : integral) d.numerator = d.numerator * 10 + (c - '0');
    for (char c : fraction) {
        d.numerator = d.numerator * 10 + (c - '0');
        d.denominator *= 10;
    }
    return d;
}

// A duration: frames ("80"), seconds ("2s", "1.5s") or milliseconds ("300ms"). Empty when it
// is no duration; `whole` false when it is one that is no whole number of frames.
std::optional<int64_t> parse_duration(std::string_view word, bool& whole) {
    whole = true;
    // A bare number counts frames: its unit is a frame's milliseconds.
    const std::optional<Decimal> d = parse_decimal(word, kFrameMs, true);
    if (!d) return std::nullopt;
    if (d->numerator < 0) {
        whole = false;  // too long to be a sensible wait; reported as too long below
        // One past the limit, so duration() reports "too long" before it looks at `whole`.
        return kMaxWaitFrames + 1;
    }
    // frames = numerator * unit / (denominator * kFrameMs), exactly or not at all.
    const int64_t scaled = d->numerator * d->unit;
    const int64_t per = d->denominator * kFrameMs;
    // Taking a frame as 20 ms, as the messages do: "1.5s" gives scaled 15000 and per 200, so 75
    // frames; "30ms" gives 30 over 20, not whole, and the truncated quotient is returned for
    // duration() to refuse.
    if (scaled % per != 0) whole = false;
    return scaled / per;
}

// A time in seconds (bare or "s") or milliseconds ("ms"), in whole microseconds.
std::optional<int64_t> parse_time(std::string_view word) {
    // A bare number counts seconds (unit 1000 ms), and fractions are allowed without a unit.
    const std::optional<Decimal> d = parse_decimal(word, 1000, false);
    // More than six decimals are refused; "1.5" gives 15 * 1000 * 1000 / 10 = 1500000
    // microseconds.
    if (!d || d->numerator < 0 || d->denominator > 1000000) return std::nullopt;
    // Up to 15 digits times a second's microseconds: beyond 64 bits, not beyond 128.
    const __int128 micros = static_cast<__int128>(d->numerator) * d->unit * 1000 / d->denominator;
    // Times beyond about a hundred years are refused, so the cast below loses nothing.
    if (micros > int64_t{100} * 365 * 86400 * 1000000) return std::nullopt;
    return static_cast<int64_t>(micros);
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A snapshot's name stays inside the output folder: relative, without "..".
bool inside_output(std::string_view name) {
    // A leading slash or backslash makes the name absolute.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    size_t start = 0;
    for (;;) {
        // Each segment between separators is compared with ".." alone: "a/../b" is refused while
        // "a..b" and "..x" pass. At the last segment slash is npos and substr takes the rest.
        const size_t slash = name.find_first_of("/\\", start);
        if (name.substr(start, slash - start) == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

struct Word {
    std::string_view text;  // a quoted word without its quotes
    bool quoted = false;
};

// Splits a line into words: blanks between them, a text in double quotes one word, '#' outside
// quotes the start of a comment. The problem with the line, or empty.
std::string split_words(std::string_view line, std::vector<Word>& words) {
    // Words are views into `line`, so the line must outlive them.
    words.clear();
    size_t at = 0;
    for (;;) {
        at = line.find_first_not_of(" \t", at);
        // '#' ends the line only where a word would start; a '#' inside an unquoted word ends that
        // word first, so "a#b" yields "a" and then a comment.
        if (at == std::string_view::npos || line[at] == '#') return {};
        if (line[at] == '"') {
            // There is no escape, so the first following quote closes the text.
            const size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos)
                return "a text in quotes has no closing \" (a text cannot hold a \")";
            words.push_back({line.substr(at + 1, close - at - 1), true});
            at = close + 1;
            // A quoted text must be followed by a blank, a tab, '#' or the end: "\"A\"B" is an
            // error.
            if (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '#')
                return "a blank must follow the text " + quoted(words.back().text);
            continue;
        }
        // An unquoted word ends at a blank, a tab or '#'.
        const size_t end = line.find_first_of(" \t#", at);
        words.push_back({line.substr(at, end - at), false});
        if (end == std::string_view::npos) return {};
        at = end;
    }
}

}  // namespace

// Parses the words of one line into a command, through the verb table.
class LineParser {
public:
    // Keeps references only: the words and the command must outlive the parser. The words must not
    // be empty, since parse() reads w_[0]; parse_commands skips empty lines.
    LineParser(std::span<const Word> words, Command& command) : w_(words), c_(command) {}

    // The problem with the line, or empty when it is a command.
    std::string parse() {
        // With a second word that names no form, as in "wait 80", the verb's form without a second
        // word is taken.
        const ScriptVerb* verb = find_form(w_[0].text, /*checkOnly=*/false);
        if (verb == nullptr) {
            std::vector<std::string_view> names;
            for (const ScriptVerb& v : script_verbs()) names.push_back(v.name);
            return "unknown command " + quoted(w_[0].text) +
                   did_you_mean(names, w_[0].text, script_verb_list());
        }
        // Set before the form's member runs, because words() builds its messages from form_.
        form_ = verb;
        return verb->parse(*this);
    }

    std::string on() { return plain(Op::kOn); }
    std::string off() { return plain(Op::kOff); }

    std::string wait() {
        // The count is checked first, so w_[1] exists below.
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = Op::kWait;
        int64_t frames = 0;
        if (std::string e = duration(w_[1].text, frames); !e.empty()) return e;
        c_.args = Frames{frames};
        return {};
    }

    // wait until CHECK within D
    std::string wait_until() {
        const size_t n = w_.size();
        // At least five words: "wait until" plus a check of two or more words, "within" and the
        // time. A quoted "within" does not count.
        if (n < 5 || !same_name(w_[n - 2].text, "within") || w_[n - 2].quoted)
            return "wait until needs a check and a time: wait until screen main within 2s";
        c_.op = Op::kWaitUntil;
        int64_t frames = 0;
        if (std::string e = duration(w_[n - 1].text, frames); !e.empty()) return e;
        // The check's words, with "until" in the place of "expect".
        Command check{};
        // The span runs from "until" to the word before "within": "wait until screen main within
        // 2s" gives [until, screen, main], which parse_check reads as "expect screen main", and
        // its messages name the verb "until".
        LineParser inner(w_.subspan(1, n - 3), check);
        if (std::string e = inner.parse_check(); !e.empty()) return e;
        c_.args = WaitUntil{std::move(check.as<Check>()), frames, std::string(w_[n - 1].text)};
        return {};
    }

    std::string key() { return click(true); }
    std::string press() { return click(false); }
    std::string slider_y() { return slider(Op::kSliderY); }
    std::string slider_z() { return slider(Op::kSliderZ); }

    std::string preset() {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = Op::kPreset;
        // The preset is stored as its index in panel::kPresets.
        const std::optional<size_t> i = find_name(kPresetWords, w_[1].text);
        if (!i)
            return "unknown preset " + quoted(w_[1].text) +
                   did_you_mean(kPresetWords, w_[1].text, "1g, 0g, left, right, down");
        c_.args = PresetIndex{static_cast<uint8_t>(*i)};
        return {};
    }

    std::string calibrate() {
        if (std::string e = words(2); !e.empty()) return e;
        const std::optional<size_t> i = find_name(kCalibrateWords, w_[1].text);
        if (!i) return "calibrate takes 1g or 0g, not " + quoted(w_[1].text);
        c_.op = *i == 0 ? Op::kCalibrate1g : Op::kCalibrate0g;
        return {};
    }

    std::string toggle() {
        if (std::string e = words(3); !e.empty()) return e;
        const std::optional<size_t> which = find_name(kSwitchWords, w_[1].text);
        if (!which)
            return "unknown switch " + quoted(w_[1].text) +
                   did_you_mean(kSwitchWords, w_[1].text, "calibrate, keyfast");
        c_.op = *which == 0 ? Op::kSwitchCalibrate : Op::kSwitchKeyfast;
        const std::optional<size_t> on = find_name(kOnOffWords, w_[2].text);
        if (!on) return "a switch is set on or off, not " + quoted(w_[2].text);
        c_.args = Switch{*on == 1};
        return {};
    }

    // trace FILE [from T1] [to T2]
    std::string trace() {
        // FILE and up to two keyword-and-time pairs.
        if (std::string e = words(2, 6); !e.empty()) return e;
        c_.op = Op::kTrace;
        TracePart part{std::string(w_[1].text), -1, {}, {}};
        for (size_t i = 2; i < w_.size(); i += 2) {
            // "from" is taken only before any "to", and each keyword only once, so "trace f to 2
            // from 1" is refused.
            const bool from = same_name(w_[i].text, "from") && !part.fromMicros && !part.toMicros;
            const bool to = same_name(w_[i].text, "to") && !part.toMicros;
            if ((!from && !to) || w_[i].quoted)
                return "unexpected " + quoted(w_[i].text) + " after " + usage_line() +
                       ": trace FILE [from T1] [to T2]";
            // A keyword with no word after it.
            if (i + 1 == w_.size()) return std::string(w_[i].text) + " needs a time in seconds";
            const std::optional<int64_t> micros = parse_time(w_[i + 1].text);
            if (!micros)
                return quoted(w_[i + 1].text) +
                       " is not a time in seconds of the trace (2, 1.5s, 300ms)";
            (from ? part.fromMicros : part.toMicros) = *micros;
        }
        // Both ends are set only in the order "from T1 to T2", so words 3 and 5 are the two times
        // as written.
        if (part.fromMicros && part.toMicros && *part.fromMicros >= *part.toMicros)
            return "trace part from " + std::string(w_[3].text) + " to " + std::string(w_[5].text) +
                   " is empty: the start must come before the end";
        c_.args = std::move(part);
        return {};
    }

    std::string include() {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = Op::kInclude;
        c_.args = FileName{std::string(w_[1].text)};
        return {};
    }

    std::string snapshot() {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = Op::kSnapshot;
        FileName name{std::string(w_[1].text)};
        // The extension is checked before the path rule.
        if (!ends_with(name.file, ".png") && !ends_with(name.file, ".txt"))
            return "a snapshot is a .png or a .txt file, not " + quoted(name.file);
        if (!inside_output(name.file))
            return "snapshot " + quoted(name.file) +
                   " must be a relative name inside the output folder";
        c_.args = std::move(name);
        return {};
    }

    // The checks, as `expect CHECK` and `wait until CHECK within D` write them: w_[0] is
    // "expect" or "until".
    std::string screen() {
        if (std::string e = words(3); !e.empty()) return e;
        std::string_view name = w_[2].text;
        if (const std::optional<ScreenFn> screen = find_screen(name))
            return check(ScreenIs{*screen});
        // A screen written as its procedure ("screen_main") gets the script's name.
        if (name.size() > 7 && same_name(name.substr(0, 7), "screen_"))
            if (const std::optional<size_t> i = find_name(kScreenWords, name.substr(7)))
                return "unknown screen " + quoted(name) + " (did you mean " +
                       std::string(kScreenWords[*i]) + "?)";
        return "unknown screen " + quoted(name) +
               did_you_mean(kScreenWords, name, "main, main_menu, msg_done, ...");
    }

    std::string power() {
        if (std::string e = words(3); !e.empty()) return e;
        const std::optional<size_t> p = find_name(kPowerNames, w_[2].text);
        if (!p) return "power is off, starting or on, not " + quoted(w_[2].text);
        // The index in kPowerNames is cast to Power, so their orders must agree.
        return check(PowerIs{static_cast<Power>(*p)});
    }

    std::string led() {
        if (std::string e = words(3); !e.empty()) return e;
        const std::optional<size_t> lit = find_name(kLedNames, w_[2].text);
        if (!lit) return "the LED is lit or dark, not " + quoted(w_[2].text);
        // Index 1 of kLedNames is "lit".
        return check(LedIs{*lit == 1});
    }

    std::string lcd() {
        if (std::string e = words(3); !e.empty()) return e;
        LcdIs is{std::string(w_[2].text), -1};
        if (!ends_with(is.file, ".png") && !ends_with(is.file, ".txt"))
            return "an expected frame is a .png or a .txt file, not " + quoted(is.file);
        return check(std::move(is));
    }

    std::string text() { return text_at(2, false, true); }
    std::string selected() { return text_at(2, true, true); }
    std::string no_text() {
        // The line is "expect no text \"X\"": word 1 is "no", word 2 must be the bare word "text",
        // and the quoted text is word 3.
        if (w_.size() < 3 || !same_name(w_[2].text, "text") || w_[2].quoted)
            return std::string(w_[0].text) +
                   " no text needs a text in quotes: " + std::string(w_[0].text) +
                   " no text \"ALARM\"";
        return text_at(3, false, false);
    }

    // FIELD OP VALUE, FIELD a name or name[index].
    std::string field() {
        const std::string verb(w_[0].text);
        if (w_.size() < 2) return verb + " needs " + std::string(form_->needs);
        // Only "expect NAME OP VALUE" has four words; with any other count a misspelt check word
        // ("expect scren main") gets a suggestion, and otherwise the message lists the check
        // words.
        if (w_.size() != 4) {
            if (std::string e = unknown_check(); !e.empty()) return e;
            return verb + " " + quoted(w_[1].text) + " needs a comparison and a value (" + verb +
                   " currentG >= 10), or is none of " + check_words();
        }
        std::string_view name = w_[1].text;
        int64_t element = -1;
        // "codeDigits[2]" splits into the name "codeDigits" and element 2; all_digits refuses a
        // sign and parse_int an index longer than 18 characters, and "[]" is too short.
        if (const size_t open = name.find('['); open != std::string_view::npos) {
            const std::string_view index = name.substr(open + 1);
            if (index.size() < 2 || index.back() != ']' ||
                !parse_int(index.substr(0, index.size() - 1), element) ||
                !all_digits(index.substr(0, index.size() - 1)))
                return "bad element " + quoted(name) + ": write name[index]";
            name = name.substr(0, open);
        }
        if (const std::optional<size_t> i = find_name(kNotNumbers, name))
            return std::string(kNotNumbers[*i]) +
                   " is not a number: check the screen with `expect screen` and the picture "
                   "with `expect lcd`";
        std::vector<std::string_view> fields;
        for (const StateField& f : state_fields()) fields.push_back(f.name);
        const std::optional<size_t> index = find_name(fields, name);
        if (!index) return "unknown field " + quoted(name) + did_you_mean(fields, name);
        const StateField& f = kStateFields[*index];
        const std::string fieldName = f.name;
        // An array needs an element and a single value must not have one; the element must be
        // below the count, so element 5 of a 5-element array is refused.
        if (f.elements > 1 && element < 0)
            return fieldName + " has " + std::to_string(f.elements) + " elements: name one, as " +
                   fieldName + "[0]";
        if (f.elements == 1 && element >= 0) return fieldName + " is not an array";
        if (element >= f.elements)
            return "element " + std::to_string(element) + " is beyond " + fieldName + "'s " +
                   std::to_string(f.elements);
        // A field without an element is stored with element 0.
        FieldIs is{static_cast<int16_t>(*index), static_cast<int16_t>(element < 0 ? 0 : element),
                   Compare::kEq, 0};
        const std::optional<size_t> compare = find_name(kCompareNames, w_[2].text);
        if (!compare) return "unknown comparison " + quoted(w_[2].text) + " (==, !=, <, <=, >, >=)";
        is.compare = static_cast<Compare>(*compare);
        int64_t value = 0;
        // front() is read only after parse_int has accepted a non-empty word.
        if (!parse_int(w_[3].text, value) || w_[3].text.front() == '+')
            return "value " + quoted(w_[3].text) + " is not an integer";
        // The value must lie in the field's own range, from field_min to field_max.
        if (value < field_min(f) || value > field_max(f))
            return "value " + std::string(w_[3].text) + " is outside " + fieldName + "'s " +
                   std::to_string(field_min(f)) + " to " + std::to_string(field_max(f));
        is.value = static_cast<int32_t>(value);
        return check(is);
    }

    // Parses the line as a check, whatever its first word.
    std::string parse_check() {
        // The verb is taken to be "expect" whatever w_[0] is, and the form comes from w_[1];
        // kVerbs has an expect form without a second word, so form_ is never null here.
        form_ = find_form(w_.size() > 1 ? w_[1].text : std::string_view(), /*checkOnly=*/true);
        return form_->parse(*this);
    }

private:
    // The form of the line's verb (or, for `checkOnly`, of the check named by `word`): the one
    // whose second word is the line's, or else the verb's form without a second word.
    const ScriptVerb* find_form(std::string_view word, bool checkOnly) const {
        // For a check, "expect" is the verb and `word` the second word; otherwise the line's own
        // first two words are used.
        const std::string_view verb = checkOnly ? std::string_view("expect") : word;
        const std::string_view second = checkOnly       ? word
                                        : w_.size() > 1 ? w_[1].text
                                                        : std::string_view();
        const ScriptVerb* any = nullptr;
        for (const ScriptVerb& v : script_verbs()) {
            if (!same_name(v.name, verb)) continue;
            // A form whose second word matches wins at once; otherwise the first form of the verb
            // without one is kept, and null is returned when the verb is unknown.
            if (!v.word.empty() && same_name(v.word, second)) return &v;
            if (v.word.empty() && any == nullptr) any = &v;
        }
        return any;
    }

    // The check words of `expect`'s forms: "screen, power, ..., selected".
    static std::string check_words() {
        std::string words;
        for (const ScriptVerb& v : script_verbs())
            if (v.name == "expect" && !v.word.empty())
                words += std::string(v.word == "no" ? std::string_view("no text") : v.word) + ", ";
        return words + "or a field";
    }

    // A misspelt check word ("scren"): its message, or empty when the word is near none.
    std::string unknown_check() const {
        std::vector<std::string_view> words;
        for (const ScriptVerb& v : script_verbs())
            if (v.name == "expect" && !v.word.empty()) words.push_back(v.word);
        // nearest_name gives empty when no check word is near, and then the caller writes its own
        // message.
        const std::string_view nearest = nearest_name(words, w_[1].text);
        if (nearest.empty()) return {};
        return "unknown check " + quoted(w_[1].text) + " (did you mean " + std::string(nearest) +
               "?)";
    }

    std::string plain(Op op) {
        c_.op = op;
        // The op is set before the count is checked: `on` and `off` must stand alone.
        return words(1);
    }

    std::string check(Check is) {
        c_.op = Op::kExpect;
        c_.args = std::move(is);
        return {};
    }

    std::string text_at(size_t at, bool selected, bool shown) {
        // Exactly at + 1 words, so the text is always the last word.
        if (std::string e = words(at + 1); !e.empty()) return e;
        const Word& word = w_[at];
        if (!word.quoted) {
            std::string line;
            // The message repeats the words before the text and quotes it: "expect text DONE"
            // suggests "expect text \"DONE\"".
            for (size_t i = 0; i < at; ++i) line += std::string(w_[i].text) + " ";
            return "a text is written in double quotes: " + line + quoted(word.text);
        }
        if (word.text.empty()) return "the text in quotes is empty";
        return check(TextIs{std::string(word.text), selected, shown});
    }

    std::string click(bool withFrames) {
        // `key` takes an optional count as a third word; `press` takes none.
        if (std::string e = words(2, withFrames ? 3 : 2); !e.empty()) return e;
        c_.op = withFrames ? Op::kKey : Op::kPress;
        const std::optional<uint8_t> key = find_key(w_[1].text);
        if (!key)
            return "unknown key " + quoted(w_[1].text) +
                   did_you_mean(kKeyWords, w_[1].text, "f1, f2, select, cw, ccw");
        Click click{*key, 1};
        if (w_.size() == 3) {
            int64_t n = 0;
            // all_digits refuses signs, parse_int over-long words, and the range check keeps the
            // count from 1 to kMaxKeyRepeat.
            if (!all_digits(w_[2].text) || !parse_int(w_[2].text, n) || n < 1 || n > kMaxKeyRepeat)
                return "key count " + quoted(w_[2].text) + " is not a whole number from 1 to " +
                       std::to_string(kMaxKeyRepeat);
            click.clicks = static_cast<int32_t>(n);
        }
        c_.args = click;
        return {};
    }

    std::string slider(Op op) {
        if (std::string e = words(2); !e.empty()) return e;
        c_.op = op;
        int64_t count = 0;
        // No sign passes all_digits, so 0 is the lowest count; the highest is panel::kAdcMax.
        if (!all_digits(w_[1].text) || !parse_int(w_[1].text, count) || count > panel::kAdcMax)
            return "count " + quoted(w_[1].text) + " is not a whole number from 0 to 4096";
        c_.args = Count{static_cast<int32_t>(count)};
        return {};
    }

    std::string duration(std::string_view word, int64_t& frames) {
        bool whole = true;
        const std::optional<int64_t> parsed = parse_duration(word, whole);
        if (!parsed)
            return quoted(word) +
                   " is not a duration (frames as 80, seconds as 2s or 1.5s, "
                   "milliseconds as 300ms)";
        // Length is checked before wholeness, so a word of more than 15 digits is called too long
        // rather than not whole.
        if (*parsed > kMaxWaitFrames) return quoted(word) + " is too long a wait";
        if (!whole) return quoted(word) + " is not a whole number of 20 ms frames";
        frames = *parsed;
        return {};
    }

    // Checks the number of words: exactly `n`, or `n` to `most`.
    std::string words(size_t n, size_t most = 0) {
        // The default `most` of 0 means exactly `n` words.
        if (most < n) most = n;
        if (w_.size() < n) {
            std::string verb(w_[0].text);
            // When the written verb matches the table's name, the table's spelling is used in the
            // message.
            if (same_name(form_->name, verb)) verb = form_->name;
            if (!form_->word.empty())
                verb += form_->word == "no" ? " no text" : " " + std::string(form_->word);
            return verb + " needs " + std::string(form_->needs);
        }
        // w_[most] is the first word past the allowed count.
        if (w_.size() > most)
            return "unexpected " + quoted(w_[most].text) + " after " + usage_line();
        return {};
    }

    std::string usage_line() const {
        std::string line;
        // The first two words quoted as one, such as "\"trace f\"".
        for (size_t i = 0; i < w_.size() && i < 2; ++i)
            line += (i ? " " : "") + std::string(w_[i].text);
        return quoted(line);
    }

    std::span<const Word> w_;
    Command& c_;
    const ScriptVerb* form_ = nullptr;
};

namespace {

// Every form of every command. The order is --help's.
constexpr ScriptVerb kVerbs[] = {
    {"on", "", "on", "", "the ON button: switch on, or start again while on (1 frame)",
     [](LineParser& p) { return p.on(); }},
    {"off", "", "off", "", "the OFF button (the rest of the run: the splash's, when clicked in it)",
     [](LineParser& p) { return p.off(); }},
    {"wait", "", "wait D", "a duration: frames (80), seconds (2s, 1.5s) or ms (300ms)",
     "let D go by: frames (80), seconds (2s, 1.5s) or milliseconds (300ms)",
     [](LineParser& p) { return p.wait(); }},
    {"wait", "until", "wait until CHECK within D",
     "a check and a time: wait until screen main within 2s",
     "let frames go by until CHECK holds; fail if it does not within D",
     [](LineParser& p) { return p.wait_until(); }},
    {"key", "", "key KEY [N]", "a key (f1, f2, select, cw, ccw) and an optional count",
     "click KEY (f1 f2 select cw ccw), N times (1), each letting 2 frames go by",
     [](LineParser& p) { return p.key(); }},
    {"press", "", "press KEY", "a key (f1, f2, select, cw, ccw)",
     "click KEY and let no frame go by (a second press before a frame is lost)",
     [](LineParser& p) { return p.press(); }},
    {"y", "", "y COUNT", "a count from 0 to 4096", "move the Y slider to COUNT (0 to 4096)",
     [](LineParser& p) { return p.slider_y(); }},
    {"z", "", "z COUNT", "a count from 0 to 4096", "move the Z slider to COUNT (0 to 4096)",
     [](LineParser& p) { return p.slider_z(); }},
    {"preset", "", "preset NAME", "a preset (1g, 0g, left, right, down)",
     "an orientation preset: 1g 0g left right down", [](LineParser& p) { return p.preset(); }},
    {"calibrate", "", "calibrate 1g|0g", "1g or 0g", "the Calibrate 1G or 0G button",
     [](LineParser& p) { return p.calibrate(); }},
    {"switch", "", "switch calibrate|keyfast on|off", "calibrate or keyfast, then on or off",
     "set the Calibrate or the KeyFast switch", [](LineParser& p) { return p.toggle(); }},
    {"trace", "", "trace FILE [from T1] [to T2]", "a file name",
     "move the sliders from a CSV trace, a frame a row; from T1 to before T2 (seconds)",
     [](LineParser& p) { return p.trace(); }},
    {"include", "", "include FILE", "a file name", "the commands of another script file, in place",
     [](LineParser& p) { return p.include(); }},
    {"expect", "screen", "expect screen NAME", "a screen: main, main_menu, ... or none",
     "the screen: main, main_menu, ... (below); none before the first ON",
     [](LineParser& p) { return p.screen(); }},
    {"expect", "power", "expect power off|starting|on", "off, starting or on",
     "the power: off, starting (splash and warm-up) or on",
     [](LineParser& p) { return p.power(); }},
    {"expect", "led", "expect led lit|dark", "lit or dark", "the alarm LED",
     [](LineParser& p) { return p.led(); }},
    {"expect", "lcd", "expect lcd FILE", "a .png or a .txt file",
     "the LCD, pixel for pixel: a PNG from snapshot, or text art of '#' and '.'",
     [](LineParser& p) { return p.lcd(); }},
    {"expect", "text", "expect text \"TEXT\"", "a text in quotes",
     "the LCD shows TEXT (in one run, or across a line's runs with their blanks)",
     [](LineParser& p) { return p.text(); }},
    {"expect", "no", "expect no text \"TEXT\"", "a text in quotes", "the LCD does not show TEXT",
     [](LineParser& p) { return p.no_text(); }},
    {"expect", "selected", "expect selected \"TEXT\"", "a text in quotes",
     "the LCD shows TEXT in inverse video (the highlighted row or value)",
     [](LineParser& p) { return p.selected(); }},
    {"expect", "", "expect FIELD OP VALUE",
     "what to check: screen, power, led, lcd, text, no text, selected or a field",
     "a number of the state; OP == != < <= > >= (currentG >= 10, codeDigits[2] == 7)",
     [](LineParser& p) { return p.field(); }},
    {"snapshot", "", "snapshot FILE", "a file name",
     "write the LCD as a .png or as text art (.txt), under --out",
     [](LineParser& p) { return p.snapshot(); }},
};

}  // namespace

std::span<const ScriptVerb> script_verbs() {
    // A view of the static table; it stays valid for the whole run.
    return kVerbs;
}

std::string script_verb_list() {
    std::string list;
    std::string_view last;
    for (const ScriptVerb& v : kVerbs) {
        // Each verb is listed once only because its forms are adjacent in kVerbs, as all the
        // expect forms are.
        if (v.name == last) continue;  // a verb's forms are together
        list += (list.empty() ? "" : ", ") + std::string(v.name);
        last = v.name;
    }
    return list;
}

std::string script_help() {
    size_t width = 0;
    // Every synopsis is padded to the longest plus two blanks, so the help texts line up in one
    // column.
    for (const ScriptVerb& v : kVerbs) width = std::max(width, v.synopsis.size());
    std::string help =
        "Script commands, one a line (# starts a comment; names in any case; a frame is 20 "
        "ms):\n";
    for (const ScriptVerb& v : kVerbs) {
        help += "  " + std::string(v.synopsis) + std::string(width + 2 - v.synopsis.size(), ' ') +
                std::string(v.help) + "\n";
    }
    help +=
        "CHECK is what follows `expect` in its forms above (screen main, currentG >= 10, "
        "text \"DONE\", ...).\n"
        "KEY: ";
    for (const KeyName& k : kKeyNames) help += std::string(k.name) + " ";
    // The trailing blank after the last name becomes the line's newline.
    help.back() = '\n';
    help += "Screens: ";
    for (const ScreenName& s : kScreenNames) help += std::string(s.name) + " ";
    help.back() = '\n';
    return help;
}

std::string Script::place(const Command& command) const {
    // A source index outside the table falls back to the script's path.
    const std::string& name =
        static_cast<size_t>(command.source) < sources.size() ? sources[command.source].name : path;
    return name + ":" + std::to_string(command.line);
}

std::string Script::message(const Command& command, const std::string& text) const {
    std::string message = place(command) + ": " + text;
    const char* joint = " (included from ";
    for (int s = command.source; s >= 0 && static_cast<size_t>(s) < sources.size();
         s = sources[s].includedFrom) {
        const Source& source = sources[s];
        if (source.includedFrom < 0) break;
        message +=
            joint + sources[source.includedFrom].name + ":" + std::to_string(source.includedAt);
        joint = ", from ";
    }
    // The parenthesis opened in the loop is closed; source 0 is the root, which opens none.
    if (command.source > 0) message += ")";
    return message;
}

void parse_commands(std::string_view text, const Script& script, int16_t source,
                    std::vector<Command>& commands, std::vector<std::string>& errors) {
    std::vector<Word> words;
    TextLines lines(text);
    for (std::string_view line; lines.next(line);) {
        Command command{};
        // The command keeps its line and source even when it fails, so the error message can name
        // its place.
        command.line = lines.number();
        command.source = source;
        std::string problem = split_words(line, words);
        // Blank and comment-only lines yield no words and are skipped.
        if (problem.empty() && words.empty()) continue;
        if (problem.empty()) problem = LineParser(words, command).parse();
        if (problem.empty()) {
            commands.push_back(std::move(command));
        } else {
            // A bad line is reported and parsing goes on, so one run reports every bad line.
            errors.push_back(script.message(command, problem));
        }
    }
}

Script parse_script(std::string_view text, const std::string& path,
                    std::vector<std::string>& errors) {
    Script script;
    script.path = path;
    // Source 0 is the script itself; includedFrom -1 marks it as the root that message() stops at.
    script.sources.push_back({path, "", -1, 0});
    parse_commands(text, script, 0, script.commands, errors);
    return script;
}

const char* compare_name(Compare compare) {
    // Indexes by the enum value, matching the order of kCompareNames.
    return kCompareNames[static_cast<int>(compare)].data();
}

std::string describe_check(const Check& check) {
    // One overload for each kind of check, so std::visit covers them all; each writes the check
    // back as the words of `expect`, such as "codeDigits[2] == 7".
    struct Describe {
        std::string operator()(const ScreenIs& is) const {
            return std::string("screen ") + screen_short_name(is.screen);
        }
        std::string operator()(const PowerIs& is) const {
            return std::string("power ") + power_name(is.power);
        }
        std::string operator()(const LedIs& is) const {
            // The bool indexes kLedNames: false gives index 0, true gives 1.
            return "led " + std::string(kLedNames[is.lit]);
        }
        std::string operator()(const FieldIs& is) const {
            const StateField& field = kStateFields[is.field];
            std::string name = field.name;
            // The element is written only for arrays, as the script must write it.
            if (field.elements > 1) name += "[" + std::to_string(is.element) + "]";
            return name + " " + compare_name(is.compare) + " " + std::to_string(is.value);
        }
        std::string operator()(const LcdIs& is) const { return "lcd " + is.file; }
        std::string operator()(const TextIs& is) const {
            // A selected check is written as "selected" whatever `shown` holds; otherwise `shown`
            // picks "text" or "no text".
            return std::string(is.selected ? "selected "
                               : is.shown  ? "text "
                                           : "no text ") +
                   quoted(is.text);
        }
    };
    return std::visit(Describe{}, check);
}

}  // namespace sim
