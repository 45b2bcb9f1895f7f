#pragma once
// Records finished matches away from the match loops: the store's write ends
// in a disk sync, which must not stall every match sharing that thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server {

class ResultWriter {
public:
    // Without a thread, Record writes at once on the caller's thread (manual hubs).
    ResultWriter(MatchResultSink& sink, bool threaded);
    // Writes whatever is still queued, then stops.
    ~ResultWriter();
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    // Records the result, then calls done (on the writer's thread).
    void Record(MatchResult result, std::function<void()> done);

private:
    struct Job {
        MatchResult result;
        std::function<void()> done;
    };
    void Run();
    static void Write(MatchResultSink& sink, Job& job);

    MatchResultSink& sink_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace hokm::server
