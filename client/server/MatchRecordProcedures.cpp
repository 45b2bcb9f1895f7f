/*
 * Fetches finished matches from the server and turns the JSON answers into records.
 * ListMatchRecords goes through RemoteProcedure, which decodes with the first FromJson and reduces
 * a refusal to a fixed value, while GetMatchRecord does the call and the decoding itself so that a
 * refusal's message survives.
 */
#include "client/server/MatchRecordProcedures.h"

#include "client/server/RemoteProcedure.h"

namespace hokm::client {

void FromJson(const protocol::Json& j, MatchRecordsAnswer& answer) {
    protocol::ReadField(j, "success", answer.success);
    protocol::ReadField(j, "message", answer.message);
    const protocol::Json* matches = protocol::FieldOf(j, "matches");
    if (!matches || !matches->is_array()) return;
    for (const protocol::Json& item : *matches) {
        // An entry that is not an object is skipped and the others are kept.
        if (!item.is_object()) continue;
        protocol::MatchSummary summary;
        protocol::FromJson(item, summary);
        answer.matches.push_back(std::move(summary));
    }
}

void FromJson(const protocol::Json& j, MatchRecordAnswer& answer) {
    protocol::ReadField(j, "success", answer.success);
    protocol::ReadField(j, "message", answer.message);
    if (const protocol::Json* record = protocol::FieldOf(j, "record")) answer.record = *record;
}

Task<std::optional<std::vector<protocol::MatchSummary>>> ListMatchRecords(ServerLink& link) {
    using Result = std::optional<std::vector<protocol::MatchSummary>>;
    // An accepted answer without matches gives an optional holding an empty list, distinct from
    // the empty optional of a refusal.
    return RemoteProcedure<MatchRecordsAnswer>(link, "list_match_records", Payload::None(), Result{},
                                               [](MatchRecordsAnswer& answer) { return Result(std::move(answer.matches)); });
}

Task<MatchRecordAnswer> GetMatchRecord(ServerLink& link, std::string matchId) {
    protocol::OrderedJson payload;
    payload["match_id"] = std::move(matchId);
    Task<std::string> call = link.CallProcedure("get_match_record", payload.dump());
    std::string text = co_await call;
    co_return DecodeAnswer<MatchRecordAnswer>("get_match_record", text);
}

}  // namespace hokm::client
