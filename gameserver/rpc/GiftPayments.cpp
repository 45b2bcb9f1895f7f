/*
 * Pairs a gift's charge with the client's own debit through records in the store: whichever side
 * comes second consumes the first one's record instead of taking coins again.
 */
#include "gameserver/rpc/GiftPayments.h"

namespace hokm::server {

std::optional<std::string> GiftPayments::Charge(const std::string& matchId, const std::string& userId,
                                                std::int64_t price, std::int64_t now) {
    if (store_.TakeGiftPayment(userId, price, GiftPaymentKind::Debited, now - kPairingWindowMs)) return std::nullopt;
    // Reached only when no earlier debit matched. A refusal returns before the Charged record is
    // written, so an unpaid gift cannot answer a later debit.
    if (!store_.ApplyWalletChange(userId, WalletDelta{-price, 0, 0, 0, 0}, "gift", matchId, now))
        return "Not enough coins for this gift (" + std::to_string(price) + " coins).";
    store_.InsertGiftPayment(userId, price, GiftPaymentKind::Charged, matchId, now, now - kPairingWindowMs);
    return std::nullopt;
}

bool GiftPayments::TakeChargedGift(const std::string& userId, std::int64_t coins, std::int64_t now) {
    return coins > 0 && store_.TakeGiftPayment(userId, coins, GiftPaymentKind::Charged, now - kPairingWindowMs);
}

void GiftPayments::RecordDebit(const std::string& userId, std::int64_t coins, std::int64_t now) {
    if (coins > 0) store_.InsertGiftPayment(userId, coins, GiftPaymentKind::Debited, "", now, now - kPairingWindowMs);
}

}  // namespace hokm::server
