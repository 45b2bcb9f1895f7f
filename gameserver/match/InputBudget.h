#pragma once
// How much player input may wait for one match loop: a limit per sender and
// kind, so one seat cannot crowd out the others, and chat and gifts never
// crowd out a hokm choice or a card. Thread-safe.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace hokm::server {

enum class InputKind {
    Move,     // what the game needs: ready, the round count, the hokm, a card, the state, resigning
    Chatter,  // chat, emoji and gifts
};

class InputBudget {
public:
    explicit InputBudget(std::size_t limitPerSender) : limit_(limitPerSender) {}

    // False when this sender already has its limit of this kind waiting.
    bool Take(const std::string& sender, InputKind kind);
    // One of them has run (or was dropped).
    void Give(const std::string& sender, InputKind kind);

private:
    std::size_t limit_;
    std::mutex mutex_;
    std::map<std::pair<std::string, InputKind>, std::size_t> waiting_;
};

}  // namespace hokm::server
