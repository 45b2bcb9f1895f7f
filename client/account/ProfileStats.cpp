/*
 * Turns the packed win/loss counters into figures for display, either from the counter text or
 * from a whole avatar address, which is unpacked first.
 */
#include "client/account/ProfileStats.h"

#include "client/account/ProfileRecord.h"

namespace hokm::client {

ProfileStats ProfileStats::FromWinLoseString(const QString& winLoseString) {
    ProfileStats stats;
    const auto record = WinLoseRecord::Parse(winLoseString.toStdString());
    if (!record) return stats;
    const auto& c = record->counters;
    stats.wins = c[0];
    stats.losses = c[1];
    stats.games = stats.wins + stats.losses;
    // The check avoids a division by zero and leaves the default "0%"; 2 wins in 3 games give 200
    // / 3, shown as "66%".
    if (stats.games > 0) stats.winRate = QString::number(stats.wins * 100 / stats.games) + '%';
    for (int stake = 0; stake < 4; ++stake) {
        // The stake pairs start at index 2, so stake index 3 reads counters 8 and 9.
        stats.stakeWins[stake] = c[static_cast<std::size_t>(2 + 2 * stake)];
        stats.stakeLosses[stake] = c[static_cast<std::size_t>(3 + 2 * stake)];
        stats.stakeGames[stake] = stats.stakeWins[stake] + stats.stakeLosses[stake];
    }
    return stats;
}

ProfileStats ProfileStats::FromAvatarUrl(const QString& avatarUrl) {
    const ProfileRecord record = ProfileRecord::Unpack(avatarUrl.toStdString());
    return FromWinLoseString(QString::fromStdString(record[ProfileRecord::winLoseString]));
}

}  // namespace hokm::client
