/*
 * Turns a match record into the flat list of steps that the replay player shows. Text and JSON
 * input are parsed by the protocol code and meet in Parsed, which passes a good record to
 * FromRecord. There the user's seat is found and the match is replayed by the rules before
 * AddSteps lays out the steps, so a script is returned only for a record that passed both checks.
 */
#include "client/online/ReplayScript.h"

namespace hokm::client {

std::optional<ReplayScript> ReplayScript::FromRecordText(const std::string& text, const QString& userId,
                                                         QString* error) {
    std::string why;
    std::optional<protocol::MatchRecord> record = protocol::ParseMatchRecordText(text, why);
    return Parsed(record, why, userId, error);
}

std::optional<ReplayScript> ReplayScript::FromRecordJson(const protocol::Json& json, const QString& userId,
                                                         QString* error) {
    std::string why;
    std::optional<protocol::MatchRecord> record = protocol::ParseMatchRecord(json, why);
    return Parsed(record, why, userId, error);
}

std::optional<ReplayScript> ReplayScript::Parsed(const std::optional<protocol::MatchRecord>& record,
                                                 const std::string& why, const QString& userId, QString* error) {
    if (!record) {
        if (error) *error = QString::fromStdString(why);
        return std::nullopt;
    }
    return FromRecord(*record, userId, error);
}

std::optional<ReplayScript> ReplayScript::FromRecord(const protocol::MatchRecord& record, const QString& userId,
                                                     QString* error) {
    // Gives the code below somewhere to write, so a caller may pass a null error.
    QString ignored;
    if (!error) error = &ignored;
    ReplayScript script;
    script.matchId_ = QString::fromStdString(record.match_id);
    script.stake_ = record.stake;
    script.roundTarget_ = record.round_count;
    for (const std::string& id : record.player_ids) script.ids_ << QString::fromStdString(id);
    for (const std::string& name : record.player_names) script.names_ << QString::fromStdString(name);
    const qsizetype mine = script.ids_.indexOf(userId);
    // An empty id is refused outright, as it could otherwise match an empty entry among the
    // players. An id found at index 2 gives place 3.
    if (userId.isEmpty() || mine < 0) {
        *error = "the record does not seat this player";
        return std::nullopt;
    }
    script.myPlace_ = static_cast<int>(mine) + 1;
    std::string why;
    std::optional<protocol::ReplayedMatch> match = protocol::ReplayMatch(record, why);
    // A match without rounds is refused here because AddSteps subtracts one from the round count,
    // which would wrap around at zero.
    if (!match || match->rounds.empty()) {
        *error = match ? QString("the record has no rounds") : QString::fromStdString(why);
        return std::nullopt;
    }
    script.match_ = std::move(*match);
    script.AddSteps();
    return script;
}

// A complete round of two tricks with four cards each gives 1 start, 2 x (4 cards + 1 trick end)
// and 1 round end, so 12 steps, and the match end makes 13.
void ReplayScript::AddSteps() {
    using Kind = ReplayStep::Kind;
    for (std::size_t r = 0; r < match_.rounds.size(); ++r) {
        const protocol::ReplayedRound& round = match_.rounds[r];
        steps_.push_back({Kind::RoundStart, r});
        for (const protocol::ReplayedTrick& trick : round.tricks) {
            for (const protocol::SeatCard& played : trick.cards)
                steps_.push_back({Kind::Card, r, played.seat + 1, played.card});
            ReplayStep end{Kind::TrickEnd, r, trick.winner + 1};
            end.tricks = trick.tricks;
            steps_.push_back(end);
        }
        // Cards of a trick that was never completed are shown without a trick end, and an
        // incomplete round gets no round end.
        for (const protocol::SeatCard& played : round.unfinished)
            steps_.push_back({Kind::Card, r, played.seat + 1, played.card});
        if (round.complete) {
            ReplayStep scored{Kind::RoundEnd, r};
            scored.score = round.score;
            steps_.push_back(scored);
        }
    }
    // The match end carries the last round's index because the player looks up the round of
    // whatever step it shows.
    ReplayStep end{Kind::MatchEnd, match_.rounds.size() - 1};
    end.score = match_.score;
    steps_.push_back(end);
}

}  // namespace hokm::client
