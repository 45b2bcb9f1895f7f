#pragma once
// Sends one text message to a mobile number. An SMS gateway implements this; the
// server ships the development outbox (OutboxSmsSender). Called from any thread.

#include <stdexcept>
#include <string>

namespace hokm::server {

class SmsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SmsSender {
public:
    virtual ~SmsSender() = default;
    // Throws SmsError when the message could not be handed on.
    virtual void Send(const std::string& phone, const std::string& text) = 0;
};

}  // namespace hokm::server
