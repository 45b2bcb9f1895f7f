// Saves a picture of a social screen of the whole app, against a real
// hokm-server of its own (a free loopback port, a fresh data folder) that
// other players have filled first:
//   hokm-social-screenshot <out.png> <what>
// what: friends, requests, search (the friends page's tabs), chat (a direct
// chat with a friend), public (the public room), leaderboard, profile (a
// friend's card), or fifty (the friends page of a player with 50 friends;
// prints the time from the tap to the rows shown). HOKM_LANGUAGE=0 (English)
// or 1 (Persian, the first start's) picks the stored language.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "SocialFixture.h"
#include "client/account/UserProfile.h"
#include "client/localization/LocalizationManager.h"
#include "client/platform/Completion.h"
#include "AppFrames.h"
#include "client/platform/FrameDriver.h"
#include "client/platform/GameServerClient.h"
#include "client/platform/ObjectListModel.h"
#include "client/server/HokmClient.h"
#include "client/shell/AppBootstrap.h"
#include "client/shell/Menu.h"
#include "client/shell/MenuFooter.h"
#include "client/shell/SceneLoader.h"
#include "client/social/FriendChatPanel.h"
#include "client/social/FriendItem.h"
#include "client/social/FriendsPanel.h"
#include "client/social/PublicChatPanel.h"
#include "platform/MemoryPrefs.h"

