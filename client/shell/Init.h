#pragma once
// The settings of the current game and the identities of the computer
// players, held for the whole run. Plain statics: the screens that start a
// game write them, the controllers and views read them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hokm::client {

class Init {
public:
    // Settings of the current or next game.
    static inline int myLevel = 0;
    static inline int roundCount = 0;
    static inline int table = 0;
    static inline bool isOnline = false;
    static inline bool isMatchmakingGame = false;
    static inline bool isInGame = false;
    static inline int enterance = 0;
    static inline int reward = 0;
    static inline int xpReward = 0;
    static inline int xpRewardLoser = 0;
    static inline int cupReward = 0;
    static inline int cupRewardLoser = 0;
    static inline bool hasChat = false;
    static inline bool hasEmoji = false;
    static inline bool hasBor = false;

    // Bot identities: the nickname and avatar pools and the four slots
    // chosen for the current matchmaking search (slot n - 1 is bot ai_n).
    static const std::vector<std::string> femaleBotNames;
    static const std::vector<std::string> maleBotNames;
    static const std::vector<int> femaleAvatarIds;
    static const std::vector<int> maleAvatarIds;
    static std::array<std::string, 4> selectedBotNames;
    static std::array<int, 4> selectedBotAvatars;
    static std::array<int, 4> botLvls;

    // Draws a gender, a nickname, an avatar and a level 1..6 for each slot.
    static void SelectBotNamesAndAvatars();

    // Lookups by a bot's id or name ("ai_3"). An id that does not name a
    // slot 1..4 yields the id itself as name, level 1 and avatar 0.
    static std::string GetBotName(std::string_view id);
    static int GetBotLvl(std::string_view id);
    static int GetBotAvatarIndex(std::string_view id);

    // The slot an id names (0..3), or -1.
    static int BotSlot(std::string_view id);

    static constexpr int kDefaultBotLevel = 1;
    static constexpr int kDefaultBotAvatar = 0;
};

}  // namespace hokm::client
