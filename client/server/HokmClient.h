#pragma once
// The app's one client of the game server (HokmClient.instance), alive for
// the whole run: the HTTP client and the session, the realtime socket and
// its event routing, the notifications stored while the player was away,
// the server clock, the reconnection loop and the quit path; the remote
// procedures of the account, wallet and start-up; the match messages both
// ways. Every server step is a Task resumed on the main thread; a failure of
// the network or the server arrives as an exception (GameServerError), a
// refusal as the method's failure value.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/account/AccountRecords.h"
#include "client/account/ProfileService.h"
#include "client/account/WalletRecords.h"
#include "client/account/WalletService.h"
#include "client/platform/GameServerSession.h"
#include "client/platform/GameServerTypes.h"
#include "client/server/ClientSettings.h"
#include "client/server/ServerLink.h"
#include "client/server/ServerRecords.h"
#include "client/server/StartupSequence.h"
#include "client/shell/ConfigsResponse.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

class QJSEngine;
class QNetworkAccessManager;
class QQmlEngine;

namespace hokm {
class Prefs;
class RealClock;
class Scheduler;
}  // namespace hokm

namespace hokm::client {

class AccountService;
class GameServerClient;
class GameServerSocket;
class Init;
class MatchMembership;
class OnlineGameEvents;
class ServerClock;
class UserProfile;
class WalletState;

class HokmClient : public QObject, public ServerLink {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(hokm::client::UserProfile* myProfile READ myProfile CONSTANT)
    Q_PROPERTY(hokm::client::WalletState* myWallet READ myWallet CONSTANT)
    Q_PROPERTY(bool walletReady READ walletReady NOTIFY walletReadyChanged)
    Q_PROPERTY(hokm::client::ConfigsResponse configs READ configs NOTIFY configsChanged)
    Q_PROPERTY(qint64 serverTicks READ serverTicks NOTIFY serverTicksChanged)
    Q_PROPERTY(QDateTime serverUtcTime READ serverUtcTime NOTIFY serverUtcTimeChanged)
    Q_PROPERTY(bool isVip READ IsVip NOTIFY isVipChanged)
    Q_PROPERTY(QStringList lastOninePlayers READ lastOninePlayersList NOTIFY lastOninePlayersChanged)
    Q_PROPERTY(bool socketConnected READ socketConnected NOTIFY socketConnectedChanged)
    // The socket closed while the main menu was open: the menu shows its
    // loading panel until the reconnection loop finds the socket connected.
    Q_PROPERTY(bool menuLoadingShown READ menuLoadingShown NOTIFY menuLoadingShownChanged)
    Q_PROPERTY(int chatNotifCount READ chatNotifCount NOTIFY offlineNotificationsChanged)
    Q_PROPERTY(int reqNotifCount READ reqNotifCount NOTIFY offlineNotificationsChanged)
    Q_PROPERTY(bool isOffline READ isOffline CONSTANT)
public:
    static constexpr const char* kUidKey = "UID";
    static constexpr double kSocketConnectTimeoutSeconds = 30.0;
    static constexpr double kReconnectIntervalSeconds = 3.0;
    static constexpr const char* kSocketLanguage = "en";
    static constexpr int kNotificationListLimit = 100;
    static constexpr int kFirstProfileAttempts = 4;
    static constexpr int kChatNotificationCode = -1;
    static constexpr int kFriendRequestNotificationCode = -2;
    static constexpr std::size_t kRecentlyOnlineLimit = 100;

    struct Setup {
        ClientSettings settings;
        hokm::Prefs* prefs = nullptr;
        hokm::Scheduler* scheduler = nullptr;
        const hokm::RealClock* realClock = nullptr;  // session expiry; none: the steady clock
        Init* init = nullptr;                        // the loading bar and panels
        std::function<std::string()> deviceIdentifier;  // none: DeviceId::ForThisMachine
        std::function<void(const QString&)> loadScene;  // "Menu"
        std::function<QString()> currentScene;          // "Menu", "GameOnline", ...
        std::function<void()> quitApp;                  // none: quit the application
    };

