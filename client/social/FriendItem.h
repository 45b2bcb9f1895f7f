#pragma once
// One row of the friends screen: a friend, a sent request (pending), a
// received request, or a player to befriend (a search result or a recently
// online player). It shows the player's ID, name, avatar, level, coins and
// VIP mark, the pending and unread-chat markers, and the buttons that fit
// its kind.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/platform/GameServerTypes.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class FriendsPanel;
class ObjectListModel;

class FriendItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the friends screen")
    Q_PROPERTY(QString userId READ userId NOTIFY thisUserChanged)
    Q_PROPERTY(QString userTxt READ userTxt NOTIFY thisUserChanged)
    Q_PROPERTY(QString nametxt READ nametxt NOTIFY thisUserChanged)
    Q_PROPERTY(QString lvlTxt READ lvlTxt NOTIFY thisUserChanged)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY thisUserChanged)
    Q_PROPERTY(int avatar READ avatar NOTIFY thisUserChanged)
    Q_PROPERTY(bool vip READ vip NOTIFY thisUserChanged)
    Q_PROPERTY(bool isRequest READ isRequest NOTIFY isRequestChanged)
    Q_PROPERTY(bool pendingObj READ pendingObj NOTIFY pendingObjChanged)
    Q_PROPERTY(bool chatDot READ chatDot NOTIFY chatDotChanged)
    Q_PROPERTY(bool btnDel READ btnDel NOTIFY btnDelChanged)
    Q_PROPERTY(bool btnChat READ btnChat NOTIFY btnChatChanged)
    Q_PROPERTY(bool btnSendReq READ btnSendReq NOTIFY btnSendReqChanged)
    Q_PROPERTY(bool reqAccept READ reqAccept NOTIFY reqAcceptChanged)
    Q_PROPERTY(bool reqDecline READ reqDecline NOTIFY reqDeclineChanged)

public:
    // container: the list the row sits in (it moves itself to the top of it).
    FriendItem(FriendsPanel& panel, ObjectListModel& container);

    void Set(const ApiUser& user, bool isReq);
    // Lights the chat marker, and moves the row to the top, when a chat
    // notification from this player waits.
    void CheckForNotif();
    // A request the user sent: the pending marker, no chat, at the top.
    void SetPending();
    // A player to befriend: the send-request button only.
    void SetSearchResItem();

    Q_INVOKABLE void OnBTN_Chat();
    Q_INVOKABLE void OnBTN_Delete();
    Q_INVOKABLE void OnBTN_AcceptReq();
    Q_INVOKABLE void OnBTN_DeclineReq();
    Q_INVOKABLE void OnBTN_SendReq();
    Q_INVOKABLE void OnBTN_ShowProfile();
    // Takes this player's notifications out of the client's list (and
    // deletes them on the server without waiting).
    void RemoveChatNotif();
    void RemoveReqNotif();
    // The row leaves its list.
    void Destroy();

    const ApiUser& thisUser() const { return thisUser_; }
    QString userId() const { return QString::fromStdString(thisUser_.id); }
    QString userTxt() const;
    QString nametxt() const { return QString::fromStdString(thisUser_.display_name); }
    QString lvlTxt() const;
    QString coinTxt() const;
    int avatar() const;
    bool vip() const;
    bool isRequest() const { return isRequest_; }
    bool pendingObj() const { return pendingObj_; }
    bool chatDot() const { return chatDot_; }
    bool btnDel() const { return btnDel_; }
    bool btnChat() const { return btnChat_; }
    bool btnSendReq() const { return btnSendReq_; }
    bool reqAccept() const { return reqAccept_; }
    bool reqDecline() const { return reqDecline_; }
    void SetChatDot(bool lit);

signals:
    void thisUserChanged();
    void isRequestChanged();
    void pendingObjChanged();
    void chatDotChanged();
    void btnDelChanged();
    void btnChatChanged();
    void btnSendReqChanged();
    void reqAcceptChanged();
    void reqDeclineChanged();

private:
    Task<> AcceptReq();
    Task<> DeclineReq();
    Task<> SendReq();
    void RemoveNotifs(std::vector<ApiNotification>& list);
    void SetFlag(bool& field, bool value, void (FriendItem::*changed)());

    FriendsPanel& panel_;
    ObjectListModel& container_;
    ApiUser thisUser_;
    bool isRequest_ = false;
    bool pendingObj_ = false;
    bool chatDot_ = false;
    // The layout's buttons of a friend row.
    bool btnDel_ = true;
    bool btnChat_ = true;
    bool btnSendReq_ = false;
    bool reqAccept_ = false;
    bool reqDecline_ = false;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
