/*
 * Runs two measurements against a live server: many clients listing the open tables, and full
 * tables whose seats relay emoji and gifts to each other. Both first set up accounts and tables
 * through ForEach, which spreads the work over a fixed set of HTTP connections, then start one
 * coroutine per browser or seat and wait on a latch. The coroutines run on the object's own
 * threads, while Browse and Gifts block the calling thread. Latencies and errors gather in shared
 * LoadStats, from which one result line is printed and the return value is chosen.
 */
#include "tools/hokm-load/TableFigures.h"

#include <utility>  // before asio's coroutine support, which uses std::exchange

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "tools/hokm-load/HttpBasics.h"
#include "tools/hokm-load/LoadStats.h"
#include "tools/hokm-load/ServerProcess.h"

namespace hokm::load {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::use_awaitable;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Both the number of workers ForEach starts and the count of its latch; the two must stay equal or
// the wait would not end correctly.
constexpr int kSetupConnections = 32;
constexpr auto kRefresh = std::chrono::seconds(3);  // the table browser's refresh
constexpr auto kRelayEvery = std::chrono::milliseconds(1100);  // under the server's one a second per seat
constexpr int kGiftId = 0;

// The terms vary with k so that the list holds a mix, and are the same for the same k. Table 7
// gets a fee of 100 * (1 + 2) = 300, 3 + 2 * 1 = 5 rounds and a reward of 450.
json TableTerms(int k) {
    const int fee = 100 * (1 + k % 5);
    return {{"entrance_price", fee}, {"round_count", 3 + 2 * (k % 3)}, {"reward", fee * 3 / 2}, {"lvl", 1},
            {"isPublic", true},      {"canBor", k % 2},               {"chat", 1},              {"emoji", (k / 2) % 2},
            {"max_players", 0},      {"host_name", ""}};
}
json FreeTableTerms() {
    return {{"entrance_price", 0}, {"round_count", 7}, {"reward", 0}, {"lvl", 1}, {"isPublic", true}, {"canBor", 1},
            {"chat", 1},           {"emoji", 1},       {"max_players", 0}, {"host_name", ""}};
}
json JoinPayload(const std::string& tableId) { return {{"table_id", tableId}, {"username", ""}}; }
json TablePayload(const std::string& tableId) { return {{"table_id", tableId}}; }
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// Listen recognises the answer to this request by its cid, so the "j" here and there must match.
std::string MatchJoinText(const std::string& matchId) { return json{{"cid", "j"}, {"match_join", {{"match_id", matchId}}}}.dump(); }
// The data is JSON inside a JSON string, hence the inner dump(); Listen undoes the same nesting
// when it parses match_data.
std::string OpText(const std::string& matchId, int op, const json& data) {
    return json{{"match_data_send", {{"match_id", matchId}, {"op_code", op}, {"data", data.dump()}}}}.dump();
}
std::string ReadyText(const std::string& matchId) { return OpText(matchId, 3, {{"eventName", "trump_chosen"}, {"trump", ""}}); }
// The n-th relay of a seat: emoji and gifts by turns, the gifts to the seat across.
std::string RelayText(const std::string& matchId, int place, int n) {
    // Even n are emoji, so the ids run 0, 2, 4, 6, 8 and start again. Relay files its send times
    // by the same parity, and the two must change together.
    if (n % 2 == 0) return OpText(matchId, 4, {{"id", n % 10}, {"isChat", false}, {"tab", 1}, {"player", place}});
    // Places count from 1, so across is two further round the table: 1 to 3, 2 to 4, 3 to 1 and 4
    // to 2.
    return OpText(matchId, 6, {{"id", kGiftId}, {"from", place}, {"to", (place + 1) % 4 + 1}});
}
// The field of a successful procedure answer; throws with the answer otherwise.
std::string Succeeded(const std::string& body, const char* procedure, const char* field) {
    const json answer = RpcAnswer(body);
    // An answer without a success field counts as a failure.
    if (!answer.value("success", false)) throw std::runtime_error(std::string(procedure) + ": " + answer.dump());
    // A null field is for callers that only want the check.
    return field ? answer[field].get<std::string>() : std::string();
}

// One seated player of the gift run: a realtime socket with a write queue on its own strand.
struct Seat {
    explicit Seat(asio::any_io_executor strand) : ws(strand) {}
    beast::websocket::stream<beast::tcp_stream> ws;
    std::deque<std::string> outbox;
    bool writing = false;
    std::string token;
    std::string matchId;
    // 0 until the your_hand event arrives, then the seat's place from 1 to 4. Relay waits for it.
    int place = 0;
    // Five entries let places 1 to 4 index directly; entry 0 stays unused.
    std::array<int, 5> heardChats{};  // by sender place
    std::array<int, 5> heardGifts{};
};

// What one table of the gift run sent, by sender place and kind, in order.
struct GiftTable {
    std::string id;
    std::array<std::unique_ptr<Seat>, 4> seats;
    // Held by Relay when it adds a send time and by Heard when it looks one up.
    std::mutex mutex;
    // Entry i is the send time of that place's i-th emoji. Entries are added and not removed, as
    // Heard finds them by count.
    std::array<std::vector<Clock::time_point>, 5> chatsSent;
    std::array<std::vector<Clock::time_point>, 5> giftsSent;
};

// One object serves one run: the counters and samples are not reset, so a second run on it would
// mix its figures with the first.
class TableFigures {
public:
    // The threads start in the body, when the members they use are all constructed. The random tag
    // goes into the account names, which keeps runs from sharing accounts unless they draw the
    // same number.
    explicit TableFigures(const LoadOptions& options) : options_(options), io_(options.threads) {
        std::random_device seed;
        runTag_ = std::to_string(seed() % 1000000);
        for (int t = 0; t < options_.threads; ++t) threads_.emplace_back([this] { io_.run(); });
    }
    ~TableFigures() {
        work_.reset();
        // Dropping the work guard would not be enough, since run() goes on while operations are
        // pending. The threads are joined before the members they use are destroyed.
        io_.stop();
        for (auto& t : threads_) t.join();
    }

