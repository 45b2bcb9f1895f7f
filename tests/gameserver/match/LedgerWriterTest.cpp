/*
 * Runs one fixed sequence of admissions, settlements, a refund and gifts through a LedgerWriter,
 * first with threaded false and then with true, and expects the same log both times. The fake
 * ledger and the callbacks append to that one log, so its order shows that a callback runs after
 * its own ledger call and before the next move. A move whose ledger call throws leaves no ledger
 * entry, just the callback's answer.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameserver/match/LedgerWriter.h"

namespace hokm::server {
namespace {

// A ledger that logs each call in order; "bad" matches cannot be stored.
struct OrderedLedger : MatchLedger {
    std::mutex mutex;
    std::vector<std::string> log;
    // Takes the lock because, in threaded mode, ledger calls and callbacks may append from a
    // thread other than the test's.
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        log.push_back(what);
    }
    Admission Admit(const std::string& matchId, const std::string& userId, std::int64_t) override {
        if (userId == "crash") throw std::runtime_error("disk I/O error");
        Note("admit " + userId + " to " + matchId);
        return {true, ""};
    }
    std::optional<std::string> RefusalToPay(const std::string&, std::int64_t) override { return std::nullopt; }
    void Settle(const MatchResult& r) override {
        if (r.matchId == "bad") throw std::runtime_error("disk full");
        Note("settle " + r.matchId);
    }
    void Refund(const std::string& matchId) override { Note("refund " + matchId); }
    std::optional<std::string> ChargeGift(const std::string& matchId, const std::string& userId, std::int64_t) override {
        if (userId == "crash") throw std::runtime_error("disk I/O error");
        Note("gift of " + userId + " in " + matchId);
        return std::nullopt;
    }
};

TEST(LedgerWriter, RunsEachMoveInOrderAnswersFailuresAndDrainsOnShutdown) {
    for (bool threaded : {false, true}) {
        OrderedLedger ledger;
        {
            // The inner block destroys the writer before the log is read, which lets queued moves
            // finish and makes the unlocked read below possible. The ledger is declared outside it
            // because moves and callbacks still use it during that shutdown.
            LedgerWriter writer(ledger, threaded);
            writer.Admit("m1", "u1", 100, [&](Admission a) { ledger.Note(a.admitted ? "admitted" : "refused"); });
            writer.Admit("m1", "crash", 100, [&](Admission a) { ledger.Note("refused: " + a.refusal); });
            for (const char* id : {"m1", "bad"}) {
                MatchResult r;
                r.matchId = id;
                // The id is captured by value since the callback may run after this loop has moved
                // on; a reference to the loop variable would then dangle.
                writer.Settle(r, [&ledger, id](bool stored) { ledger.Note(std::string(stored ? "announce " : "pending ") + id); });
            }
            writer.Refund("m2");
            for (const char* user : {"u2", "crash"})
                writer.ChargeGift("m1", user, 50, [&](std::optional<std::string> refusal) { ledger.Note(refusal.value_or("relay")); });
        }
        EXPECT_EQ(ledger.log, (std::vector<std::string>{"admit u1 to m1", "admitted",
                                                        "refused: The entry fee could not be taken; try again.",
                                                        "settle m1", "announce m1", "pending bad", "refund m2",
                                                        "gift of u2 in m1", "relay",
                                                        "The gift could not be paid; try again."}))
            << (threaded ? "threaded" : "inline");
    }
}

}  // namespace
}  // namespace hokm::server
