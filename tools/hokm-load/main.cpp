// hokm-load: N simulated players with real sockets against a hokm-server on
// loopback; prints throughput, card-to-event latency, errors and the server's RSS.
#include <utility>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <thread>

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>

#include "tools/hokm-load/ChatRoomPlayer.h"
#include "tools/hokm-load/DailyClaims.h"
#include "tools/hokm-load/LoadPlayer.h"
#include "tools/hokm-load/ServerProcess.h"
#include "tools/hokm-load/TableFigures.h"

using namespace hokm::load;

namespace {

// Each player holds a socket: raise the soft descriptor limit as far as allowed and say if it is short.
void CheckDescriptorLimit(int players) {
    // The check never stops a run: a failed query returns without a word, and a limit that stays
    // too low only prints a warning.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // The 256 on top leaves room for descriptors that are not player sockets; 1000 players want
    // 1256.
    rlim_t wanted = static_cast<rlim_t>(players) + 256;
    if (limit.rlim_cur < wanted) {
        // Only the soft limit moves and never past the hard one, so no privilege is needed. With a
        // hard limit of 1024 and 1256 wanted, 1024 is requested, and the test below sees the
        // shortfall in this same struct.
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur < wanted) {
        std::fprintf(stderr, "hokm-load: warning: open-file limit %llu is below %llu for %d players (raise ulimit -n)\n",
                     (unsigned long long)limit.rlim_cur, (unsigned long long)wanted, players);
    }
}

// Every socket joins one room; the senders each write once an interval; every socket times
// every message it hears. Prints delivery latency and how many deliveries went missing.
int RunChatRoom(const LoadOptions& options, std::optional<int> pid) {
    boost::asio::io_context io(options.threads);
    LoadStats stats;
    ChatRun run;
    std::vector<std::shared_ptr<ChatRoomPlayer>> sockets;
    for (int i = 0; i < options.players; ++i) {
        // One strand per socket keeps its handlers from running at the same time although several
        // threads serve the context; stats and run are shared by all the sockets.
        auto socket = std::make_shared<ChatRoomPlayer>(boost::asio::make_strand(io), options, stats, run, i);
        // Starts are spread evenly over the ramp: 4 players and 1000 ms give delays of 0, 250, 500
        // and 750 ms. The product is taken in 64 bits because rampMs * i can pass the range of
        // int.
        socket->Start(options.players > 1 ? static_cast<int>(static_cast<long long>(options.rampMs) * i / options.players) : 0);
        sockets.push_back(std::move(socket));
    }
    std::printf("hokm-load: %d sockets in room \"%s\", %d senders every %d ms, for %d s (%d threads)\n", options.players,
                options.room.c_str(), options.senders, options.chatIntervalMs, options.seconds, options.threads);
    std::vector<std::thread> threads;
    // The threads start after the sockets, since run() returns at once from a context that has no
    // work.
    for (int t = 0; t < options.threads; ++t) threads.emplace_back([&io] { io.run(); });

    // The ramp is added to the 60 s because the last socket only starts near its end.
    const auto joinDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60) +
                              std::chrono::milliseconds(options.rampMs);
    // A single error ends the wait early, as does the deadline; the run then goes on with
    // whichever sockets have joined.
    while (stats.joined < static_cast<std::uint64_t>(options.players) && stats.errors == 0 &&
           std::chrono::steady_clock::now() < joinDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("  joined=%llu errors=%llu\n", (unsigned long long)stats.joined.load(),
                (unsigned long long)stats.errors.load());
    // Taken once, before sending starts, because it is the multiplier for the expected deliveries;
    // a later join does not change it.
    const auto joined = stats.joined.load();
    run.sending = true;
    // The clock starts after the joins, so the ramp does not count towards the measured seconds.
    const auto start = std::chrono::steady_clock::now();
    for (int s = 1; s <= options.seconds; ++s) {
        // Sleeping until a point counted from start, rather than for one second, keeps the time
        // spent printing from adding up.
        std::this_thread::sleep_until(start + std::chrono::seconds(s));
        if (s % 5 == 0 || s == options.seconds) {
            std::printf("  t=%ds acked=%llu delivered=%llu errors=%llu p99_ms(last 5 s)=%.2f\n", s,
                        (unsigned long long)stats.chatAcked.load(), (unsigned long long)stats.chatDelivered.load(),
                        (unsigned long long)stats.errors.load(), stats.IntervalPercentile(99));
            std::fflush(stdout);
        }
    }
    run.stopped = true;
    // Whatever is on its way gets a few seconds to arrive.
    const auto drainDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Every acknowledged message is due once at each joined socket: 10 messages and 50 sockets
    // make 500. The target is worked out afresh on each pass, as acknowledgements may still come
    // in.
    while (stats.chatDelivered < stats.chatAcked * joined && std::chrono::steady_clock::now() < drainDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // -1 is printed when there is no pid or its memory could not be read.
    const double rss = pid ? ResidentMiB(*pid).value_or(-1) : -1;
    // Read once, so that the counts and the loss printed from them agree. The loss is signed: 502
    // deliveries against 500 expected print as -2.
    const auto acked = stats.chatAcked.load(), delivered = stats.chatDelivered.load();
    const auto expected = acked * joined;
    std::printf("sockets=%llu senders=%d acked=%llu deliveries=%llu expected=%llu lost=%lld p50_ms=%.2f p99_ms=%.2f "
                "max_ms=%.2f errors=%llu server_rss_mb=%.1f\n",
                (unsigned long long)joined, options.senders, (unsigned long long)acked, (unsigned long long)delivered,
                (unsigned long long)expected, (long long)expected - (long long)delivered, stats.Percentile(50),
                stats.Percentile(99), stats.Percentile(100), (unsigned long long)stats.errors.load(), rss);
    std::fflush(stdout);
    // stop() makes run() return even with sockets still open. The threads must be joined before
    // the function ends, because they use the local context by reference.
    io.stop();
    for (auto& t : threads) t.join();
    return 0;
}

// Each node's resident memory, for a load spread over several (nodes found by the port on their command line).
void PrintNodeMemory(const std::vector<int>& ports) {
    // With one node or none listed, the summary line already carries the server's memory.
    if (ports.size() < 2) return;
    for (int port : ports) {
        const auto pid = FindServerPid(port);
        if (const auto rss = pid ? ResidentMiB(*pid) : std::nullopt)
            std::printf("node 127.0.0.1:%d rss_mb=%.1f\n", port, *rss);
    }
}

// Players stuck in the run: in a match and silent for 10 s, though a live match pings every
// 2 s; or searching for 30 s without a match.
struct Stuck {
    int silentInMatch = 0;
    int unmatched = 0;
};
// Counts at one moment rather than over the run: a player who gets going again is gone from the
// next count. Each player adds to one of the two counts at most.
Stuck CountStuck(const std::vector<std::shared_ptr<LoadPlayer>>& players) {
    Stuck stuck;
    for (const auto& p : players) {
        const auto waiting = p->WaitingFor();
        if (waiting == LoadPlayer::Waiting::Events && p->SilentMs() > 10000) ++stuck.silentInMatch;
        if (waiting == LoadPlayer::Waiting::Match && p->SilentMs() > 30000) ++stuck.unmatched;
    }
    return stuck;
}

}  // namespace

// Picks one scenario, and the first match wins: table browsing, gifts, daily claims, the chat
// room, then the ordinary match load. Status 2 means a bad command line; the chat room and the
// match load return 0 even when errors were counted, so those must be read from the output.
int main(int argc, char** argv) {
    std::string error;
    auto options = ParseLoadOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "hokm-load: %s\n%s", error.c_str(), LoadUsage().c_str());
        return 2;
    }
    if (options->tables > 0) {
        CheckDescriptorLimit(options->browsers + 64);
        return RunTableBrowse(*options);
    }
    if (options->giftTables > 0) {
        // Four players sit at each table, so 50 tables need 200 sockets.
        CheckDescriptorLimit(4 * options->giftTables);
        return RunTableGifts(*options);
    }
    if (options->dailyClaims > 0) {
        CheckDescriptorLimit(options->players * options->dailyClaims);
        return RunDailyClaims(*options);
    }
    CheckDescriptorLimit(options->players);
    // A serverPid of 0 counts as not given, and the process is then looked up by its port.
    std::optional<int> pid = options->serverPid ? std::optional<int>(options->serverPid) : FindServerPid(options->port);
    if (options->scenario == "chat-room") return RunChatRoom(*options, pid);

    boost::asio::io_context io(options->threads);
    LoadStats stats;
    // Several --server: the nodes of one cluster, each player on one of them in turn.
    if (options->ports.empty()) options->ports.push_back(options->port);
    // One copy of the options per node, differing only in the port. The vector is complete before
    // the first player is made and is not resized later, so its elements stay where they are.
    std::vector<LoadOptions> perNode(options->ports.size(), *options);
    for (std::size_t n = 0; n < perNode.size(); ++n) perNode[n].port = options->ports[n];
    std::vector<std::shared_ptr<LoadPlayer>> players;
    for (int i = 0; i < options->players; ++i) {
        // The node follows from the player's own number, not from the loop index: with two nodes
        // and firstPlayer 5, player 5 goes to node 1 and player 6 to node 0.
        const int number = options->firstPlayer + i;
        auto player = std::make_shared<LoadPlayer>(boost::asio::make_strand(io),
                                                   perNode[static_cast<std::size_t>(number) % perNode.size()], stats,
                                                   number);
        int delay = options->players > 1 ? static_cast<int>(static_cast<long long>(options->rampMs) * i / options->players) : 0;
        player->Start(delay);
        players.push_back(std::move(player));
    }
    std::printf("hokm-load: %d players against %zu node(s) from %s:%d for %d s (%d threads)\n", options->players,
                perNode.size(), options->host.c_str(), options->ports.front(), options->seconds, options->threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < options->threads; ++t) threads.emplace_back([&io] { io.run(); });

    // Unlike in the chat room, nothing waits for the players to connect, so the ramp is part of
    // the measured time and pulls the averages down.
    auto start = std::chrono::steady_clock::now();
    std::uint64_t lastMessages = 0;
    for (int s = 1; s <= options->seconds; ++s) {
        std::this_thread::sleep_until(start + std::chrono::seconds(s));
        std::uint64_t messages = stats.messagesSent + stats.messagesReceived;
        if (s % 5 == 0 || s == options->seconds) {
            const Stuck stuck = CountStuck(players);
            std::printf("  t=%ds connected=%llu matches_done=%llu msgs/s=%llu errors=%llu p99_ms(last 5 s)=%.2f "
                        "silent_in_match=%d unmatched_30s=%d\n",
                        s, (unsigned long long)stats.connected.load(), (unsigned long long)stats.matchesDone.load(),
                        (unsigned long long)(messages - lastMessages), (unsigned long long)stats.errors.load(),
                        stats.IntervalPercentile(99), stuck.silentInMatch, stuck.unmatched);
            std::fflush(stdout);
        }
        // Updated every second, also when nothing is printed, so msgs/s covers the last second
        // alone and not the five since the previous line.
        lastMessages = messages;
    }
    // The rates divide by the time really elapsed, which can run slightly past the seconds asked
    // for.
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double rss = pid ? ResidentMiB(*pid).value_or(-1) : -1;
    auto matches = stats.matchesDone.load();
    double msgsPerSecond = static_cast<double>(stats.messagesSent + stats.messagesReceived) / elapsed;
    double p50 = stats.Percentile(50), p99 = stats.Percentile(99);
    std::printf("matches/s=%.2f messages/s=%.0f cards_timed=%zu p50=%.2fms p99=%.2fms errors=%llu server_pid=%d rss=%.1fMiB\n",
                static_cast<double>(matches) / elapsed, msgsPerSecond, stats.Samples(), p50, p99,
                (unsigned long long)stats.errors.load(), pid.value_or(0), rss);
    std::printf("entry fees answered=%llu settlements answered=%llu seat states=%llu\n",
                (unsigned long long)stats.feesPaid.load(), (unsigned long long)stats.seatsSettled.load(),
                (unsigned long long)stats.seatStates.load());
    std::printf("players=%d matches_done=%llu msgs_per_s=%.0f p50_ms=%.2f p99_ms=%.2f errors=%llu server_rss_mb=%.1f\n",
                options->players, (unsigned long long)matches, msgsPerSecond, p50, p99,
                (unsigned long long)stats.errors.load(), rss);
    PrintNodeMemory(options->ports);
    // Flushed before the threads are joined, so the figures are out even if the shutdown takes a
    // while.
    std::fflush(stdout);
    io.stop();
    for (auto& t : threads) t.join();
    return 0;
}
