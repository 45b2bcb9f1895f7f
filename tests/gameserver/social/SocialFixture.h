/*
 * Gives the social tests a set of services wired to one in-memory SQLite store, a manual clock and
 * a socket double. Building the fixture inserts the accounts alice, bob, carol and dave, so a test
 * can call a service at once. What a service stores is read back through the store, and what it
 * sends is parsed and kept per session until the test takes it. Users count as online only after
 * the test connects them.
 */
#pragma once
// Friends, channels and leaderboards over an in-memory database, a clock the
// test sets, and sockets that only record what reaches them.

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

#include "gameserver/api/AccountService.h"
#include "gameserver/api/ApiError.h"
#include "gameserver/api/NotificationService.h"
#include "gameserver/social/ChannelService.h"
#include "gameserver/social/FriendService.h"
#include "gameserver/social/Leaderboards.h"
#include "gameserver/store/SqliteStore.h"

namespace hokm::server::test {

using Json = nlohmann::json;

// 2026-12-23 07:14:01 UTC, a Wednesday.
constexpr std::int64_t kStart = 1'798'010'041'000;

// Stands in for both the per-session sender and the per-user directory, so both kinds of send end
// in the same inboxes. One mutex guards both maps.
class RecordingSockets : public EnvelopeSender, public SessionDirectory {
public:
    void Connect(const std::string& userId, const std::string& sessionId) {
        std::lock_guard lock(mutex_);
        sessionsOf_[userId].insert(sessionId);
    }
    void SendEnvelope(const std::string& sessionId, std::string envelopeJson) override {
        std::lock_guard lock(mutex_);
        received_[sessionId].push_back(Json::parse(envelopeJson));
    }
    bool IsOnline(const std::string& userId) const override {
        std::lock_guard lock(mutex_);
        return sessionsOf_.count(userId) != 0;
    }
    void SendToUser(const std::string& userId, const std::string& envelopeJson) override {
        // SendEnvelope locks the same non-recursive mutex, so the session ids are copied under the
        // lock and sent to after its release.
        std::set<std::string> sessions;
        {
            std::lock_guard lock(mutex_);
            if (sessionsOf_.count(userId)) sessions = sessionsOf_.at(userId);
        }
        for (const auto& s : sessions) SendEnvelope(s, envelopeJson);
    }
    void CloseUser(const std::string& userId, const std::string&) override {
        std::lock_guard lock(mutex_);
        // Only the sessions are forgotten: envelopes already received can still be taken.
        sessionsOf_.erase(userId);
    }
    // Everything that reached the session, oldest first, emptying its inbox.
    std::vector<Json> Take(const std::string& sessionId) {
        std::lock_guard lock(mutex_);
        return std::exchange(received_[sessionId], {});
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::string>> sessionsOf_;
    std::map<std::string, std::vector<Json>> received_;
};

class SocialFixture : public ::testing::Test {
protected:
    SocialFixture() : clock_(kStart), store_(":memory:") {
        config_.serverKey = "key";
        config_.tokenSecret = "secret";
        for (const char* name : {"alice", "bob", "carol", "dave"}) {
            AccountRecord a;
            a.id = std::string("id-") + name;
            a.customId = std::string("device-") + name;
            a.username = name;
            a.createTime = a.updateTime = kStart;
            store_.InsertAccount(a);
        }
    }
    static std::string Id(const std::string& name) { return "id-" + name; }
    // Without a session the id comes from the name: "alice" gives user "id-alice" on session
    // "s-alice".
    static Presence Who(const std::string& name, const std::string& session = "") {
        return {Id(name), session.empty() ? "s-" + name : session, name};
    }
    // Expects fn to throw an ApiError and returns its code. If fn returns normally the test is
    // marked failed, and Internal only fills the return value; other exceptions pass through.
    template <class Fn>
    static ErrorCode ErrorOf(Fn&& fn) {
        try {
            fn();
        } catch (const ApiError& e) {
            return e.Code();
        }
        ADD_FAILURE() << "accepted";
        return ErrorCode::Internal;
    }
    // The codes of the stored notifications of `user` sent by `sender`.
    std::vector<int> Stored(const std::string& user, const std::string& sender) {
        std::vector<int> codes;
        for (const auto& n : store_.ListNotifications(Id(user), 100, "").notifications)
            if (n.senderId == Id(sender)) codes.push_back(n.code);
        return codes;
    }

    // Members are built in declaration order, so the clock, config, store and sockets must stay
    // above the services constructed from them.
    ManualUtcClock clock_;
    ServerConfig config_;
    SqliteStore store_;
    RecordingSockets sockets_;
    AccountService accounts_{store_, config_, clock_, sockets_};
    NotificationService notifications_{store_, sockets_, clock_};
    FriendService friends_{store_, accounts_, notifications_, clock_, config_.social};
    ChannelService channels_{store_, notifications_, sockets_, clock_, config_.social};
    Leaderboards leaderboards_{store_, clock_};
};

}  // namespace hokm::server::test
