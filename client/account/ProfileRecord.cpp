/*
 * Reads and writes the small text formats the profile is stored in: fields joined by '|', counters
 * joined by '-', and a trophy total before a '|'. Reading a record is lenient and falls back to
 * defaults, while counters and numbers must parse completely or give nothing.
 */
#include "client/account/ProfileRecord.h"

#include <algorithm>
#include <charconv>

#include "client/platform/BundledAssets.h"

namespace hokm::client {
namespace {

const ProfileRecord& Defaults() {
    static const ProfileRecord record = ProfileRecord::Initial("0");
    return record;
}

// A whole decimal int (an optional leading "-"), nothing else.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Text that is no number, a negative number or one past the last picture gives picture 0.
int AvatarPicture(std::string_view field) {
    const std::optional<int> n = ParseInt(field);
    return n && *n >= 0 && *n < BundledAssets::kAvatarCount ? *n : 0;
}

// The order here is the stored order: the avatar comes first and the win and lose counters last.
ProfileRecord ProfileRecord::Initial(std::string avatar) {
    ProfileRecord r;
    r.fields = {std::move(avatar), "@", "1", "0", "0", "0", WinLoseRecord::kInitial};
    return r;
}

ProfileRecord ProfileRecord::Unpack(std::string_view avatarUrl) {
    // Starting from the defaults lets a short text work: "5|@" sets two fields and the rest keep
    // their initial values. An empty field, as in "5||2", does replace its default, and fields
    // beyond kFieldCount are dropped.
    ProfileRecord r = Defaults();
    if (avatarUrl.empty()) return r;
    std::size_t field = 0;
    std::size_t start = 0;
    while (field < kFieldCount && start <= avatarUrl.size()) {
        const std::size_t bar = avatarUrl.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? avatarUrl.size() : bar;
        r.fields[field++] = std::string(avatarUrl.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return r;
}

std::string ProfileRecord::Pack() const {
    std::string text;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i > 0) text += '|';
        // Fields are joined unescaped, so none may contain '|', or Unpack would split it in two.
        text += fields[i];
    }
    return text;
}

std::optional<WinLoseRecord> WinLoseRecord::Parse(std::string_view text) {
    WinLoseRecord record;
    std::size_t start = 0;
    for (std::size_t i = 0; i < record.counters.size(); ++i) {
        std::size_t dash = text.find('-', start);
        const bool last = i + 1 == record.counters.size();
        // Every counter but the last must be followed by a dash and the last must not, so too few
        // or too many counters both fail.
        if (last != (dash == std::string_view::npos)) return std::nullopt;
        if (last) dash = text.size();
        auto value = ParseInt(text.substr(start, dash - start));
        if (!value) return std::nullopt;
        record.counters[i] = *value;
        start = dash + 1;
    }
    return record;
}

std::string WinLoseRecord::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        if (i > 0) text += '-';
        text += std::to_string(counters[i]);
    }
    return text;
}

void WinLoseRecord::Add(int win, int lose, int stake) {
    // A count never goes below zero: "-" separates the counters, so a
    // negative one would make the text unreadable for every later update.
    auto add = [this](std::size_t i, int change) { counters[i] = std::max(0, counters[i] + change); };
    add(0, win);
    add(1, lose);
    // Slots 0 and 1 are totals; stake 3 also changes slots 6 and 7. Another stake changes the
    // totals alone.
    if (stake >= 1 && stake <= 4) {
        add(static_cast<std::size_t>(2 * stake), win);
        add(static_cast<std::size_t>(2 * stake + 1), lose);
    }
}

std::string TrophyField(std::string_view total) { return std::string(total) + "|x"; }

// Takes the text before the first '|', or all of it without one: "120|x" gives 120, "|x" gives
// nothing.
std::optional<int> TrophiesOf(std::string_view timezone) {
    return ParseInt(timezone.substr(0, timezone.find('|')));
}

}  // namespace hokm::client
