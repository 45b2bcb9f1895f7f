#pragma once
// The in-game quick chat and gifts of an online table: the chat and emoji
// panel and the gift panel, sending their picks to the match within the
// server's relay limit, and the gift buttons of the player panels. What
// anyone sent is shown when the server relays it (the online controller
// passes it to the table view), the sender's own included.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "client/online/RelayThrottle.h"
#include "platform/Lifetime.h"

namespace hokm {
class Prefs;
class Scheduler;
}  // namespace hokm

namespace hokm::client {

class EmojiPanel;
class GiftPanel;
class HokmClient;
class UIManager;

class QuickChat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("client/online/EmojiPanel.h")
    Q_MOC_INCLUDE("client/online/GiftPanel.h")
    Q_MOC_INCLUDE("client/table/UIManager.h")
    Q_PROPERTY(hokm::client::UIManager* uiManager READ uiManager WRITE setUiManager NOTIFY uiManagerChanged)
    Q_PROPERTY(hokm::client::EmojiPanel* emojiPanel READ emojiPanel CONSTANT)
    Q_PROPERTY(hokm::client::GiftPanel* giftPanel READ giftPanel CONSTANT)
    Q_PROPERTY(bool giftsOffered READ giftsOffered CONSTANT)

public:
    struct Services {
        Scheduler* scheduler = nullptr;
        Prefs* prefs = nullptr;
        HokmClient* client = nullptr;
        static Services FromApp();
    };

    // From QML: the app's services.
    explicit QuickChat(QObject* parent = nullptr);
    QuickChat(Services services, QObject* parent = nullptr);
    ~QuickChat() override;

    UIManager* uiManager() const;
    // The table view whose player panels' gift buttons open the gift panel.
    void setUiManager(UIManager* ui);
    EmojiPanel* emojiPanel() const { return emojiPanel_; }
    GiftPanel* giftPanel() const { return giftPanel_; }
    // Online only: the other players' panels offer gifts.
    bool giftsOffered() const { return giftsOffered_; }

    HokmClient* client() const { return services_.client; }
    Scheduler& scheduler() const { return *services_.scheduler; }
    // One chat, emoji or gift within the server's relay limit; false when
    // the limit is reached (nothing may be sent now).
    bool TakeRelay() { return throttle_.TryTake(); }
    void ShowMessage(const QString& message);
    // The user's panel shows the wallet copy again.
    void RefreshOwnWallet();

signals:
    void uiManagerChanged();

private:
    void SendEmojiChat(bool isChat, int tab, int index);

    Services services_;
    RelayThrottle throttle_;
    EmojiPanel* emojiPanel_;
    GiftPanel* giftPanel_;
    QPointer<UIManager> uiManager_;
    bool giftsOffered_ = false;
    Lifetime lifetime_;
};

}  // namespace hokm::client
