/*
 * Takes the player into a match, out of it and back after a reconnect, over the client's socket.
 * StartMatchmaking gets a ticket and starts a timeout; then either Matched joins the match that
 * was found, or SearchTimeout gives up the ticket and has the server create a match with computer
 * players. Both routes end in the same success callback. Answers can arrive in any order, so
 * searching_, search_ and ticket_ together tell whether one still belongs to the running search.
 * client_.matchID carries the match over to leaving and rejoining.
 */
#include "client/online/MatchMembership.h"

#include <nlohmann/json.hpp>

#include "client/platform/GameServerError.h"
#include "client/platform/GameServerSocket.h"
#include "client/server/Background.h"
#include "client/server/HokmClient.h"
#include "client/server/OnlineGameEvents.h"
#include "client/shell/Init.h"
#include "platform/Log.h"

namespace hokm::client {

namespace {

GameServerError NotConnected() { return GameServerError(GameServerError::Kind::NotConnected, "not connected"); }

// The answer of create_hokm_match.
std::string MatchIdOf(const std::string& payload) {
    // The false turns off parse exceptions: broken JSON gives a value that is no object and ends
    // in the BadAnswer below.
    const nlohmann::json answer = nlohmann::json::parse(payload, nullptr, false);
    if (answer.is_object()) {
        auto id = answer.find("match_id");
        if (id != answer.end() && id->is_string() && !id->get<std::string>().empty()) return id->get<std::string>();
    }
    throw GameServerError(GameServerError::Kind::BadAnswer, "create_hokm_match answered no match id");
}

}  // namespace

MatchMembership::MatchMembership(HokmClient& client, hokm::Scheduler& scheduler, Hooks hooks)
    : client_(client), scheduler_(scheduler), hooks_(std::move(hooks)) {}

std::string MatchMembership::QueryFor(int stake) {
    // Stake 500 gives "+properties.mode:hokm +properties.open:500". The plus makes a term
    // required, and the names must match the properties StartMatchmaking sends with the ticket.
    return "+properties.mode:hokm +properties.open:" + std::to_string(stake);
}

void MatchMembership::DesignEvent(const char* name) const {
    if (hooks_.designEvent) hooks_.designEvent(name + std::to_string(Init::table));
}

Task<> MatchMembership::StartMatchmaking(std::function<void()> onSuccess, std::function<void()> onFail) {
    presences_.clear();
    // Ends any earlier search before the socket is tested, so a start that throws leaves no old
    // search running.
    CancelMatchmaker();
    GameServerSocket* socket = client_.socket();
    if (!socket) throw NotConnected();
    // A match found while the ticket is on its way already belongs to this search.
    searching_ = true;
    // This call's own number, compared with search_ after the wait. If this search is 2 and a
    // cancel makes search_ 3, the late answer is known to be stale.
    const int search = ++search_;
    matchmakingSuccessAction_ = std::move(onSuccess);
    matchmakingFailAction_ = std::move(onFail);
    MatchmakerTicket ticket;
    try {
        Task<MatchmakerTicket> add = socket->AddMatchmaker(QueryFor(Init::table), kMinCount, kMaxCount,
                                                           {{"mode", kMode}}, {{"open", double(Init::table)}});
        ticket = co_await add;
    } catch (...) {
        // A newer search may have begun during the wait, and its flag must not be cleared by this
        // failure. The error goes on to the caller; the fail callback is not run.
        if (search == search_) searching_ = false;
        throw;
    }
    // Both tests are needed: a cancel or a new search changes search_, while Matched only clears
    // searching_.
    if (search != search_ || !searching_) {
        // Closed, or matched, while the ticket was on its way: a ticket still
        // waiting on the matchmaker is not wanted.
        if (ticket.ticket != matchedTicket_ && client_.socket())
            StartWithoutWaiting(scheduler_, client_.socket()->RemoveMatchmaker(ticket.ticket), "removing a late ticket");
        co_return;
    }
    ticket_ = ticket.ticket;
    // Runs under timeout_, which CancelMatchmaker and Matched reset to stop the countdown.
    scheduler_.Spawn(SearchTimeout(), timeout_.Watch());
    DesignEvent("Matchmaking:Start:");
}

Task<> MatchMembership::SearchTimeout() {
    co_await Wait(kSearchTimeoutSeconds);
    if (!ticket_) co_return;
    // Comes before the fallback, so a match found from now on is dropped by Matched and the player
    // does not end up in two. The fallback runs under lifetime_ because this call resets timeout_.
    CancelMatchmaker();
    scheduler_.Spawn(ConnectWithRpc_SinglePlayerMode(), lifetime_.Watch());
    DesignEvent("Matchmaking:Timeout:");
}

void MatchMembership::CancelMatchmaker() {
    timeout_.Reset();
    searching_ = false;
    // Raised even when there is no ticket yet, which is how a StartMatchmaking still waiting for
    // one learns that it was cancelled.
    ++search_;
    if (!ticket_) return;
    // Copied and cleared before the request, so a second cancel does not remove the same ticket
    // twice.
    const std::string ticket = *ticket_;
    ticket_.reset();
    if (GameServerSocket* socket = client_.socket())
        StartWithoutWaiting(scheduler_, socket->RemoveMatchmaker(ticket), "removing the matchmaker ticket");
}

void MatchMembership::Matched(const MatchmakerMatched& matched) {
    // While the ticket is still on its way ticket_ is empty and any match is accepted; after that
    // the tickets must be equal.
    if (!searching_ || (ticket_ && *ticket_ != matched.ticket)) {
        Log::Info("a matchmaker match for no running search, dropped");
        return;
    }
    for (const MatchmakerUser& user : matched.users) presences_.push_back(user.presence);
    timeout_.Reset();
    searching_ = false;
    // Remembered for StartMatchmaking, which may resume later with this same ticket and must not
    // remove it as unused.
    matchedTicket_ = matched.ticket;
    ticket_.reset();  // the matchmaker has used it
    scheduler_.Spawn(JoinMatched(matched.match_id), lifetime_.Watch());
}

Task<> MatchMembership::JoinMatched(std::string matchId) {
    try {
        GameServerSocket* socket = client_.socket();
        if (!socket) throw NotConnected();
        Task<JoinedMatch> join = socket->JoinMatch(matchId);
        JoinedMatch joined = co_await join;
        client_.matchID = joined.match_id.empty() ? matchId : joined.match_id;
    } catch (const std::exception& e) {
        Log::Warning(std::string("joining the matched match failed: ") + e.what());
        RunFail();
        co_return;
    }
    // Outside the try, so an exception from the callback is not taken for a failed join.
    RunSuccess();
}

Task<> MatchMembership::ConnectWithRpc_SinglePlayerMode() {
    try {
        GameServerSocket* socket = client_.socket();
        if (!socket) throw NotConnected();
        Task<std::string> create = socket->Rpc("create_hokm_match", std::nullopt);
        const std::string answer = co_await create;
        const std::string matchId = MatchIdOf(answer);
        // Set before the join, so the id is already in place while the join is awaited.
        client_.matchID = matchId;
        Task<JoinedMatch> join = socket->JoinMatch(matchId);
        co_await join;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the match with computer players failed: ") + e.what());
        co_return;
    }
    RunSuccess();
}

void MatchMembership::RunSuccess() {
    if (matchmakingSuccessAction_) matchmakingSuccessAction_();
}

void MatchMembership::RunFail() {
    if (matchmakingFailAction_) matchmakingFailAction_();
}

Task<> MatchMembership::JoinMatch(std::string matchId) {
    if (hooks_.showMenuLoading) hooks_.showMenuLoading(true);
    // Seat 0 joins at once and seat 2 waits two steps, so the players of one table do not all join
    // at the same moment.
    co_await Wait(mySeatInTable * kTableJoinStaggerSeconds);
    try {
        GameServerSocket* socket = client_.socket();
        if (!socket) throw NotConnected();
        Task<JoinedMatch> join = socket->JoinMatch(matchId);
        JoinedMatch joined = co_await join;
        client_.matchID = joined.match_id.empty() ? matchId : joined.match_id;
        for (const RealtimePresence& presence : joined.presences) presences_.push_back(presence);
    } catch (const std::exception& e) {
        Log::Warning(std::string("joining the table's match failed: ") + e.what());
        if (hooks_.showMenuLoading) hooks_.showMenuLoading(false);
        co_return;
    }
    // Reached only after a successful join; the loading cover is taken away before the table is
    // shown.
    Init::isOnline = true;
    if (hooks_.showMenuLoading) hooks_.showMenuLoading(false);
    if (showForTableStart) showForTableStart();
}

Task<> MatchMembership::LeaveMatch() {
    // Without an id there is nothing to leave. A failed leave is only logged, and the id stays
    // until ClearMatchID.
    if (client_.matchID.empty()) co_return;
    try {
        GameServerSocket* socket = client_.socket();
        if (!socket) throw NotConnected();
        Task<> leave = socket->LeaveMatch(client_.matchID);
        co_await leave;
    } catch (const std::exception& e) {
        Log::Info(std::string("leaving the match failed: ") + e.what());
    }
}

Task<bool> MatchMembership::ReJoinMatchAfterReconnect() {
    if (!client_.socketConnected()) co_return false;
    try {
        Task<JoinedMatch> join = client_.socket()->JoinMatch(client_.matchID);
        co_await join;
    } catch (const std::exception& e) {
        const std::string why = e.what();
        Log::Warning("rejoining the match failed: " + why);
        // The error text tells the cases apart: "not found" means the match is over and the game
        // is told so, while other failures only return false.
        if (why.find("not found") != std::string::npos && client_.onlineManager)
            client_.onlineManager->GameEndedAfterReJoin();
        co_return false;
    }
    co_return true;
}

void MatchMembership::ClearMatchID() { client_.matchID.clear(); }

}  // namespace hokm::client
