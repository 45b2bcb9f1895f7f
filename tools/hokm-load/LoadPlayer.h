#pragma once
// One simulated player on real sockets: authenticates over HTTP, opens the
// realtime socket, matchmakes, and plays whole matches with legal random
// cards, match after match, until the run ends.

#include <utility>  // before asio's coroutine support, which uses std::exchange

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/strand.hpp>
#include <nlohmann/json.hpp>

#include "protocol/MatchRecords.h"
#include "tools/hokm-load/LoadOptions.h"
#include "tools/hokm-load/LoadSocket.h"
#include "tools/hokm-load/LoadStats.h"

namespace hokm::load {

class LoadPlayer : public std::enable_shared_from_this<LoadPlayer> {
public:
    using Executor = boost::asio::any_io_executor;

    LoadPlayer(Executor strand, const LoadOptions& options, LoadStats& stats, int index);
    // Begins after delayMs.
    void Start(int delayMs);

    enum class Waiting { Nothing, Match, Events };
    // What the player waits for (a match after its search, or the events of its match) and
    // for how long it has heard nothing at all; read from any thread.
    Waiting WaitingFor() const { return waiting_.load(); }
    std::int64_t SilentMs() const;

private:
    boost::asio::awaitable<void> Run(int delayMs);
    void Send(const nlohmann::json& envelope) { socket_->Send(envelope); }
    void SendOp(int opCode, const nlohmann::json& body);
    void CallProcedure(const char* cid, const char* id, const nlohmann::json& payload);
    void OnProcedureAnswer(const std::string& cid, const nlohmann::json& answer);
    // Runs fn after the player's thinking time, on the player's strand.
    void AfterThinking(std::function<void()> fn);

    void Handle(const nlohmann::json& envelope);
    void OnEvent(const nlohmann::json& data);
    void Matchmake();
    void MaybeChooseHokm();
    void MaybePlay();
    bool MyTurn() const { return trumpChosen_ && turn_ == place_ && !cardPending_; }

    Executor strand_;
    const LoadOptions& options_;
    LoadStats& stats_;
    int index_;
    std::mt19937 rng_;
    std::shared_ptr<LoadSocket> socket_;

    int rounds_ = 0;  // the stake's round count and fee, from read_config
    int fee_ = 0;
    std::string matchId_;
    int place_ = 0;
    int leader_ = 0;
    int turn_ = 0;
    bool trumpChosen_ = false;
    bool choosing_ = false;
    std::vector<protocol::PlayCard> hand_;
    std::vector<protocol::TrickItem> trick_;
    bool cardPending_ = false;
    std::chrono::steady_clock::time_point cardSentAt_;
    std::atomic<Waiting> waiting_{Waiting::Nothing};
    std::atomic<std::int64_t> lastHeardMs_{0};
};

}  // namespace hokm::load
