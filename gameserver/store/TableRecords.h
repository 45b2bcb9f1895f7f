#pragma once
// What the store keeps of custom tables.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace hokm::server {

struct SeatedPlayer {
    std::string userId;
    std::string username;
    bool operator==(const SeatedPlayer&) const = default;
};

// One open custom table; slot i is played at place i + 1 when its match starts.
struct TableRecord {
    std::string tableId;
    std::string hostId;
    std::string hostName;
    std::int64_t entrancePrice = 0;
    int roundCount = 3;
    std::int64_t reward = 0;
    int lvl = 1;
    bool isPublic = true;
    int canBor = 0;
    int chat = 0;
    int emoji = 0;
    int cardDesign = 0;
    std::int64_t createdAt = 0;
    std::array<std::optional<SeatedPlayer>, 4> slots;
};

// Which half of a gift's payment is waiting for the other.
enum class GiftPaymentKind { Charged, Debited };

}  // namespace hokm::server
