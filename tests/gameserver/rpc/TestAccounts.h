#pragma once
// Accounts for the procedure tests: user name = id, custom id "device-" + id.

#include <initializer_list>
#include <string>

#include "gameserver/store/Store.h"

namespace hokm::server {

inline void AddTestAccounts(Store& store, std::initializer_list<std::string> ids) {
    for (const std::string& id : ids) {
        AccountRecord a;
        a.id = id;
        a.customId = "device-" + id;
        a.username = id;
        store.InsertAccount(a);
    }
}

}  // namespace hokm::server
