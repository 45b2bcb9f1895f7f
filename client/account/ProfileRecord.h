#pragma once
// The public profile record packed into an account: seven "|"-separated
// fields in the avatar address (avatar, social handle, level, coins, bors,
// VIP flag, win/loss counters) and the trophy total in the time-zone field
// ("12|x"; a lone "-" marks a record from before trophies).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace hokm::client {

struct ProfileRecord {
    enum Field { avatarID = 0, instaID, level, coin, bor, vip, winLoseString, kFieldCount };

    std::array<std::string, kFieldCount> fields;

    // The record of a new account: the given avatar, handle "@", level 1,
    // no coins, bors or VIP, and ten zero counters.
    static ProfileRecord Initial(std::string avatar);
    // Splits an avatar address; a missing field reads as the new-account default.
    static ProfileRecord Unpack(std::string_view avatarUrl);
    std::string Pack() const;

    const std::string& operator[](Field f) const { return fields[f]; }
    std::string& operator[](Field f) { return fields[f]; }
};

// Ten counters: total wins, total losses, then wins and losses at stakes 1 to 4.
struct WinLoseRecord {
    std::array<int, 10> counters{};

    static constexpr const char* kInitial = "0-0-0-0-0-0-0-0-0-0";
    // None when the text is not ten integers joined by "-".
    static std::optional<WinLoseRecord> Parse(std::string_view text);
    std::string ToString() const;
    // Adds to the totals and, for stake 1 to 4, to that stake's pair.
    void Add(int win, int lose, int stake);
};

// The trophy field for a total: "12|x".
std::string TrophyField(std::string_view total);
// The total before the first "|"; none for the legacy "-" or anything not a number.
std::optional<int> TrophiesOf(std::string_view timezone);
inline constexpr std::string_view kLegacyTrophyField = "-";
// The avatar picture a record's first field names; 0 when it names none.
int AvatarPicture(std::string_view field);

}  // namespace hokm::client
