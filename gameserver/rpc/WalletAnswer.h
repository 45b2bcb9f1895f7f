#pragma once
// The wallet record as get_wallet_balance and update_wallet answer it.

#include <string>

#include <nlohmann/json.hpp>

#include "gameserver/store/Store.h"

namespace hokm::server {

class WalletAnswer {
public:
    static nlohmann::ordered_json Make(Store& store, const std::string& userId, const WalletRecord& wallet,
                                       bool success, const std::string& message = "");
};

}  // namespace hokm::server
