#include "gameserver/match/ResultWriter.h"

#include <exception>
#include <string>

#include "platform/Log.h"

namespace hokm::server {

ResultWriter::ResultWriter(MatchResultSink& sink, bool threaded) : sink_(sink) {
    if (threaded) thread_ = std::thread([this] { Run(); });
}

ResultWriter::~ResultWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ResultWriter::Record(MatchResult result, std::function<void()> done) {
    Job job{std::move(result), std::move(done)};
    if (!thread_.joinable()) {
        Write(sink_, job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ResultWriter::Write(MatchResultSink& sink, Job& job) {
    try {
        sink.RecordMatchResult(job.result);
    } catch (const std::exception& e) {
        Log::Error("match " + job.result.matchId + ": result not recorded: " + e.what());
    }
    if (job.done) job.done();
}

void ResultWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Write(sink_, job);
        lock.lock();
    }
}

}  // namespace hokm::server
