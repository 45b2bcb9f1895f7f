#include "gameserver/config/ConfigFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

#include "platform/Hmac.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hokm::server {

namespace {

using Json = nlohmann::json;

template <typename Int>
constexpr long long TypeMin() {
    return std::is_signed_v<Int> ? static_cast<long long>(std::numeric_limits<Int>::min()) : 0;
}
template <typename Int>
constexpr long long TypeMax() {
    return std::cmp_less(std::numeric_limits<Int>::max(), std::numeric_limits<long long>::max())
               ? static_cast<long long>(std::numeric_limits<Int>::max())
               : std::numeric_limits<long long>::max();
}

// Walks one JSON object, consuming known keys; anything left over is an error.
class Section {
public:
    Section(const Json& json, std::string path) : json_(json), path_(std::move(path)) {
        if (!json_.is_object()) throw ConfigError(Where() + " must be an object");
    }

    template <typename Int>
    void Integer(const char* key, Int& out, long long min = std::numeric_limits<int>::min(),
                 long long max = std::numeric_limits<long long>::max()) {
        if (const Json* v = Take(key)) {
            if (!v->is_number_integer()) throw ConfigError(Where(key) + " must be an integer");
            // The field's own type bounds the range too, so that no value wraps.
            min = std::max(min, TypeMin<Int>());
            max = std::min(max, TypeMax<Int>());
            const long long value = v->get<long long>();
            if (value < min || value > max)
                throw ConfigError(Where(key) + " must be between " + std::to_string(min) + " and " +
                                  std::to_string(max));
            out = static_cast<Int>(value);
        }
    }
    void Number(const char* key, double& out, double min) {
        if (const Json* v = Take(key)) {
            if (!v->is_number()) throw ConfigError(Where(key) + " must be a number");
            out = v->get<double>();
            if (out < min) throw ConfigError(Where(key) + " must be at least " + std::to_string(min));
        }
    }
    void Text(const char* key, std::string& out) {
        if (const Json* v = Take(key)) {
            if (!v->is_string()) throw ConfigError(Where(key) + " must be a string");
            out = v->get<std::string>();
        }
    }
    void Boolean(const char* key, bool& out) {
        if (const Json* v = Take(key)) {
            if (!v->is_boolean()) throw ConfigError(Where(key) + " must be true or false");
            out = v->get<bool>();
        }
    }
    void Object(const char* key, const std::function<void(Section&)>& read) {
        if (const Json* v = Take(key)) {
            Section child(*v, Where(key));
            read(child);
            child.Finish();
        }
    }
    void Array(const char* key, const std::function<void(const Json&, const std::string&)>& read) {
        if (const Json* v = Take(key)) {
            if (!v->is_array()) throw ConfigError(Where(key) + " must be an array");
            for (std::size_t i = 0; i < v->size(); ++i) read((*v)[i], Where(key) + "[" + std::to_string(i) + "]");
        }
    }
    // Every member of an object, by name.
    void Each(const std::function<void(const std::string&, Section&)>& read) {
        for (auto it = json_.begin(); it != json_.end(); ++it) {
            Section child(it.value(), Where(it.key().c_str()));
            read(it.key(), child);
            child.Finish();
            seen_.push_back(it.key());
        }
    }
    void Finish() const {
        for (auto it = json_.begin(); it != json_.end(); ++it)
            if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
                throw ConfigError("unknown setting " + Where(it.key().c_str()));
    }

private:
    const Json* Take(const char* key) {
        seen_.emplace_back(key);
        auto it = json_.find(key);
        return it == json_.end() ? nullptr : &*it;
    }
    std::string Where(const char* key = nullptr) const {
        if (!key) return path_.empty() ? "the file" : path_;
        return path_.empty() ? std::string(key) : path_ + "." + key;
    }

