#pragma once
// Runs the matches' money moves (admissions, settlements, refunds) away from the
// match loops, one at a time in the order asked: a store write ends in a disk
// sync, which must not stall every match sharing that thread. Each answer comes
// back through a callback on the writer's thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server {

class LedgerWriter {
public:
    // Without a thread, every call runs at once on the caller's thread (manual hubs).
    LedgerWriter(MatchLedger& ledger, bool threaded);
    // Runs whatever is still queued, then stops.
    ~LedgerWriter();
    LedgerWriter(const LedgerWriter&) = delete;
    LedgerWriter& operator=(const LedgerWriter&) = delete;

    void Admit(std::string matchId, std::string userId, std::int64_t fee, std::function<void(Admission)> done);
    void CheckCanPay(std::string userId, std::int64_t fee, std::function<void(std::optional<std::string>)> done);
    // done(true) once stored and settled; done(false) when the store refused it and nothing moved.
    void Settle(MatchResult result, std::function<void(bool stored)> done);
    void Refund(std::string matchId);
    // done(nothing) once the price is taken, or done(why not).
    void ChargeGift(std::string matchId, std::string userId, std::int64_t price,
                    std::function<void(std::optional<std::string>)> done);

private:
    void Post(std::function<void()> job);
    void Run();

    MatchLedger& ledger_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace hokm::server
