#include "client/shell/Init.h"

#include <charconv>

#include "platform/Random.h"

namespace hokm::client {

const std::vector<std::string> Init::femaleBotNames = {
    "fati",       "eli8",        "yasi88",    "sara_gol",  "mahsa99",    "negin7",     "parisa22",
    "niloo",      "baran66",     "shadi3",    "setare_s",  "mina1370",   "roya_r",     "golnaz5",
    "hasti_h",    "ati_ati",     "elnaz.k",   "sepi77",    "nazi",       "bahar1",     "shiva00",
    "zari_jun",   "taraneh_t",   "مهسا",      "نازی۹۰",    "ستاره",      "گلی",        "پریا۷۷",
    "بهار_ناز",   "کاربر12456", "کاربر65412", "کاربر98565", "کاربر14587", "کاربر69874", "کاربر12365",
    "کاربر69854",
};

const std::vector<std::string> Init::maleBotNames = {
    "ali77",      "reza1",       "majidjj",   "mamad_gh",  "hamid60",    "saeed_s",    "amir2000",
    "mehdi_m",    "hossein14",   "javad_j",   "mohsen_king", "behnam7",  "arash_a",    "kian",
    "pouya99",    "sina_s",      "omid1",     "farhad_f",  "babak_b",    "navid88",    "hadi_h",
    "yasin",      "mamali",      "علی۷۷",     "رضا_کینگ",  "پوریا",      "محمد۱۳",     "سینا",
    "امیر_حکم",   "آرش",        "کاربر12456", "کاربر65412", "کاربر98565", "کاربر14587", "کاربر69874",
    "کاربر12365", "کاربر69854",
};

const std::vector<int> Init::femaleAvatarIds = {1, 3, 4, 7, 9, 11, 12, 14, 15};
const std::vector<int> Init::maleAvatarIds = {0, 2, 3, 5, 6, 8, 10, 11, 12, 13, 15};

std::array<std::string, 4> Init::selectedBotNames = {"ali77", "fati", "reza1", "yasi88"};
std::array<int, 4> Init::selectedBotAvatars = {0, 1, 2, 3};
std::array<int, 4> Init::botLvls = {1, 2, 1, 3};

namespace {

template <class T>
const T& Pick(const std::vector<T>& pool) {
    return pool[static_cast<std::size_t>(UniformRandom::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

void Init::SelectBotNamesAndAvatars() {
    for (std::size_t slot = 0; slot < 4; ++slot) {
        bool male = UniformRandom::Range(0, 2) == 1;
        selectedBotNames[slot] = Pick(male ? maleBotNames : femaleBotNames);
        selectedBotAvatars[slot] = Pick(male ? maleAvatarIds : femaleAvatarIds);
        botLvls[slot] = UniformRandom::Range(1, 7);
    }
}

int Init::BotSlot(std::string_view id) {
    constexpr std::string_view prefix = "ai_";
    if (id.substr(0, prefix.size()) != prefix) return -1;
    std::string_view number = id.substr(prefix.size());
    number = number.substr(0, number.find('_'));
    int n = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (error != std::errc{} || end != number.data() + number.size()) return -1;
    return n >= 1 && n <= 4 ? n - 1 : -1;
}

std::string Init::GetBotName(std::string_view id) {
    int slot = BotSlot(id);
    if (!isMatchmakingGame || slot < 0) return std::string(id);
    return selectedBotNames[static_cast<std::size_t>(slot)];
}

int Init::GetBotLvl(std::string_view id) {
    int slot = BotSlot(id);
    return slot < 0 ? kDefaultBotLevel : botLvls[static_cast<std::size_t>(slot)];
}

int Init::GetBotAvatarIndex(std::string_view id) {
    int slot = BotSlot(id);
    return slot < 0 ? kDefaultBotAvatar : selectedBotAvatars[static_cast<std::size_t>(slot)];
}

}  // namespace hokm::client
