/*
 * Derives a hex id from the machine id and the user id, or draws a random one where the machine
 * has no id. Derive gives equal ids for equal inputs, while the random path gives a new one on
 * each call.
 */
#include "client/platform/DeviceId.h"

#include <unistd.h>

#include <QByteArray>
#include <QSysInfo>

#include "platform/Hmac.h"
#include "platform/Random.h"

namespace hokm::client {
namespace {

constexpr const char* kPurpose = "hokm device id";
constexpr std::size_t kIdLength = 32;  // hex digits: 128 bits

}  // namespace

std::string DeviceId::Derive(const std::string& machineId, unsigned userId) {
    return HmacSha256Hex(machineId, std::string(kPurpose) + ":" + std::to_string(userId)).substr(0, kIdLength);
}

std::string DeviceId::ForThisMachine() {
    const std::string machine = QSysInfo::machineUniqueId().toStdString();
    if (!machine.empty()) return Derive(machine, static_cast<unsigned>(getuid()));
    CryptoRandom random;
    // 16 random bytes become 32 hex digits, the same length as a derived id.
    std::string bytes(kIdLength / 2, '\0');
    random.Fill(bytes.data(), bytes.size());
    return ToHex(bytes);
}

}  // namespace hokm::client
