#include "client/shell/ConfigsResponse.h"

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
}

}  // namespace hokm::client