    explicit HokmClient(Setup setup, QObject* parent = nullptr);
    ~HokmClient() override;

    // The running instance, or none.
    static HokmClient* instance();
    // QML's singleton: the running instance, kept by C++.
    static HokmClient* create(QQmlEngine*, QJSEngine*);

    // Start-up (the sequence of the loading screen): connects, reads the
    // configuration, the stake table and the owned card designs, then loads
    // "Menu" or stops at the force-update or maintenance panel; any failure
    // is logged and the whole sequence restarts after 1 s.
    void StartUp();
    bool startupRunning() const;
    // The figures of the finished start-up (real clock).
    StartupSequence::Timing startupTiming() const;

    // --- Connection and session
    // The connection step: client, socket, authentication with the device
    // id, the own account (and a new account's first profile), the server
    // time, the socket handlers and the socket connection.
    Task<> ConnectAsync();
    // The device id stored under "UID"; a first run clears the preferences
    // and stores the platform's identifier there.
    std::string Uid();
    Q_INVOKABLE QString MyUserID() const;
    Task<ServerTime> GetServerTime();
    static QDateTime GetDateTimeFromTimestamp(qint64 milliseconds);
    void OnSocketConnected();
    void OnSocketClosed(const QString& reason);
    Task<> ListOfflineNotifications();
    Task<> DeleteServerNotification(std::vector<std::string> ids);
    Task<> TryReconnect();
    Task<> CloseSocketAsync();
    // Quitting the app: resigns a running online game (and waits for it),
    // starts the socket's close and quits.
    Q_INVOKABLE void QuitApp();
    // The application's event loop ends: the socket is closed at once.
    void OnApplicationQuit();

    bool receivedNotifs() const { return receivedNotifs_; }
    const std::vector<ApiNotification>& chatNotifs() const { return chatNotifs_; }
    const std::vector<ApiNotification>& reqNotifs() const { return reqNotifs_; }
    std::vector<ApiNotification>& chatNotifs() { return chatNotifs_; }
    std::vector<ApiNotification>& reqNotifs() { return reqNotifs_; }
    int chatNotifCount() const { return static_cast<int>(chatNotifs_.size()); }
    int reqNotifCount() const { return static_cast<int>(reqNotifs_.size()); }

    qint64 serverTicks() const;
    QDateTime serverUtcTime() const;
    const ServerClock& serverClock() const { return *clock_; }

    // --- Remote procedures of start-up
    Task<ConfigsResponse> ReadConfigs();
    Task<std::vector<std::string>> GetCards();
    const ConfigsResponse& configs() const { return configs_; }

    // --- Match messages (op codes 1 to 6 and 11 to 13 to matchID)
    Task<> SendChooseTrump(std::string trumpSuit);
    Task<> SendPlayCard(std::string suit, std::string value);
    Task<> SendGameReady();
    Task<> SendEmojiChat(bool chat, int currentTab, int index);
    Task<> SendRoundCount();
    Task<> SendGift(int index, int receiver);
    Task<> SendResetTrumpTime();
    Task<> SendGetGameState();
    Task<> SendResign();
    void OnMatchState(const MatchData& message);

    std::string matchID;
    int myPlace = 0;
    OnlineGameEvents* onlineManager = nullptr;

    // --- Match membership: matchmaking, joining, leaving, rejoining
    MatchMembership& match() const { return *match_; }
    Task<> StartMatchmaking(std::function<void()> onSuccess, std::function<void()> onFail);
    void CancelMatchmaker();
    void Matched(const MatchmakerMatched& matched);
    Task<> ConnectWithRpc_SinglePlayerMode();
    Task<> JoinMatch(std::string matchId);
    Task<> LeaveMatch();
    Task<bool> ReJoinMatchAfterReconnect();
    Q_INVOKABLE void ClearMatchID();

