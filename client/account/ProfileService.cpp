/*
 * Writes the player's account on the server and keeps the local copy in step by reading the
 * account back after a write. Changes from the wallet and from wins and losses become a partial
 * ProfileUpdate, which is merged over the current record and sent through the same write without
 * waiting for it. Other players' accounts are fetched in batches and cached. Account deletion
 * clears the preferences only after the server call has succeeded.
 */
#include "client/account/ProfileService.h"

#include <algorithm>

#include "client/account/ProfileRecord.h"
#include "client/account/UserProfile.h"
#include "client/account/WalletService.h"
#include "client/account/WalletState.h"
#include "client/platform/GameServerError.h"
#include "client/server/Background.h"
#include "client/server/RandomHelper.h"
#include "client/server/ServerLink.h"
#include "client/shell/Init.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

constexpr double kFailedWriteWaitSeconds = 1.0;
constexpr int kUserNameLength = 8;
constexpr const char* kBotPrefix = "ai_";

// An empty string becomes no value rather than an empty value, so a field cannot be cleared
// through an update.
std::optional<std::string> Given(const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}

}  // namespace

ProfileService::ProfileService(ServerLink& link, hokm::Scheduler& scheduler, hokm::Prefs& prefs, UserProfile& profile,
                               WalletService& wallet, Hooks hooks)
    : link_(link), scheduler_(scheduler), prefs_(prefs), profile_(profile), wallet_(wallet), hooks_(std::move(hooks)) {}

// The country stays empty, so BuildUpdate leaves the location out; all seven packed fields come
// from the starter record.
ProfileUpdate ProfileService::InitialUpdate() {
    ProfileUpdate update;
    update.username = RandomHelper::GenerateRandomString(kUserNameLength);
    update.displayName = kDisplayNamePrefix + std::to_string(UniformRandom::Range(99, 999999));
    const ProfileRecord record = ProfileRecord::Initial(std::to_string(UniformRandom::Range(0, 2)));
    update.avatarID = record[ProfileRecord::avatarID];
    update.instaID = record[ProfileRecord::instaID];
    update.level = record[ProfileRecord::level];
    update.coin = record[ProfileRecord::coin];
    update.bor = record[ProfileRecord::bor];
    update.vip = record[ProfileRecord::vip];
    update.winLoseString = record[ProfileRecord::winLoseString];
    update.totalTroghy = "0";
    return update;
}

ApiAccountUpdate ProfileService::BuildUpdate(const ProfileUpdate& update, const ApiUser& current) {
    ProfileRecord record = ProfileRecord::Unpack(current.avatar_url);
    // The order must match ProfileRecord::Field, since one index picks both the source here and
    // the target in the record. With only coin set to "50", index 3 is replaced and the other six
    // keep the values unpacked from the current account.
    const std::string* given[ProfileRecord::kFieldCount] = {&update.avatarID, &update.instaID, &update.level,
                                                            &update.coin,     &update.bor,     &update.vip,
                                                            &update.winLoseString};
    for (std::size_t i = 0; i < ProfileRecord::kFieldCount; ++i) {
        if (!given[i]->empty()) record.fields[i] = *given[i];
    }
    ApiAccountUpdate account;
    // Fields not given are left out, so the server keeps what it holds (the
    // session's user name, say, is older than the account's after a change).
    account.username = Given(update.username);
    account.display_name = Given(update.displayName);
    account.avatar_url = record.Pack();
    account.location = Given(update.country);
    if (!update.totalTroghy.empty()) account.timezone = TrophyField(update.totalTroghy);
    return account;
}

// Not a coroutine itself: the update is merged with the profile as it stands at the call, before
// the write is awaited.
Task<bool> ProfileService::UpdateProfile(bool initial, ProfileUpdate update) {
    return WriteProfile(initial, BuildUpdate(initial ? InitialUpdate() : update, profile_.record()));
}

// True means the write went through and the account was read back. False can also follow a
// successful write whose read failed, so it does not prove that the server kept the old values.
Task<bool> ProfileService::WriteProfile(bool initial, ApiAccountUpdate account) {
    std::string failure;
    try {
        Task<> write = link_.UpdateAccount(account);
        co_await write;
        co_await ReadOwnProfile();
        co_return true;
    } catch (const std::exception& e) {
        // C++ does not allow co_await inside a catch handler, so the text is kept and the wait
        // happens below.
        failure = e.what();
    }
    Log::Warning("UpdateProfile failed: " + failure);
    if (!initial && failure.find("already") != std::string::npos && hooks_.mobileIsSaved) hooks_.mobileIsSaved();
    co_await Wait(kFailedWriteWaitSeconds);
    co_return false;
}

