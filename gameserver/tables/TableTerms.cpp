#include "gameserver/tables/TableTerms.h"

#include "gameserver/api/ApiError.h"
#include "gameserver/rpc/PayloadReader.h"

namespace hokm::server {

namespace {

constexpr const char* kId = "create_table";
constexpr int kMaxRounds = 7;
constexpr std::int64_t kFeeStep = 100;

[[noreturn]] void Bad(const std::string& what) { throw ApiError(ErrorCode::InvalidArgument, std::string(kId) + ": " + what + "."); }

bool Boolean(const PayloadReader& reader, const char* key) {
    const auto& json = reader.Json();
    const auto it = json.find(key);
    if (it == json.end()) Bad(std::string("missing ") + key);
    if (!it->is_boolean()) Bad(std::string(key) + " must be true or false");
    return it->get<bool>();
}

}  // namespace

TableTerms TableTerms::Read(const std::string& payload) {
    const PayloadReader reader(kId, payload);
    TableTerms terms;
    terms.entrancePrice = reader.Int32("entrance_price");
    terms.roundCount = reader.Int32("round_count");
    terms.reward = reader.Int32("reward");
    terms.lvl = reader.Int32("lvl");
    terms.isPublic = Boolean(reader, "isPublic");
    terms.canBor = reader.Int32("canBor") == 1;
    terms.chat = reader.Int32("chat") == 1;
    terms.emoji = reader.Int32("emoji") == 1;
    terms.cardDesign = reader.Int32("max_players");
    reader.String("host_name");

    if (terms.entrancePrice < 0 || terms.entrancePrice % kFeeStep != 0)
        Bad("entrance_price must be 0 or more in whole hundreds");
    if (terms.reward != RewardFor(terms.entrancePrice))
        Bad("reward must be the fee × 1.5 (" + std::to_string(RewardFor(terms.entrancePrice)) + ")");
    if (terms.roundCount < 1 || terms.roundCount > kMaxRounds) Bad("round_count must be from 1 to 7");
    if (terms.lvl < 1) Bad("lvl must be 1 or more");
    if (terms.cardDesign < 0) Bad("max_players (the card design) must not be negative");
    return terms;
}

TableRecord TableTerms::Table() const {
    TableRecord t;
    t.entrancePrice = entrancePrice;
    t.roundCount = roundCount;
    t.reward = reward;
    t.lvl = lvl;
    t.isPublic = isPublic;
    t.canBor = canBor ? 1 : 0;
    t.chat = chat ? 1 : 0;
    t.emoji = emoji ? 1 : 0;
    t.cardDesign = cardDesign;
    return t;
}

}  // namespace hokm::server