    // --- Wallet
    Task<std::optional<Wallet>> GetWallet();
    Task<int> Wallet_StartGame(int entrance);
    Task<int> Wallet_EndGame(int reward, int xp, int cup);
    Task<int> Wallet_Changename(int price);
    Task<int> Wallet_AfterGetDailyReward();
    Task<Wallet> Wallet_Update(int coinAmount, int borAmount, std::int64_t vipAmount);
    Q_INVOKABLE bool IsVip() const;
    WalletState* myWallet() const { return walletState_.get(); }
    bool walletReady() const;

    // --- Profile
    Task<bool> UpdateProfile(bool initial, ProfileUpdate update = {});
    Q_INVOKABLE void UpdateWalletInProfile(int lvl);
    void UpdateWinLoseTroghy(int win, int lose, int troghy);
    Task<std::vector<ApiUser>> GetProfiles(std::vector<std::string> ids);
    const std::map<std::string, ApiUser>& receivedProfiles() const;
    Task<> DeleteAccount();
    UserProfile* myProfile() const { return profile_.get(); }

    // --- Phone verification, referral, owned avatars and card designs
    Task<bool> GetOTP(std::string mobile);
    Task<GetOTPRes> CheckOTP(std::string mobile, std::string code);
    Task<int> CheckRefferal(std::string refCode);
    Task<std::vector<std::string>> GetAvatars();
    Task<std::vector<std::string>> SaveAvatars(std::vector<std::string> avatars, int coinPrice, int gemPrice);
    Task<std::vector<std::string>> SaveCards(std::vector<std::string> cards);

    // --- Friends
    // A friend request to the player (or the acceptance of theirs).
    Task<> AddFriend(std::string userId);

    // --- Recently-online players
    Task<> GetOninePlayers();
    Task<> SaveOninePlayers();
    // Once per run: reads the list; drops the player's own id from the local
    // copy when present, otherwise appends it (dropping the oldest at 100)
    // and saves. Failures end it silently.
    Task<> RunRecentlyOnlineJob();
    static inline bool syncedLastOnlinePlayers = false;
    std::vector<std::string> lastOninePlayers;
    QStringList lastOninePlayersList() const;

    // --- Friends, chat channels and leaderboards
    static constexpr int kFriendAcceptedNotificationCode = -3;
    static constexpr int kFriendListPage = 100;
    static constexpr int kChatHistoryLimit = 30;
    // The text a first direct chat sends so that the friend is told of it;
    // never shown as a message.
    static constexpr const char* kChatPlaceholder = "_____";
    // The whole friend list, every state, in the server's order.
    Task<std::vector<ApiFriend>> ListFriends();
    // Removes a friend, withdraws a request or declines a received one.
    Task<> DeleteFriend(std::string userId);
    // The user with that user name, or none; not cached.
    Task<std::optional<ApiUser>> GetProfileForSearchRes(std::string username);
    // Notifications -1 (a direct chat opened with the user) and -2 (a
    // friend request) are kept; outside a game each refreshes the friends
    // screen and lights the footer's dot, and -3 (accepted) refreshes it.
    void OnFriendNotification(const ApiNotification& notification);
    // The lists of pending notifications changed (entries were handled).
    void NotifsChanged() { emit offlineNotificationsChanged(); }
    // Direct channel with the user (kept); with sendFakeMessage the
    // placeholder is written into it once joined.
    Task<ChatChannel> JoinFriendChat(std::string userId, bool sendFakeMessage);
    // A room by name (type 1) and a table's group (type 3).
    Task<ChatChannel> JoinTableChat(std::string room, bool persistence);
    Task<ChatChannel> JoinGroupChat(std::string groupId);
    Task<> LeaveChannel(std::string channelId);
    // Writes {"msg": msg}; the line comes back as a live message.
    Task<> SendChatToChannel(std::string channelId, std::string msg);
    // The 30 newest messages, newest first.
    Task<std::vector<ChannelMessage>> GetChatHistory(std::string channelId);
    // The board's top count records (their owners' profiles cached) and the
    // player's own record; none after a failure, which the menu reports.
    Task<std::optional<LeaderboardRecordList>> GetLB(std::string lbName, int count);
    hokm::Prefs& prefs() const { return prefs_; }

