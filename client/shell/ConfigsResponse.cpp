/*
 * Fills the configuration record from the server's JSON, field by field, with its own check for
 * the gift prices.
 */
#include "client/shell/ConfigsResponse.h"

#include <limits>

namespace hokm::client {

void FromJson(const protocol::Json& j, ConfigsResponse& r) {
    using protocol::ReadField;
    ReadField(j, "online", r.online);
    ReadField(j, "public_table", r.public_table);
    ReadField(j, "private_table", r.private_table);
    ReadField(j, "chat", r.chat);
    ReadField(j, "table_vip", r.table_vip);
    ReadField(j, "forceVer", r.forceVer);
    ReadField(j, "table_configs", r.table_configs);
    // A price that is no whole number of coins above 0 leaves that gift out.
    if (const protocol::Json* prices = protocol::FieldOf(j, "gift_prices"); prices && prices->is_array()) {
        // Reached only for an array; otherwise the prices already in the record stay.
        r.gift_prices.clear();
        // A bad price becomes 0 and keeps its place, so later gifts do not shift: [100, -5, 2.5]
        // gives 100, 0, 0.
        for (const protocol::Json& p : *prices)
            r.gift_prices.push_back(p.is_number_integer() && p.get<std::int64_t>() > 0 &&
                                            p.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()
                                        ? static_cast<std::int32_t>(p.get<std::int64_t>())
                                        : 0);
    }
}

}  // namespace hokm::client
