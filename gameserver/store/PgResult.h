#pragma once
// The rows of one PostgreSQL statement, read by row and column (text format).

#include <cstdint>
#include <string>

struct pg_result;

namespace hokm::server {

class PgResult {
public:
    explicit PgResult(pg_result* result);
    ~PgResult();
    PgResult(PgResult&& other) noexcept;
    PgResult& operator=(PgResult&& other) = delete;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int Rows() const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    int Affected() const;
    std::string Text(int row, int column) const;
    std::int64_t Int(int row, int column) const;
    bool Null(int row, int column) const;

private:
    pg_result* result_;
};

}  // namespace hokm::server