Task<> ProfileService::ReadOwnProfile() {
    const std::string me = link_.SessionUserId();
    Task<std::vector<ApiUser>> lookup = link_.GetUsers(std::vector<std::string>{me});
    std::vector<ApiUser> users = co_await lookup;
    // Matched by id rather than taken as the first entry. Without a match the throw comes before
    // Assign, so the local record stays as it was.
    auto own = std::find_if(users.begin(), users.end(), [&me](const ApiUser& u) { return u.id == me; });
    if (own == users.end())
        throw GameServerError(GameServerError::Kind::BadAnswer, "the server did not return the player's account");
    profile_.Assign(*own);
}

void ProfileService::UpdateWalletInProfile(int lvl) {
    ProfileUpdate update;
    update.level = std::to_string(lvl);
    update.coin = std::to_string(wallet_.state().coins());
    update.bor = std::to_string(wallet_.state().bors());
    update.vip = wallet_.IsVip() ? "1" : "0";
    StartWithoutWaiting(scheduler_, UpdateProfile(false, update), "UpdateWalletInProfile", lifetime_.Watch());
}

void ProfileService::UpdateWinLoseTroghy(int win, int lose, int troghy) {
    const ApiUser& current = profile_.record();
    auto counters = WinLoseRecord::Parse(ProfileRecord::Unpack(current.avatar_url)[ProfileRecord::winLoseString]);
    auto trophies = TrophiesOf(current.timezone);
    // Both parts must be readable, because the new totals are built on the old ones. The legacy
    // "-" holds no total, so it ends here too.
    if (!counters || !trophies) {
        Log::Warning("UpdateWinLoseTroghy: the stored record cannot be read; nothing written");
        return;
    }
    counters->Add(win, lose, Init::table);
    ProfileUpdate update;
    // A stored "12|x" and a troghy of 5 give "17", which TrophyField later turns into "17|x".
    update.totalTroghy = std::to_string(troghy + *trophies);
    update.winLoseString = counters->ToString();
    StartWithoutWaiting(scheduler_, UpdateProfile(false, update), "UpdateWinLoseTroghy", lifetime_.Watch());
}

// Returns just the accounts fetched by this call; those cached earlier are found in
// receivedProfiles().
Task<std::vector<ApiUser>> ProfileService::GetProfiles(std::vector<std::string> ids) {
    std::vector<std::string> wanted;
    for (const std::string& id : ids) {
        if (id.rfind(kBotPrefix, 0) == 0 || receivedProfiles_.count(id)) continue;
        if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) wanted.push_back(id);
    }
    std::vector<ApiUser> users;
    // One lookup per kUsersPerLookup ids, the server's limit.
    for (std::size_t first = 0; first < wanted.size(); first += kUsersPerLookup) {
        // With 250 ids the batches cover 0 to 99, 100 to 199 and 200 to 249; min keeps the last
        // one inside the list.
        const auto from = wanted.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to = wanted.begin() + static_cast<std::ptrdiff_t>(std::min(wanted.size(), first + kUsersPerLookup));
        Task<std::vector<ApiUser>> lookup = link_.GetUsers(std::vector<std::string>(from, to));
        std::vector<ApiUser> found = co_await lookup;
        for (ApiUser& user : found) {
            // The cache takes its copy first, because the move below gives the contents of user
            // away.
            receivedProfiles_.emplace(user.id, user);
            users.push_back(std::move(user));
        }
    }
    co_return users;
}

Task<bool> ProfileService::DeleteAccount() {
    try {
        co_await link_.DeleteAccountOnServer();
    } catch (const std::exception& e) {
        Log::Warning(std::string("DeleteAccount failed: ") + e.what());
        co_return false;
    }
    prefs_.DeleteAll();
    Log::Info("AccountDeleted");
    if (hooks_.quitApp) hooks_.quitApp();
    co_return true;
}

}  // namespace hokm::client
