#pragma once
// The main menu's controller: it reads the wallet when it opens, fills the
// header, applies the server configuration's feature switches, runs the
// recently-online job once per run, offers the offline options and the
// stake selector, and holds the loading, message and notice panels every
// menu screen reports through. Without a server connection (an offline
// run) it shows its offline state and only the offline game.

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <map>

#include "client/account/WalletRecords.h"
#include "client/shell/MenuFooter.h"
#include "client/shell/MenuHeader.h"
#include "client/shell/PanelOffline.h"
#include "client/shell/ConfigsResponse.h"
#include "client/shell/StakeItem.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

Q_MOC_INCLUDE("client/online/LbPanel.h")
Q_MOC_INCLUDE("client/social/FriendsPanel.h")
Q_MOC_INCLUDE("client/social/OthersProfile.h")
Q_MOC_INCLUDE("client/social/PublicChatPanel.h")

namespace hokm {
class Prefs;
class Scheduler;
}  // namespace hokm

namespace hokm::client {

class FriendsPanel;
class HokmClient;
class Init;
class LbPanel;
class OthersProfile;
class PublicChatPanel;
class SoundManager;

class Menu : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(hokm::client::MenuHeader* header READ header CONSTANT)
    Q_PROPERTY(hokm::client::MenuFooter* footer READ footer CONSTANT)
    Q_PROPERTY(hokm::client::PanelOffline* offlinePanel READ offlinePanel CONSTANT)
    Q_PROPERTY(hokm::client::FriendsPanel* friendsPanel READ friendsPanel CONSTANT)
    Q_PROPERTY(hokm::client::LbPanel* lbPanel READ lbPanel CONSTANT)
    Q_PROPERTY(hokm::client::OthersProfile* othersProfile READ othersProfile CONSTANT)
    Q_PROPERTY(hokm::client::PublicChatPanel* publicChat READ publicChat CONSTANT)
    Q_PROPERTY(bool onllineBtn READ onllineBtn NOTIFY onllineBtnChanged)
    Q_PROPERTY(bool publicTableBtn READ publicTableBtn NOTIFY publicTableBtnChanged)
    Q_PROPERTY(bool privateTableBtn READ privateTableBtn NOTIFY privateTableBtnChanged)
    Q_PROPERTY(bool chatBtn READ chatBtn NOTIFY chatBtnChanged)
    Q_PROPERTY(bool offlineBlock READ offlineBlock NOTIFY offlineBlockChanged)
    Q_PROPERTY(bool loadingPanel READ loadingPanel NOTIFY loadingPanelChanged)
    Q_PROPERTY(bool messagePanel READ messagePanel NOTIFY messagePanelChanged)
    Q_PROPERTY(QString messageTxt READ messageTxt NOTIFY messageTxtChanged)
    Q_PROPERTY(bool notifPanel READ notifPanel NOTIFY notifPanelChanged)
    Q_PROPERTY(QString notifTxt READ notifTxt NOTIFY notifTxtChanged)
    Q_PROPERTY(bool selectTable READ selectTable NOTIFY selectTableChanged)
    Q_PROPERTY(QList<hokm::client::StakeItem> stakes READ stakes NOTIFY stakesChanged)
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)

