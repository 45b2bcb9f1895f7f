/*
 * Turns a server match summary into a row's fixed values, seen from the user's side of the table.
 */
#include "client/account/MatchHistoryItem.h"

#include <QDateTime>

namespace hokm::client {

MatchHistoryItem::MatchHistoryItem(const protocol::MatchSummary& summary, QObject* parent)
    : QObject(parent),
      matchId_(QString::fromStdString(summary.match_id)),
      dateTxt_(QDateTime::fromMSecsSinceEpoch(summary.finished_at).toLocalTime().toString("yyyy-MM-dd HH:mm")),
      resigned_(summary.resigned),
      stake_(summary.stake),
      roundCount_(summary.round_count) {
    // Team A is places 1 and 3.
    const bool teamA = summary.place % 2 == 1;
    // Place 2 with scoreA 7, scoreB 4 and winner "teamB" gives won, ours 4, theirs 7.
    won_ = summary.winner == (teamA ? "teamA" : "teamB");
    ourScore_ = teamA ? summary.scoreA : summary.scoreB;
    theirScore_ = teamA ? summary.scoreB : summary.scoreA;
}

}  // namespace hokm::client
