#pragma once
// A bot that keeps how long each of another bot's decisions took.

#include <vector>

#include "rules/Bot.h"

namespace hokm::sim {

class TimedBot final : public Bot {
public:
    // Decisions of several bots may share one record.
    TimedBot(Bot& bot, std::vector<double>& millisecondsTaken) : bot_(bot), taken_(millisecondsTaken) {}

    Suit ChooseHokm(const SeatView& view) override;
    std::size_t ChooseCard(const SeatView& view) override;

private:
    Bot& bot_;
    std::vector<double>& taken_;
};

// The 99th percentile of the times, 0 when none.
double Percentile99(std::vector<double> milliseconds);

}  // namespace hokm::sim
