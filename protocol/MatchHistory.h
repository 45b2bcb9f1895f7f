#pragma once
// A finished match as the server keeps it: every round's seed and hokm and
// every card with its seat and time, and the final score. The server writes
// it when it settles the match; get_match_record serves it and the replay
// reads it (MatchReplay.h). Places are 1..4 as on the match wire.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/JsonFields.h"
#include "protocol/MatchRecords.h"

namespace hokm::protocol {

inline constexpr int kMatchRecordVersion = 1;

struct RecordedCard {
    std::int32_t player = 0;  // place
    PlayCard card;
    std::int64_t at = 0;  // ms since the match's first deal
    bool auto_played = false;
    bool operator==(const RecordedCard&) const = default;
};

struct RecordedRound {
    std::int32_t round = 0;  // from 1
    std::int32_t hakem = 0;  // place
    std::string commitment;  // hex
    std::string seed;        // hex
    std::string trump;       // suit name; "" when the round ended before the hokm
    std::int64_t trump_at = 0;
    std::vector<RecordedCard> cards;  // in playing order
    bool operator==(const RecordedRound&) const = default;
};

struct MatchRecord {
    std::int32_t version = kMatchRecordVersion;
    std::string match_id;
    std::int32_t stake = 0;
    std::int32_t round_count = 0;
    std::int64_t finished_at = 0;  // ms since 1970
    std::vector<std::string> player_ids;    // by place, 4
    std::vector<std::string> player_names;  // by place, 4
    std::vector<RecordedRound> rounds;
    std::string winner;  // "teamA" or "teamB"
    std::int32_t scoreA = 0;
    std::int32_t scoreB = 0;
    bool resigned = false;
    bool operator==(const MatchRecord&) const = default;
};

// One line of list_match_records.
struct MatchSummary {
    std::string match_id;
    std::int32_t stake = 0;
    std::int32_t round_count = 0;
    std::int64_t finished_at = 0;
    std::vector<std::string> player_ids;
    std::vector<std::string> player_names;
    std::int32_t place = 0;  // the caller's
    std::string winner;
    std::int32_t scoreA = 0;
    std::int32_t scoreB = 0;
    bool resigned = false;
    bool operator==(const MatchSummary&) const = default;
};

OrderedJson ToJson(const RecordedCard& card);
OrderedJson ToJson(const RecordedRound& round);
OrderedJson ToJson(const MatchRecord& record);
OrderedJson ToJson(const MatchSummary& summary);
// Tolerant, as every wire record.
void FromJson(const Json& j, MatchSummary& summary);

// Strict: every key present with its type, places 1..4, four players, a
// known version; otherwise nothing, and error names what is wrong.
std::optional<MatchRecord> ParseMatchRecord(const Json& j, std::string& error);
std::optional<MatchRecord> ParseMatchRecordText(std::string_view text, std::string& error);

// The summary of a record as one of its players sees it.
MatchSummary SummaryOf(const MatchRecord& record, int place);

}  // namespace hokm::protocol
