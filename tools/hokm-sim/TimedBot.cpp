/*
 * Forwards each decision to the wrapped bot and appends its milliseconds to the shared record,
 * which Percentile99 later reduces to one figure.
 */
#include "TimedBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace hokm::sim {
namespace {

template <class Decide>
auto Timed(std::vector<double>& taken, Decide decide) {
    const auto start = std::chrono::steady_clock::now();
    auto choice = decide();
    taken.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return choice;
}

}  // namespace

Suit TimedBot::ChooseHokm(const SeatView& view) {
    return Timed(taken_, [&] { return bot_.ChooseHokm(view); });
}

std::size_t TimedBot::ChooseCard(const SeatView& view) {
    return Timed(taken_, [&] { return bot_.ChooseCard(view); });
}

double Percentile99(std::vector<double> milliseconds) {
    if (milliseconds.empty()) return 0;
    // Nearest rank counted from 0: 150 times give ceil(148.5) - 1 = 148, the 149th smallest. An
    // empty list would wrap below 0, hence the return above.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(milliseconds.size()))) - 1;
    std::nth_element(milliseconds.begin(), milliseconds.begin() + static_cast<std::ptrdiff_t>(rank), milliseconds.end());
    return milliseconds[rank];
}

}  // namespace hokm::sim