    bool socketConnected() const;
    bool menuLoadingShown() const { return menuLoadingShown_; }
    bool isOffline() const { return settings_.isOffline; }
    const ClientSettings& settings() const { return settings_; }

    // For the screens' own server operations.
    GameServerClient* client() const { return client_.get(); }
    GameServerSocket* socket() const { return socket_.get(); }
    SessionPtr session() const { return session_; }
    hokm::Scheduler& scheduler() const { return scheduler_; }
    const hokm::RealClock& realClock() const { return realClock_; }

    // ServerLink, with the current client and session.
    Task<std::string> CallProcedure(std::string id, std::optional<std::string> payload) override;
    Task<> UpdateAccount(ApiAccountUpdate update) override;
    Task<std::vector<ApiUser>> GetUsers(std::vector<std::string> ids) override;
    Task<> DeleteAccountOnServer() override;
    std::string SessionUserId() const override;
    std::string SessionUsername() const override;

signals:
    void walletReadyChanged();
    // A wallet read or update succeeded (the menu's WalletUpdated).
    void walletUpdated();
    void configsChanged();
    void serverTicksChanged();
    void serverUtcTimeChanged();
    void isVipChanged();
    void lastOninePlayersChanged();
    void socketConnectedChanged();
    void menuLoadingShownChanged();
    void offlineNotificationsChanged();
    // Socket events for the screens that own them.
    void notificationReceived(const hokm::client::ApiNotification& notification);
    void OnChannelMessage(const hokm::client::ChannelMessage& message);
    void matchmakerMatched(const hokm::client::MatchmakerMatched& matched);
    void matchPresence(const hokm::client::MatchPresenceEvent& event);
    // A profile write found the user name held by another account.
    void mobileIsSaved();
    // A friend notification outside a game: the friends screen reloads, and
    // for -1 and -2 the footer lights its dot.
    void friendsRefreshRequested();
    void friendNotifDotRequested();
    // A leaderboard read failed: the menu hides its loading panel and shows
    // its connection message.
    void menuServerError();

private:
    void NewConnection();
    void AttachSocketHandlers();
    void ReleaseSocket();
    void SetMenuLoadingShown(bool shown);
    Task<> ReconnectionLoop();
    Task<> QuitSequence();
    Task<> ReadServerTime();
    Task<> SendMatchMessage(std::int64_t opCode, std::string body, bool yieldFirst);
    void RefreshVip();
    void RequestQuit();
    bool MenuOpen() const;

    static inline HokmClient* current_ = nullptr;

    ClientSettings settings_;
    hokm::Prefs& prefs_;
    hokm::Scheduler& scheduler_;
    std::unique_ptr<hokm::RealClock> ownClock_;
    const hokm::RealClock& realClock_;
    Init* init_;
    Setup setup_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<GameServerClient> client_;
    SessionPtr session_;
    std::unique_ptr<GameServerSocket> socket_;
    std::unique_ptr<ServerClock> clock_;
    std::unique_ptr<WalletState> walletState_;
    std::unique_ptr<UserProfile> profile_;
    std::unique_ptr<WalletService> wallet_;
    std::unique_ptr<ProfileService> profiles_;
    std::unique_ptr<AccountService> account_;
    std::unique_ptr<StartupSequence> startup_;
    std::unique_ptr<MatchMembership> match_;
    ConfigsResponse configs_;
    bool receivedNotifs_ = false;
    std::vector<ApiNotification> chatNotifs_;
    std::vector<ApiNotification> reqNotifs_;
    bool reconnecting_ = false;
    bool reconnectAttemptRunning_ = false;
    bool menuLoadingShown_ = false;
    bool quitting_ = false;
    bool leaving_ = false;  // quitting or deleting the account: no reconnection
    bool wasVip_ = false;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
