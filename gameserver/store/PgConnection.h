#pragma once
// One PostgreSQL connection: statements are prepared once per connection and run
// with text parameters only, so no value ever becomes part of the SQL.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gameserver/store/PgResult.h"

struct pg_conn;

namespace hokm::server {

// A failed statement, with its SQLSTATE ("40P01" deadlock, "23505" unique violation, ...).
class PgError : public std::runtime_error {
public:
    PgError(const std::string& message, std::string state) : std::runtime_error(message), state_(std::move(state)) {}
    const std::string& State() const { return state_; }
    // A deadlock or serialization failure: running the transaction again may succeed.
    bool Retryable() const { return state_ == "40P01" || state_ == "40001"; }

private:
    std::string state_;
};

// One parameter in text form.
class PgParam {
public:
    PgParam(std::string_view text) : text_(text) {}
    PgParam(const std::string& text) : text_(text) {}
    PgParam(const char* text) : text_(text) {}
    PgParam(std::int64_t value) : text_(std::to_string(value)) {}
    PgParam(int value) : text_(std::to_string(value)) {}
    PgParam(std::size_t value) : text_(std::to_string(value)) {}
    PgParam(bool value) : text_(value ? "true" : "false") {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

class PgConnection {
public:
    // Throws naming the server but never the password.
    explicit PgConnection(const std::string& url);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // A cached prepared statement, keyed by the SQL text's address (a literal).
    PgResult Run(const char* sql, std::initializer_list<PgParam> params = {});
    // Plain SQL, several statements allowed, no parameters (migrations, BEGIN, COMMIT).
    void Exec(const std::string& sql);
    bool Broken() const;

    // The URL with any password replaced by "***", for messages.
    static std::string Redacted(const std::string& url);

private:
    [[noreturn]] void Fail(pg_result* result, const std::string& what);

    pg_conn* conn_ = nullptr;
    std::unordered_map<const char*, std::string> prepared_;  // sql -> statement name
};

}  // namespace hokm::server
