/*
 * Audits the wallet tables with SQL and describes whatever does not add up. Check makes two
 * passes, one over the accounts and one over the match seats, and both append to the same list, so
 * a failed run shows more than its first problem. Count fetches a single number. Both go through
 * Query, which opens and closes a connection per call and hands each row to a callback.
 */
#include "LedgerAudit.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace hokm::e2e {

namespace {

// Runs sql on a connection of its own (the server is stopped), calling row for each result row.
void Query(const std::string& path, const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path fails here instead of creating an empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        // Copied before the close, because the message text belongs to the connection.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("bad audit query: " + message);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = sqlite3_column_text(s, column);
    // A NULL column gives a null pointer, from which a std::string must not be built.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

long long LedgerAudit::Count(const std::string& path, const std::string& sql) {
    long long value = 0;
    // No row leaves the value at 0; with several rows the last one wins.
    Query(path, sql, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); });
    return value;
}

std::vector<std::string> LedgerAudit::Check(const std::string& path, bool everySeatClosed) {
    std::vector<std::string> problems;
    // The LEFT JOIN keeps wallets without ledger rows. Their sums become 0, so a balance that no
    // entry explains is reported too.
    Query(path,
          "SELECT w.user_id, w.coins, w.bors, w.xp, COALESCE(SUM(l.coins_delta), 0), COALESCE(SUM(l.bors_delta), 0), "
          "COALESCE(SUM(l.xp_delta), 0) FROM wallets w LEFT JOIN wallet_ledger l ON l.user_id = w.user_id "
          "GROUP BY w.user_id",
          [&](sqlite3_stmt* s) {
              // Columns 1 to 3 hold the balances and 4 to 6 the sums in the same order: i = 1
              // compares coins with column 4, the sum of coins_delta.
              for (int i = 1; i <= 3; ++i) {
                  if (sqlite3_column_int64(s, i) != sqlite3_column_int64(s, i + 3))
                      problems.push_back(Text(s, 0) + ": ledger does not sum to the balance (column " +
                                         std::to_string(i) + ")");
              }
          });
    // Per seat: the refunds, settlement rows and fees its match id left in the ledger.
    Query(path,
          "SELECT e.user_id, e.match_id, e.state, e.fee, "
          "(SELECT COUNT(*) FROM wallet_ledger l WHERE l.user_id = e.user_id AND l.reference = e.match_id "
          " AND l.reason = 'entry_refund'), "
          "(SELECT COUNT(*) FROM wallet_ledger l WHERE l.user_id = e.user_id AND l.reference = e.match_id "
          " AND l.reason IN ('match_won', 'match_lost')), "
          "(SELECT COUNT(*) FROM wallet_ledger l WHERE l.user_id = e.user_id AND l.reference = e.match_id "
          " AND l.reason = 'entry_fee') FROM match_entries e",
          [&](sqlite3_stmt* s) {
              const std::string seat = Text(s, 0) + " in " + Text(s, 1);
              const std::string state = Text(s, 2);
              const long long fee = sqlite3_column_int64(s, 3), refunds = sqlite3_column_int64(s, 4),
                              settlements = sqlite3_column_int64(s, 5), fees = sqlite3_column_int64(s, 6);
              if (everySeatClosed && state == "open") problems.push_back(seat + ": never settled nor refunded");
              // A refunded seat needs exactly one refund row if it had a fee and none if its fee
              // was 0; in every other state a single refund is already a problem.
              if (refunds != (state == "refunded" && fee > 0 ? 1 : 0))
                  problems.push_back(seat + ": " + std::to_string(refunds) + " refunds while " + state);
              // Only an upper bound: a settled seat without a settlement row passes.
              if (settlements > (state == "settled" ? 1 : 0))
                  problems.push_back(seat + ": " + std::to_string(settlements) + " settlements while " + state);
              if (fees > 1) problems.push_back(seat + ": charged " + std::to_string(fees) + " times");
          });
    return problems;
}

}  // namespace hokm::e2e