    const Json& json_;
    std::string path_;
    std::vector<std::string> seen_;
};

void ReadStake(const Json& json, const std::string& where, StakeRow& row) {
    Section s(json, where);
    s.Integer("round", row.round, 1, 100);
    s.Integer("enterance", row.enterance, 0);
    s.Integer("reward", row.reward, 0);
    s.Integer("cupReward", row.cupReward, 0);
    s.Integer("xpReward", row.xpReward, 0);
    s.Integer("cupRewardLoser", row.cupRewardLoser, 0);
    s.Integer("xpRewardLoser", row.xpRewardLoser, 0);
    std::string level(BotLevelName(row.botLevel));
    s.Text("bot_level", level);
    const std::optional<BotLevel> parsed = ParseBotLevel(level);
    if (!parsed) throw ConfigError(where + ".bot_level must be easy, normal or hard, got \"" + level + "\"");
    row.botLevel = *parsed;
    s.Finish();
}

void ReadMatch(Section& s, MatchSettings& m) {
    s.Integer("bot_move_min_ms", m.botMoveMinMs, 0);
    s.Integer("bot_move_max_ms", m.botMoveMaxMs, 0);
    s.Integer("hokm_limit_ms", m.hokmLimitMs, 1);
    s.Integer("turn_limit_ms", m.turnLimitMs, 1);
    s.Integer("ping_interval_ms", m.pingIntervalMs, 1);
    s.Integer("matchmaker_interval_ms", m.matchmakerIntervalMs, 1);
    s.Integer("matchmaker_max_wait_ms", m.matchmakerMaxWaitMs, 0);
    s.Integer("finished_grace_ms", m.finishedGraceMs, 0);
    s.Integer("round_end_pause_ms", m.roundEndPauseMs, 0);
    s.Integer("start_wait_ms", m.startWaitMs, 0);
    s.Integer("hokm_reset_limit", m.hokmResetLimit, 0);
    s.Integer("reconnect_grace_ms", m.reconnectGraceMs, 0);
    s.Integer("result_retry_ms", m.resultRetryMs, 1);
    s.Integer("chat_relay_interval_ms", m.chatRelayIntervalMs, 1);
    s.Integer("chat_relay_burst", m.chatRelayBurst, 1);
    s.Integer("input_queue_limit", m.inputQueueLimit, 1);
    if (m.botMoveMaxMs < m.botMoveMinMs) throw ConfigError("match.bot_move_max_ms is below bot_move_min_ms");
}

void ReadSocial(Section& s, SocialSettings& social) {
    s.Integer("friend_limit", social.friendLimit, 1, 100000);
    s.Integer("chat_message_bytes", social.chatMessageBytes, 16, 60000);
    s.Number("chat_messages_per_second", social.chatMessagesPerSecond, 0.001);
    s.Number("chat_burst", social.chatBurst, 1);
    s.Integer("channels_per_socket", social.channelsPerSocket, 1, 1000);
}

void ReadEconomy(Section& s, ServerConfig& c) {
    s.Integer("initial_coins", c.initialCoins, 0);
    s.Integer("initial_bors", c.initialBors, 0);
    s.Object("avatars", [&](Section& avatars) {
        c.avatarPrices.clear();
        avatars.Each([&](const std::string& id, Section& price) {
            Price p;
            price.Integer("coin", p.coin, 0);
            price.Integer("gem", p.gem, 0);
            c.avatarPrices[id] = p;
        });
    });
    s.Array("free_card_designs", [&](const Json& v, const std::string& where) {
        if (!v.is_string()) throw ConfigError(where + " must be a string");
    });
    s.Array("name_change_prices", [&](const Json& v, const std::string& where) {
        if (!v.is_number_integer() || v.get<long long>() < 0)
            throw ConfigError(where + " must be a non-negative integer");
    });
    s.Array("daily_rewards", [&](const Json& v, const std::string& where) {
        DailyRewardEntry e;
        Section day(v, where);
        day.Text("currency", e.currency);
        day.Integer("amount", e.amount, 0);
        day.Text("design", e.design);
        day.Finish();
        if (e.currency != "coin" && e.currency != "gem" && e.currency != "card" && e.currency != "xp")
            throw ConfigError(where + ".currency must be coin, gem, card or xp");
        if (e.currency == "card" && e.design.empty()) throw ConfigError(where + ".design is needed for a card");
    });
    s.Integer("daily_reward_interval_ms", c.dailyRewardIntervalMs, 0);
    s.Integer("recent_online_limit", c.recentOnlineLimit, 1, 100000);
    s.Integer("referral_reward", c.referralReward, 0, std::numeric_limits<int>::max());
    s.Array("gift_prices", [&](const Json& v, const std::string& where) {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > std::numeric_limits<int>::max())
            throw ConfigError(where + " must be a non-negative integer");
    });
    s.Object("level_xp", [&](Section& levels) {
        levels.Integer("first", c.levelXp.first, 1, 1000000);
        levels.Integer("step", c.levelXp.step, 0, 1000000);
        levels.Integer("levels", c.levelXp.levels, 1, 1000);
    });
}

