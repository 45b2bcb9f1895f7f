#pragma once
// How the app was asked to start (command line, or a test).

#include <QString>
#include <optional>

#include "rules/BotLevel.h"

namespace hokm::client {

struct AppOptions {
    bool offline = false;      // open straight into an offline game, with no server
    int rounds = 3;            // rounds a team must win: 3, 5 or 7
    // The computer players' level; none: the one kept by the offline options.
    std::optional<BotLevel> level;
    bool manualClock = false;  // the game clock moves only by FrameDriver::Advance (tests)
    bool stats = false;        // print start-up, frame and memory figures
    bool sound = true;         // false: silent players (tests, headless runs)
    // The program that checks the audio in a child process: this one when empty.
    QString audioCheckProgram;
    QString serverHost;        // --server HOST:PORT; empty: the settings file's
    int serverPort = 0;
    QString serverKey;         // --server-key; empty: the settings file's
    int playOnline = 0;        // --play-online STAKE: straight into matchmaking at stake 1..4
    bool autoplay = false;     // the computer strategy plays the user's seat
};

}  // namespace hokm::client