public:
    // The level a player needs for each stake row (build data).
    static constexpr std::array<int, 4> kStakeLevels = {1, 2, 4, 7};
    static constexpr double kNotifSeconds = 1.5;
    static constexpr double kAnimStartSeconds = 0.1;
    static constexpr double kIconSeconds = 0.15;
    static constexpr double kIconLandSeconds = 0.8;
    static constexpr int kMaxIcons = 10;

    // The next header wallet update shows a win's reward arriving (set by
    // the end-of-game panel).
    static inline bool isAfterGameWin = false;

    struct Services {
        hokm::Scheduler* scheduler = nullptr;
        hokm::Prefs* prefs = nullptr;
        SoundManager* sound = nullptr;  // none: no sound
        HokmClient* client = nullptr;   // none: the offline menu
        Init* init = nullptr;           // none: the default stake and level tables
        std::function<void(const QString&)> loadScene;
    };

    // From QML: the app's services.
    explicit Menu(QObject* parent = nullptr);
    Menu(Services services, QObject* parent = nullptr);
    ~Menu() override;

    void classBegin() override {}
    // The menu opens once the screen is built.
    void componentComplete() override;

    // The opening steps: feature switches, the wallet, the header, the
    // stake and card-design defaults, the recently-online job.
    Task<> Open();
    void ApplyConfigs(const ConfigsResponse& configs);
    // A record from before trophies ("-") takes its total from the player's
    // own "Month" record (0 when there is none).
    Task<> MigrateLegacyTrophies();
    // The footer's dot for a direct message that waits unread.
    Task<> CheckUnreadChats();

    Q_INVOKABLE void ShowHideLoading(bool show);
    Q_INVOKABLE void ShowHideMessage(bool show, const QString& message = {});
    // Stops the menu's timed sequences (a balance animation lands at its
    // final value) and shows the notice for 1.5 s.
    Q_INVOKABLE void ShowNotif(const QString& message);
    // Enough coins in the menu's wallet; otherwise "سکه ندارید" and the refusal sound.
    Q_INVOKABLE bool HasCoin(int required);
    Q_INVOKABLE void OnBTN_Soon();
    Q_INVOKABLE void OnOfflineBtn();
    Q_INVOKABLE void OnOnlineBtn();
    // Stake row id (0 to 3) chosen: copies it into the game settings and,
    // with the entry fee in the wallet, starts matchmaking.
    Q_INVOKABLE void OnSelectTable(int id);
    Q_INVOKABLE void CloseSelectTable();
    Q_INVOKABLE void StartOffline();
    // A new wallet from the server: kept and shown in the header.
    void WalletUpdated(const Wallet& newWallet);
    // The growing-balance animation: flying icons, the header's number
    // climbing in steps to next.
    void AddResourceWithAnim(Currency type, int current, int next);

    MenuHeader* header() const { return header_; }
    MenuFooter* footer() const { return footer_; }
    PanelOffline* offlinePanel() const { return offlinePanel_; }
    FriendsPanel* friendsPanel() const { return friendsPanel_; }
    LbPanel* lbPanel() const { return lbPanel_; }
    OthersProfile* othersProfile() const { return othersProfile_; }
    PublicChatPanel* publicChat() const { return publicChat_; }
    bool onllineBtn() const { return onllineBtn_; }
    bool publicTableBtn() const { return publicTableBtn_; }
    bool privateTableBtn() const { return privateTableBtn_; }
    bool chatBtn() const { return chatBtn_; }
    bool offlineBlock() const { return offlineBlock_; }
    bool loadingPanel() const { return loadingPanel_; }
    bool messagePanel() const { return messagePanel_; }
    QString messageTxt() const { return messageTxt_; }
    bool notifPanel() const { return notifPanel_; }
    QString notifTxt() const { return notifTxt_; }
    bool selectTable() const { return selectTable_; }
    QList<StakeItem> stakes() const;
    bool opened() const { return opened_; }
    const Wallet& myWallet() const { return myWallet_; }

signals:
    void onllineBtnChanged();
    void publicTableBtnChanged();
    void privateTableBtnChanged();
    void chatBtnChanged();
    void offlineBlockChanged();
    void loadingPanelChanged();
    void messagePanelChanged();
    void messageTxtChanged();
    void notifPanelChanged();
    void notifTxtChanged();
    void selectTableChanged();
    void stakesChanged();
    void openedChanged();
    // A stake was chosen and paid for: the matchmaking screen takes over
    // (Init::table and the stake's settings are set).
    void matchmakingRequested();
    // One flying icon of the balance animation sets off towards its header slot.
    void resourceFlight(int type);

private:
    // --play-online: matchmaking at the stake, on the first opening (with
    // --autoplay, on every one).
    void StartRequestedMatchmaking();
    Task<> GrowBalance(Currency type, int current, int next);
    void StopAnimations();
    void MakeSocialScreens();
    bool Offline() const;
    void SetFlag(bool& field, bool value, void (Menu::*changed)());

    Services services_;
    hokm::Lifetime lifetime_;    // the opening and the menu's own jobs
    hokm::Lifetime animations_;  // balance animations and the notice's timer
    MenuHeader* header_;
    MenuFooter* footer_;
    PanelOffline* offlinePanel_;
    OthersProfile* othersProfile_;
    FriendsPanel* friendsPanel_;
    LbPanel* lbPanel_;
    PublicChatPanel* publicChat_;
    Wallet myWallet_;
    std::map<Currency, int> growingTo_;  // running balance animations and their end values
    bool onllineBtn_ = false;
    bool publicTableBtn_ = false;
    bool privateTableBtn_ = false;
    bool chatBtn_ = false;
    bool offlineBlock_ = false;
    bool loadingPanel_ = false;
    bool messagePanel_ = false;
    QString messageTxt_;
    bool notifPanel_ = false;
    QString notifTxt_;
    bool selectTable_ = false;
    bool opened_ = false;
    bool opening_ = false;
};

}  // namespace hokm::client