void ReadTables(Section& s, TableSettings& t) {
    s.Integer("private_table_fee", t.privateTableFee, 0, std::numeric_limits<int>::max());
    s.Integer("max_open_tables", t.maxOpenTables, 1, 1000000);
    s.Integer("away_close_ms", t.awayCloseMs, 0);
    s.Integer("sweep_interval_ms", t.sweepIntervalMs, 10);
}

void ReadArrays(const Json& economy, ServerConfig& c) {
    // The arrays are checked by ReadEconomy; here they replace the defaults.
    if (economy.contains("free_card_designs")) c.freeCardDesigns = economy["free_card_designs"].get<std::vector<std::string>>();
    if (economy.contains("name_change_prices")) {
        c.nameChangePrices = economy["name_change_prices"].get<std::vector<int>>();
        if (c.nameChangePrices.empty()) throw ConfigError("economy.name_change_prices must not be empty");
    }
    if (economy.contains("gift_prices")) c.giftPrices = economy["gift_prices"].get<std::vector<int>>();
    if (economy.contains("daily_rewards")) {
        c.dailyRewards.clear();
        for (const auto& day : economy["daily_rewards"])
            c.dailyRewards.push_back({day.value("currency", std::string("coin")), day.value("amount", 0),
                                      day.value("design", std::string())});
    }
}

}  // namespace

void ConfigFile::ParseListen(const std::string& text, ServerConfig& c) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) throw ConfigError("listen must be ADDRESS:PORT, got \"" + text + "\"");
    const std::string port = text.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) > 65535)
        throw ConfigError("listen port must be a number from 0 to 65535, got \"" + port + "\"");
    c.listenAddress = text.substr(0, colon);
    c.listenPort = std::stoi(port);
}

void ConfigFile::Apply(const Json& json, ServerConfig& c) {
    Section root(json, "");
    std::string listen;
    root.Text("listen", listen);
    if (!listen.empty()) ParseListen(listen, c);
    root.Integer("threads", c.threads, 0, 64);
    root.Text("database", c.database);
    root.Boolean("database_full_sync", c.databaseFullSync);
    root.Text("server_key", c.serverKey);
    root.Text("token_secret", c.tokenSecret);
    root.Object("session", [&](Section& s) {
        s.Integer("token_lifetime_ms", c.tokenLifetimeMs, 1);
        s.Integer("refresh_lifetime_ms", c.refreshLifetimeMs, 1);
    });
    root.Object("limits", [&](Section& s) {
        s.Integer("http_body_bytes", c.httpBodyLimit, 1024, 16 << 20);
        s.Integer("ws_message_bytes", c.wsMessageLimit, 1024, 16 << 20);
        s.Number("ws_messages_per_second", c.wsMessagesPerSecond, 0.001);
        s.Number("ws_burst", c.wsBurst, 1);
        s.Integer("send_queue_messages", c.sendQueueLimit, 1);
        s.Integer("idle_timeout_ms", c.idleTimeoutMs, 100);
        s.Integer("realtime_idle_timeout_ms", c.realtimeIdleTimeoutMs, 100, 3600000);
    });
    root.Object("features", [&](Section& s) {
        s.Boolean("online", c.features.online);
        s.Boolean("public_table", c.features.publicTable);
        s.Boolean("private_table", c.features.privateTable);
        s.Boolean("chat", c.features.chat);
        s.Boolean("table_vip", c.features.tableVip);
    });
    root.Integer("force_ver", c.forceVer, 0);
    std::size_t stakeRow = 0;
    root.Array("table_configs", [&](const Json& row, const std::string& where) {
        if (json["table_configs"].size() != c.stakes.size())
            throw ConfigError("table_configs must have exactly 4 rows");
        ReadStake(row, where, c.stakes[stakeRow++]);
    });
    root.Object("economy", [&](Section& s) { ReadEconomy(s, c); });
    if (json.contains("economy")) ReadArrays(json["economy"], c);
    root.Object("match", [&](Section& s) { ReadMatch(s, c.match); });
    root.Object("tables", [&](Section& s) { ReadTables(s, c.tables); });
    root.Object("social", [&](Section& s) { ReadSocial(s, c.social); });
    root.Object("cluster", [&](Section& s) {
        s.Text("redis", c.cluster.redis);
        s.Text("name", c.cluster.name);
        s.Integer("heartbeat_ms", c.cluster.heartbeatMs, 100, 60000);
        s.Integer("node_timeout_ms", c.cluster.nodeTimeoutMs, 300, 600000);
        s.Integer("database_connections", c.cluster.databaseConnections, 1, 256);
    });
    root.Text("code_check_procedure", c.codeCheckProcedure);
    root.Object("phone", [&](Section& s) {
        s.Text("sms_text", c.smsText);
        if (c.smsText.find("{code}") == std::string::npos) throw ConfigError("phone.sms_text must contain {code}");
    });
    root.Finish();
}

