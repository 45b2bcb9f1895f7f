#pragma once
// A failure of a game-server call: the network (no connection, a timeout),
// the server (an error answer with its status and message), or an answer the
// client cannot read. what() is the server's message text, unchanged, so
// callers can look into it ("Already joined", "not found").

#include <stdexcept>
#include <string>

namespace hokm::client {

class GameServerError : public std::runtime_error {
public:
    enum class Kind { Transport, Timeout, Server, BadAnswer, NotConnected };

    GameServerError(Kind kind, std::string message, int httpStatus = 0, int code = 0)
        : std::runtime_error(std::move(message)), kind_(kind), httpStatus_(httpStatus), code_(code) {}

    Kind kind() const { return kind_; }
    int httpStatus() const { return httpStatus_; }  // 0 when no HTTP answer came
    int code() const { return code_; }              // the server's error code, 0 when none

private:
    Kind kind_;
    int httpStatus_;
    int code_;
};

}  // namespace hokm::client
