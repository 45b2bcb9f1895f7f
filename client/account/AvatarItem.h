#pragma once
// One avatar of the picker (its id is the picture number of
// image://avatars/N), its price and currency; and the list itself (build
// data, the same as the server's catalogue: 0 to 5 free, 6 to 11 for 500
// coins, 12 to 15 for 20 diamonds).

#include <QString>
#include <vector>

#include "client/account/WalletRecords.h"

namespace hokm::client {

struct AvatarItem {
    QString id;
    int price = 0;  // 0: free
    Currency currency = Currency::coin;

    QString image() const { return QStringLiteral("image://avatars/") + id; }

    static std::vector<AvatarItem> AvatarItems();
};

}  // namespace hokm::client
