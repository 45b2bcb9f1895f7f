#include "gameserver/match/MatchHub.h"

namespace hokm::server {

struct MatchHub::Impl {
    EnvelopeSender& out;
    MatchResultSink& results;
    MatchSettings settings;
};

MatchHub::MatchHub(boost::asio::io_context&, EnvelopeSender& out, MatchResultSink& results,
                   MatchSettings settings)
    : impl_(std::make_unique<Impl>(Impl{out, results, settings})) {}

MatchHub::MatchHub(EnvelopeSender& out, MatchResultSink& results, MatchSettings settings,
                   std::uint64_t)
    : impl_(std::make_unique<Impl>(Impl{out, results, settings})) {}

MatchHub::~MatchHub() = default;

void MatchHub::HandleEnvelope(const Presence&, const nlohmann::json&) {}
void MatchHub::SessionClosed(const Presence&) {}
std::string MatchHub::CreateHokmMatch(const Presence&, const nlohmann::json&) { return {}; }
std::size_t MatchHub::ActiveMatches() const { return 0; }
void MatchHub::AdvanceTime(int) {}

}  // namespace hokm::server
