/*
 * Holds the working copy of the wallet and signals changes per field. Assign replaces everything
 * at once, while the setters adjust one field locally until the next Assign overwrites it.
 */
#include "client/account/WalletState.h"

namespace hokm::client {

WalletState::WalletState(QObject* parent) : QObject(parent) {}

void WalletState::Assign(const Wallet& wallet) {
    // Kept for the comparisons, because wallet_ is overwritten before the first signal; handlers
    // thus see the complete new wallet.
    const Wallet old = wallet_;
    wallet_ = wallet;
    if (old.coins != wallet.coins) emit coinsChanged();
    if (old.bors != wallet.bors) emit borsChanged();
    if (old.xp != wallet.xp) emit xpChanged();
    if (old.vip != wallet.vip) emit vipChanged();
    if (old.cards != wallet.cards) emit cardsChanged();
    if (old.changename != wallet.changename) emit changenameChanged();
    if (old.dayofreward != wallet.dayofreward) emit dayofrewardChanged();
    // Sent even when no value differs, so listeners learn of every Assign.
    emit replaced();
}

// Like the setters below, it sends only its own field's signal and not replaced; setting the same
// value sends nothing.
void WalletState::setCoins(int coins) {
    if (wallet_.coins == coins) return;
    wallet_.coins = coins;
    emit coinsChanged();
}

void WalletState::setBors(int bors) {
    if (wallet_.bors == bors) return;
    wallet_.bors = bors;
    emit borsChanged();
}

void WalletState::setChangename(int count) {
    if (wallet_.changename == count) return;
    wallet_.changename = count;
    emit changenameChanged();
}

void WalletState::setDayofreward(int day) {
    if (wallet_.dayofreward == day) return;
    wallet_.dayofreward = day;
    emit dayofrewardChanged();
}

}  // namespace hokm::client
