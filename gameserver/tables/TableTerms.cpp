/*
 * Checks the terms a host asks for and turns them into a table record. Table copies the fields as
 * they are, so bad terms reach the record unless Check has run first.
 */
#include "gameserver/tables/TableTerms.h"

#include "gameserver/api/ApiError.h"

namespace hokm::server {

namespace {

constexpr int kMaxRounds = 7;
constexpr std::int64_t kFeeStep = 100;

[[noreturn]] void Bad(const std::string& what) {
    throw ApiError(ErrorCode::InvalidArgument, "create_table: " + what + ".");
}

}  // namespace

void TableTerms::Check() const {
    if (entrancePrice < 0 || entrancePrice % kFeeStep != 0) Bad("entrance_price must be 0 or more in whole hundreds");
    // The reward is only compared with the fee, never corrected. Whole hundreds are already
    // ensured here, so halving loses nothing: a fee of 300 needs exactly 450.
    if (reward != RewardFor(entrancePrice))
        Bad("reward must be the fee × 1.5 (" + std::to_string(RewardFor(entrancePrice)) + ")");
    if (roundCount < 1 || roundCount > kMaxRounds) Bad("round_count must be from 1 to 7");
    if (lvl < 1) Bad("lvl must be 1 or more");
    if (cardDesign < 0) Bad("max_players (the card design) must not be negative");
}

TableRecord TableTerms::Table() const {
    TableRecord t;
    t.entrancePrice = entrancePrice;
    t.roundCount = roundCount;
    t.reward = reward;
    t.lvl = lvl;
    t.isPublic = isPublic;
    // The record takes these three switches as 1 or 0.
    t.canBor = canBor ? 1 : 0;
    t.chat = chat ? 1 : 0;
    t.emoji = emoji ? 1 : 0;
    t.cardDesign = cardDesign;
    return t;
}

}  // namespace hokm::server
