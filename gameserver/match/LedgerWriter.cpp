/*
 * Each public call packs its arguments into a job, which Post queues for the thread in Run or,
 * without a thread, runs on the spot. A job turns a std::exception from the ledger into a log line
 * and a refusal or false, so done still gets its answer; Refund has no callback and only logs. The
 * mutex guards the queue and the stop flag, not the ledger calls.
 */
#include "gameserver/match/LedgerWriter.h"

#include <exception>

#include "platform/Log.h"

namespace hokm::server {

LedgerWriter::LedgerWriter(MatchLedger& ledger, bool threaded) : ledger_(ledger) {
    if (threaded) thread_ = std::thread([this] { Run(); });
}

// The join waits for every queued job, so callbacks can still fire during destruction and whatever
// they use must outlive it.
LedgerWriter::~LedgerWriter() {
    if (!thread_.joinable()) return;
    {
        // Without the lock, the flag could change between Run's check and its sleep; the wake-up
        // would be lost and the join would hang.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LedgerWriter::Admit(std::string matchId, std::string userId, std::int64_t fee,
                         std::function<void(Admission)> done) {
    Post([this, matchId = std::move(matchId), userId = std::move(userId), fee, done = std::move(done)] {
        Admission admission;
        try {
            admission = ledger_.Admit(matchId, userId, fee);
        } catch (const std::exception& e) {
            Log::Error("match " + matchId + ": admission of " + userId + " failed: " + e.what());
            admission.refusal = "The entry fee could not be taken; try again.";
        }
        done(std::move(admission));
    });
}

void LedgerWriter::CheckCanPay(std::string userId, std::int64_t fee,
                               std::function<void(std::optional<std::string>)> done) {
    Post([this, userId = std::move(userId), fee, done = std::move(done)] {
        std::optional<std::string> refusal;
        try {
            refusal = ledger_.RefusalToPay(userId, fee);
        } catch (const std::exception& e) {
            Log::Error("wallet check of " + userId + " failed: " + e.what());
            refusal = "The wallet could not be read; try again.";
        }
        done(std::move(refusal));
    });
}

void LedgerWriter::Settle(MatchResult result, std::function<void(bool stored)> done) {
    Post([this, result = std::move(result), done = std::move(done)] {
        bool stored = false;
        try {
            ledger_.Settle(result);
            // Reached only when the ledger returned normally; a throw leaves stored false.
            stored = true;
        } catch (const std::exception& e) {
            Log::Error("match " + result.matchId + ": result not stored: " + e.what());
        }
        done(stored);
    });
}

void LedgerWriter::Refund(std::string matchId) {
    Post([this, matchId = std::move(matchId)] {
        try {
            ledger_.Refund(matchId);
        } catch (const std::exception& e) {
            // The fees stay taken; the next start of the server refunds them.
            Log::Error("match " + matchId + ": refund failed: " + e.what());
        }
    });
}

void LedgerWriter::ChargeGift(std::string matchId, std::string userId, std::int64_t price,
                              std::function<void(std::optional<std::string>)> done) {
    Post([this, matchId = std::move(matchId), userId = std::move(userId), price, done = std::move(done)] {
        // Stays empty when the price was taken; a value is the reason to show the player.
        std::optional<std::string> refusal;
        try {
            refusal = ledger_.ChargeGift(matchId, userId, price);
        } catch (const std::exception& e) {
            Log::Error("match " + matchId + ": gift of " + userId + " not charged: " + e.what());
            refusal = "The gift could not be paid; try again.";
        }
        done(std::move(refusal));
    });
}

void LedgerWriter::Post(std::function<void()> job) {
    // Here done runs before the public call returns, so a caller must not hold a lock that its
    // callback also takes.
    if (!thread_.joinable()) {
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void LedgerWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tests the queue, not stopping_: with three jobs left at shutdown, the wait passes at
        // once each time and the loop ends only after the third.
        if (jobs_.empty()) return;  // stopping, and everything run
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released while the job runs, so other threads can queue meanwhile and a callback that
        // posts again does not deadlock on the mutex.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace hokm::server
