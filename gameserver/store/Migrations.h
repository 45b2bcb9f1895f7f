#pragma once
// Numbered schema migrations, embedded at build time: store/migrations/NNN_name.sql for
// SQLite and store/postgres/NNN_name.sql for PostgreSQL, the same numbers in both.

#include <vector>

namespace hokm::server {

struct Migration {
    int version;
    const char* name;
    const char* sql;
};

// In ascending version order.
const std::vector<Migration>& EmbeddedMigrations();
const std::vector<Migration>& EmbeddedPostgresMigrations();

}  // namespace hokm::server