namespace {

using namespace hokm::client;
using namespace hokm::client::testing;
using testing::PlayerApp;

// The filling player and the pictured app use this same device id, so the app signs in to the
// account that was prepared.
constexpr const char* kDevice = "pictured-device";

bool Named(PlayerApp& p, const std::string& name) {
    ProfileUpdate update;
    update.displayName = name;
    return p.Await(p.client().UpdateProfile(false, update));
}

// A friendship takes both calls: the first is a request, and the second, from the other side,
// accepts it. Called one way only, as for Sara and Omid below, it stays a request.
bool Befriend(PlayerApp& a, PlayerApp& b) {
    a.Await(a.client().AddFriend(b.id()));
    b.Await(b.client().AddFriend(a.id()));
    return true;
}

// The message needs the channel's id, so the sender joins the direct chat each time before it
// writes.
bool Say(PlayerApp& from, PlayerApp& to, const std::string& text) {
    const ChatChannel channel = from.Await(from.client().JoinFriendChat(to.id(), false));
    from.Await(from.client().SendChatToChannel(channel.id, text));
    return true;
}

// The players around the pictured one: friends who wrote, a request either
// way, players online to befriend, settled games for the boards.
bool Fill(const hokm::e2e::ServerProcess& server) {
    // This player makes the clock that the others share. Locals are destroyed in reverse order, so
    // it is also the last to go.
    auto me = std::make_unique<PlayerApp>(server, kDevice);
    auto maryam = std::make_unique<PlayerApp>(server, "maryam-device", me.get());
    auto reza = std::make_unique<PlayerApp>(server, "reza-device", me.get());
    auto sara = std::make_unique<PlayerApp>(server, "sara-device", me.get());
    auto omid = std::make_unique<PlayerApp>(server, "omid-device", me.get());
    auto neda = std::make_unique<PlayerApp>(server, "neda-device", me.get());
    for (PlayerApp* p : {me.get(), maryam.get(), reza.get(), sara.get(), omid.get(), neda.get()})
        if (!p->Start()) return false;
    const bool named = Named(*me, "آرش") && Named(*maryam, "مریم") && Named(*reza, "رضا") && Named(*sara, "سارا") &&
                       Named(*omid, "امید") && Named(*neda, "ندا");
    if (!named) return false;
    Befriend(*me, *maryam);
    Befriend(*me, *reza);
    me->Await(me->client().AddFriend(sara->id()));    // sent, waiting
    omid->Await(omid->client().AddFriend(me->id()));  // received
    Say(*me, *maryam, "سلام مریم، یه دست بازی؟");
    Say(*maryam, *me, "سلام! آره، تا پنج دقیقه دیگه میام");
    // The tags are part of the message, so the picture shows how the chat draws markup that a
    // player typed.
    Say(*maryam, *me, "<b>حکم</b> با دل باشه 😉");
    Say(*reza, *me, "دیروز خوب بازی کردی");
    const ChatChannel room = me->Await(me->client().JoinTableChat("public", true));
    for (PlayerApp* p : {neda.get(), reza.get(), maryam.get()}) {
        const ChatChannel theirs = p->Await(p->client().JoinTableChat("public", true));
        p->Await(p->client().SendChatToChannel(theirs.id, "سلام به همه از " + p->client().myProfile()->displayName().toStdString()));
    }
    me->Await(me->client().SendChatToChannel(room.id, "سلام، کسی پایه‌ست؟"));
    // At 10 trophies for a win and 1 for a loss, Maryam's two wins make 20 and Neda's loss and win
    // make 11. Reza, Omid and the pictured player have one loss each, so they tie at 1. Each pair
    // has a group of its own, which keeps the matchmaker from mixing them.
    return testing::PlayAndSettle(*maryam, *reza, "shot") && testing::PlayAndSettle(*maryam, *neda, "shot2") &&
           testing::PlayAndSettle(*neda, *omid, "shot3") && testing::LoseToTheComputer(*me);
}

// Fifty friends and a waiting request, each a fresh account.
bool FillFifty(const hokm::e2e::ServerProcess& server) {
    PlayerApp me(server, kDevice);
    if (!me.Start()) return false;
    // The friends are plain sessions on this player's HTTP client. They need no menu, socket or
    // preferences, which spares starting 51 apps.
    GameServerClient& http = *me.client().client();
    std::vector<std::string> ids;
    // All 51 accounts send a request, but only the first 50 are answered after the loop. The last
    // one stays waiting, which is the single request the timed run looks for.
    for (int i = 0; i < 51; ++i) {
        SessionPtr other = me.Await(http.AuthenticateCustom("friend-" + std::to_string(i), true));
        ApiAccountUpdate named;
        named.display_name = "دوست " + std::to_string(i + 1);
        // The record varies with i so that the rows differ. For i = 14 the avatar is 14 % 12 = 2,
        // the level 1 + 14 = 15 and the next field 15000, and the flag is 1 because 14 divides by
        // 7: "2|@|15|15000|0|1|3-1-0-0-0-0-0-0-0-0".
        named.avatar_url = std::to_string(i % 12) + "|@|" + std::to_string(1 + i % 30) + "|" +
                           std::to_string(1000 * (i + 1)) + "|0|" + std::to_string(i % 7 == 0 ? 1 : 0) + "|3-1-0-0-0-0-0-0-0-0";
        me.Await(http.UpdateAccount(other, named));
        me.Await(http.AddFriends(other, {me.id()}));
        ids.push_back(other->userId());
    }
    me.Await(http.AddFriends(me.client().session(), std::vector<std::string>(ids.begin(), ids.begin() + 50)));
    return true;
}

}  // namespace

