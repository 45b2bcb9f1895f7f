#pragma once
// A player's statistics from the profile record's win/loss counters: wins,
// losses, games and the win rate ("0%" without games, else the floor of
// wins x 100 / games), and each stake's wins, losses and games. The own
// profile and other players' profile cards show it (ProfileStatsBlock.qml).

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

class ProfileStats {
    Q_GADGET
    QML_VALUE_TYPE(profileStats)
    Q_PROPERTY(int wins MEMBER wins)
    Q_PROPERTY(int losses MEMBER losses)
    Q_PROPERTY(int games MEMBER games)
    Q_PROPERTY(QString winRate MEMBER winRate)
    Q_PROPERTY(QList<int> stakeWins MEMBER stakeWins)
    Q_PROPERTY(QList<int> stakeLosses MEMBER stakeLosses)
    Q_PROPERTY(QList<int> stakeGames MEMBER stakeGames)
public:
    int wins = 0;
    int losses = 0;
    int games = 0;
    QString winRate = QStringLiteral("0%");
    QList<int> stakeWins = {0, 0, 0, 0};
    QList<int> stakeLosses = {0, 0, 0, 0};
    QList<int> stakeGames = {0, 0, 0, 0};

    // From the ten counters (total wins, total losses, then each stake's
    // pair); an unreadable text reads as no games.
    static ProfileStats FromWinLoseString(const QString& winLoseString);
    // Of another player's account record (its packed avatar address).
    static ProfileStats FromAvatarUrl(const QString& avatarUrl);

    bool operator==(const ProfileStats&) const = default;
};

}  // namespace hokm::client
