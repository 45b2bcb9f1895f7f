#pragma once
// The player's public profile record on the server: the one write
// (UpdateProfile), the writes derived from play (UpdateWalletInProfile,
// UpdateWinLoseTroghy), the cache of other players' accounts (GetProfiles),
// account deletion, and reading the own account.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/platform/GameServerTypes.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm {
class Prefs;
class Scheduler;
}  // namespace hokm

namespace hokm::client {

class ServerLink;
class UserProfile;
class WalletService;

// The arguments of UpdateProfile; an empty one keeps the account's value.
struct ProfileUpdate {
    std::string username;
    std::string displayName;
    std::string avatarID;
    std::string instaID;
    std::string country;      // the account's location
    std::string totalTroghy;  // decimal trophy total
    std::string level;
    std::string coin;
    std::string bor;
    std::string vip;
    std::string winLoseString;
};

class ProfileService {
public:
    static constexpr const char* kDisplayNamePrefix = "کاربر";
    static constexpr std::size_t kUsersPerLookup = 100;

    struct Hooks {
        std::function<void()> quitApp;        // after the account is deleted
        std::function<void()> mobileIsSaved;  // a user name another account holds
    };

    ProfileService(ServerLink& link, hokm::Scheduler& scheduler, hokm::Prefs& prefs, UserProfile& profile,
                   WalletService& wallet, Hooks hooks);

    // Writes the record and reads the account back into myProfile; false
    // (after 1 s) when the write or the read failed.
    Task<bool> UpdateProfile(bool initial, ProfileUpdate update = {});
    // Level, coins, bors and VIP from the wallet copy; not waited for.
    void UpdateWalletInProfile(int lvl);
    // Adds to the win/loss counters (totals and the current stake's pair)
    // and the trophies; not waited for.
    void UpdateWinLoseTroghy(int win, int lose, int troghy);
    // Looks up the ids not yet cached (computer players skipped); nothing,
    // and no call, when none is left.
    Task<std::vector<ApiUser>> GetProfiles(std::vector<std::string> ids);
    const std::map<std::string, ApiUser>& receivedProfiles() const { return receivedProfiles_; }
    // Deletes the account; on success clears the preferences and quits.
    // False when the server did not delete it.
    Task<bool> DeleteAccount();
    // One lookup of the session's own account into myProfile.
    Task<> ReadOwnProfile();

    // The account update UpdateProfile sends: the seven record fields over
    // the current account's, the other fields only when given.
    static ApiAccountUpdate BuildUpdate(const ProfileUpdate& update, const ApiUser& current);
    // The update of a first profile: a random user name, display name and avatar.
    static ProfileUpdate InitialUpdate();

private:
    Task<bool> WriteProfile(bool initial, ApiAccountUpdate account);

    ServerLink& link_;
    hokm::Scheduler& scheduler_;
    hokm::Prefs& prefs_;
    UserProfile& profile_;
    WalletService& wallet_;
    Hooks hooks_;
    std::map<std::string, ApiUser> receivedProfiles_;
    hokm::Lifetime lifetime_;
};

}  // namespace hokm::client
