/*
 * Serializes a ScenarioResult as a flat run of length-prefixed items (outcome, reason, failures,
 * frame count, written paths, encoded coverage and microseconds) and parses the same run back.
 * Numbers travel as decimal text items, and each list is a count item followed by that many items.
 * decode_result reads in exactly the order encode_result writes and rejects any trailing bytes.
 */
#include "scenario/result_codec.h"

#include <charconv>

namespace {

// Each item is its length in decimal, ':', then its bytes.
void put(std::string& out, const std::string& item) {
    out += std::to_string(item.size());
    out += ':';
    out += item;
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    // For example, "3:abc" yields "abc" and advances at_ by 5. A missing colon, a non-digit start
    // or a length running past the end fails without moving at_.
    bool get(std::string& item) {
        size_t length = 0;
        const char* first = bytes_.data() + at_;
        const char* last = bytes_.data() + bytes_.size();
        const auto [end, ec] = std::from_chars(first, last, length);
        if (ec != std::errc() || end == last || *end != ':') return false;
        const size_t start = static_cast<size_t>(end - bytes_.data()) + 1;
        // Comparing against the bytes left, rather than adding start and length, cannot overflow;
        // start never exceeds the size because a colon was found.
        if (length > bytes_.size() - start) return false;
        item = bytes_.substr(start, length);
        at_ = start + length;
        return true;
    }

    template <typename T>
    bool get_number(T& value) {
        std::string item;
        if (!get(item)) return false;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The whole item must be the number, so "12x" fails.
        return ec == std::errc() && end == item.data() + item.size();
    }

    bool get_list(std::vector<std::string>& items) {
        size_t count = 0;
        // A count above the input's size cannot be genuine, since every item needs at least two
        // bytes. Rejecting it also keeps resize from allocating an absurd list.
        if (!get_number(count) || count > bytes_.size()) return false;
        items.resize(count);
        for (std::string& item : items)
            if (!get(item)) return false;
        return true;
    }

    bool at_end() const { return at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

void put_list(std::string& out, const std::vector<std::string>& items) {
    put(out, std::to_string(items.size()));
    for (const std::string& item : items) put(out, item);
}

}  // namespace

std::string encode_result(const ScenarioResult& result) {
    std::string out;
    put(out, std::to_string(static_cast<int>(result.play.outcome)));
    put(out, result.play.reason);
    put_list(out, result.play.failures);
    put(out, std::to_string(result.play.frames));
    put_list(out, result.written);
    put(out, result.coverage.encode());
    // Seconds are stored as whole microseconds, truncated toward zero; for example, 1.2345678 s
    // becomes 1234567.
    put(out, std::to_string(static_cast<int64_t>(result.seconds * 1e6)));
    return out;
}

bool decode_result(const std::string& bytes, ScenarioResult& result) {
    Reader in(bytes);
    ScenarioResult read;
    int outcome = 0;
    std::string coverage;
    int64_t micros = 0;
    // Only outcome values 0 to 2 are accepted. The coverage item must also decode, or the whole
    // result fails.
    if (!in.get_number(outcome) || outcome < 0 || outcome > 2 || !in.get(read.play.reason) ||
        !in.get_list(read.play.failures) || !in.get_number(read.play.frames) ||
        !in.get_list(read.written) || !in.get(coverage) || !read.coverage.decode(coverage) ||
        !in.get_number(micros) || !in.at_end())
        return false;
    read.play.outcome = static_cast<sim::Outcome>(outcome);
    read.seconds = static_cast<double>(micros) / 1e6;
    // result is assigned only after every item has parsed, so a failed decode leaves it untouched.
    result = std::move(read);
    return true;
}
