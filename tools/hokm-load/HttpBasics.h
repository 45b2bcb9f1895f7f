#pragma once
// Small pieces both the match players and the daily-claim burst use to reach the server.

#include <string>

#include <boost/asio/ip/tcp.hpp>

#include "tools/hokm-load/LoadOptions.h"

namespace hokm::load {

std::string Base64(const std::string& in);
boost::asio::ip::tcp::endpoint Endpoint(const LoadOptions& options);
// The index with at least six digits, as in custom ids and user names.
std::string Padded(int index);

}  // namespace hokm::load