nlohmann::ordered_json ConfigFile::ToJson(const ServerConfig& c) {
    nlohmann::ordered_json j;
    j["listen"] = c.listenAddress + ":" + std::to_string(c.listenPort);
    j["threads"] = c.threads;
    j["database"] = c.database;
    j["database_full_sync"] = c.databaseFullSync;
    j["server_key"] = c.serverKey;
    j["token_secret"] = c.tokenSecret;
    j["session"] = {{"token_lifetime_ms", c.tokenLifetimeMs}, {"refresh_lifetime_ms", c.refreshLifetimeMs}};
    j["limits"] = {{"http_body_bytes", c.httpBodyLimit},        {"ws_message_bytes", c.wsMessageLimit},
                   {"ws_messages_per_second", c.wsMessagesPerSecond}, {"ws_burst", c.wsBurst},
                   {"send_queue_messages", c.sendQueueLimit},   {"idle_timeout_ms", c.idleTimeoutMs},
                   {"realtime_idle_timeout_ms", c.realtimeIdleTimeoutMs}};
    j["features"] = {{"online", c.features.online},
                     {"public_table", c.features.publicTable},
                     {"private_table", c.features.privateTable},
                     {"chat", c.features.chat},
                     {"table_vip", c.features.tableVip}};
    j["force_ver"] = c.forceVer;
    auto& stakes = j["table_configs"] = nlohmann::ordered_json::array();
    for (const StakeRow& r : c.stakes)
        stakes.push_back({{"round", r.round},
                          {"enterance", r.enterance},
                          {"reward", r.reward},
                          {"cupReward", r.cupReward},
                          {"xpReward", r.xpReward},
                          {"cupRewardLoser", r.cupRewardLoser},
                          {"xpRewardLoser", r.xpRewardLoser},
                          {"bot_level", std::string(BotLevelName(r.botLevel))}});
    auto& economy = j["economy"];
    economy["initial_coins"] = c.initialCoins;
    economy["initial_bors"] = c.initialBors;
    auto& avatars = economy["avatars"] = nlohmann::ordered_json::object();
    for (const auto& [id, price] : c.avatarPrices) avatars[id] = {{"coin", price.coin}, {"gem", price.gem}};
    economy["free_card_designs"] = c.freeCardDesigns;
    economy["name_change_prices"] = c.nameChangePrices;
    auto& daily = economy["daily_rewards"] = nlohmann::ordered_json::array();
    for (const auto& d : c.dailyRewards) {
        nlohmann::ordered_json day = {{"currency", d.currency}, {"amount", d.amount}};
        if (!d.design.empty()) day["design"] = d.design;
        daily.push_back(day);
    }
    economy["daily_reward_interval_ms"] = c.dailyRewardIntervalMs;
    economy["recent_online_limit"] = c.recentOnlineLimit;
    economy["referral_reward"] = c.referralReward;
    economy["gift_prices"] = c.giftPrices;
    economy["level_xp"] = {{"first", c.levelXp.first}, {"step", c.levelXp.step}, {"levels", c.levelXp.levels}};
    const MatchSettings& m = c.match;
    j["match"] = {{"bot_move_min_ms", m.botMoveMinMs},
                  {"bot_move_max_ms", m.botMoveMaxMs},
                  {"hokm_limit_ms", m.hokmLimitMs},
                  {"turn_limit_ms", m.turnLimitMs},
                  {"ping_interval_ms", m.pingIntervalMs},
                  {"matchmaker_interval_ms", m.matchmakerIntervalMs},
                  {"matchmaker_max_wait_ms", m.matchmakerMaxWaitMs},
                  {"finished_grace_ms", m.finishedGraceMs},
                  {"round_end_pause_ms", m.roundEndPauseMs},
                  {"start_wait_ms", m.startWaitMs},
                  {"hokm_reset_limit", m.hokmResetLimit},
                  {"reconnect_grace_ms", m.reconnectGraceMs},
                  {"result_retry_ms", m.resultRetryMs},
                  {"chat_relay_interval_ms", m.chatRelayIntervalMs},
                  {"chat_relay_burst", m.chatRelayBurst},
                  {"input_queue_limit", m.inputQueueLimit}};
    j["tables"] = {{"private_table_fee", c.tables.privateTableFee},
                   {"max_open_tables", c.tables.maxOpenTables},
                   {"away_close_ms", c.tables.awayCloseMs},
                   {"sweep_interval_ms", c.tables.sweepIntervalMs}};
    j["social"] = {{"friend_limit", c.social.friendLimit},
                   {"chat_message_bytes", c.social.chatMessageBytes},
                   {"chat_messages_per_second", c.social.chatMessagesPerSecond},
                   {"chat_burst", c.social.chatBurst},
                   {"channels_per_socket", c.social.channelsPerSocket}};
    j["cluster"] = {{"redis", c.cluster.redis},
                    {"name", c.cluster.name},
                    {"heartbeat_ms", c.cluster.heartbeatMs},
                    {"node_timeout_ms", c.cluster.nodeTimeoutMs},
                    {"database_connections", c.cluster.databaseConnections}};
    j["code_check_procedure"] = c.codeCheckProcedure;
    j["phone"] = {{"sms_text", c.smsText}};
    return j;
}

