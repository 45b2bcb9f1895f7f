/*
 * Measures whether each account is paid its first daily reward exactly once when several claims
 * arrive together. A run signs in fresh accounts and notes their coins, opens one connection per
 * claim, and releases all claims at the same instant. It then reads the wallets back and judges
 * each account by the change. Coroutines do the network work on a pool of threads, while the
 * calling thread moves from phase to phase by waiting on latches. Each coroutine must therefore
 * count its latch down even when it fails, or the run would hang.
 */
#include "tools/hokm-load/DailyClaims.h"

#include <utility>  // before asio's coroutine support, which uses std::exchange

#include <atomic>
#include <chrono>
#include <cstdio>
#include <latch>
#include <memory>
#include <mutex>
#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "tools/hokm-load/HttpBasics.h"
#include "tools/hokm-load/LoadStats.h"

namespace hokm::load {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::use_awaitable;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kFirstDayCoins = 100;  // the first entry of the server's default reward list
// Also the count of the latch in ForEachAccount, so one Setup coroutine has to be started for
// each.
constexpr int kSetupConnections = 32;

json FirstDayCredit() { return {{"CoinAmount", kFirstDayCoins}, {"BorAmount", 0}, {"VipAmount", 0}}; }

using Connection = HttpConnection;
using Request = HttpRequest;

// The two counters are atomic because claims for the same account finish on different threads. The
// other fields are written by one setup coroutine at a time, with a latch between the phases. The
// atomics also make the type immovable, so the vector gets its full size at construction and can't
// grow.
struct Account {
    std::string token;
    std::int64_t coinsBefore = 0;
    std::int64_t coinsAfter = 0;
    int dayAfter = 0;
    std::atomic<int> credits{0};  // update_wallet answers with success
    std::atomic<int> claims{0};   // after_get_daily_reward answers with success
};

class ClaimBurst {
public:
    ClaimBurst(const LoadOptions& options, LoadStats& stats)
        : options_(options), stats_(stats), io_(options.threads), accounts_(static_cast<std::size_t>(options.players)) {
        // A random tag in the device names gives each run new accounts in all likelihood; the
        // check needs accounts that are still on their first day.
        std::random_device seed;
        runTag_ = std::to_string(seed() % 1000000);
    }

    int Run();

private:
    // Runs step(connection, i) for every account on a few shared connections, then returns.
    void ForEachAccount(asio::awaitable<void> (ClaimBurst::*step)(Connection&, int));
    asio::awaitable<void> Setup(asio::awaitable<void> (ClaimBurst::*step)(Connection&, int), std::latch* done);
    asio::awaitable<void> Open(Connection& c, int i);
    asio::awaitable<void> ReadBack(Connection& c, int i);
    asio::awaitable<void> Connect(Connection* c, std::latch* done);
    asio::awaitable<void> Claim(Connection* c, int account, Clock::time_point at, std::latch* done);
    // Prints the figures; returns how many accounts were paid exactly once.
    std::size_t Report(double burstMs);

