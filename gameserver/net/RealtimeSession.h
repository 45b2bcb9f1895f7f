#pragma once
// One connected socket as the registry sees it. Both calls are thread-safe.

#include <string>

#include "gameserver/match/MatchTypes.h"

namespace hokm::server {

class RealtimeSession {
public:
    virtual ~RealtimeSession() = default;
    virtual const Presence& Who() const = 0;
    // Queues one text frame; a socket whose queue is full is closed.
    virtual void Deliver(std::string text) = 0;
    // Sends what is queued, then closes normally with the reason.
    virtual void Close(std::string reason) = 0;
};

}  // namespace hokm::server
