/*
 * Writes each message as one JSON line at the end of the outbox file, opening and closing the file
 * on every send. Failures to open or write are thrown as SmsError.
 */
#include "gameserver/sms/OutboxSmsSender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "gameserver/api/TimeText.h"

namespace hokm::server {

std::string OutboxSmsSender::PathIn(const std::string& dataDir) {
    // Without a data folder the file lands in the working directory.
    return dataDir.empty() ? "sms-outbox.jsonl" : dataDir + "/sms-outbox.jsonl";
}

void OutboxSmsSender::Send(const std::string& phone, const std::string& text) {
    const nlohmann::ordered_json line = {{"time", IsoMilliseconds(clock_.NowMs())}, {"phone", phone}, {"text", text}};
    const std::string bytes = line.dump() + "\n";
    std::lock_guard lock(mutex_);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw SmsError("cannot open " + path_ + ": " + std::strerror(errno));
    // One write of the whole line, so a reader never sees half a message.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    // A short write sets no errno, so it is reported as EIO.
    if (written != static_cast<ssize_t>(bytes.size()))
        throw SmsError("cannot write " + path_ + ": " + std::strerror(written < 0 ? error : EIO));
}

}  // namespace hokm::server
