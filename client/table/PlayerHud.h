#pragma once
// One player panel of the table: name, avatar, level, coins, the hakem marker
// with its fly-in, the turn timer ring and the chat and emoji bubbles.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <functional>

#include "client/table/PlayerProfile.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace hokm::client {

class OnlineTableLink;

class PlayerHud : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(bool isMe READ isMeValue CONSTANT)
    Q_PROPERTY(bool isBot READ isBotValue NOTIFY profileChanged)
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY profileChanged)
    Q_PROPERTY(QString levelTxt READ levelTxt NOTIFY profileChanged)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY profileChanged)
    Q_PROPERTY(QString borTxt READ borTxt NOTIFY profileChanged)
    Q_PROPERTY(int avatar READ avatar NOTIFY profileChanged)
    Q_PROPERTY(bool vip READ vip NOTIFY profileChanged)
    Q_PROPERTY(int playerIndex READ playerIndexValue NOTIFY profileChanged)
    Q_PROPERTY(bool hakemFlag READ hakemFlag NOTIFY hakemChanged)
    Q_PROPERTY(bool markerCopyVisible READ markerCopyVisible NOTIFY hakemChanged)
    Q_PROPERTY(double markerCopyOpacity READ markerCopyOpacity WRITE setMarkerCopyOpacity NOTIFY hakemChanged)
    Q_PROPERTY(double markerCopyScale READ markerCopyScale WRITE setMarkerCopyScale NOTIFY hakemChanged)
    Q_PROPERTY(double markerCopyProgress READ markerCopyProgress WRITE setMarkerCopyProgress NOTIFY hakemChanged)
    Q_PROPERTY(double timerFill READ timerFill NOTIFY timerChanged)
    Q_PROPERTY(bool timerRunning READ timerRunning NOTIFY timerChanged)
    Q_PROPERTY(bool chatVisible READ chatVisible NOTIFY bubbleChanged)
    Q_PROPERTY(QString chatTxt READ chatTxt NOTIFY bubbleChanged)
    Q_PROPERTY(bool emojiVisible READ emojiVisible NOTIFY bubbleChanged)
    Q_PROPERTY(QString emojiImg READ emojiImg NOTIFY bubbleChanged)
    Q_PROPERTY(bool chatBtnVisible READ chatBtnVisible NOTIFY profileChanged)
    Q_PROPERTY(bool emojiBtnVisible READ emojiBtnVisible NOTIFY profileChanged)

public:
    PlayerHud(Scheduler& scheduler, bool isMe, QObject* parent = nullptr);

    // The marker copy's fly-in: 5.3 times the size, fade in 0.3 s, hold 1 s,
    // fly to the panel in 0.7 s.
    static constexpr double kMarkerCopyScale = 5.3;
    static constexpr double kMarkerFadeSeconds = 0.3;
    static constexpr double kMarkerHoldSeconds = 1.0;
    static constexpr double kMarkerFlySeconds = 0.7;

    bool isMeValue() const { return isMe; }
    bool isBotValue() const { return isBot; }
    int playerIndexValue() const { return playerIndex; }
    QString nameTxt() const { return nameTxt_; }
    QString levelTxt() const { return levelTxt_; }
    QString coinTxt() const { return coinTxt_; }
    QString borTxt() const { return borTxt_; }
    int avatar() const { return avatar_; }
    bool vip() const { return vip_; }
    bool hakemFlag() const { return hakemFlag_; }
    bool markerCopyVisible() const { return markerCopyVisible_; }
    double markerCopyOpacity() const { return markerCopyOpacity_; }
    double markerCopyScale() const { return markerCopyScale_; }
    double markerCopyProgress() const { return markerCopyProgress_; }
    double timerFill() const { return timerFill_; }
    bool timerRunning() const { return !timeFinished; }
    bool chatVisible() const { return chatVisible_; }
    QString chatTxt() const { return chatTxt_; }
    bool emojiVisible() const { return emojiVisible_; }
    QString emojiImg() const { return emojiImg_; }
    bool chatBtnVisible() const { return chatBtnVisible_; }
    bool emojiBtnVisible() const { return emojiBtnVisible_; }

    void setMarkerCopyOpacity(double v);
    void setMarkerCopyScale(double v);
    void setMarkerCopyProgress(double v);

    // What the panel shows; the table view fills it from the layout offline
    // and from profiles or bot identities online.
    void ShowPlayer(const QString& name, int avatar, int level, const QString& coins);
    // A bot by the name the server gave it ("ai_2"): its identity for this
    // search and a random coin amount, a multiple of 50 from 50 to 4950.
    void SetBot(const QString& name);
    static int RandomBotCoins();
    void SetChatButtons(bool chat, bool emoji);
    // A person (online); the user's own panel shows the own account and wallet.
    void SetProfile(const PlayerProfile& profile);
    void UpdateWallet();
    Q_INVOKABLE void OnBTN_SendFriendReq();
    // Opens the gift list for the place this panel shows.
    Q_INVOKABLE void OnBTN_Gift(int place = 0);
    void DCed() {}

    void ToggleHakem(bool hakem, bool noAnim);
    void SetTimer(bool active, std::function<void()> onFinishTime = {});
    void ShowChatEmoji(bool isChat, const QString& chat, const QString& emoji);

    const bool isMe;
    bool isBot = false;
    QString botName;
    int playerIndex = 0;
    float duration = 10;
    bool timeFinished = true;
    double startTime = 0;
    double endTime = 0;
    std::function<void()> onFinishAction;
    bool showingChatEmoji = false;
    PlayerProfile thisProfile;
    OnlineTableLink* onlineManager = nullptr;

signals:
    void giftRequested(int place);
    void profileChanged();
    void hakemChanged();
    void timerChanged();
    void bubbleChanged();

private:
    void SetHakemFlag(bool shown);
    void StopMarkerFlight();
    void TimerFrame();
    void SetTimerFill(double fill);

    Scheduler& scheduler_;
    Lifetime markerFlight_;
    Lifetime timerLoop_;
    Lifetime bubbleLife_;
    QString nameTxt_, levelTxt_, coinTxt_, borTxt_;
    int avatar_ = 0;
    bool vip_ = false;
    bool hakemFlag_ = false;
    bool markerCopyVisible_ = false;
    double markerCopyOpacity_ = 0;
    double markerCopyScale_ = 1;
    double markerCopyProgress_ = 0;
    double timerFill_ = 0;
    bool chatVisible_ = false;
    QString chatTxt_;
    bool emojiVisible_ = false;
    QString emojiImg_;
    bool chatBtnVisible_ = false;
    bool emojiBtnVisible_ = false;
};

}  // namespace hokm::client