// Exits with 2 for missing arguments, 1 when a step towards the picture fails and 0 once the image
// is saved.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hokm-social-screenshot <out.png> <what>\n");
        return 2;
    }
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable must be
    // set before that. A value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qtApp(argc, argv);
    const QString what = argv[2];
    // Declared before the app, so the server is still running when the app is destroyed.
    hokm::e2e::ServerProcess server;
    server.Start();
    if (!(what == "fifty" ? FillFifty(server) : Fill(server))) {
        std::fprintf(stderr, "the other players could not be set up\n");
        return 1;
    }
    // The flag is static and so shared with the players just started in this process; clearing it
    // makes the app count as a new run.
    HokmClient::syncedLastOnlinePlayers = false;

    AppOptions options;
    // With a manual clock the app does not move on by itself, so each wait below goes through Run,
    // RunUntil or Frame.
    options.manualClock = true;
    options.sound = false;
    options.serverHost = "127.0.0.1";
    options.serverPort = server.Port();
    options.serverKey = QString::fromStdString(server.ServerKey());
    auto prefs = std::make_unique<hokm::MemoryPrefs>();
    // The device id and language go into the store before the app is built on it.
    prefs->SetString(HokmClient::kUidKey, kDevice);
    if (qEnvironmentVariableIsSet("HOKM_LANGUAGE")) prefs->SetInt("Language", qEnvironmentVariableIntValue("HOKM_LANGUAGE"));
    AppBootstrap app(options, std::move(prefs));
    QStringList problems;
    if (!app.Start(&problems)) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join('\n')));
        return 1;
    }
    // The other players' services are still about; the language is set where the screens read it.
    if (qEnvironmentVariableIsSet("HOKM_LANGUAGE"))
        LocalizationManager::ChangeLanguage(qEnvironmentVariableIntValue("HOKM_LANGUAGE"));
    RunUntil(app, [&] { return app.scenes().currentScene() == "Menu"; });
    Menu* menu = nullptr;
    // The condition also stores the menu it finds, so the pointer is ready after the wait and
    // still null if none appeared.
    RunUntil(app, [&] { return (menu = MenuOf(app)) && menu->opened(); });
    if (!menu) {
        std::fprintf(stderr, "the menu did not open\n");
        return 1;
    }
    Run(app, 2.5);  // the balances land
    FriendsPanel& friends = *menu->friendsPanel();
    // Finds a friend's row by the name it shows; null when no row has that name.
    auto rowOf = [&friends](const QString& name) -> FriendItem* {
        for (FriendItem* row : friends.listParent()->itemsAs<FriendItem>())
            if (row->nametxt() == name) return row;
        return nullptr;
    };

    if (what == "leaderboard") {
        menu->footer()->OnClickFooterBtn(MenuFooter::kLeaderboardIndex);
    } else if (what == "public") {
        menu->publicChat()->Show();
    } else if (what == "fifty") {
        QElapsedTimer shown;
        // The clock starts before the tap, so the time covers reading the lists as well as
        // building the rows.
        shown.start();
        menu->footer()->OnClickFooterBtn(MenuFooter::kFriendsIndex);
        // Friends and requests are both waited for. If they do not all come, the time is still
        // printed, with a note, and the picture is still taken.
        const bool all = RunUntil(app, [&] { return friends.listParent()->count() == 50 && friends.reqCount() == 1; });
        // One more frame: the rows are drawn.
        Frame(app);
        std::printf("friends page with 50 friends: %lld ms from the tap to the rows drawn%s\n",
                    static_cast<long long>(shown.elapsed()), all ? "" : " (not all rows came)");
    } else {
        menu->footer()->OnClickFooterBtn(MenuFooter::kFriendsIndex);
        RunUntil(app, [&] { return friends.listParent()->count() >= 3; });
        // Any other word, even an unknown one, leaves the page on the tab it opened with.
        if (what == "requests") friends.OnBTN_SelectTab(1);
        if (what == "search") friends.OnBTN_SelectTab(2);
        if (what == "chat" || what == "profile") {
            FriendItem* maryam = rowOf(QStringLiteral("مریم"));
            if (!maryam) {
                std::fprintf(stderr, "no row for the friend\n");
                return 1;
            }
            if (what == "profile") {
                maryam->OnBTN_ShowProfile();
            } else {
                maryam->OnBTN_Chat();
                // There is no active chat at first, so the pointer is tested before its state.
                RunUntil(app, [&] { return friends.activeChat() && friends.activeChat()->isSet(); });
            }
        }
    }
    // One more second of game time lets slides and late answers finish before the window is
    // grabbed.
    Run(app, 1.0);
    QImage image = app.window()->grabWindow();
    // Qt chooses the image format from the file name's ending, so a name without a known one fails
    // here.
    if (image.isNull() || !image.save(argv[1])) {
        std::fprintf(stderr, "could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
