#pragma once
// Numbered schema migrations (store/migrations/NNN_name.sql), embedded at build time.

#include <vector>

namespace hokm::server {

struct Migration {
    int version;
    const char* name;
    const char* sql;
};

// In ascending version order.
const std::vector<Migration>& EmbeddedMigrations();

}  // namespace hokm::server
