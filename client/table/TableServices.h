#pragma once
// The app services the table screen uses, gathered once so tests can hand
// in their own clock, preferences and sounds.

#include <QString>
#include <functional>

namespace hokm {
class Scheduler;
class Prefs;
class GameSounds;
}  // namespace hokm

namespace hokm::client {

struct TableServices {
    Scheduler* scheduler = nullptr;
    Prefs* prefs = nullptr;
    // Null plays no sounds.
    GameSounds* gameSounds = nullptr;
    std::function<void()> playBreakSfx;
    std::function<void(bool win)> playWinLoseSfx;
    std::function<void(const QString& event)> designEvent;
    // The chosen card design; without it the protected preference "SelectedCard".
    std::function<int()> cardDesign;

    // From AppServices::instance().
    static TableServices FromApp();
};

}  // namespace hokm::client
