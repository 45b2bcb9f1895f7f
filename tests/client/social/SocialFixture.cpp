/*
 * Drives real clients from start-up to the menu, and pairs of them through paid matches, by
 * advancing game time and letting the Qt event loop run in between. Start creates the menu, so it
 * must have succeeded before pages or friends are used. The two game helpers share one path: pay
 * the entry, join through JoinAndEnd, where the loser resigns and the end is awaited, then settle
 * the wallet. Listeners are connected before the call that can trigger them and disconnected
 * before the local maps they write to go away.
 */
#include "SocialFixture.h"

#include <fstream>
#include <map>

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include "client/account/UserProfile.h"
#include "client/platform/FrameDriver.h"
#include "client/platform/GameServerSocket.h"
#include "client/server/RemoteProcedure.h"
#include "client/account/WalletService.h"
#include "client/social/FriendsPanel.h"

namespace hokm::client::testing {

HarnessOptions OptionsFor(const e2e::ServerProcess& server, std::string deviceId) {
    HarnessOptions options;
    options.port = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    options.deviceId = std::move(deviceId);
    return options;
}

PlayerApp::PlayerApp(const e2e::ServerProcess& server, std::string deviceId, PlayerApp* sameClockAs,
                     std::unique_ptr<MemoryPrefs> prefs, int port)
    : server_(server), deviceId_(std::move(deviceId)) {
    HarnessOptions options = OptionsFor(server, deviceId_);
    if (port) options.port = port;
    // The harness that shares a clock takes no preferences, so given ones are copied over its own
    // store afterwards. This has to happen before Start, which launches the client on them.
    if (sameClockAs) {
        harness_ = std::make_unique<ClientHarness>(options, sameClockAs->h());
        if (prefs) static_cast<MemoryPrefs&>(harness_->prefs()) = *prefs;
    } else {
        harness_ = std::make_unique<ClientHarness>(options, std::move(prefs));
    }
}

PlayerApp::~PlayerApp() {
    // The menu holds pointers to the harness's scheduler, preferences, client and init, so it goes
    // first. Settling then lets work still under way finish while the harness exists.
    menu_.reset();
    harness_->Settle(2000);
}

bool PlayerApp::Start() {
    HokmClient::syncedLastOnlinePlayers = false;  // once per run, and each player is a run
    client().StartUp();
    if (!h().RunUntil([&] { return h().init().startupResult() == Init::Menu; }, 10)) return false;
    Menu::Services services;
    services.scheduler = &h().scheduler();
    services.prefs = &h().prefs();
    services.client = &client();
    services.init = &h().init();
    // A scene change is only recorded in the harness; no scene is loaded, and the menu stays in
    // place.
    services.loadScene = [this](const QString& scene) { h().scenesLoaded << scene; };
    menu_ = std::make_unique<Menu>(services);
    // Both listeners are in place before Open, so what the opening itself shows is recorded too. A
    // text set back to empty is not counted as a message.
    QObject::connect(menu_.get(), &Menu::messageTxtChanged, [this] {
        if (!menu_->messageTxt().isEmpty()) messages << menu_->messageTxt();
    });
    QObject::connect(menu_.get(), &Menu::loadingPanelChanged, [this] {
        if (menu_->loadingPanel()) ++loadingShown;
    });
    Await(menu_->Open());
    return menu_->opened();
}

std::unique_ptr<PlayerApp> PlayerApp::Reopened(PlayerApp* sameClockAs) {
    // The preferences are copied, not moved: this player keeps its own store, and later changes in
    // one do not reach the other.
    auto prefs = std::make_unique<MemoryPrefs>(static_cast<MemoryPrefs&>(h().prefs()));
    return std::make_unique<PlayerApp>(server_, deviceId_, sameClockAs, std::move(prefs));
}

// The limit counts game seconds, not real ones. done() is tested before the limit, so it gets one
// check even with maxSeconds at 0.
bool PlayerApp::Until(const std::function<bool()>& done, double maxSeconds) {
    h().Settle();
    double elapsed = 0;
    while (!done()) {
        if (elapsed >= maxSeconds) return false;
        h().Advance(FrameDriver::kFrameSeconds);
        elapsed += FrameDriver::kFrameSeconds;
        // Advancing the clock takes almost no real time, so each frame also waits about 2 ms for
        // events; without it the game seconds would run out before the server could answer.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

FriendsPanel& PlayerApp::friends() { return *menu_->friendsPanel(); }

QString PlayerApp::username() { return client().myProfile()->username(); }

void PlayerApp::OpenPage(int page) {
    menu().footer()->OnClickFooterBtn(page);
    h().Advance(menu().footer()->moveDuration + 0.05);
    h().Settle();
}

bool VerifyPhone(PlayerApp& player, const e2e::ServerProcess& server, const std::string& phone) {
    const nlohmann::json ask = {{"phone", phone}, {"token", ""}};
    const std::string sent = player.Await(player.client().CallProcedure("send_verification", ask.dump()));
    if (!nlohmann::json::parse(sent).value("success", false)) return false;
    std::ifstream outbox(server.DataDir() + "/sms-outbox.jsonl");
    std::string line, code;
    // The whole outbox is read and a later line for the same phone replaces the earlier code, so
    // the newest one is used. The code is the six characters from the first digit of the text on.
    while (std::getline(outbox, line)) {
        const nlohmann::json sms = nlohmann::json::parse(line);
        if (sms.value("phone", "") != phone) continue;
        const std::string text = sms.value("text", "");
        code = text.substr(text.find_first_of("0123456789"), 6);
    }
    const nlohmann::json check = {{"phone", phone}, {"token", code}};
    const std::string verified = player.Await(player.client().CallProcedure("verify_code", check.dump()));
    return nlohmann::json::parse(verified).value("success", false);
}

namespace {

constexpr int kStakeOneEntrance = 100;

// Joins the match and waits, with the resignation of `resigns`, for its end.
bool JoinAndEnd(std::vector<PlayerApp*> players, const std::string& match, PlayerApp& resigns) {
    // Keyed by player, so a second match_end for the same player does not make up for one that is
    // still due.
    std::map<PlayerApp*, bool> ended;
    std::vector<QMetaObject::Connection> watching;
    for (PlayerApp* p : players) {
        watching.push_back(QObject::connect(p->client().socket(), &GameServerSocket::matchState,
                                            [&ended, p, match](const MatchData& m) {
                                                if (m.match_id == match && m.data.find("\"match_end\"") != std::string::npos)
                                                    ended[p] = true;
                                            }));
        p->Await(p->client().socket()->JoinMatch(match));
    }
    // SendResign is given no match, so the client is told first which one it is in.
    resigns.client().matchID = match;
    resigns.Await(resigns.client().SendResign());
    // The first player's Until moves time for all of them, which relies on the shared clock.
    const bool allEnded = players.front()->Until([&] { return ended.size() == players.size(); }, 20);
    for (auto& c : watching) QObject::disconnect(c);
    return allEnded;
}

bool Settled(PlayerApp& p) { return p.Await(p.client().Wallet_EndGame(0, 0, 0)) != WalletService::kEndGameRefused; }

}  // namespace

bool PlayAndSettle(PlayerApp& winner, PlayerApp& loser, const std::string& group) {
    std::map<PlayerApp*, std::string> matched;
    std::vector<QMetaObject::Connection> watching;
    // Both entries are paid before either player looks for a match; a refusal ends the attempt
    // with no ticket open.
    for (PlayerApp* p : {&winner, &loser})
        if (p->Await(p->client().Wallet_StartGame(kStakeOneEntrance)) == WalletService::kStartGameRefused) return false;
    for (PlayerApp* p : {&winner, &loser}) {
        watching.push_back(QObject::connect(&p->client(), &HokmClient::matchmakerMatched,
                                            [&matched, p](const MatchmakerMatched& m) { matched[p] = m.match_id; }));
        // The group stands in the query and in the player's own properties, so each ticket both
        // asks for it and offers it. Minimum and maximum are both 2, for a match of exactly two.
        p->Await(p->client().socket()->AddMatchmaker("+properties.mode:hokm +properties.grp:" + group, 2, 2,
                                                     {{"mode", "hokm"}, {"grp", group}}, {{"open", 1}}));
    }
    const bool paired = winner.Until([&] { return matched.size() == 2; }, 20);
    for (auto& c : watching) QObject::disconnect(c);
    // Two matched players are not enough: they must have been given the same match, not one each
    // with somebody else.
    if (!paired || matched[&winner] != matched[&loser]) return false;
    if (!JoinAndEnd({&winner, &loser}, matched[&winner], loser)) return false;
    // The loser settles first, and if that is refused the winner's settlement is not tried.
    return Settled(loser) && Settled(winner);
}

bool LoseToTheComputer(PlayerApp& player) {
    if (player.Await(player.client().Wallet_StartGame(kStakeOneEntrance)) == WalletService::kStartGameRefused)
        return false;
    const std::string created =
        player.Await(player.client().socket()->Rpc("create_hokm_match", nlohmann::json{{"open", 1}}.dump()));
    const std::string match = nlohmann::json::parse(created).value("match_id", "");
    if (match.empty() || !JoinAndEnd({&player}, match, player)) return false;
    return Settled(player);
}

}  // namespace hokm::client::testing
