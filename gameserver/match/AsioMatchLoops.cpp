/*
 * Gives each match loop its own strand on the shared io_context, and each shuffler its own
 * CryptoRandom.
 */
#include "gameserver/match/AsioMatchLoops.h"

#include "gameserver/match/AsioMatchLoop.h"

namespace hokm::server {

std::shared_ptr<MatchLoop> AsioMatchLoops::Make() { return std::make_shared<AsioMatchLoop>(io_, inputLimit_); }

std::unique_ptr<RandomSource> AsioMatchLoops::Shuffler() { return std::make_unique<CryptoRandom>(); }

}  // namespace hokm::server