void ConfigFile::GenerateMissingSecrets(ServerConfig& c) {
    CryptoRandom random;
    if (c.serverKey.empty()) {
        static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int i = 0; i < 36; ++i) c.serverKey += kAlphabet[random.NextBelow(sizeof(kAlphabet) - 1)];
    }
    if (c.tokenSecret.empty()) {
        std::string bytes(32, '\0');
        random.Fill(bytes.data(), bytes.size());
        c.tokenSecret = ToHex(bytes);
    }
}

void ConfigFile::Write(const std::string& path, const ServerConfig& config) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw ConfigError("cannot write " + temp + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);
    const std::string text = ToJson(config).dump(2) + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw ConfigError("cannot write " + temp + ": " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        throw ConfigError("cannot replace " + path + ": " + std::strerror(errno));
}

void ConfigFile::KeepPrivate(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & 0077) == 0) return;
    // The file holds the server's secrets: nobody else may read it.
    if (::chmod(path.c_str(), 0600) == 0) Log::Warning(path + " was readable by others; made it private (0600)");
}

void ConfigFile::LoadOrCreate(const std::string& path, ServerConfig& config) {
    std::ifstream in(path);
    if (in) {
        KeepPrivate(path);
        std::stringstream text;
        text << in.rdbuf();
        Json json;
        try {
            json = Json::parse(text.str());
        } catch (const Json::parse_error& e) {
            throw ConfigError(path + " is not valid JSON: " + e.what());
        }
        try {
            Apply(json, config);
        } catch (const ConfigError& e) {
            throw ConfigError(path + ": " + e.what());
        }
    }
    if (!in || config.serverKey.empty() || config.tokenSecret.empty()) {
        GenerateMissingSecrets(config);
        Write(path, config);
    }
}

}  // namespace hokm::server
