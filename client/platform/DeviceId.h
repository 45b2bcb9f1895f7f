#pragma once
// The platform's identifier of this device: stable for this machine and
// this user account. Derived from the machine id (systemd's /etc/machine-id)
// and the user's numeric id through HMAC-SHA256, so the machine id itself
// never leaves the machine; a machine without one gets a random id (the app
// stores the id it used, so it stays the same).

#include <string>

namespace hokm::client {

class DeviceId {
public:
    static std::string ForThisMachine();
    // The derivation, for a given machine id and user.
    static std::string Derive(const std::string& machineId, unsigned userId);
};

}  // namespace hokm::client
