/*
 * Moves entry fees, refunds and gift charges through the store, with one transaction around each
 * operation that writes. A match entry is the shared state: Admit opens it, and Settle or Refund
 * closes it with the resulting balance, which LatestOutcome later reports. Because Settle and the
 * refunds work from the store's open entries, an entry that is already closed is not paid twice.
 * The prize of a seat is left to MatchSettlement, which runs inside Settle's transaction.
 */
#include "gameserver/rpc/MatchEconomy.h"

#include <algorithm>

#include "gameserver/rpc/GiftPayments.h"
#include "rules/Player.h"

namespace hokm::server {

MatchEconomy::MatchEconomy(Store& store, const ServerConfig& config, const UtcClock& clock)
    : store_(store), clock_(clock), settlement_(store, config, clock) {}

std::string MatchEconomy::NotEnoughCoins(std::int64_t fee) {
    return "Not enough coins for the entry fee (" + std::to_string(fee) + " coins).";
}

// The order of the branches prevents a double charge: a fee already taken on admission or for a
// table is acknowledged first, and only then is the balance debited. With 500 coins and a fee of
// 100, a payment ahead leaves 400 and a held fee of 100, which Admit then uses without touching
// the 400.
MatchEconomy::Answer MatchEconomy::PayEntryFee(const std::string& userId, std::int64_t fee) {
    const std::int64_t now = clock_.NowMs();
    Answer answer;
    store_.Transaction([&] {
        if (fee == 0) {
            answer = {true, store_.GetWallet(userId).coins, "No entry fee to pay."};
        } else if (store_.AcknowledgeMatchEntry(userId, fee)) {
            answer = {true, store_.GetWallet(userId).coins, "Entry fee already paid for this match."};
        } else if (store_.AcknowledgeTableFee(userId, fee)) {
            answer = {true, store_.GetWallet(userId).coins, "Private table fee already paid."};
        } else if (auto wallet = store_.ApplyWalletChange(userId, WalletDelta{-fee, 0, 0, 0, 0}, "entry_fee", "", now)) {
            // In the same transaction as the debit, so coins never leave the wallet without a held
            // fee to show for them.
            store_.HoldEntryFee(userId, fee, now);
            answer = {true, wallet->coins, "Entry fee paid."};
        } else {
            answer = {false, store_.GetWallet(userId).coins, "Not enough coins for the entry fee."};
        }
    });
    return answer;
}

// Success means that the match was settled, not that it was won: a lost match also answers true.
MatchEconomy::Answer MatchEconomy::LatestOutcome(const std::string& userId) {
    Answer answer;
    store_.Transaction([&] {
        const auto entry = store_.LatestMatchEntry(userId);
        const std::int64_t coins = store_.GetWallet(userId).coins;
        if (!entry) {
            answer = {false, coins, "No finished match to settle."};
        } else if (entry->state == MatchEntry::State::Open) {
            answer = {false, coins, "The match has not ended yet."};
        } else if (entry->state == MatchEntry::State::Refunded) {
            answer = {false, coins, "The match did not finish; its entry fee was refunded."};
        } else {
            const char* message = !entry->won        ? "Match lost: no coins."
                                  : entry->fee > 0 ? "Match won: reward paid."
                                                   : "Match won.";
            // Reports the balance stored when the entry was closed, not the current one, so
            // repeating the call gives the same figure even after other spending.
            answer = {true, entry->coinsAfter, message};
        }
    });
    return answer;
}

Admission MatchEconomy::Admit(const std::string& matchId, const std::string& userId, std::int64_t fee) {
    const std::int64_t now = clock_.NowMs();
    Admission admission;
    store_.Transaction([&] {
        // Admitting the same player to the same match again succeeds without a second charge. The
        // return leaves only the lambda; the admission is still handed back below.
        if (store_.FindMatchEntry(matchId, userId)) {
            admission.admitted = true;
            return;
        }
        MatchEntry entry;
        entry.matchId = matchId;
        entry.userId = userId;
        entry.fee = fee;
        entry.admitTime = now;
        // A fee paid ahead was answered for when it was paid.
        entry.acknowledged = fee == 0 || store_.TakeHeldEntryFee(userId, fee);
        // Acknowledged stays false when the fee is taken here, which lets a later PayEntryFee
        // answer for it instead of charging again. A refusal returns before the entry is inserted,
        // so the player has nothing to settle or refund.
        if (!entry.acknowledged &&
            !store_.ApplyWalletChange(userId, WalletDelta{-fee, 0, 0, 0, 0}, "entry_fee", matchId, now)) {
            admission.refusal = NotEnoughCoins(fee);
            return;
        }
        store_.InsertMatchEntry(entry);
        admission.admitted = true;
    });
    return admission;
}

// Only a forecast: it reserves nothing, and Admit decides again. A held fee of exactly this amount
// is enough even with an empty wallet.
std::optional<std::string> MatchEconomy::RefusalToPay(const std::string& userId, std::int64_t fee) {
    if (fee <= 0 || store_.HasHeldEntryFee(userId, fee) || store_.GetWallet(userId).coins >= fee) return std::nullopt;
    return NotEnoughCoins(fee);
}

void MatchEconomy::Settle(const MatchResult& result) {
    const std::int64_t now = clock_.NowMs();
    store_.Transaction([&] {
        store_.RecordMatchResult(result, now);
        for (const MatchEntry& entry : store_.OpenMatchEntries(result.matchId)) {
            const auto place = std::find(result.userIds.begin(), result.userIds.end(), entry.userId);
            if (place == result.userIds.end()) {
                RefundEntry(entry, now);  // admitted, but not a player of the result
                continue;
            }
            // The seat is the player's position in userIds, so the third id sits at seat 2;
            // reordering that list would change who is paid as a winner.
            const int seat = static_cast<int>(place - result.userIds.begin());
            settlement_.SettleSeat(result, entry, TeamOf(seat) == result.winningTeam, now);
        }
    });
}

std::optional<std::string> MatchEconomy::ChargeGift(const std::string& matchId, const std::string& userId,
                                                    std::int64_t price) {
    const std::int64_t now = clock_.NowMs();
    std::optional<std::string> refusal;
    // The pairing record and the debit are handled in this one transaction, so neither is kept
    // without the other.
    store_.Transaction([&] { refusal = GiftPayments(store_).Charge(matchId, userId, price, now); });
    return refusal;
}

void MatchEconomy::Refund(const std::string& matchId) {
    const std::int64_t now = clock_.NowMs();
    store_.Transaction([&] {
        for (const MatchEntry& entry : store_.OpenMatchEntries(matchId)) RefundEntry(entry, now);
    });
}

std::size_t MatchEconomy::RefundUnfinished() {
    const std::int64_t now = clock_.NowMs();
    std::size_t refunded = 0;
    store_.Transaction([&] {
        const auto open = store_.OpenMatchEntries("");
        for (const MatchEntry& entry : open) RefundEntry(entry, now);
        // Counts the entries closed, including those with a zero fee, for which no coins move.
        refunded = open.size();
    });
    return refunded;
}

// Needs the caller's transaction: the credit and the closing of the entry must land together, or a
// repeated refund could pay again.
void MatchEconomy::RefundEntry(const MatchEntry& entry, std::int64_t now) {
    MatchEntry closed = entry;
    closed.state = MatchEntry::State::Refunded;
    closed.closeTime = now;
    if (entry.fee > 0) {
        closed.coinsAfter =
            store_.ApplyWalletChange(entry.userId, WalletDelta{entry.fee, 0, 0, 0, 0}, "entry_refund", entry.matchId, now)
                ->coins;
    } else {
        closed.coinsAfter = store_.GetWallet(entry.userId).coins;
    }
    store_.CloseMatchEntry(closed);
}

}  // namespace hokm::server
