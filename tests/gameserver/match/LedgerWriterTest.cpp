#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "gameserver/match/ResultWriter.h"

namespace hokm::server {
namespace {

struct OrderedSink : MatchResultSink {
    std::mutex mutex;
    std::vector<std::string> log;
    void RecordMatchResult(const MatchResult& r) override {
        if (r.matchId == "bad") throw std::runtime_error("disk full");
        std::lock_guard lock(mutex);
        log.push_back("stored " + r.matchId);
    }
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        log.push_back(what);
    }
};

TEST(ResultWriter, StoresEachResultBeforeItsFollowUpAndDrainsOnShutdown) {
    for (bool threaded : {false, true}) {
        OrderedSink sink;
        {
            ResultWriter writer(sink, threaded);
            for (const char* id : {"m1", "bad", "m2"}) {
                MatchResult r;
                r.matchId = id;
                writer.Record(r, [&sink, id] { sink.Note(std::string("announced ") + id); });
            }
        }
        EXPECT_EQ(sink.log, (std::vector<std::string>{"stored m1", "announced m1", "announced bad", "stored m2",
                                                      "announced m2"}))
            << (threaded ? "threaded" : "inline") << ": a failed write still lets the match end";
    }
}

}  // namespace
}  // namespace hokm::server
