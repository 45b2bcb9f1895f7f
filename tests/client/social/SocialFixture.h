#pragma once
// Players for the social end-to-end tests: each is the real client started
// to the menu against a real hokm-server, with the menu's controller open
// (its friends page, chats, profile card and leaderboard page), all on one
// manual game clock. A player can be started again on the same device
// (its preferences kept), as a user reopening the app.

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "ClientHarness.h"
#include "ServerProcess.h"
#include "client/shell/Menu.h"
#include "platform/MemoryPrefs.h"

// Readable failures: texts as text, not as arrays of characters.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace hokm::client::testing {

class PlayerApp {
public:
    // The first player makes the game clock; the others share it.
    // port: where the client connects (a relay in front of the server); 0: the server.
    PlayerApp(const e2e::ServerProcess& server, std::string deviceId, PlayerApp* sameClockAs = nullptr,
              std::unique_ptr<MemoryPrefs> prefs = nullptr, int port = 0);
    ~PlayerApp();

    // Start-up to the menu, then the menu's opening; false when it did not get there.
    bool Start();
    // The same device opened again: a new app with these preferences.
    std::unique_ptr<PlayerApp> Reopened(PlayerApp* sameClockAs = nullptr);

    ClientHarness& h() { return *harness_; }
    HokmClient& client() { return harness_->client(); }
    Menu& menu() { return *menu_; }
    FriendsPanel& friends();
    std::string id() { return client().SessionUserId(); }
    QString username();
    // The footer's page, once its slide has ended.
    void OpenPage(int page);
    // Runs game time until done() holds. Between frames it gives the server
    // a moment to push (a match's end, a notification, a live message).
    bool Until(const std::function<bool()>& done, double maxSeconds = 10);
    template <class T>
    T Await(Task<T> task) {
        return h().Await(std::move(task));
    }
    void Await(Task<> task) { h().Await(std::move(task)); }

    // What the menu's panels were asked to show.
    QStringList messages;
    int loadingShown = 0;

private:
    const e2e::ServerProcess& server_;
    std::string deviceId_;
    std::unique_ptr<ClientHarness> harness_;
    std::unique_ptr<Menu> menu_;
};

HarnessOptions OptionsFor(const e2e::ServerProcess& server, std::string deviceId);

// The phone of a verified account: asks the server for a code, reads it
// from the development outbox and checks it; then the number may be the
// account's user name.
bool VerifyPhone(PlayerApp& player, const e2e::ServerProcess& server, const std::string& phone);

// Settled games at stake 1 (the server's default rows: a win is 10
// trophies, a loss 1). Both pay the entry, meet through the matchmaker
// (group: a query term of their own) and the loser resigns.
bool PlayAndSettle(PlayerApp& winner, PlayerApp& loser, const std::string& group);
// Pays, plays the computer and resigns: a settled loss.
bool LoseToTheComputer(PlayerApp& player);

}  // namespace hokm::client::testing
