#pragma once
// The development SMS sender: appends each message as one JSON line
// {"time": ISO 8601, "phone": "...", "text": "..."} to a file a tester reads
// (sms-outbox.jsonl in the data folder, mode 0600: it holds live codes).

#include <mutex>
#include <string>

#include "gameserver/api/UtcClock.h"
#include "gameserver/sms/SmsSender.h"

namespace hokm::server {

class OutboxSmsSender : public SmsSender {
public:
    OutboxSmsSender(std::string path, const UtcClock& clock) : path_(std::move(path)), clock_(clock) {}
    // The outbox file of a data folder.
    static std::string PathIn(const std::string& dataDir);

    void Send(const std::string& phone, const std::string& text) override;

private:
    std::string path_;
    const UtcClock& clock_;
    std::mutex mutex_;
};

}  // namespace hokm::server
