#pragma once
// A finished match as the steps its replay shows, one after another: each
// round's start (four open hands, hakem, hokm), every card with its seat
// in playing order, each trick's winner and each round's score, then the
// final score. It is read from the server's match record, which the rules
// replay first: a record that does not parse or does not replay (a card
// out of turn or not held, a seed that does not match its commitment, a
// final score the cards do not give) is refused with the reason.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/table/PlayerProfile.h"
#include "protocol/MatchReplay.h"
#include "rules/Card.h"

namespace hokm::client {

struct ReplayStep {
    enum class Kind { RoundStart, Card, TrickEnd, RoundEnd, MatchEnd };
    Kind kind = Kind::RoundStart;
    std::size_t roundIndex = 0;
    // Card: who played it; TrickEnd: who took the trick (places 1..4).
    int place = 0;
    Card card{Suit::Clubs, Rank::Two};
    // Tricks this round (TrickEnd) and game score (RoundEnd, MatchEnd), teams A and B.
    std::array<int, 2> tricks{};
    std::array<int, 2> score{};
};

class ReplayScript {
public:
    // The record's JSON text as the server sends it, shown from the seat of
    // the user with that id; nothing, with the reason in error, when the
    // record is malformed or the user did not play it.
    static std::optional<ReplayScript> FromRecordText(const std::string& text, const QString& userId, QString* error);
    static std::optional<ReplayScript> FromRecordJson(const protocol::Json& json, const QString& userId,
                                                      QString* error);
    static std::optional<ReplayScript> FromRecord(const protocol::MatchRecord& record, const QString& userId,
                                                  QString* error);

    const QString& matchId() const { return matchId_; }
    // Players by place - 1.
    const QStringList& names() const { return names_; }
    const QStringList& ids() const { return ids_; }
    // The people's accounts as they are now (avatar, level), where known.
    const QList<PlayerProfile>& profiles() const { return profiles_; }
    void SetProfiles(QList<PlayerProfile> profiles) { profiles_ = std::move(profiles); }
    int myPlace() const { return myPlace_; }
    int stake() const { return stake_; }
    // The game points the match was played to.
    int roundTarget() const { return roundTarget_; }
    // The final game score of teams A (places 1 and 3) and B.
    const std::array<int, 2>& score() const { return match_.score; }
    int winningTeam() const { return match_.winningTeam; }
    const protocol::ReplayedRound& round(std::size_t index) const { return match_.rounds[index]; }
    std::size_t roundCount() const { return match_.rounds.size(); }
    const std::vector<ReplayStep>& steps() const { return steps_; }

private:
    static std::optional<ReplayScript> Parsed(const std::optional<protocol::MatchRecord>& record,
                                              const std::string& why, const QString& userId, QString* error);
    void AddSteps();

    QString matchId_;
    QStringList names_;
    QStringList ids_;
    QList<PlayerProfile> profiles_;
    int myPlace_ = 1;
    int stake_ = 0;
    int roundTarget_ = 0;
    protocol::ReplayedMatch match_;
    std::vector<ReplayStep> steps_;
};

}  // namespace hokm::client
