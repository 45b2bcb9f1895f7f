/*
 * Writes finished matches and their summaries as JSON and reads them back in two ways. Summaries
 * are read tolerantly, while full records go through StrictReader, which refuses the input at the
 * first problem and describes it in error. ParseMatchRecordText parses the text, ParseMatchRecord
 * checks the top-level fields, and ReadRound and ReadCard work down the nested lists, lengthening
 * the message prefix on the way. A key written by ToJson must stay in step with its reader, or
 * stored records stop loading.
 */
#include "protocol/MatchHistory.h"

#include <algorithm>

#include "protocol/CardText.h"

namespace hokm::protocol {

namespace {

// Strict readers: each answers false and names the key when it is absent or of another type.
class StrictReader {
public:
    // Keeps references to object and error, so both must outlive the reader; where is a prefix put
    // before each message.
    StrictReader(const Json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {}

    bool Text(const char* key, std::string& out) {
        const Json* v = Field(key);
        if (!v || !v->is_string()) return Wrong(key, "text");
        out = v->get<std::string>();
        return true;
    }
    bool Bool(const char* key, bool& out) {
        const Json* v = Field(key);
        if (!v || !v->is_boolean()) return Wrong(key, "true or false");
        out = v->get<bool>();
        return true;
    }
    // Both bounds are inclusive, and out is written only on success.
    bool Int(const char* key, std::int64_t& out, std::int64_t min, std::int64_t max) {
        const Json* v = Field(key);
        if (!v || !v->is_number_integer()) return Wrong(key, "a whole number");
        // An unsigned value above the signed 64-bit range would turn negative when read as int64,
        // so it is compared as unsigned first. The cast needs max to be non-negative.
        const bool huge = v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
        const auto value = huge ? max : v->get<std::int64_t>();
        if (huge || value < min || value > max)
            return Wrong(key, "from " + std::to_string(min) + " to " + std::to_string(max));
        out = value;
        return true;
    }
    // Reads through the 64-bit overload, chosen by the type of wide. The bounds are 32-bit
    // themselves, so a value that passes them can be narrowed without loss.
    bool Int(const char* key, std::int32_t& out, std::int32_t min, std::int32_t max) {
        std::int64_t wide = 0;
        if (!Int(key, wide, min, max)) return false;
        out = static_cast<std::int32_t>(wide);
        return true;
    }
    // Requires exactly count items, all text. A wrong item midway leaves the earlier ones in out,
    // so callers drop the result on false.
    bool Texts(const char* key, std::vector<std::string>& out, std::size_t count) {
        const Json* v = Field(key);
        if (!v || !v->is_array() || v->size() != count) return Wrong(key, std::to_string(count) + " texts");
        out.clear();
        for (const Json& item : *v) {
            if (!item.is_string()) return Wrong(key, std::to_string(count) + " texts");
            out.push_back(item.get<std::string>());
        }
        return true;
    }
    // The pointer leads into the parsed document and is valid only while that lives; on null,
    // error is already set.
    const Json* Array(const char* key) {
        const Json* v = Field(key);
        if (!v || !v->is_array()) {
            Wrong(key, "a list");
            return nullptr;
        }
        return v;
    }
    const Json* Object(const char* key) {
        const Json* v = Field(key);
        if (!v || !v->is_object()) {
            Wrong(key, "an object");
            return nullptr;
        }
        return v;
    }
    // Always false, so a reader can return it directly as its own failure.
    bool Fail(const std::string& message) {
        error_ = where_ + message;
        return false;
    }

private:
    const Json* Field(const char* key) const { return FieldOf(object_, key); }
    bool Wrong(const char* key, const std::string& expected) {
        return Fail(std::string(key) + " must be " + expected);
    }

    const Json& object_;
    std::string where_;
    std::string& error_;
};

// 2^53: up to here a double holds every whole number exactly, which matters to JSON readers that
// keep numbers as doubles.
constexpr std::int64_t kMaxTime = std::int64_t{1} << 53;

bool ReadCard(const Json& j, const std::string& where, RecordedCard& out, std::string& error) {
    // Tested before any field, since FieldOf finds nothing in a non-object and the message would
    // blame the first key instead.
    if (!j.is_object()) {
        error = where + "must be an object";
        return false;
    }
    StrictReader r(j, where, error);
    const Json* card = nullptr;
    // card is assigned only after player has passed; the short circuit returns before it could be
    // used as null.
    if (!r.Int("player", out.player, 1, 4) || !(card = r.Object("card"))) return false;
    // The prefixes add up: a mistyped suit in the fifth card of round 2 gives "round 2: card 5:
    // card: suit must be text".
    StrictReader c(*card, where + "card: ", error);
    if (!c.Text("suit", out.card.suit) || !c.Text("value", out.card.value)) return false;
    // Uses the strict parsers, because the lenient ones would turn an unknown text into a valid
    // card and hide the damage.
    if (!ParseServerSuit(out.card.suit) || !ParseServerRank(out.card.value))
        return r.Fail("card " + out.card.suit + " " + out.card.value + " is not a card");
    return r.Int("at", out.at, 0, kMaxTime) && r.Bool("auto_played", out.auto_played);
}

bool ReadRound(const Json& j, const std::string& where, RecordedRound& out, std::string& error) {
    if (!j.is_object()) {
        error = where + "must be an object";
        return false;
    }
    StrictReader r(j, where, error);
    if (!r.Int("round", out.round, 1, 1'000'000) || !r.Int("hakem", out.hakem, 1, 4) ||
        !r.Text("commitment", out.commitment) || !r.Text("seed", out.seed) || !r.Text("trump", out.trump) ||
        !r.Int("trump_at", out.trump_at, 0, kMaxTime))
        return false;
    // The key itself is required, but an empty trump is accepted and skips the suit check.
    if (!out.trump.empty() && !ParseServerSuit(out.trump)) return r.Fail("trump " + out.trump + " is not a suit");
    const Json* cards = r.Array("cards");
    if (!cards) return false;
    // Positions in messages count from 1. The first bad card ends the whole round, leaving out
    // partly filled.
    for (std::size_t i = 0; i < cards->size(); ++i) {
        RecordedCard card;
        if (!ReadCard((*cards)[i], where + "card " + std::to_string(i + 1) + ": ", card, error)) return false;
        out.cards.push_back(std::move(card));
    }
    return true;
}

}  // namespace

OrderedJson ToJson(const RecordedCard& c) {
    OrderedJson j;
    j["player"] = c.player;
    j["card"] = ToJson(c.card);
    j["at"] = c.at;
    j["auto_played"] = c.auto_played;
    return j;
}

OrderedJson ToJson(const RecordedRound& r) {
    OrderedJson j;
    j["round"] = r.round;
    j["hakem"] = r.hakem;
    j["commitment"] = r.commitment;
    j["seed"] = r.seed;
    j["trump"] = r.trump;
    j["trump_at"] = r.trump_at;
    j["cards"] = ToJsonArray(r.cards);
    return j;
}

// These keys are the ones ParseMatchRecord demands; renaming or dropping one here makes newly
// written records unreadable to it.
OrderedJson ToJson(const MatchRecord& m) {
    OrderedJson j;
    j["version"] = m.version;
    j["match_id"] = m.match_id;
    j["stake"] = m.stake;
    j["round_count"] = m.round_count;
    j["finished_at"] = m.finished_at;
    j["player_ids"] = m.player_ids;
    j["player_names"] = m.player_names;
    j["rounds"] = ToJsonArray(m.rounds);
    j["winner"] = m.winner;
    j["scoreA"] = m.scoreA;
    j["scoreB"] = m.scoreB;
    j["resigned"] = m.resigned;
    return j;
}

OrderedJson ToJson(const MatchSummary& s) {
    OrderedJson j;
    j["match_id"] = s.match_id;
    j["stake"] = s.stake;
    j["round_count"] = s.round_count;
    j["finished_at"] = s.finished_at;
    j["player_ids"] = s.player_ids;
    j["player_names"] = s.player_names;
    j["place"] = s.place;
    j["winner"] = s.winner;
    j["scoreA"] = s.scoreA;
    j["scoreB"] = s.scoreB;
    j["resigned"] = s.resigned;
    return j;
}

// Unlike the strict reader this does not insist on four players: the lists take whatever length
// arrives, and items that are not text become empty strings.
void FromJson(const Json& j, MatchSummary& s) {
    ReadField(j, "match_id", s.match_id);
    ReadField(j, "stake", s.stake);
    ReadField(j, "round_count", s.round_count);
    ReadField(j, "finished_at", s.finished_at);
    ReadField(j, "player_ids", s.player_ids);
    ReadField(j, "player_names", s.player_names);
    ReadField(j, "place", s.place);
    ReadField(j, "winner", s.winner);
    ReadField(j, "scoreA", s.scoreA);
    ReadField(j, "scoreB", s.scoreB);
    ReadField(j, "resigned", s.resigned);
}

std::optional<MatchRecord> ParseMatchRecord(const Json& j, std::string& error) {
    if (!j.is_object()) {
        error = "the match record is not a JSON object";
        return std::nullopt;
    }
    MatchRecord m;
    StrictReader r(j, "", error);
    // Version is read and compared before the other fields, so a record of another layout is
    // reported as an unknown version rather than as some missing key.
    if (!r.Int("version", m.version, 0, 1'000'000)) return std::nullopt;
    if (m.version != kMatchRecordVersion) {
        r.Fail("version " + std::to_string(m.version) + " is not a known record version");
        return std::nullopt;
    }
    // Evaluation stops at the first failure, so error names the earliest bad key in this order.
    if (!r.Text("match_id", m.match_id) || !r.Int("stake", m.stake, 0, 1'000'000) ||
        !r.Int("round_count", m.round_count, 1, 1'000'000) || !r.Int("finished_at", m.finished_at, 0, kMaxTime) ||
        !r.Texts("player_ids", m.player_ids, 4) || !r.Texts("player_names", m.player_names, 4) ||
        !r.Text("winner", m.winner) || !r.Int("scoreA", m.scoreA, 0, 1'000'000) ||
        !r.Int("scoreB", m.scoreB, 0, 1'000'000) || !r.Bool("resigned", m.resigned))
        return std::nullopt;
    if (m.match_id.empty()) {
        r.Fail("match_id must not be empty");
        return std::nullopt;
    }
    if (m.winner != "teamA" && m.winner != "teamB") {
        r.Fail("winner must be teamA or teamB");
        return std::nullopt;
    }
    const Json* rounds = r.Array("rounds");
    if (!rounds) return std::nullopt;
    for (std::size_t i = 0; i < rounds->size(); ++i) {
        // A fresh round for each pass matters because ReadRound appends to out.cards without
        // clearing it.
        RecordedRound round;
        if (!ReadRound((*rounds)[i], "round " + std::to_string(i + 1) + ": ", round, error)) return std::nullopt;
        m.rounds.push_back(std::move(round));
    }
    return m;
}

std::optional<MatchRecord> ParseMatchRecordText(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value. Valid JSON that is not
    // an object passes this test and is refused by ParseMatchRecord with its own message.
    const Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        error = "the match record is not valid JSON";
        return std::nullopt;
    }
    return ParseMatchRecord(parsed, error);
}

// Copies the shared fields and leaves out version and rounds. place is the one value not taken
// from the record and is stored unchecked.
MatchSummary SummaryOf(const MatchRecord& record, int place) {
    MatchSummary s;
    s.match_id = record.match_id;
    s.stake = record.stake;
    s.round_count = record.round_count;
    s.finished_at = record.finished_at;
    s.player_ids = record.player_ids;
    s.player_names = record.player_names;
    s.place = place;
    s.winner = record.winner;
    s.scoreA = record.scoreA;
    s.scoreB = record.scoreB;
    s.resigned = record.resigned;
    return s;
}

}  // namespace hokm::protocol
