#pragma once
// Random (version 4) UUIDs from the cryptographic generator: user, session,
// notification and match ids.

#include <string>

namespace hokm::server {

std::string NewUuid();

}  // namespace hokm::server
