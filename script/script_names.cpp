/*
 * Looks names up in the tables of script_names.h and suggests near ones. Lookups scan a table in
 * order with same_name, which folds ASCII letters only; nearest_name scores each name with edits,
 * a case-blind edit distance that counts swapping two neighbours as one edit, and did_you_mean
 * wraps its choice for a message.
 */
#include "script/script_names.h"

#include <algorithm>
#include <vector>

namespace sim {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Edits (insert, delete, replace, swap two neighbours) from one name to the other, any case.
size_t edits(std::string_view a, std::string_view b) {
    // Three rows of the table: before is row i-2, previous row i-1, row the one being filled; the
    // two swaps after each row shift them down one.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = lower(a[i - 1]) == lower(b[j - 1]);
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            // A swap of neighbours costs one edit from two rows back: "selcet" is one edit from
            // "select", not two.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(row);
    }
    return previous[b.size()];
}

}  // namespace

const char* key_name(uint8_t code) {
    for (const KeyName& k : kKeyNames)
        if (k.code == code) return k.name.data();  // a literal: ends with its '\0'
    return "?";
}

const char* power_name(Power power) {
    return panel::phase_name(power);
}

std::optional<uint8_t> find_key(std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (same_name(k.name, name)) return k.code;
    return std::nullopt;
}

std::optional<ScreenFn> find_screen(std::string_view name) {
    // "none" is tried first and gives a found null screen, unlike an unknown name, which gives
    // nothing.
    if (same_name(name, kNoScreenName)) return ScreenFn{nullptr};
    for (const ScreenName& s : kScreenNames)
        if (same_name(s.name, name)) return s.fn;
    return std::nullopt;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::optional<size_t> find_name(std::span<const std::string_view> names, std::string_view word) {
    for (size_t i = 0; i < names.size(); ++i)
        if (same_name(names[i], word)) return i;
    return std::nullopt;
}

std::string_view nearest_name(std::span<const std::string_view> names, std::string_view word) {
    // Near enough: one edit in a short word, two in a longer one, three in a long one; and never
    // as many edits as the name has letters, so "x" is not taken for "y".
    const size_t most = word.size() <= 3 ? 1 : word.size() <= 7 ? 2 : 3;
    std::string_view best;
    size_t bestEdits = most + 1;
    bool tie = false;
    for (std::string_view name : names) {
        const size_t n = edits(name, word);
        // A 1-letter name is suggested only for an exact match, whatever the word's length.
        if (n >= name.size() || n > most) continue;
        if (n < bestEdits) {
            best = name;
            bestEdits = n;
            tie = false;
        } else if (n == bestEdits && name != best) {
            tie = true;
        }
    }
    // Equally near names give no suggestion: "f3" is one edit from both "f1" and "f2".
    return tie ? std::string_view() : best;
}

std::string did_you_mean(std::span<const std::string_view> names, std::string_view word,
                         std::string_view otherwise) {
    const std::string_view nearest = nearest_name(names, word);
    if (!nearest.empty()) return " (did you mean " + std::string(nearest) + "?)";
    if (otherwise.empty()) return {};
    return " (" + std::string(otherwise) + ")";
}

}  // namespace sim