    const LoadOptions& options_;
    LoadStats& stats_;
    asio::io_context io_;
    std::vector<Account> accounts_;
    std::string runTag_;
    std::atomic<int> next_{0};
    std::mutex lastMutex_;
    Clock::time_point lastAnswer_{};
};

// One claim answered, one credit at most, the day moved on once, and the first day's coins once.
bool PaidOnce(const Account& a) {
    // An account going from 500 to 600 coins passes; one at 700 was paid twice. credits may be 0,
    // as the coins can also arrive with the claim alone.
    return a.claims == 1 && a.credits <= 1 && a.dayAfter == 2 && a.coinsAfter - a.coinsBefore == kFirstDayCoins;
}

asio::awaitable<void> ClaimBurst::Setup(asio::awaitable<void> (ClaimBurst::*step)(Connection&, int),
                                        std::latch* done) {
    try {
        Connection c(co_await asio::this_coro::executor);
        const auto server = Endpoint(options_);
        co_await c.stream.async_connect(server, use_awaitable);
        // The workers share next_, so each account goes to exactly one of them. An exception ends
        // this worker and its current account isn't tried again, but the others carry on with the
        // rest.
        for (int i; (i = next_++) < options_.players;) co_await (this->*step)(c, i);
    } catch (const std::exception& e) {
        stats_.Error(e.what());
    }
    // Stands outside the try so that a failed worker is counted too; otherwise ForEachAccount
    // would wait forever.
    done->count_down();
}

// Blocks the caller until all workers are done, which also keeps the latch on this stack alive
// while they use it. It must not be called from a thread that runs io_, since it would hold up the
// work it waits for.
void ClaimBurst::ForEachAccount(asio::awaitable<void> (ClaimBurst::*step)(Connection&, int)) {
    // Each worker takes one number past the end before it stops, so the counter has to be reset
    // for the next pass.
    next_ = 0;
    std::latch done(kSetupConnections);
    for (int w = 0; w < kSetupConnections; ++w)
        asio::co_spawn(asio::make_strand(io_), Setup(step, &done), asio::detached);
    done.wait();
}

// Leaves the token that later requests need and the balance that the payment is measured against,
// so it has to finish before the burst.
asio::awaitable<void> ClaimBurst::Open(Connection& c, int i) {
    Account& a = accounts_[static_cast<std::size_t>(i)];
    Request authenticate = AuthenticationRequest(options_, "hokm-claims-" + runTag_ + "-" + Padded(i));
    const std::string session = co_await Exchange(c, authenticate);
    a.token = json::parse(session)["token"];
    Request wallet = RpcRequest(options_, a.token, "get_wallet_balance");
    const std::string answer = co_await Exchange(c, wallet);
    a.coinsBefore = RpcAnswer(answer)["coins"];
}

// Meaningful only after all claims are answered, since a claim still under way could change the
// balance after it was read.
asio::awaitable<void> ClaimBurst::ReadBack(Connection& c, int i) {
    Account& a = accounts_[static_cast<std::size_t>(i)];
    Request request = RpcRequest(options_, a.token, "get_wallet_balance");
    const std::string answer = co_await Exchange(c, request);
    const json wallet = RpcAnswer(answer);
    a.coinsAfter = wallet["coins"];
    a.dayAfter = wallet["dayofreward"];
}

asio::awaitable<void> ClaimBurst::Connect(Connection* c, std::latch* done) {
    try {
        const auto server = Endpoint(options_);
        co_await c->stream.async_connect(server, use_awaitable);
        // Turns off Nagle's algorithm, so a small request isn't held back waiting for an
        // acknowledgement and the timing stays true.
        c->stream.socket().set_option(asio::ip::tcp::no_delay(true));
    } catch (const std::exception& e) {
        stats_.Error(std::string("connect: ") + e.what());
    }
    done->count_down();
}

// Sends the wallet credit and then the reward claim on one connection. Copies for the same account
// run this at once on other connections, and that is the race being tested.
asio::awaitable<void> ClaimBurst::Claim(Connection* c, int account, Clock::time_point at, std::latch* done) {
    Account& a = accounts_[static_cast<std::size_t>(account)];
    try {
        asio::steady_timer start(co_await asio::this_coro::executor);
        start.expires_at(at);
        co_await start.async_wait(use_awaitable);
        Request credit = RpcRequest(options_, a.token, "update_wallet", FirstDayCredit());
        Request claim = RpcRequest(options_, a.token, "after_get_daily_reward");
        // Taken after both requests are built, so the latency covers the two exchanges and not the
        // preparation.
        const auto sent = Clock::now();
        const std::string credited = co_await Exchange(*c, credit);
        const std::string claimed = co_await Exchange(*c, claim);
        const auto answered = Clock::now();
        // A bool adds 0 or 1, so the sum is the number of answers that reported success.
        a.credits += RpcAnswer(credited)["success"].get<bool>();
        a.claims += RpcAnswer(claimed)["success"].get<bool>();
        stats_.AddLatency(std::chrono::duration<double, std::milli>(answered - sent).count());
        // Claims end on several threads, so the latest answer time needs the lock. It is released
        // at the end of the try block, before the latch is counted down.
        std::lock_guard lock(lastMutex_);
        lastAnswer_ = std::max(lastAnswer_, answered);
    } catch (const std::exception& e) {
        stats_.Error(std::string("claim: ") + e.what());
    }
    done->count_down();
}

int ClaimBurst::Run() {
    // Without the guard, run() would return in the threads as soon as there was no work, for
    // instance before the first coroutine is spawned.
    auto work = asio::make_work_guard(io_);
    std::vector<std::thread> threads;
    for (int t = 0; t < options_.threads; ++t) threads.emplace_back([this] { io_.run(); });

    ForEachAccount(&ClaimBurst::Open);
    const int copies = options_.dailyClaims;
    const std::size_t claims = accounts_.size() * static_cast<std::size_t>(copies);
    std::vector<std::unique_ptr<Connection>> connections;
    // Held by pointer so that a connection keeps its address as the vector grows; the coroutines
    // are given raw pointers. Each has its own strand, which lets claims run in parallel.
    for (std::size_t k = 0; k < claims; ++k) connections.push_back(std::make_unique<Connection>(asio::make_strand(io_)));
    {
        std::latch connected(static_cast<std::ptrdiff_t>(claims));
        // Connecting first keeps the cost of the TCP handshake out of the burst.
        for (auto& c : connections) asio::co_spawn(c->stream.get_executor(), Connect(c.get(), &connected), asio::detached);
        connected.wait();
    }
    // Every claim waits for the same instant, then goes.
    const auto at = Clock::now() + std::chrono::milliseconds(200);
    {
        std::latch answered(static_cast<std::ptrdiff_t>(claims));
        // The modulo gives each account its copies: with 100 accounts and 3 copies, claims 0, 100
        // and 200 all go to account 0.
        for (std::size_t k = 0; k < claims; ++k)
            asio::co_spawn(connections[k]->stream.get_executor(),
                           Claim(connections[k].get(), static_cast<int>(k % accounts_.size()), at, &answered),
                           asio::detached);
        answered.wait();
    }
    // Measured from the planned instant, so it includes any delay in starting the claims.
    const double burstMs = std::chrono::duration<double, std::milli>(lastAnswer_ - at).count();
    // No claim uses its connection after the latch opens, and ReadBack runs on new ones.
    connections.clear();
    ForEachAccount(&ClaimBurst::ReadBack);
    work.reset();
    io_.stop();
    for (auto& t : threads) t.join();
    // Exit code 0 needs both: each account paid once and no error recorded on the way.
    return Report(burstMs) == accounts_.size() && stats_.errors == 0 ? 0 : 1;
}

// Puts each account into one of three groups. The exact check comes first, so an account that
// gained coins but fails it for another reason, such as a day that did not move on, is counted as
// overpaid. The claims figure is the number of latency samples, so claims that failed before an
// answer are missing from it.
std::size_t ClaimBurst::Report(double burstMs) {
    std::size_t paidOnce = 0, unpaid = 0, overpaid = 0, creditsAccepted = 0, claimsAccepted = 0;
    for (const Account& a : accounts_) {
        const std::int64_t paid = a.coinsAfter - a.coinsBefore;
        creditsAccepted += static_cast<std::size_t>(a.credits.load());
        claimsAccepted += static_cast<std::size_t>(a.claims.load());
        if (PaidOnce(a)) ++paidOnce;
        else if (paid <= 0) ++unpaid;
        else ++overpaid;
    }
    std::printf("hokm-load: %zu accounts, %d claim%s each at the same instant (%zu in all), %d client threads\n",
                accounts_.size(), options_.dailyClaims, options_.dailyClaims == 1 ? "" : "s",
                stats_.Samples(), options_.threads);
    std::printf("daily_claims accounts=%zu claims=%zu paid_once=%zu unpaid=%zu overpaid=%zu credits_accepted=%zu "
                "claims_accepted=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f burst_ms=%.1f errors=%llu\n",
                accounts_.size(), stats_.Samples(), paidOnce, unpaid, overpaid, creditsAccepted, claimsAccepted,
                stats_.Percentile(50), stats_.Percentile(99), stats_.Percentile(100), burstMs,
                static_cast<unsigned long long>(stats_.errors.load()));
    std::fflush(stdout);
    return paidOnce;
}

}  // namespace

int RunDailyClaims(const LoadOptions& options) {
    LoadStats stats;
    // The statistics outlive the burst object, which keeps a reference to them.
    return ClaimBurst(options, stats).Run();
}

}  // namespace hokm::load
