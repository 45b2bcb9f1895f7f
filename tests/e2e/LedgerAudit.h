#pragma once
// Reads a stopped server's database and checks that no coin was created or
// lost: every account's ledger sums to its balances, and every seat admitted to
// a match was settled or refunded at most once (and, when asked, exactly once).

#include <string>
#include <vector>

namespace hokm::e2e {

struct LedgerAudit {
    // The problems found; empty when the books balance.
    static std::vector<std::string> Check(const std::string& databasePath, bool everySeatClosed);
    // Counts rows of a query that returns one integer (for the tests' own questions).
    static long long Count(const std::string& databasePath, const std::string& sql);
};

}  // namespace hokm::e2e