    int Browse();
    int Gifts();

private:
    // Runs step(connection, i) for i in [0, count) on a few shared connections, then returns.
    template <class Step>
    void ForEach(int count, Step step);
    asio::awaitable<std::string> Authenticate(HttpConnection& c, const std::string& name);
    asio::awaitable<void> OpenTable(HttpConnection& c, int k);
    asio::awaitable<void> BrowseLoop(int browser, Clock::time_point end, std::latch* done);

    asio::awaitable<void> SeatTable(HttpConnection& c, int k);
    asio::awaitable<void> Listen(GiftTable* table, Seat* seat);
    void Send(Seat* seat, std::string text);
    asio::awaitable<void> Write(Seat* seat);
    asio::awaitable<void> Relay(GiftTable* table, Seat* seat, Clock::time_point end, std::latch* done);
    void Heard(GiftTable& table, Seat& seat, const json& event);

    const LoadOptions& options_;
    asio::io_context io_;
    // Keeps run() from returning while there is nothing to do, such as before the first coroutine
    // is spawned. It is built from io_ and so must be declared after it.
    asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
    std::vector<std::thread> threads_;
    std::string runTag_;
    LoadStats stats_;
    // The next index ForEach hands out. It is shared by its workers and reset at each call, so two
    // calls must not overlap.
    std::atomic<int> next_{0};

    // Filled during setup, one element per browser, and only read once the browsing starts.
    std::vector<std::string> browserTokens_;
    std::atomic<std::uint64_t> listBytes_{0};
    std::atomic<std::uint64_t> lists_{0};
    // 0 means that no list has been decoded yet.
    std::atomic<std::uint64_t> listedTables_{0};

