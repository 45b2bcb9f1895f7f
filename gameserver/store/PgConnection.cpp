#include "gameserver/store/PgConnection.h"

#include <libpq-fe.h>

#include <regex>
#include <vector>

namespace hokm::server {

std::string PgConnection::Redacted(const std::string& url) {
    // postgresql://user:secret@host/db -> postgresql://user:***@host/db; password=secret -> password=***
    static const std::regex inUrl(R"(^([a-z]+://[^:/@?]*):[^@/?]*@)");
    static const std::regex inParams(R"(password=[^&\s]*)");
    return std::regex_replace(std::regex_replace(url, inUrl, "$1:***@"), inParams, "password=***");
}

PgConnection::PgConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("cannot connect to database " + Redacted(url) + ": " + message);
    }
    Exec("SET client_min_messages = warning");
}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::Broken() const { return PQstatus(conn_) != CONNECTION_OK; }

void PgConnection::Fail(pg_result* result, const std::string& what) {
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string code = state ? state : "";
    PQclear(result);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw PgError("postgresql " + what + ": " + message, code);
}

void PgConnection::Exec(const std::string& sql) {
    pg_result* result = PQexec(conn_, sql.c_str());
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, "exec");
    PQclear(result);
}

PgResult PgConnection::Run(const char* sql, std::initializer_list<PgParam> params) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        const std::string name = "s" + std::to_string(prepared_.size() + 1);
        pg_result* result = PQprepare(conn_, name.c_str(), sql, 0, nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) Fail(result, "prepare");
        PQclear(result);
        it = prepared_.emplace(sql, name).first;
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& p : params) values.push_back(p.Text().c_str());
    pg_result* result = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()), values.data(),
                                       nullptr, nullptr, 0);
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, "statement");
    return PgResult(result);
}

}  // namespace hokm::server
