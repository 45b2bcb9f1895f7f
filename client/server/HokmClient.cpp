/*
 * Runs the session with the game server and hands the account, wallet, profile and match work to
 * services that call back through ServerLink. Start-up drives ConnectAsync, which builds a client
 * and socket, authenticates, reads the account and then opens the socket. Socket events enter
 * through the handlers attached there and go on to the match router, the notification lists or the
 * screens. client_, socket_ and session_ are shared by nearly every call and may be replaced while
 * the services live on, so they are looked up at each use. When the socket closes, a loop signs in
 * again on the same socket until it is connected or leaving_ is set.
 */
#include "client/server/HokmClient.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QNetworkAccessManager>
#include <algorithm>
#include <stdexcept>

#include "client/account/AccountService.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/online/MatchMembership.h"
#include "client/platform/DeviceId.h"
#include "client/platform/GameServerClient.h"
#include "client/platform/GameServerError.h"
#include "client/platform/GameServerSocket.h"
#include "client/server/Background.h"
#include "client/server/MatchStateRouter.h"
#include "client/server/OnlineGameEvents.h"
#include "client/server/RemoteProcedure.h"
#include "client/server/ServerClock.h"
#include "client/server/StartupSequence.h"
#include "client/shell/Init.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RealClock.h"
#include "platform/Scheduler.h"
#include "protocol/ClientMessages.h"
#include "protocol/OpCode.h"

