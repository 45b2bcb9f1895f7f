/*
 * Builds the avatar price list from position alone: 0 to 5 are free, 6 to 11 cost 500 coins, and
 * 12 onwards cost 20 gems, up to the number of bundled avatars.
 */
#include "client/account/AvatarItem.h"

#include "client/platform/BundledAssets.h"

namespace hokm::client {
namespace {

constexpr int kFreeAvatars = 6;
constexpr int kCoinAvatarsEnd = 12;
constexpr int kCoinPrice = 500;
constexpr int kGemPrice = 20;

}  // namespace

std::vector<AvatarItem> AvatarItem::AvatarItems() {
    std::vector<AvatarItem> items;
    for (int n = 0; n < BundledAssets::kAvatarCount; ++n) {
        AvatarItem item{QString::number(n), 0, Currency::coin};
        // The gem range is tested first because its numbers also pass the coin test below.
        if (n >= kCoinAvatarsEnd) {
            item.price = kGemPrice;
            item.currency = Currency::gem;
        } else if (n >= kFreeAvatars) {
            item.price = kCoinPrice;
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace hokm::client
