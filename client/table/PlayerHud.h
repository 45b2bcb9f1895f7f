#pragma once
// One player panel of the table: name, avatar, level, coins, the hakem marker
// with its fly-in, the turn timer ring and the chat and emoji bubbles.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>

#include "client/table/PlayerProfile.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

class QAbstractAnimation;

namespace hokm::client {

class OnlineTableLink;

class PlayerHud : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(bool isMe READ isMe CONSTANT)
    Q_PROPERTY(QPointF centre READ centre CONSTANT)
    Q_PROPERTY(QPointF markerPosition READ markerPosition CONSTANT)
    Q_PROPERTY(bool isBot READ isBot NOTIFY isBotChanged)
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY nameTxtChanged)
    Q_PROPERTY(QString levelTxt READ levelTxt NOTIFY levelTxtChanged)
    Q_PROPERTY(QString coinTxt READ coinTxt NOTIFY coinTxtChanged)
    Q_PROPERTY(QString borTxt READ borTxt NOTIFY borTxtChanged)
    Q_PROPERTY(int avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(bool vip READ vip NOTIFY vipChanged)
    Q_PROPERTY(int playerIndex READ playerIndex NOTIFY playerIndexChanged)
    Q_PROPERTY(bool hakemFlag READ hakemFlag NOTIFY hakemFlagChanged)
    Q_PROPERTY(bool markerCopyVisible READ markerCopyVisible NOTIFY markerCopyVisibleChanged)
    Q_PROPERTY(double markerCopyOpacity READ markerCopyOpacity WRITE setMarkerCopyOpacity
                   NOTIFY markerCopyOpacityChanged)
    Q_PROPERTY(double markerCopyScale READ markerCopyScale WRITE setMarkerCopyScale NOTIFY markerCopyScaleChanged)
    Q_PROPERTY(double markerCopyProgress READ markerCopyProgress WRITE setMarkerCopyProgress
                   NOTIFY markerCopyProgressChanged)
    Q_PROPERTY(double timerFill READ timerFill WRITE setTimerFill NOTIFY timerFillChanged)
    Q_PROPERTY(bool timerRunning READ timerRunning NOTIFY timerRunningChanged)
    Q_PROPERTY(bool chatVisible READ chatVisible NOTIFY chatVisibleChanged)
    Q_PROPERTY(QString chatTxt READ chatTxt NOTIFY chatTxtChanged)
    Q_PROPERTY(bool emojiVisible READ emojiVisible NOTIFY emojiVisibleChanged)
    Q_PROPERTY(QString emojiImg READ emojiImg NOTIFY emojiImgChanged)
    Q_PROPERTY(bool chatBtnVisible READ chatBtnVisible NOTIFY chatBtnVisibleChanged)
    Q_PROPERTY(bool emojiBtnVisible READ emojiBtnVisible NOTIFY emojiBtnVisibleChanged)
    Q_PROPERTY(bool friendBtnVisible READ friendBtnVisible NOTIFY friendBtnVisibleChanged)
    Q_PROPERTY(ConnectionState connectionState READ connectionState NOTIFY connectionStateChanged)

public:
    // Whether the player shown is at the table: a dropped player's seat is
    // played for them, first while they may come back, then by a bot.
    enum ConnectionState { Connected, Reconnecting, Bot };
    Q_ENUM(ConnectionState)

    // The marker copy's fly-in: 5.3 times the size, fade in 0.3 s, hold 1 s,
    // fly to the panel in 0.7 s.
    static constexpr double kMarkerCopyScale = 5.3;
    static constexpr double kMarkerFadeSeconds = 0.3;
    static constexpr double kMarkerHoldSeconds = 1.0;
    static constexpr double kMarkerFlySeconds = 0.7;
    static constexpr double kTurnSeconds = 10;
    static constexpr double kBubbleSeconds = 3;

    // The panel at a screen position (0 is the user's).
    PlayerHud(Scheduler& scheduler, int position, QObject* parent = nullptr);

    bool isMe() const { return isMe_; }
    // Where the panel and its crown sit, in table units.
    QPointF centre() const { return centre_; }
    QPointF markerPosition() const { return markerPosition_; }
    bool isBot() const { return isBot_; }
    const QString& botName() const { return botName_; }
    const PlayerProfile& thisProfile() const { return thisProfile_; }
    QString nameTxt() const { return nameTxt_; }
    QString levelTxt() const { return levelTxt_; }
    QString coinTxt() const { return coinTxt_; }
    QString borTxt() const { return borTxt_; }
    int avatar() const { return avatar_; }
    bool vip() const { return vip_; }
    int playerIndex() const { return playerIndex_; }
    bool hakemFlag() const { return hakemFlag_; }
    bool markerCopyVisible() const { return markerCopyVisible_; }
    double markerCopyOpacity() const { return markerCopyOpacity_; }
    double markerCopyScale() const { return markerCopyScale_; }
    double markerCopyProgress() const { return markerCopyProgress_; }
    double timerFill() const { return timerFill_; }
    bool timerRunning() const { return !timeFinished_; }
    bool chatVisible() const { return chatVisible_; }
    QString chatTxt() const { return chatTxt_; }
    bool emojiVisible() const { return emojiVisible_; }
    QString emojiImg() const { return emojiImg_; }
    bool chatBtnVisible() const { return chatBtnVisible_; }
    bool emojiBtnVisible() const { return emojiBtnVisible_; }
    // Online, on another person's panel, until they are asked or when they
    // are a friend already.
    bool friendBtnVisible() const { return friendBtnVisible_; }
    bool showingChatEmoji() const { return showingChatEmoji_; }
    ConnectionState connectionState() const { return connectionState_; }
    void SetConnectionState(ConnectionState state);

    void setMarkerCopyOpacity(double v);
    void setMarkerCopyScale(double v);
    void setMarkerCopyProgress(double v);
    void setTimerFill(double fill);
    // The 1-based place of the seat shown.
    void setPlayerIndex(int place);
    void SetOnlineLink(OnlineTableLink* link) { onlineManager_ = link; }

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
    void RefreshFriendBtn();
    // Opens the gift list for the place this panel shows.
    Q_INVOKABLE void OnBTN_Gift(int place = 0);
    void DCed() {}

    void ToggleHakem(bool hakem, bool noAnim);
    // Starting runs the ring from full to empty over kTurnSeconds of game
    // time and then the action, once; stopping empties it and forgets the action.
    void SetTimer(bool active, std::function<void()> onFinishTime = {});
    void ShowChatEmoji(bool isChat, const QString& chat, const QString& emoji);

signals:
    void giftRequested(int place);
    void isBotChanged();
    void nameTxtChanged();
    void levelTxtChanged();
    void coinTxtChanged();
    void borTxtChanged();
    void avatarChanged();
    void vipChanged();
    void playerIndexChanged();
    void hakemFlagChanged();
    void markerCopyVisibleChanged();
    void markerCopyOpacityChanged();
    void markerCopyScaleChanged();
    void markerCopyProgressChanged();
    void timerFillChanged();
    void timerRunningChanged();
    void chatVisibleChanged();
    void chatTxtChanged();
    void emojiVisibleChanged();
    void emojiImgChanged();
    void chatBtnVisibleChanged();
    void emojiBtnVisibleChanged();
    void friendBtnVisibleChanged();
    void connectionStateChanged();

private:
    void SetIsBot(bool bot);
    void SetBor(const QString& bors);
    void SetCoins(const QString& coins);
    void SetVip(bool vip);
    void SetHakemFlag(bool shown);
    void SetMarkerCopyVisible(bool visible);
    void StopMarkerFlight();
    void SetTimeFinished(bool finished);
    void TimeUp();
    void SetBubble(bool chat, const QString& text, bool emoji, const QString& picture);

    Scheduler& scheduler_;
    Lifetime bubbleLife_;
    const bool isMe_;
    const QPointF centre_;
    const QPointF markerPosition_;
    OnlineTableLink* onlineManager_ = nullptr;
    bool isBot_ = false;
    QString botName_;
    PlayerProfile thisProfile_;
    int playerIndex_ = 0;
    QString nameTxt_, levelTxt_, coinTxt_, borTxt_;
    int avatar_ = 0;
    bool vip_ = false;
    bool hakemFlag_ = false;
    bool markerCopyVisible_ = false;
    double markerCopyOpacity_ = 0;
    double markerCopyScale_ = 1;
    double markerCopyProgress_ = 0;
    QPointer<QAbstractAnimation> markerFlight_;
    double timerFill_ = 0;
    bool timeFinished_ = true;
    std::function<void()> onFinishAction_;
    QPointer<QAbstractAnimation> turnTimer_;
    bool showingChatEmoji_ = false;
    bool chatVisible_ = false;
    QString chatTxt_;
    bool emojiVisible_ = false;
    QString emojiImg_;
    bool chatBtnVisible_ = false;
    bool emojiBtnVisible_ = false;
    bool friendBtnVisible_ = false;
    ConnectionState connectionState_ = Connected;
};

}  // namespace hokm::client
