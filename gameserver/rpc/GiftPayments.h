#pragma once
// A gift in a match costs its price once. The server takes it when it relays the gift;
// the client then asks update_wallet for the same debit, which must take nothing more.
// The two may reach the server in either order, so each waits for the other for a
// while: a relayed gift's charge answers the client's debit, and a debit that came
// first pays for the gift. Both run inside the caller's transaction.

#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/store/Store.h"

namespace hokm::server {

class GiftPayments {
public:
    explicit GiftPayments(Store& store) : store_(store) {}

    // The gift's price from the sender; why not, or nothing when paid.
    std::optional<std::string> Charge(const std::string& matchId, const std::string& userId, std::int64_t price,
                                      std::int64_t now);
    // True when a relayed gift already took this debit (nothing more is taken).
    bool TakeChargedGift(const std::string& userId, std::int64_t coins, std::int64_t now);
    // A coin debit the client made: the next gift of that price is paid by it.
    void RecordDebit(const std::string& userId, std::int64_t coins, std::int64_t now);

    static constexpr std::int64_t kPairingWindowMs = 10 * 60 * 1000;

private:
    Store& store_;
};

}  // namespace hokm::server