    std::vector<std::unique_ptr<GiftTable>> giftTables_;
    LoadStats giftStats_;  // the gifts' latencies; stats_ holds the emoji's
    std::atomic<int> joinedSeats_{0};
    std::atomic<std::uint64_t> relaysSent_{0};
};

// Each worker opens one connection and takes indices until none are left. A failure ends that
// worker and is counted; its index is not tried again, and the remaining workers take the rest.
// The step may be a member function or a callable that takes the object first, as std::invoke
// accepts both.
template <class Step>
void TableFigures::ForEach(int count, Step step) {
    next_ = 0;
    std::latch done(kSetupConnections);
    for (int w = 0; w < kSetupConnections; ++w) {
        asio::co_spawn(asio::make_strand(io_), [this, count, step, &done]() -> asio::awaitable<void> {
            try {
                HttpConnection c(co_await asio::this_coro::executor);
                const auto server = Endpoint(options_);
                co_await c.stream.async_connect(server, use_awaitable);
                // The atomic increment gives an index to one worker only. With count = 3, three
                // workers get 0, 1 and 2 and the others see 3 or more and finish.
                for (int i; (i = next_++) < count;) co_await std::invoke(step, this, c, i);
            } catch (const std::exception& e) {
                stats_.Error(e.what());
            }
            // Outside the try, so that a failed worker releases the wait too.
            done.count_down();
        }, asio::detached);
    }
    // Also keeps the latch, which the workers hold by reference, alive until they have counted
    // down. Called on one of the io_ threads, it would block a thread the workers need.
    done.wait();
}

// Signs in under a name made unique by the run's tag. An answer that is not JSON or has no token
// throws, which ends the calling worker in ForEach.
asio::awaitable<std::string> TableFigures::Authenticate(HttpConnection& c, const std::string& name) {
    HttpRequest request = AuthenticationRequest(options_, "hokm-tables-" + runTag_ + "-" + name);
    const std::string answer = co_await Exchange(c, request);
    co_return json::parse(answer)["token"].get<std::string>();
}

// ---- browse ----

// Table k: its host and k % 4 more players.
asio::awaitable<void> TableFigures::OpenTable(HttpConnection& c, int k) {
    const std::string host = co_await Authenticate(c, "t" + Padded(k) + "-0");
    const json terms = TableTerms(k);
    HttpRequest create = RpcRequest(options_, host, "create_table", terms);
    const std::string created = co_await Exchange(c, create);
    const json join = JoinPayload(Succeeded(created, "create_table", "table_id"));
    // Table 6 gets 6 % 4 = 2 joins, so three players with its host. They join one after another on
    // the same connection.
    for (int seat = 1; seat <= k % 4; ++seat) {
        const std::string name = "t" + Padded(k) + "-" + std::to_string(seat);
        const std::string player = co_await Authenticate(c, name);
        HttpRequest request = RpcRequest(options_, player, "join_table", join);
        const std::string joined = co_await Exchange(c, request);
        Succeeded(joined, "join_table", nullptr);
    }
}

// One browser: it keeps a single connection and asks for the list on a fixed schedule until the
// end time. An exception ends this browser for the rest of the run and counts as one error.
asio::awaitable<void> TableFigures::BrowseLoop(int browser, Clock::time_point end, std::latch* done) {
    try {
        HttpConnection c(co_await asio::this_coro::executor);
        const auto server = Endpoint(options_);
        co_await c.stream.async_connect(server, use_awaitable);
        c.stream.socket().set_option(asio::ip::tcp::no_delay(true));
        asio::steady_timer timer(c.stream.get_executor());
        // The browsers' refreshes spread over the 3 s, as independent players' would be.
        auto at = Clock::now() + kRefresh * browser / std::max(1, options_.browsers);
        const json empty = json::object();
        while (at < end) {
            timer.expires_at(at);
            co_await timer.async_wait(use_awaitable);
            HttpRequest list = RpcRequest(options_, browserTokens_[static_cast<std::size_t>(browser)], "list_tables", empty);
            const auto sent = Clock::now();
            const std::string body = co_await Exchange(c, list);
            // Sampled before the body is decoded, so that parsing does not count as the server's
            // latency.
            stats_.AddLatency(Ms(Clock::now() - sent));
            listBytes_ += body.size();
            // Decoding 600 kB takes the load tool longer than the server takes to answer: once is enough.
            if (listedTables_ == 0) listedTables_ = RpcAnswer(body)["tables"].size();
            ++lists_;
            // Counted from the planned time and not from the answer, so a slow answer does not
            // shift the schedule. If it took longer than the interval, the timer has already
            // expired and the next request goes out at once.
            at += kRefresh;
        }
    } catch (const std::exception& e) {
        stats_.Error(std::string("browse: ") + e.what());
    }
    // Reached after a failure as well; otherwise Browse would wait for ever.
    done->count_down();
}

// Opens the tables, signs in the browsers, then measures only the browsing. Returns 0 when no
// error was counted, setup included, and 1 otherwise.
int TableFigures::Browse() {
    const auto setupStart = Clock::now();
    ForEach(options_.tables, &TableFigures::OpenTable);
    // Sized beforehand so that the workers write to separate elements and the vector does not move
    // under them.
    browserTokens_.resize(static_cast<std::size_t>(options_.browsers));
    ForEach(options_.browsers, [](TableFigures* self, HttpConnection& c, int i) -> asio::awaitable<void> {
        self->browserTokens_[static_cast<std::size_t>(i)] = co_await self->Authenticate(c, "b" + Padded(i));
    });
    std::printf("hokm-load: %d tables opened and %d browsers signed in in %.1f s\n", options_.tables, options_.browsers,
                std::chrono::duration<double>(Clock::now() - setupStart).count());

    // A pid given in the options takes precedence over the search. Without either, the CPU figures
    // are printed as -1.
    const std::optional<int> pid = options_.serverPid ? std::optional<int>(options_.serverPid) : FindServerPid(options_.port);
    // Read after the setup, so that opening tables and signing in are left out of the CPU figures.
    const double cpuBefore = pid ? CpuSeconds(*pid).value_or(0) : 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(options_.seconds);
    std::latch done(options_.browsers);
    for (int b = 0; b < options_.browsers; ++b)
        asio::co_spawn(asio::make_strand(io_), BrowseLoop(b, end, &done), asio::detached);
    done.wait();
    // The time really taken, as the last answers may come after the planned end.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The difference covers the browsing alone. 2 s of CPU for 1000 lists over 10 s print as 2 ms
    // per list and 20 %, where 100 % is one core.
    const double cpu = pid ? CpuSeconds(*pid).value_or(0) - cpuBefore : -1;
    const double lists = static_cast<double>(lists_.load());
    const double bytes = lists > 0 ? static_cast<double>(listBytes_.load()) / lists : 0;
    std::printf("table_browse tables=%d browsers=%d lists=%.0f tables_listed=%.0f bytes_per_list=%.0f "
                "wire_kib_per_s=%.0f p50_ms=%.2f p99_ms=%.2f max_ms=%.2f server_cpu_ms_per_list=%.2f "
                "server_cpu_pct=%.1f errors=%llu\n",
                options_.tables, options_.browsers, lists, static_cast<double>(listedTables_.load()),
                bytes, bytes * lists / seconds / 1024, stats_.Percentile(50), stats_.Percentile(99), stats_.Percentile(100),
                cpu >= 0 && lists > 0 ? cpu * 1000 / lists : -1, cpu >= 0 ? 100 * cpu / seconds : -1,
                static_cast<unsigned long long>(stats_.errors.load()));
    std::fflush(stdout);
    return stats_.errors == 0 ? 0 : 1;
}

// ---- gifts ----

void TableFigures::Send(Seat* seat, std::string text) {
    seat->outbox.push_back(std::move(text));
    if (seat->writing) return;
    // Set before the coroutine is spawned, so that another Send does not start a second writer on
    // the same socket. Both run on the seat's strand, which is why a plain bool is enough.
    seat->writing = true;
    asio::co_spawn(seat->ws.get_executor(), Write(seat), asio::detached);
}

// Drains the queue one frame at a time, in order. A failed write is counted and ends the writer,
// and a later Send starts a new one.
asio::awaitable<void> TableFigures::Write(Seat* seat) {
    try {
        while (!seat->outbox.empty()) {
            // The local keeps the text alive while the write uses it.
            const std::string text = std::move(seat->outbox.front());
            seat->outbox.pop_front();
            co_await seat->ws.async_write(asio::buffer(text), use_awaitable);
        }
    } catch (const std::exception& e) {
        stats_.Error(std::string("write: ") + e.what());
    }
    // Nothing suspends between finding the queue empty and this line, so no Send on the strand can
    // slip in and leave its text waiting.
    seat->writing = false;
}

// Seats four players at table k: the host creates it, three join; all open their sockets.
asio::awaitable<void> TableFigures::SeatTable(HttpConnection& c, int k) {
    GiftTable& table = *giftTables_[static_cast<std::size_t>(k)];
    const auto server = Endpoint(options_);
    for (int s = 0; s < 4; ++s) {
        Seat& seat = *table.seats[static_cast<std::size_t>(s)];
        const std::string name = "g" + Padded(k) + "-" + std::to_string(s);
        seat.token = co_await Authenticate(c, name);
        auto& socket = beast::get_lowest_layer(seat.ws);
        co_await socket.async_connect(server, use_awaitable);
        socket.socket().set_option(asio::ip::tcp::no_delay(true));
        // The websocket stays open for the whole run, and a deadline on the TCP layer would end
        // it.
        socket.expires_never();
        const std::string target = "/ws?token=" + seat.token;
        co_await seat.ws.async_handshake(options_.host, target, use_awaitable);
        seat.ws.text(true);
        // Listening starts before the match does, so the seat is already reading when the
        // notification to join arrives.
        asio::co_spawn(seat.ws.get_executor(), Listen(&table, &seat), asio::detached);
        // The host goes first because the other three need the table id it gets back.
        if (s == 0) {
            const json terms = FreeTableTerms();
            HttpRequest create = RpcRequest(options_, seat.token, "create_table", terms);
            const std::string created = co_await Exchange(c, create);
            table.id = Succeeded(created, "create_table", "table_id");
        } else {
            const json join = JoinPayload(table.id);
            HttpRequest request = RpcRequest(options_, seat.token, "join_table", join);
            const std::string joined = co_await Exchange(c, request);
            Succeeded(joined, "join_table", nullptr);
        }
    }
    const json start = TablePayload(table.id);
    // Sent with the host's token, after the three others have joined.
    HttpRequest request = RpcRequest(options_, table.seats[0]->token, "start_match", start);
    const std::string started = co_await Exchange(c, request);
    Succeeded(started, "start_match", nullptr);
}

// A seat's socket: joins the match on notification 104, says ready, and times what it hears.
asio::awaitable<void> TableFigures::Listen(GiftTable* table, Seat* seat) {
    try {
        for (;;) {
            beast::flat_buffer buffer;
            co_await seat->ws.async_read(buffer, use_awaitable);
            // A fresh buffer for each frame, so nothing has to be consumed after parsing.
            const json envelope = json::parse(beast::buffers_to_string(buffer.data()));
            if (envelope.contains("error")) {
                stats_.Error("refused: " + envelope.dump());
            } else if (envelope.contains("notifications")) {
                for (const json& n : envelope["notifications"]["notifications"]) {
                    if (n["code"] != 104) continue;
                    // The notification's content is a string that holds JSON of its own, hence the
                    // second parse. The match id is kept for the ready message and the relays.
                    seat->matchId = json::parse(n["content"].get<std::string>())["table_data"]["match_id"];
                    Send(seat, MatchJoinText(seat->matchId));
                }
            } else if (envelope.contains("match") && envelope.value("cid", "") == "j") {
                Send(seat, ReadyText(seat->matchId));
                // Gifts waits until this reaches four per table.
                ++joinedSeats_;
            } else if (envelope.contains("match_data")) {
                Heard(*table, *seat, json::parse(envelope["match_data"]["data"].get<std::string>()));
            }
        }
    } catch (const std::exception&) {
        // The socket closed at the end of the run.
    }
}

// Matches an incoming relay to its send time by counting: the server's event carries no send time,
// so the i-th emoji or gift heard from a place is taken as the i-th one it sent. That relies on
// relays of one kind from one sender arriving in order and without gaps.
void TableFigures::Heard(GiftTable& table, Seat& seat, const json& event) {
    const std::string name = event.value("eventName", "");
    if (name == "your_hand") seat.place = event["player_index"];
    if (name != "chat" && name != "gift") return;
    const int from = name == "chat" ? event["player"].get<int>() : event["from"].get<int>();
    // The seat's own relays are left out, which leaves three listeners for each one. The range
    // check also protects the array lookups below.
    if (from < 1 || from > 4 || from == seat.place) return;
    const auto now = Clock::now();
    std::lock_guard lock(table.mutex);
    auto& sent = name == "chat" ? table.chatsSent[from] : table.giftsSent[from];
    int& heard = name == "chat" ? seat.heardChats[from] : seat.heardGifts[from];
    // The second emoji heard from place 2 finds heard = 1 and is timed against chatsSent[2][1].
    // One with no recorded send adds no sample but is still counted.
    if (heard < static_cast<int>(sent.size()))
        (name == "chat" ? stats_ : giftStats_).AddLatency(Ms(now - sent[static_cast<std::size_t>(heard)]));
    ++heard;
}

// One seat's sending side: waits for its place, then sends emoji and gifts by turns until the end
// time. It counts down the latch even if it sent nothing.
asio::awaitable<void> TableFigures::Relay(GiftTable* table, Seat* seat, Clock::time_point end, std::latch* done) {
    asio::steady_timer timer(seat->ws.get_executor());
    // A seat that gets no hand leaves this loop at the end time with place 0 and sends nothing, as
    // the loop below then has no time left.
    while (seat->place == 0 && Clock::now() < end) {  // the hand tells the seat its place
        timer.expires_after(std::chrono::milliseconds(20));
        co_await timer.async_wait(use_awaitable);
    }
    // Places 1 to 4 begin after 275, 550, 825 and 1100 ms.
    auto at = Clock::now() + kRelayEvery * seat->place / 4;  // the four seats of a table spread over the interval
    for (int n = 0; at < end; ++n, at += kRelayEvery) {
        timer.expires_at(at);
        co_await timer.async_wait(use_awaitable);
        {
            // The time is recorded before the text is queued, so that the delivery cannot be heard
            // before its send time exists.
            std::lock_guard lock(table->mutex);
            (n % 2 == 1 ? table->giftsSent : table->chatsSent)[seat->place].push_back(Clock::now());
        }
        Send(seat, RelayText(seat->matchId, seat->place, n));
        ++relaysSent_;
    }
    done->count_down();
}

// Seats the tables, waits a limited time for the joins, lets the seats relay for the set time and
// compares the deliveries heard with those expected. The tables are all created before the setup
// starts, since SeatTable and the coroutines keep pointers to them.
int TableFigures::Gifts() {
    const int count = options_.giftTables;
    for (int k = 0; k < count; ++k) {
        auto table = std::make_unique<GiftTable>();
        auto strand = asio::make_strand(io_);
        // The four seats share their table's strand, so their reading, writing and relaying do not
        // run at the same time.
        for (auto& seat : table->seats) seat = std::make_unique<Seat>(strand);
        giftTables_.push_back(std::move(table));
    }
    ForEach(count, &TableFigures::SeatTable);
    // Every seat joins; the deal follows once all four are ready.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (joinedSeats_ < 4 * count && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("hokm-load: %d tables of four started and joined\n", count);

    const auto end = Clock::now() + std::chrono::seconds(options_.seconds);
    // One count for each Relay coroutine, four to a table.
    std::latch done(4 * count);
    for (auto& t : giftTables_) {
        for (auto& s : t->seats) asio::co_spawn(s->ws.get_executor(), Relay(t.get(), s.get(), end, &done), asio::detached);
    }
    done.wait();
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the last relays land
    // Three other seats hear each relay: 40 relays should give 120 deliveries. Heard adds one
    // latency sample per delivery, so the two sample counts together are the number delivered.
    const std::uint64_t expected = 3 * relaysSent_.load();
    const std::uint64_t delivered = stats_.Samples() + giftStats_.Samples();
    std::printf("table_gifts tables=%d players=%d relays_sent=%llu deliveries=%llu expected=%llu "
                "emoji_p50_ms=%.2f emoji_p99_ms=%.2f gift_p50_ms=%.2f gift_p99_ms=%.2f max_ms=%.2f errors=%llu\n",
                count, 4 * count, static_cast<unsigned long long>(relaysSent_.load()),
                static_cast<unsigned long long>(delivered), static_cast<unsigned long long>(expected),
                stats_.Percentile(50), stats_.Percentile(99), giftStats_.Percentile(50), giftStats_.Percentile(99),
                std::max(stats_.Percentile(100), giftStats_.Percentile(100)),
                static_cast<unsigned long long>(stats_.errors.load()));
    std::fflush(stdout);
    for (auto& t : giftTables_) {
        for (auto& s : t->seats) {
            // Closed on the seat's strand, where its reads and writes run, because a socket must
            // not be used from two threads at once. Closing makes the pending read fail, which
            // ends Listen.
            asio::post(s->ws.get_executor(), [seat = s.get()] { beast::get_lowest_layer(seat->ws).close(); });
        }
    }
    // A lost delivery fails the run even when no error was reported.
    return stats_.errors == 0 && delivered == expected ? 0 : 1;
}

}  // namespace

// The temporary is destroyed before the function returns, so its threads have ended by then.
int RunTableBrowse(const LoadOptions& options) { return TableFigures(options).Browse(); }
int RunTableGifts(const LoadOptions& options) { return TableFigures(options).Gifts(); }

}  // namespace hokm::load
