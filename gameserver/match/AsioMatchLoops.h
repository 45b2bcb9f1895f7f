#pragma once
// The live server's loops: one asio strand each on the network threads, and
// cryptographic shuffles.

#include <boost/asio/io_context.hpp>

#include "gameserver/match/MatchLoops.h"

namespace hokm::server {

class AsioMatchLoops : public MatchLoops {
public:
    AsioMatchLoops(boost::asio::io_context& io, std::size_t inputLimit) : io_(io), inputLimit_(inputLimit) {}

    std::shared_ptr<MatchLoop> Make() override;
    std::unique_ptr<RandomSource> Shuffler() override;
    void AdvanceTime(int) override {}

private:
    boost::asio::io_context& io_;
    std::size_t inputLimit_;
};

}  // namespace hokm::server
