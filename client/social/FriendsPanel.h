#pragma once
// The friends page of the main menu: three tabs (friends with the requests
// the user sent on top, the requests the user received, and the search by
// player code or user name over a list of recently online players), the
// count out of 50, the request marker, the delete confirmation, the user's
// own ID, and the direct chat panels of the friend rows. It also runs the
// start-up check for unread direct messages.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/platform/GameServerTypes.h"
#include "client/shell/MenuPanels.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

Q_MOC_INCLUDE("client/platform/ObjectListModel.h")
Q_MOC_INCLUDE("client/social/FriendChatPanel.h")

namespace hokm::client {

class FriendChatPanel;
class FriendItem;
class HokmClient;
class ObjectListModel;
class SoundManager;

class FriendsPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the menu's friends page is Menu.friendsPanel")
    Q_PROPERTY(hokm::client::ObjectListModel* listParent READ listParent CONSTANT)
    Q_PROPERTY(hokm::client::ObjectListModel* reqsListParent READ reqsListParent CONSTANT)
    Q_PROPERTY(hokm::client::ObjectListModel* searchResListParent READ searchResListParent CONSTANT)
    Q_PROPERTY(int friendsCount READ friendsCount NOTIFY friendsCountChanged)
    Q_PROPERTY(int reqCount READ reqCount NOTIFY reqCountChanged)
    Q_PROPERTY(QString countTxt READ countTxt NOTIFY countTxtChanged)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool requestsNotifDot READ requestsNotifDot NOTIFY requestsNotifDotChanged)
    Q_PROPERTY(bool deletePanel READ deletePanel NOTIFY deletePanelChanged)
    Q_PROPERTY(QString deleteNameTxt READ deleteNameTxt NOTIFY deleteNameTxtChanged)
    Q_PROPERTY(int deleteAvatar READ deleteAvatar NOTIFY deleteAvatarChanged)
    Q_PROPERTY(QString myIDTxt READ myIDTxt NOTIFY myIDTxtChanged)
    Q_PROPERTY(hokm::client::FriendChatPanel* activeChat READ activeChat NOTIFY activeChatChanged)
    Q_PROPERTY(bool inited READ inited NOTIFY initedChanged)
    // The search tab shows a search's result rather than the recently online players.
    Q_PROPERTY(bool searchResult READ searchResult NOTIFY searchResultChanged)
    // A friend row's chat marker is lit (the friends tab shows it too).
    Q_PROPERTY(bool friendsChatDot READ friendsChatDot NOTIFY friendsChatDotChanged)

public:
    static constexpr int kFriendLimit = 50;
    static constexpr const char* kFriendsCountKey = "FriendsCount";
    static constexpr int kRecentlyOnlineShown = 20;
    static constexpr int kShortestSearch = 7;
    // The refusals' keys in the language tables.
    static const QString kFriendsFull;
    static const QString kNotFound;
    static const QString kListFailed;

    struct Services {
        hokm::Scheduler* scheduler = nullptr;
        HokmClient* client = nullptr;  // none: an offline menu, nothing loads
        SoundManager* sound = nullptr;
        MenuPanels panels;
        std::function<void(const ApiUser&)> showProfile;  // the profile card
    };

    explicit FriendsPanel(Services services, QObject* parent = nullptr);
    ~FriendsPanel() override;

    // Each time the page opens: the first time the list and the recently
    // online players, every time the user's own ID.
    Task<> Initialize();
    // Reloads the list without waiting.
    void Refresh();
    Task<> GetFriends();
    Q_INVOKABLE void OnBTN_SelectTab(int id);
    Q_INVOKABLE void OnBTN_Search(const QString& input);
    Task<> Search(QString input);
    Task<> SetFindFriendsList();
    void ShowDeleteConfirm(FriendItem* item, const std::string& id, const QString& name, int avatar);
    Q_INVOKABLE void OnBTN_ConfirmDelete();
    Q_INVOKABLE void OnBTN_CancelDelete();
    // A typed player code back to the mobile number: "09" and the digit of
    // each known letter from the third character on.
    static QString InputToPhone(const QString& input);
    // For each waiting chat notification: does the sender's newest message
    // in the direct channel say something (not the placeholder)? Those
    // notifications stay; the others are deleted. True when any stayed.
    Task<bool> CheckForNewMessageFromChatNotifs();

    // The friend's direct chat panel, made on first use and kept across reloads.
    FriendChatPanel* ChatPanelFor(const ApiUser& user);
    // Shows that chat (the one drawn over the menu) filled for the friend.
    void OpenChat(FriendChatPanel* chat, const ApiUser& user);
    // The profile card with the cached profile of the player.
    void ShowProfile(const ApiUser& user);

    HokmClient* client() const { return services_.client; }
    hokm::Scheduler& scheduler() const { return *services_.scheduler; }
    const MenuPanels& panels() const { return services_.panels; }
    ObjectListModel* listParent() const { return listParent_; }
    ObjectListModel* reqsListParent() const { return reqsListParent_; }
    ObjectListModel* searchResListParent() const { return searchResListParent_; }
    int friendsCount() const { return friendsCount_; }
    int reqCount() const { return reqCount_; }
    QString countTxt() const { return countTxt_; }
    int currentTab() const { return currentTab_; }
    bool requestsNotifDot() const { return requestsNotifDot_; }
    bool deletePanel() const { return deletePanel_; }
    QString deleteNameTxt() const { return deleteNameTxt_; }
    int deleteAvatar() const { return deleteAvatar_; }
    QString myIDTxt() const { return myIDTxt_; }
    FriendChatPanel* activeChat() const { return activeChat_; }
    bool inited() const { return inited_; }
    bool searchResult() const { return searchResult_; }
    bool friendsChatDot() const { return friendsChatDot_; }
    const QStringList& friendIDs() const { return friendIDs_; }

signals:
    void friendsCountChanged();
    void reqCountChanged();
    void countTxtChanged();
    void currentTabChanged();
    void requestsNotifDotChanged();
    void deletePanelChanged();
    void deleteNameTxtChanged();
    void deleteAvatarChanged();
    void myIDTxtChanged();
    void activeChatChanged();
    void initedChanged();
    void searchResultChanged();
    void friendsChatDotChanged();

private:
    Task<> ConfirmDelete();
    FriendItem* MakeRow(ObjectListModel& list, const ApiUser& user, bool isReq);
    const ApiUser& CachedOr(const ApiUser& user) const;
    void SetCountTxt(int count);
    void SetRequestsNotifDot(bool lit);
    void SetDeletePanel(bool shown);
    void UpdateFriendsChatDot();

    Services services_;
    ObjectListModel* listParent_;
    ObjectListModel* reqsListParent_;
    ObjectListModel* searchResListParent_;
    int friendsCount_ = 0;
    int reqCount_ = 0;
    QString countTxt_ = QStringLiteral("0/50");
    int currentTab_ = 0;
    bool requestsNotifDot_ = false;
    bool inited_ = false;
    bool searchResult_ = false;
    bool friendsChatDot_ = false;
    QStringList friendIDs_;
    std::string deleteUserId_;
    QPointer<FriendItem> deleteObj_;  // a reload may have destroyed it
    bool deletePanel_ = false;
    QString deleteNameTxt_;
    int deleteAvatar_ = 0;
    QString myIDTxt_;
    std::map<std::string, FriendChatPanel*> chatPanels_;
    FriendChatPanel* activeChat_ = nullptr;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
