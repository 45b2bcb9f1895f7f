#pragma once
// The public chat room "public", shared by every player and kept. The
// first showing joins it (history, then live messages); later showings
// reload the history. Hidden, it stays joined and keeps adding live lines;
// it leaves the room when it is destroyed.

#include <QObject>
#include <QtQml/qqmlregistration.h>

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
class RoomChannel;
class SoundManager;

class PublicChatPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the menu's public chat is Menu.publicChat")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool joined READ joined NOTIFY joinedChanged)
    Q_PROPERTY(hokm::client::ChatLog* log READ log CONSTANT)

public:
    static constexpr const char* kRoom = "public";

    PublicChatPanel(hokm::Scheduler& scheduler, HokmClient* client, SoundManager* sound, MenuPanels panels,
                    QObject* parent = nullptr);
    ~PublicChatPanel() override;

    Q_INVOKABLE void Show();
    Q_INVOKABLE void OnBTN_Close();
    Q_INVOKABLE void OnBTN_SendChat();
    // Joins the room (kept): history, then live messages.
    Task<bool> Join(QString room);
    Task<bool> GetHistory();
    void Leave();

    bool shown() const { return shown_; }
    bool joined() const;
    ChatLog* log() const;

signals:
    void shownChanged();
    void joinedChanged();

private:
    Task<> Showing();

    hokm::Scheduler& scheduler_;
    HokmClient* client_;
    SoundManager* sound_;
    RoomChannel* room_;
    bool shown_ = false;
    bool joining_ = false;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
