#pragma once
// The direct chat with one friend, opened from the friend's row: the
// friend's name, avatar, level, coins and VIP mark over the chat. Filled
// once (the channel made if the device has none, then its history); later
// openings only show it. It joins the channel at the first message the
// user sends and leaves it when hidden, so messages the friend writes at
// other times are seen at the next history load.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>

#include "client/platform/GameServerTypes.h"
#include "client/shell/MenuPanels.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

Q_MOC_INCLUDE("client/social/ChatLog.h")

namespace hokm::client {

class ChatLog;
class HokmClient;
class SoundManager;

class FriendChatPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a friend row")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString nametxt READ nametxt NOTIFY nametxtChanged)
    Q_PROPERTY(QString lvlTxt READ lvlTxt NOTIFY lvlTxtChanged)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY coinTxtChanged)
    Q_PROPERTY(int avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(bool vip READ vip NOTIFY vipChanged)
    Q_PROPERTY(bool joined READ joined NOTIFY joinedChanged)
    Q_PROPERTY(hokm::client::ChatLog* log READ log CONSTANT)

public:
    FriendChatPanel(hokm::Scheduler& scheduler, HokmClient* client, SoundManager* sound, MenuPanels panels,
                    QObject* parent = nullptr);
    ~FriendChatPanel() override;

    // Shows the panel; the first time it is filled for this friend.
    Task<> Set(ApiUser friendUser);
    Task<bool> GetHistory();
    // Joined already, or joins now (storing the channel's id): true when joined.
    Task<bool> JoinChatChannel();
    Q_INVOKABLE void OnBTN_SendChat();
    Q_INVOKABLE void OnBTN_Close();
    // Leaves the channel when joined (not waiting for it).
    void Leave();

    bool shown() const { return shown_; }
    QString nametxt() const { return nametxt_; }
    QString lvlTxt() const { return lvlTxt_; }
    QString coinTxt() const { return coinTxt_; }
    int avatar() const { return avatar_; }
    bool vip() const { return vip_; }
    bool joined() const { return joined_; }
    bool isSet() const { return isSet_; }
    ChatLog* log() const { return log_; }
    const ApiUser& profile() const { return profile_; }
    const std::string& channelId() const { return channelId_; }

signals:
    void shownChanged();
    void nametxtChanged();
    void lvlTxtChanged();
    void coinTxtChanged();
    void avatarChanged();
    void vipChanged();
    void joinedChanged();

private:
    Task<> SendChat(QString text);
    void ShowFriend(const ApiUser& user);
    void SetShown(bool shown);
    void SetJoined(bool joined);

    hokm::Scheduler& scheduler_;
    HokmClient* client_;
    SoundManager* sound_;
    MenuPanels panels_;
    ChatLog* log_;
    ApiUser profile_;
    std::string channelId_;
    bool shown_ = false;
    bool joined_ = false;
    bool isSet_ = false;
    bool hasFriend_ = false;
    QString nametxt_;
    QString lvlTxt_;
    QString coinTxt_;
    int avatar_ = 0;
    bool vip_ = false;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