namespace hokm::client {
namespace {

using Kind = GameServerError::Kind;

// Turns a null pointer into std::invalid_argument before it is bound to a reference member, so an
// incomplete Setup fails in the constructor with the name of the missing part.
template <class T>
T& Required(T* p, const char* what) {
    if (!p) throw std::invalid_argument(std::string("HokmClient needs ") + what);
    return *p;
}

GameServerError NotConnected() { return GameServerError(Kind::NotConnected, "not connected to the game server"); }

// Gives GetWallet an already answered task for the offline case, so GetWallet can stay a plain
// function that returns one task or another.
Task<std::optional<Wallet>> NoWallet() { co_return std::nullopt; }

}  // namespace

// Members are initialised in the order the class declares them. setup_ is declared after the
// members that read from setup, because the move empties the argument; placing it earlier would
// leave them copying from a moved-from object. ownClock_ must likewise precede realClock_, which
// may refer to it.
HokmClient::HokmClient(Setup setup, QObject* parent)
    : QObject(parent),
      settings_(setup.settings),
      prefs_(Required(setup.prefs, "preferences")),
      scheduler_(Required(setup.scheduler, "a scheduler")),
      ownClock_(setup.realClock ? nullptr : std::make_unique<hokm::SteadyRealClock>()),
      realClock_(setup.realClock ? *setup.realClock : *ownClock_),
      init_(&Required(setup.init, "the start-up controller")),
      setup_(std::move(setup)),
      network_(std::make_unique<QNetworkAccessManager>()),
      clock_(std::make_unique<ServerClock>(scheduler_)),
      walletState_(std::make_unique<WalletState>()),
      profile_(std::make_unique<UserProfile>()) {
    current_ = this;
    // The wallet service comes before the profile service, which takes a reference to it. Both
    // keep *this as their link to the server and make their calls later, once a session exists.
    wallet_ = std::make_unique<WalletService>(*this, *clock_, *walletState_);
    wallet_->onWalletReady = [this] { emit walletReadyChanged(); };
    profiles_ = std::make_unique<ProfileService>(*this, scheduler_, prefs_, *profile_, *wallet_,
                                                 ProfileService::Hooks{[this] { RequestQuit(); },
                                                                       [this] { emit mobileIsSaved(); }});
    account_ = std::make_unique<AccountService>(*this, settings_.codeCheckProcedure.toStdString());
    startup_ = std::make_unique<StartupSequence>(*this, *init_, scheduler_, realClock_, setup_.loadScene);
    MatchMembership::Hooks matchHooks;
    matchHooks.designEvent = [this](const std::string& name) { init_->NewDesignEvent(name); };
    matchHooks.showMenuLoading = [this](bool show) { SetMenuLoadingShown(show); };
    match_ = std::make_unique<MatchMembership>(*this, scheduler_, std::move(matchHooks));
    // The wallet service works with this clock, so the VIP state is checked again when the time
    // changes as well as when the wallet itself reports a change.
    connect(clock_.get(), &ServerClock::timeChanged, this, [this] {
        emit serverUtcTimeChanged();
        RefreshVip();
    });
    connect(clock_.get(), &ServerClock::ticksChanged, this, &HokmClient::serverTicksChanged);
    connect(walletState_.get(), &WalletState::replaced, this, &HokmClient::walletUpdated);
    connect(walletState_.get(), &WalletState::vipChanged, this, &HokmClient::RefreshVip);
    // The socket's notifications are relayed through this object's own signal, and the handler
    // listens to that signal. The connection is therefore made once here and stays valid when
    // NewConnection replaces the socket.
    connect(this, &HokmClient::notificationReceived, this, &HokmClient::OnFriendNotification);
}

// The socket is released first, while every member still exists, so that its closing cannot call a
// handler on a half-destroyed object. current_ is cleared only if it still points here, which
// leaves a later instance in place. lifetime_ is declared last and so is destroyed before the
// services its tasks use.
HokmClient::~HokmClient() {
    ReleaseSocket();
    if (current_ == this) current_ = nullptr;
}

HokmClient* HokmClient::instance() { return current_; }

HokmClient* HokmClient::create(QQmlEngine*, QJSEngine*) {
    // Without explicit C++ ownership the QML engine could delete the singleton it is given. With
    // no running instance QML receives null.
    if (current_) QJSEngine::setObjectOwnership(current_, QJSEngine::CppOwnership);
    return current_;
}

// --- Start-up

void HokmClient::StartUp() {
    // A second call while the sequence runs is ignored; two sequences would replace each other's
    // client and socket.
    if (startup_->running()) return;
    scheduler_.Spawn(startup_->Run(), lifetime_.Watch());
}

bool HokmClient::startupRunning() const { return startup_->running(); }

StartupSequence::Timing HokmClient::startupTiming() const { return startup_->timing(); }

// --- Connection and session

std::string HokmClient::Uid() {
    // An empty stored value counts as missing, so the account is not tied to an empty id.
    if (auto uid = prefs_.GetString(kUidKey); uid && !uid->empty()) return *uid;
    // The clearing must come before the id is stored, or it would erase the new id and the next
    // run would sign in as someone else if the platform identifier had changed.
    prefs_.DeleteAll();
    std::string id = setup_.deviceIdentifier ? setup_.deviceIdentifier() : DeviceId::ForThisMachine();
    prefs_.SetString(kUidKey, id);
    return id;
}

QString HokmClient::MyUserID() const { return QString::fromStdString(SessionUserId()); }

// Gives an empty string between NewConnection and a finished authentication, so callers need no
// check for a missing session.
std::string HokmClient::SessionUserId() const { return session_ ? session_->userId() : std::string(); }

std::string HokmClient::SessionUsername() const { return session_ ? session_->username() : std::string(); }

// The old socket goes before the client that created it is replaced. The session is dropped too,
// since it belongs to the previous connection. The signal is sent at the end, when
// socketConnected() already answers for the new socket.
void HokmClient::NewConnection() {
    ReleaseSocket();
    GameServerAddress address{settings_.scheme.toStdString(), settings_.Host().toStdString(), settings_.port,
                              settings_.serverKey.toStdString()};
    client_ = std::make_unique<GameServerClient>(*network_, scheduler_, realClock_, std::move(address), true);
    socket_ = client_->NewSocket();
    session_.reset();
    emit socketConnectedChanged();
}

void HokmClient::ReleaseSocket() {
    if (!socket_) return;
    // Disconnecting before closing keeps the closed signal from reaching OnSocketClosed, which
    // would otherwise start a reconnection for a socket that is being discarded on purpose.
    socket_->disconnect(this);
    socket_->CloseNow();
    socket_.reset();
}

// The steps depend on each other: the profile read needs the session, and the socket connects with
// it. An exception from an awaited step leaves this method and is handled by the caller. The
// loading bar moves through 10, 40, 60, 70 and 80 as the steps finish.
Task<> HokmClient::ConnectAsync() {
    init_->SetLoadingBar(10);
    NewConnection();
    Task<SessionPtr> authenticate = client_->AuthenticateCustom(Uid(), true);
    session_ = co_await authenticate;
    init_->SetLoadingBar(40);
    co_await profiles_->ReadOwnProfile();
    if (session_->created()) {
        bool written = false;
        // Repeats while the write answers false and stops at the first success: with the answers
        // false, false, true it makes three calls. An exception is not a refused write and leaves
        // the loop at once.
        for (int attempt = 0; attempt < kFirstProfileAttempts && !written; ++attempt)
        {
            Task<bool> write = UpdateProfile(true);
            written = co_await write;
        }
        if (!written) {
            Log::Error("the first profile could not be written; quitting");
            RequestQuit();
        }
    }
    init_->SetLoadingBar(60);
    // The time is read alongside the rest, so a slow or failing answer does not hold up the socket
    // connection.
    scheduler_.Spawn(ReadServerTime(), lifetime_.Watch());
    init_->SetLoadingBar(70);
    // The handlers must be attached before Connect, or the connected signal could pass unheard and
    // the stored notifications would not be listed. They are attached once for each new socket;
    // TryReconnect keeps the socket and so must not attach them again, which would deliver every
    // event twice.
    AttachSocketHandlers();
    Task<> open = socket_->Connect(session_, true, kSocketConnectTimeoutSeconds, kSocketLanguage);
    co_await open;
    init_->SetLoadingBar(80);
}

// Nobody awaits this task, so it ends its own failures here and leaves the clock as it was.
Task<> HokmClient::ReadServerTime() {
    try {
        co_await GetServerTime();
    } catch (const std::exception& e) {
        Log::Info(std::string("the server time could not be read: ") + e.what());
    }
}

void HokmClient::AttachSocketHandlers() {
    GameServerSocket* socket = socket_.get();
    connect(socket, &GameServerSocket::matchState, this, &HokmClient::OnMatchState);
    connect(socket, &GameServerSocket::connected, this, &HokmClient::OnSocketConnected);
    connect(socket, &GameServerSocket::closed, this, &HokmClient::OnSocketClosed);
    connect(socket, &GameServerSocket::notificationReceived, this, &HokmClient::notificationReceived);
    connect(socket, &GameServerSocket::channelMessage, this, &HokmClient::OnChannelMessage);
    // Qt calls receivers in the order they were connected, so the match membership handles the
    // match before the screens hear of it through the relayed signal below.
    connect(socket, &GameServerSocket::matchmakerMatched, this, &HokmClient::Matched);
    connect(socket, &GameServerSocket::matchmakerMatched, this, &HokmClient::matchmakerMatched);
    connect(socket, &GameServerSocket::matchPresence, this, &HokmClient::matchPresence);
}

bool HokmClient::socketConnected() const { return socket_ && socket_->IsConnected(); }

void HokmClient::OnSocketConnected() {
    emit socketConnectedChanged();
    // The flag is set only by a completed listing. A reconnection after that does not list again,
    // since later notifications arrive live, while a listing that failed is tried again at the
    // next connection.
    if (!receivedNotifs_) StartWithoutWaiting(scheduler_, ListOfflineNotifications(), "listing notifications", lifetime_.Watch());
}

Task<> HokmClient::ListOfflineNotifications() {
    // Both lists start empty so that a repeated listing does not add the same stored entries a
    // second time.
    chatNotifs_.clear();
    reqNotifs_.clear();
    if (!client_) throw NotConnected();
    Task<ApiNotificationList> listing = client_->ListNotifications(session_, kNotificationListLimit);
    ApiNotificationList list = co_await listing;
    std::vector<std::string> handled;
    for (ApiNotification& n : list.notifications) {
        // Sorts by code: -1 goes to the chat list and -2 to the friend requests, and anything
        // else, such as -3, needs no answer from the player, so only its id is kept for deletion.
        if (n.code == kChatNotificationCode) {
            chatNotifs_.push_back(std::move(n));
        } else if (n.code == kFriendRequestNotificationCode) {
            reqNotifs_.push_back(std::move(n));
        } else {
            handled.push_back(n.id);
        }
    }
    // The deletion runs on its own, so its result does not affect the listing. Chat and request
    // notifications are not deleted here and remain on the server until they are handled.
    if (!handled.empty())
        StartWithoutWaiting(scheduler_, DeleteServerNotification(std::move(handled)), "deleting notifications",
                            lifetime_.Watch());
    receivedNotifs_ = true;
    emit offlineNotificationsChanged();
}

// This is not a coroutine, so a throw would surface at the call rather than at co_await. The
// missing client is reported through the returned task instead, as in the other forwarding methods
// below.
Task<> HokmClient::DeleteServerNotification(std::vector<std::string> ids) {
    if (!client_) return FailedStep(NotConnected());
    return client_->DeleteNotifications(session_, std::move(ids));
}

void HokmClient::OnSocketClosed(const QString& reason) {
    emit socketConnectedChanged();
    // The property signal above is sent for every close, but a close during quitting or account
    // deletion must not lead to a new sign-in.
    if (leaving_) return;
    Log::Info("the realtime socket closed: " + reason.left(200).toStdString());
    // A loop already running will see the closed socket by itself; a second one would double the
    // attempts.
    if (!reconnecting_) scheduler_.Spawn(ReconnectionLoop(), lifetime_.Watch());
    if (Init::isInGame) {
        if (onlineManager) onlineManager->OnDisconnectedServer();
    } else if (MenuOpen()) {
        SetMenuLoadingShown(true);
    }
}

// Checks the connection every 3 seconds and starts an attempt when none is running. An attempt may
// take up to the 30-second socket timeout, and the checks in between then do nothing. The
// connection is noticed at the next check, so the menu's loading panel can stay up to about 3
// seconds longer than the outage.
Task<> HokmClient::ReconnectionLoop() {
    reconnecting_ = true;
    while (!socketConnected() && !leaving_) {
        // An attempt still connecting is left to finish rather than cut off.
        if (!reconnectAttemptRunning_) scheduler_.Spawn(TryReconnect(), lifetime_.Watch());
        co_await Wait(kReconnectIntervalSeconds);
    }
    // Lets the next close start a new loop.
    reconnecting_ = false;
    if (!Init::isInGame && MenuOpen()) SetMenuLoadingShown(false);
}

// Signs in again with the stored id and reopens the existing socket, whose handlers are still
// attached. It does not go through NewConnection, which would drop the session and the socket.
Task<> HokmClient::TryReconnect() {
    reconnectAttemptRunning_ = true;
    try {
        if (!client_ || !socket_ || leaving_) throw NotConnected();
        Task<SessionPtr> authenticate = client_->AuthenticateCustom(prefs_.GetString(kUidKey, ""), true);
        SessionPtr session = co_await authenticate;
        // Stored before the socket connects, so that plain server calls can use the new session
        // even if the socket then fails to open.
        session_ = session;
        Task<> open = socket_->Connect(session, true, kSocketConnectTimeoutSeconds, kSocketLanguage);
        co_await open;
    } catch (const std::exception& e) {
        Log::Info(std::string("reconnection attempt failed: ") + e.what());
    }
    // Reached after success and failure alike because the exception is caught above. If the flag
    // stayed set, ReconnectionLoop would wait without ever starting another attempt.
    reconnectAttemptRunning_ = false;
}

void HokmClient::SetMenuLoadingShown(bool shown) {
    if (menuLoadingShown_ == shown) return;
    menuLoadingShown_ = shown;
    emit menuLoadingShownChanged();
}

// Without a currentScene function the menu counts as closed, and the loading panel is not raised.
bool HokmClient::MenuOpen() const { return setup_.currentScene && setup_.currentScene() == QLatin1String("Menu"); }

Task<> HokmClient::CloseSocketAsync() {
    if (!socket_) co_return;
    Task<> close = socket_->Close();
    co_await close;
}

void HokmClient::QuitApp() { scheduler_.Spawn(QuitSequence(), lifetime_.Watch()); }

// The resignation travels over the socket, so it is awaited before the socket is closed. A failure
// to send it is logged and does not stop the quit.
Task<> HokmClient::QuitSequence() {
    if (Init::isInGame && socketConnected()) {
        try {
            Task<> resign = SendResign();
            co_await resign;
        } catch (const std::exception& e) {
            Log::Info(std::string("the resignation could not be sent: ") + e.what());
        }
    }
    // Both flags are set before the close: leaving_ keeps OnSocketClosed from reconnecting, and
    // quitting_ makes the later OnApplicationQuit return without resigning a second time.
    quitting_ = leaving_ = true;
    if (socket_) socket_->CloseNow();
    RequestQuit();
}

// Covers an exit that did not pass through QuitSequence. Nothing can be awaited once the event
// loop is ending, so the resignation is started and the socket is closed right after it.
void HokmClient::OnApplicationQuit() {
    if (quitting_) return;
    if (Init::isInGame && socketConnected()) StartWithoutWaiting(scheduler_, SendResign(), "resigning");
    quitting_ = leaving_ = true;
    if (socket_) socket_->CloseNow();
}

void HokmClient::RequestQuit() {
    if (setup_.quitApp) {
        setup_.quitApp();
    } else if (auto* app = QCoreApplication::instance()) {
        // The quit is queued rather than called directly, so the handler or task that asked for it
        // can return first.
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

// --- Server clock

Task<ServerTime> HokmClient::GetServerTime() {
    // The clock is set inside the answer handler, so every successful read corrects it, even when
    // the caller ignores the returned time.
    return RemoteProcedure<ServerTime>(*this, "get_server_timestamp", Payload::None(), ServerTime{},
                                     [this](const ServerTime& time) {
                                         clock_->SetFromTimestamp(time.Milliseconds());
                                         return time;
                                     });
}

QDateTime HokmClient::GetDateTimeFromTimestamp(qint64 milliseconds) {
    // Counts from the Unix epoch in UTC: 86400000 gives 2 January 1970, 00:00.
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

qint64 HokmClient::serverTicks() const { return clock_->serverTicks(); }

QDateTime HokmClient::serverUtcTime() const { return clock_->serverUtcTime(); }

// --- Start-up procedures

Task<ConfigsResponse> HokmClient::ReadConfigs() {
    try {
        Task<ConfigsResponse> read = RemoteProcedure<ConfigsResponse>(
            *this, "read_config", Payload::None(), ConfigsResponse{}, [](const ConfigsResponse& a) { return a; });
        ConfigsResponse answer = co_await read;
        // Compared before configs_ is overwritten, so bindings are notified only when a value
        // differs. A first answer equal to the default configuration sends no signal.
        const bool changed = !(answer == configs_);
        configs_ = answer;
        if (changed) emit configsChanged();
        co_return answer;
    } catch (const std::exception& e) {
        Log::Warning(std::string("ReadConfigs failed: ") + e.what());
        // Passed on after logging, because the caller must learn that it has no configuration.
        throw;
    }
}

Task<std::vector<std::string>> HokmClient::GetCards() {
    return RemoteProcedure<CardsAssetData>(*this, "get_cards", Payload::None(), std::vector<std::string>{},
                                         [](const CardsAssetData& a) { return a.cards; });
}

// --- Match messages

Task<> HokmClient::SendMatchMessage(std::int64_t opCode, std::string body, bool yieldFirst) {
    // The socket is checked and matchID is read after the optional wait, so the message goes to
    // the match that is current when it is sent. The body is taken by value because it must
    // outlive the caller's own strings during that wait.
    if (yieldFirst) co_await NextFrame();
    if (!socket_) throw NotConnected();
    Task<> send = socket_->SendMatchState(matchID, opCode, std::move(body));
    co_await send;
}

namespace {

template <class Record>
std::string BodyOf(const Record& record) {
    return protocol::ToJson(record).dump();
}

std::int64_t Op(protocol::OpCode op) { return static_cast<std::int64_t>(op); }

}  // namespace

Task<> HokmClient::SendChooseTrump(std::string trumpSuit) {
    protocol::ChooseTrumpMessage m;
    m.trump = std::move(trumpSuit);
    return SendMatchMessage(Op(protocol::OpCode::ChooseTrump), BodyOf(m), true);
}

// The body, with the player's place, is fixed at the call, before the frame wait in
// SendMatchMessage. A later change of myPlace does not alter a card already played.
Task<> HokmClient::SendPlayCard(std::string suit, std::string value) {
    protocol::PlayCardMessage m;
    m.card = protocol::PlayCard{std::move(suit), std::move(value)};
    m.player_index = myPlace;
    return SendMatchMessage(Op(protocol::OpCode::PlayCard), BodyOf(m), true);
}

Task<> HokmClient::SendGameReady() {
    // The op code carries the whole meaning; the default record only supplies a valid JSON body.
    // SendResetTrumpTime does the same.
    return SendMatchMessage(Op(protocol::OpCode::GameReady), BodyOf(protocol::ChooseTrumpMessage{}), true);
}

Task<> HokmClient::SendEmojiChat(bool chat, int currentTab, int index) {
    // The record is filled by position and its order differs from the parameters:
    // SendEmojiChat(true, 2, 5) from place 1 builds {5, true, 2, 1}.
    return SendMatchMessage(Op(protocol::OpCode::EmojiChat),
                            BodyOf(protocol::ChatEmojiData{index, chat, currentTab, myPlace}), true);
}

Task<> HokmClient::SendRoundCount() {
    protocol::SetRoundData m;
    m.round = Init::roundCount;
    return SendMatchMessage(Op(protocol::OpCode::RoundCount), BodyOf(m), true);
}

Task<> HokmClient::SendGift(int index, int receiver) {
    // The sender stands between the gift and the receiver: SendGift(3, 2) from place 0 builds {3,
    // 0, 2}.
    return SendMatchMessage(Op(protocol::OpCode::Gift), BodyOf(protocol::GiftData{index, myPlace, receiver}), true);
}

Task<> HokmClient::SendResetTrumpTime() {
    return SendMatchMessage(Op(protocol::OpCode::ResetTrumpTime), BodyOf(protocol::ChooseTrumpMessage{}), true);
}

Task<> HokmClient::SendGetGameState() {
    return SendMatchMessage(Op(protocol::OpCode::GetGameState), BodyOf(protocol::GetGameStateMessage{myPlace}),
                            true);
}

Task<> HokmClient::SendResign() {
    // Sent without waiting for a frame, because on the quit path another frame may not come.
    return SendMatchMessage(Op(protocol::OpCode::Resign), BodyOf(protocol::ResignData{SessionUserId()}), false);
}

void HokmClient::OnMatchState(const MatchData& message) {
    // A message of a match already left can still arrive; routing it would apply its events to the
    // current game.
    if (message.match_id != matchID) {
        Log::Warning("match state for another match, dropped");
        return;
    }
    MatchStateRouter::Target target;
    target.game = onlineManager;
    // Passed by address, so the router works on the member that the send methods read, not on a
    // copy.
    target.myPlace = &myPlace;
    target.sendRoundCount = [this] {
        StartWithoutWaiting(scheduler_, SendRoundCount(), "sending the round count", lifetime_.Watch());
    };
    MatchStateRouter::Route(message.data, message.op_code, target);
}

// --- Match membership

Task<> HokmClient::StartMatchmaking(std::function<void()> onSuccess, std::function<void()> onFail) {
    return match_->StartMatchmaking(std::move(onSuccess), std::move(onFail));
}
void HokmClient::CancelMatchmaker() { match_->CancelMatchmaker(); }
void HokmClient::Matched(const MatchmakerMatched& matched) { match_->Matched(matched); }
Task<> HokmClient::ConnectWithRpc_SinglePlayerMode() { return match_->ConnectWithRpc_SinglePlayerMode(); }
Task<> HokmClient::JoinMatch(std::string matchId) { return match_->JoinMatch(std::move(matchId)); }
Task<> HokmClient::LeaveMatch() { return match_->LeaveMatch(); }
Task<bool> HokmClient::ReJoinMatchAfterReconnect() { return match_->ReJoinMatchAfterReconnect(); }
void HokmClient::ClearMatchID() { match_->ClearMatchID(); }

// --- Wallet

Task<std::optional<Wallet>> HokmClient::GetWallet() {
    if (settings_.isOffline) return NoWallet();  // an offline-only build has no wallet
    return wallet_->GetWallet();
}
Task<int> HokmClient::Wallet_StartGame(int entrance) { return wallet_->Wallet_StartGame(entrance); }
Task<int> HokmClient::Wallet_EndGame(int reward, int xp, int cup) { return wallet_->Wallet_EndGame(reward, xp, cup); }
Task<int> HokmClient::Wallet_Changename(int price) { return wallet_->Wallet_Changename(price); }
Task<int> HokmClient::Wallet_AfterGetDailyReward() { return wallet_->Wallet_AfterGetDailyReward(); }
Task<Wallet> HokmClient::Wallet_Update(int coinAmount, int borAmount, std::int64_t vipAmount) {
    return wallet_->Wallet_Update(coinAmount, borAmount, vipAmount);
}
bool HokmClient::IsVip() const { return wallet_->IsVip(); }
bool HokmClient::walletReady() const { return wallet_->walletReady(); }

// Signals changes only. wasVip_ starts false, so the results false, true, true, false send two
// signals: one at the first true and one at the last false.
void HokmClient::RefreshVip() {
    const bool vip = IsVip();
    if (vip == wasVip_) return;
    wasVip_ = vip;
    emit isVipChanged();
}

// --- Profile

Task<bool> HokmClient::UpdateProfile(bool initial, ProfileUpdate update) {
    return profiles_->UpdateProfile(initial, std::move(update));
}
void HokmClient::UpdateWalletInProfile(int lvl) { profiles_->UpdateWalletInProfile(lvl); }
void HokmClient::UpdateWinLoseTroghy(int win, int lose, int troghy) { profiles_->UpdateWinLoseTroghy(win, lose, troghy); }
Task<std::vector<ApiUser>> HokmClient::GetProfiles(std::vector<std::string> ids) {
    return profiles_->GetProfiles(std::move(ids));
}
const std::map<std::string, ApiUser>& HokmClient::receivedProfiles() const { return profiles_->receivedProfiles(); }
Task<> HokmClient::DeleteAccount() {
    // The server closes the account's socket: that close must not sign the
    // device in again (and so make a new account) before the app quits.
    leaving_ = true;
    Task<bool> deletion = profiles_->DeleteAccount();
    const bool deleted = co_await deletion;
    // After a refusal reconnection is allowed again, unless a quit began while the answer was
    // awaited; quitting_ is then true and leaving_ stays set.
    if (!deleted) leaving_ = quitting_;
}

// --- Phone verification, referral, owned avatars and card designs

Task<bool> HokmClient::GetOTP(std::string mobile) { return account_->GetOTP(std::move(mobile)); }
Task<GetOTPRes> HokmClient::CheckOTP(std::string mobile, std::string code) {
    return account_->CheckOTP(std::move(mobile), std::move(code));
}
Task<int> HokmClient::CheckRefferal(std::string refCode) { return account_->CheckRefferal(std::move(refCode)); }
Task<std::vector<std::string>> HokmClient::GetAvatars() { return account_->GetAvatars(); }
Task<std::vector<std::string>> HokmClient::SaveAvatars(std::vector<std::string> avatars, int coinPrice,
                                                       int gemPrice) {
    return account_->SaveAvatars(std::move(avatars), coinPrice, gemPrice);
}
Task<std::vector<std::string>> HokmClient::SaveCards(std::vector<std::string> cards) {
    return account_->SaveCards(std::move(cards));
}

// --- Friends

Task<> HokmClient::AddFriend(std::string userId) {
    if (!client_ || !session_) return FailedStep(NotConnected());
    return client_->AddFriends(session_, {std::move(userId)});
}

// --- Recently-online players

Task<> HokmClient::GetOninePlayers() {
    Task<Done> read = RemoteProcedure<LastOnlinePlayersData>(*this, "get_online_players", Payload::None(), Done{},
                                                             [this](const LastOnlinePlayersData& a) {
                                                                 // The server's list replaces the local one entirely,
                                                                 // including local changes that were not saved.
                                                                 lastOninePlayers = a.ids;
                                                                 emit lastOninePlayersChanged();
                                                                 return Done{};
                                                             });
    co_await read;
}

Task<> HokmClient::SaveOninePlayers() {
    // Counted before the wait, since the public list may change before the save is answered. The
    // payload likewise holds its own copy.
    const std::size_t count = lastOninePlayers.size();
    Task<Done> save = RemoteProcedure<LastOnlinePlayersData>(*this, "save_online_players",
                                                             Payload::Of(LastOnlinePlayersData{lastOninePlayers}),
                                                             Done{}, [](const LastOnlinePlayersData&) { return Done{}; });
    co_await save;
    Log::Info("SaveOninePlayers: " + std::to_string(count) + " ids saved");
}

Task<> HokmClient::RunRecentlyOnlineJob() {
    if (syncedLastOnlinePlayers) co_return;
    // Set before the first wait, so a second call returns at once even while the first is still
    // reading. It stays set after a failure, and being static it holds for the whole process.
    syncedLastOnlinePlayers = true;
    try {
        co_await GetOninePlayers();
        const std::string me = SessionUserId();
        auto mine = std::find(lastOninePlayers.begin(), lastOninePlayers.end(), me);
        if (mine != lastOninePlayers.end()) {
            // The own id is removed from the local copy only. Nothing is saved on this path, so
            // the server's list still contains it.
            lastOninePlayers.erase(mine);
            emit lastOninePlayersChanged();
            co_return;
        }
        // Makes room before the append: 100 ids become 99 and then 100 again, with the own id
        // last. At 99 nothing is dropped.
        if (lastOninePlayers.size() >= kRecentlyOnlineLimit) lastOninePlayers.erase(lastOninePlayers.begin());
        lastOninePlayers.push_back(me);
        emit lastOninePlayersChanged();
        co_await SaveOninePlayers();
    } catch (const std::exception& e) {
        Log::Info(std::string("the recently-online job failed: ") + e.what());
    }
}

QStringList HokmClient::lastOninePlayersList() const {
    QStringList list;
    for (const std::string& id : lastOninePlayers) list << QString::fromStdString(id);
    return list;
}

// --- Friends, chat channels and leaderboards

Task<std::vector<ApiFriend>> HokmClient::ListFriends() {
    if (!client_ || !session_) throw NotConnected();
    std::vector<ApiFriend> friends;
    std::string cursor;
    // The first page is asked for with an empty cursor, so the end can only be tested after a page
    // is read. With full pages, 250 friends take three requests: 100, 100 and 50.
    do {
        Task<ApiFriendList> page = client_->ListFriends(session_, kFriendListPage, cursor);
        ApiFriendList list = co_await page;
        for (ApiFriend& entry : list.friends) friends.push_back(std::move(entry));
        cursor = list.cursor;
    } while (!cursor.empty());
    co_return friends;
}

Task<> HokmClient::DeleteFriend(std::string userId) {
    if (!client_ || !session_) return FailedStep(NotConnected());
    return client_->DeleteFriends(session_, {std::move(userId)});
}

Task<std::optional<ApiUser>> HokmClient::GetProfileForSearchRes(std::string username) {
    if (!client_ || !session_) throw NotConnected();
    Task<std::vector<ApiUser>> lookup = client_->GetUsersByUsername(session_, {std::move(username)});
    std::vector<ApiUser> users = co_await lookup;
    // An unknown name is a normal result and gives no value; only a failed request throws.
    if (users.empty()) co_return std::nullopt;
    co_return users.front();
}

void HokmClient::OnFriendNotification(const ApiNotification& notification) {
    const bool chat = notification.code == kChatNotificationCode;
    const bool request = notification.code == kFriendRequestNotificationCode;
    if (!chat && !request && notification.code != kFriendAcceptedNotificationCode) return;
    // Copied, because the signal's argument is shared with its other receivers.
    if (chat) chatNotifs_.push_back(notification);
    if (request) reqNotifs_.push_back(notification);
    if (chat || request) emit offlineNotificationsChanged();
    // During a game they are only recorded; the markers follow at the next refresh.
    if (Init::isInGame) return;
    emit friendsRefreshRequested();
    if (chat || request) emit friendNotifDotRequested();
}

Task<ChatChannel> HokmClient::JoinFriendChat(std::string userId, bool sendFakeMessage) {
    if (!socket_) throw NotConnected();
    // Type 2 is a direct channel, next to type 1 for rooms and 3 for groups in the methods below.
    // The first flag is the one JoinTableChat calls persistence: set here, off for groups.
    Task<ChatChannel> join = socket_->JoinChat(2, std::move(userId), true, false);
    ChatChannel channel = co_await join;
    if (sendFakeMessage) {
        // The placeholder needs the channel's id, so it can only follow the join. If it cannot be
        // sent, the whole call fails although the channel was joined.
        Task<> placeholder = SendChatToChannel(channel.id, kChatPlaceholder);
        co_await placeholder;
    }
    co_return channel;
}

Task<ChatChannel> HokmClient::JoinTableChat(std::string room, bool persistence) {
    if (!socket_) return FailedTask<ChatChannel>(NotConnected());
    return socket_->JoinChat(1, std::move(room), persistence, false);
}

Task<ChatChannel> HokmClient::JoinGroupChat(std::string groupId) {
    if (!socket_) return FailedTask<ChatChannel>(NotConnected());
    return socket_->JoinChat(3, std::move(groupId), false, false);
}

Task<> HokmClient::LeaveChannel(std::string channelId) {
    if (!socket_) return FailedStep(NotConnected());
    return socket_->LeaveChat(std::move(channelId));
}

Task<> HokmClient::SendChatToChannel(std::string channelId, std::string msg) {
    if (!socket_) return FailedStep(NotConnected());
    // Invalid UTF-8 in the text is replaced; by default dump would throw on it. The JSON is
    // compact, and letters outside ASCII stay as they are.
    const std::string content =
        nlohmann::json{{"msg", std::move(msg)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return socket_->WriteChatMessage(std::move(channelId), content);
}

Task<std::vector<ChannelMessage>> HokmClient::GetChatHistory(std::string channelId) {
    if (!client_ || !session_) throw NotConnected();
    Task<ChannelMessageList> read =
        client_->ListChannelMessages(session_, std::move(channelId), kChatHistoryLimit, false);
    ChannelMessageList list = co_await read;
    // A member of a local is not moved by co_return on its own, so without std::move the whole
    // list would be copied.
    co_return std::move(list.messages);
}

Task<std::optional<LeaderboardRecordList>> HokmClient::GetLB(std::string lbName, int count) {
    try {
        if (!client_ || !session_) throw NotConnected();
        // The player's own id is passed as an extra owner. lbName is copied rather than moved
        // because the catch block still needs it for the log.
        Task<LeaderboardRecordList> read = client_->ListLeaderboardRecords(session_, lbName, {SessionUserId()}, count);
        LeaderboardRecordList list = co_await read;
        std::vector<std::string> owners;
        for (const LeaderboardRecord& record : list.records) owners.push_back(record.owner_id);
        if (!owners.empty()) {
            // The returned profiles are dropped: the call is made so that receivedProfiles() can
            // answer for the owners before the caller gets the records. A failure here fails the
            // whole read, as if the board itself had not arrived.
            Task<std::vector<ApiUser>> profiles = GetProfiles(std::move(owners));
            co_await profiles;
        }
        co_return list;
    } catch (const std::exception& e) {
        emit menuServerError();
        Log::Warning("the leaderboard " + lbName + " could not be read: " + e.what());
    }
    co_return std::nullopt;
}

// --- ServerLink

Task<std::string> HokmClient::CallProcedure(std::string id, std::optional<std::string> payload) {
    // The services reach the server through this and the three methods below. client_ and session_
    // are read at each call, so services built once in the constructor keep working after a
    // reconnection has replaced the session.
    if (!client_ || !session_) return FailedTask<std::string>(NotConnected());
    return client_->Rpc(session_, std::move(id), std::move(payload));
}

Task<> HokmClient::UpdateAccount(ApiAccountUpdate update) {
    if (!client_ || !session_) return FailedStep(NotConnected());
    return client_->UpdateAccount(session_, std::move(update));
}

Task<std::vector<ApiUser>> HokmClient::GetUsers(std::vector<std::string> ids) {
    if (!client_ || !session_) return FailedTask<std::vector<ApiUser>>(NotConnected());
    return client_->GetUsers(session_, std::move(ids));
}

Task<> HokmClient::DeleteAccountOnServer() {
    if (!client_ || !session_) return FailedStep(NotConnected());
    return client_->DeleteAccount(session_);
}

}  // namespace hokm::client
