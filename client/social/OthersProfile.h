#pragma once
// Another player's profile card, opened from a friend row or a leaderboard
// row with a record already at hand: ID, name, account age, trophies,
// avatar, level and game record (wins, games, win rate). It makes no
// server call.

#include <QObject>
#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "client/account/ProfileStats.h"
#include "client/platform/GameServerTypes.h"

namespace hokm::client {

class HokmClient;
class SoundManager;

class OthersProfile : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the menu's profile card is Menu.othersProfile")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString idTxt READ idTxt NOTIFY thisProfileChanged)
    Q_PROPERTY(QString displayNameTxt READ displayNameTxt NOTIFY thisProfileChanged)
    Q_PROPERTY(int avatarImg READ avatarImg NOTIFY thisProfileChanged)
    Q_PROPERTY(QString cupTxt READ cupTxt NOTIFY thisProfileChanged)
    Q_PROPERTY(bool cupRow READ cupRow NOTIFY thisProfileChanged)
    Q_PROPERTY(hokm::client::ProfileStats stats READ stats NOTIFY thisProfileChanged)
    Q_PROPERTY(QString winTxt READ winTxt NOTIFY thisProfileChanged)
    Q_PROPERTY(QString totalGamesTxt READ totalGamesTxt NOTIFY thisProfileChanged)
    Q_PROPERTY(QString winRateTxt READ winRateTxt NOTIFY thisProfileChanged)
    Q_PROPERTY(QString lifetimeTxt READ lifetimeTxt NOTIFY thisProfileChanged)
    Q_PROPERTY(QString lvlTxt READ lvlTxt NOTIFY thisProfileChanged)

public:
    // The card's texts of one record.
    struct Card {
        QString idTxt;
        QString displayNameTxt;
        int avatarImg = 0;
        QString cupTxt;
        bool cupRow = false;
        ProfileStats stats;
        QString winTxt;
        QString totalGamesTxt;
        QString winRateTxt;
        QString lifetimeTxt;
        QString lvlTxt;
        bool operator==(const Card&) const = default;
    };

    OthersProfile(HokmClient* client, SoundManager* sound, QObject* parent = nullptr);

    // Fills the card from the record and shows it; a record without the
    // packed fields 0, 2 and 6 or a readable create time is not shown.
    void Show(const ApiUser& profile);
    Q_INVOKABLE void OnBTN_Close();
    // The card of a record at a moment; none when it cannot be shown.
    static std::optional<Card> CardOf(const ApiUser& profile, const QDateTime& now);

    bool shown() const { return shown_; }
    QString idTxt() const { return card_.idTxt; }
    QString displayNameTxt() const { return card_.displayNameTxt; }
    int avatarImg() const { return card_.avatarImg; }
    QString cupTxt() const { return card_.cupTxt; }
    bool cupRow() const { return card_.cupRow; }
    ProfileStats stats() const { return card_.stats; }
    QString winTxt() const { return card_.winTxt; }
    QString totalGamesTxt() const { return card_.totalGamesTxt; }
    QString winRateTxt() const { return card_.winRateTxt; }
    QString lifetimeTxt() const { return card_.lifetimeTxt; }
    QString lvlTxt() const { return card_.lvlTxt; }
    const ApiUser& thisProfile() const { return thisProfile_; }

signals:
    void shownChanged();
    void thisProfileChanged();

private:
    HokmClient* client_;
    SoundManager* sound_;
    ApiUser thisProfile_;
    Card card_;
    bool shown_ = false;
};

}  // namespace hokm::client
