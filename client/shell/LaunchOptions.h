#pragma once
// The test options the app was started with, for the screens that follow
// them: --play-online STAKE opens into matchmaking at that stake, and
// --autoplay has the computer strategy play the user's seat (through the
// same drag a finger makes) and, online, go back to matchmaking after each game.

namespace hokm::client {

struct LaunchOptions {
    static inline int playOnlineStake = 0;  // 1..4; 0: none
    static inline bool autoplay = false;
    // The menu has started the requested matchmaking once.
    static inline bool playOnlineStarted = false;
};

}  // namespace hokm::client
