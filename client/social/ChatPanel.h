#pragma once
// The chat of a custom table's lobby: joined when the lobby hands it a room
// (not kept) or the table's group channel, left with the lobby. A line
// that arrives while the panel is hidden lights the marker outside it;
// showing the panel puts the marker out.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "client/shell/MenuPanels.h"
#include "platform/Task.h"

namespace hokm {
class Scheduler;
}

Q_MOC_INCLUDE("client/social/ChatLog.h")

namespace hokm::client {

class ChatLog;
class HokmClient;
class RoomChannel;

class ChatPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table lobby")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool chatNotif READ chatNotif NOTIFY chatNotifChanged)
    Q_PROPERTY(bool joined READ joined NOTIFY joinedChanged)
    Q_PROPERTY(hokm::client::ChatLog* log READ log CONSTANT)

public:
    ChatPanel(hokm::Scheduler& scheduler, HokmClient* client, MenuPanels panels, QObject* parent = nullptr);
    ~ChatPanel() override;

    Q_INVOKABLE void ShowHide(bool show);
    // A room by name, not kept.
    Task<bool> Join(QString room);
    // The table's group channel (members only).
    Task<bool> JoinGroup(QString groupId);
    Task<bool> GetHistory();
    Q_INVOKABLE void OnBTN_SendChat();
    void Leave();

    bool shown() const { return shown_; }
    bool chatNotif() const { return chatNotif_; }
    bool joined() const;
    ChatLog* log() const;

signals:
    void shownChanged();
    void chatNotifChanged();
    void joinedChanged();

private:
    void SetChatNotif(bool lit);

    HokmClient* client_;
    RoomChannel* room_;
    bool shown_ = false;
    bool chatNotif_ = false;
};

}  // namespace hokm::client
