#pragma once
// The client's membership of a match (the match operations of HokmClient):
// the matchmaking search at the current stake with its 22-second fall-back
// to a server match with computer players, joining the match a custom table
// starts, leaving a match and rejoining it after a dropped connection. The
// match id itself is HokmClient::matchID, where every match message goes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/platform/GameServerTypes.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"
#include "platform/Task.h"

namespace hokm::client {

class HokmClient;

class MatchMembership {
public:
    static constexpr double kSearchTimeoutSeconds = 22;
    static constexpr double kTableJoinStaggerSeconds = 0.3;
    static constexpr int kMinCount = 2;
    static constexpr int kMaxCount = 4;
    static constexpr const char* kMode = "hokm";

    struct Hooks {
        // The analytics design events ("Matchmaking:Start:2").
        std::function<void(const std::string&)> designEvent;
        // The menu's loading panel while a table's match is joined.
        std::function<void(bool)> showMenuLoading;
    };

    MatchMembership(HokmClient& client, hokm::Scheduler& scheduler, Hooks hooks);

    // The matchmaker query of a stake: "+properties.mode:hokm +properties.open:2".
    static std::string QueryFor(int stake);

    // Adds the player to the matchmaker at Init::table and keeps the two
    // actions; the search falls back to a computer-player match after 22 s.
    // Fails when the matchmaker refuses the ticket.
    Task<> StartMatchmaking(std::function<void()> onSuccess, std::function<void()> onFail);
    // Stops the fall-back and removes a pending ticket (without waiting).
    void CancelMatchmaker();
    // The matchmaker found a match for the pending search: joins it.
    void Matched(const MatchmakerMatched& matched);
    // Creates a match that computer players fill, joins it and runs the
    // success action; a failure is logged and dropped.
    Task<> ConnectWithRpc_SinglePlayerMode();
    // A custom table's match started (notification 104): joins it after
    // 300 ms per seat position, then the matchmaking screen counts down.
    Task<> JoinMatch(std::string matchId);
    // Leaves the current match, if any; a failure is logged and dropped.
    Task<> LeaveMatch();
    // Joins the current match again after a drop; false when the socket is
    // closed or the join fails (a match gone ends the online game).
    Task<bool> ReJoinMatchAfterReconnect();
    void ClearMatchID();

    const std::vector<RealtimePresence>& CurrentPresences() const { return presences_; }
    const std::optional<std::string>& ticket() const { return ticket_; }
    bool searching() const { return searching_; }
    // The player's position (0..3) in the custom table's player list.
    int mySeatInTable = 0;

    // The matchmaking screen's table start (it registers while it lives).
    std::function<void()> showForTableStart;

private:
    Task<> SearchTimeout();
    Task<> JoinMatched(std::string matchId);
    void RunSuccess();
    void RunFail();
    void DesignEvent(const char* name) const;

    HokmClient& client_;
    hokm::Scheduler& scheduler_;
    Hooks hooks_;
    std::vector<RealtimePresence> presences_;
    std::optional<std::string> ticket_;
    std::function<void()> matchmakingSuccessAction_;
    std::function<void()> matchmakingFailAction_;
    bool searching_ = false;
    int search_ = 0;             // counts searches started and cancelled
    std::string matchedTicket_;  // the ticket the matchmaker last used
    hokm::Lifetime timeout_;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
