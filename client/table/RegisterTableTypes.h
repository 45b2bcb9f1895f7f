#pragma once
// Registers the table screen's C++ types with the Hokm QML module.

namespace hokm::client {

void RegisterTableTypes();

}  // namespace hokm::client
