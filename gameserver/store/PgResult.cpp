#include "gameserver/store/PgResult.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace hokm::server {

PgResult::PgResult(pg_result* result) : result_(result) {}

PgResult::~PgResult() { PQclear(result_); }

PgResult::PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

int PgResult::Rows() const { return PQntuples(result_); }

int PgResult::Affected() const {
    const char* text = PQcmdTuples(result_);
    return text && *text ? std::atoi(text) : 0;
}

std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PgResult::Int(int row, int column) const { return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10); }

bool PgResult::Null(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

}  // namespace hokm::server
