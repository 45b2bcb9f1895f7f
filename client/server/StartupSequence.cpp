/*
 * Drives start-up as one coroutine: Run repeats RunOnce until it returns without an exception, and
 * RunOnce takes the connection, the configuration and the owned cards in turn, reporting progress
 * to Init. A final panel is an ordinary return, so it ends the loop just as reaching the menu
 * does. Pause adds its waits to waited_, from which Run fills the timing.
 */
#include "client/server/StartupSequence.h"

#include "client/server/HokmClient.h"
#include "client/shell/ConfigsResponse.h"
#include "client/shell/Init.h"
#include "platform/Log.h"

namespace hokm::client {

StartupSequence::StartupSequence(HokmClient& client, Init& init, hokm::Scheduler& scheduler,
                                 const hokm::RealClock& clock, std::function<void(const QString&)> loadScene)
    : client_(client), init_(init), scheduler_(scheduler), clock_(clock), loadScene_(std::move(loadScene)) {}

Task<> StartupSequence::Run() {
    running_ = true;
    int attempts = 0;
    for (;;) {
        ++attempts;
        const double started = clock_.NowSeconds();
        // Both figures start anew with each attempt: after one failure and one success, attempts
        // is 2 but the seconds cover only the second run.
        waited_ = 0;
        std::string failure;
        try {
            co_await RunOnce();
            timing_ = Timing{clock_.NowSeconds() - started, waited_, attempts};
            break;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        Log::Warning(kFailurePrefix + failure);
        co_await Wait(kRetrySeconds);
    }
    running_ = false;
    Log::Info("start-up took " + std::to_string(timing_.totalSeconds) + " s, " + std::to_string(timing_.waitedSeconds) +
              " s of it waiting, in " + std::to_string(timing_.attempts) + " attempts");
}

Task<> StartupSequence::Pause(double seconds) {
    const double started = clock_.NowSeconds();
    co_await Wait(seconds);
    // Adds the time that really passed, which can exceed the seconds asked for.
    waited_ += clock_.NowSeconds() - started;
}

Task<> StartupSequence::RunOnce() {
    co_await client_.ConnectAsync();
    co_await Pause(kAfterConnectSeconds);
    const ConfigsResponse configs = co_await client_.ReadConfigs();
    // Tested before the version comparison, because the maintenance value 9999 would also exceed
    // any lower build version and show the update panel instead.
    if (configs.forceVer == ConfigsResponse::kMaintenance) {
        init_.ShowServerUpdate();
        init_.SetStartupResult(Init::ServerMaintenance);
        co_return;
    }
    if (init_.buildVersion() < configs.forceVer) {
        init_.ShowForceUpdate();
        init_.SetStartupResult(Init::ForceUpdate);
        co_return;
    }
    init_.SetTableConfigs(configs.table_configs);
    init_.SetLoadingBar(90);
    co_await Pause(kAfterTableConfigsSeconds);
    const std::vector<std::string> cards = co_await client_.GetCards();
    QStringList owned;
    for (const std::string& card : cards) owned << QString::fromStdString(card);
    init_.SetMyCards(owned);
    init_.SetLoadingBar(100);
    co_await Pause(kBeforeMenuSeconds);
    init_.SetStartupResult(Init::Menu);
    if (loadScene_) loadScene_(QStringLiteral("Menu"));
}

}  // namespace hokm::client
