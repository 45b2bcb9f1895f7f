// The friends page with two or three real clients against a real
// hokm-server: requests, notifications, accepting and declining, the list's
// states and counts, the 50-friend limit and the search.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "SocialFixture.h"
#include "client/account/UserProfile.h"
#include "client/localization/LocalizationManager.h"
#include "client/platform/Completion.h"
#include "client/platform/GameServerClient.h"
#include "client/platform/ObjectListModel.h"
#include "client/shell/Init.h"
#include "client/social/FriendItem.h"
#include "client/social/FriendsPanel.h"
#include "client/social/OthersProfile.h"
#include "platform/Prefs.h"

namespace hokm::client {
namespace {

using testing::PlayerApp;

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the content.
QStringList Ids(ObjectListModel* rows) {
    QStringList ids;
    for (FriendItem* row : rows->itemsAs<FriendItem>()) ids << row->userId();
    return ids;
}

// Gives nullptr for a player without a row, which the tests also use to check that a row has gone.
// Rows are looked up again after a reload instead of being kept across it.
FriendItem* RowOf(ObjectListModel* rows, const std::string& userId) {
    for (FriendItem* row : rows->itemsAs<FriendItem>())
        if (row->userId().toStdString() == userId) return row;
    return nullptr;
}

// The same id as a QString, to compare with what Ids returns.
QString Id(PlayerApp& p) { return QString::fromStdString(p.id()); }

// Each test gets its own server and three players already started, so no friend or request carries
// over from one test to the next.
class FriendsE2ETest : public ::testing::Test {
protected:
    // A constructor cannot hold an ASSERT, so the result goes into started and each test asserts
    // it first. The players start in the order Alice, Bob, Carol, which the test of the recently
    // online players relies on.
    FriendsE2ETest() {
        server.Start();
        alice = std::make_unique<PlayerApp>(server, "alice-device");
        bob = std::make_unique<PlayerApp>(server, "bob-device", alice.get());
        carol = std::make_unique<PlayerApp>(server, "carol-device", alice.get());
        started = alice->Start() && bob->Start() && carol->Start();
    }
    // A's search for B's user name, and A's request from the result's row.
    void SendRequest(PlayerApp& a, PlayerApp& b) {
        a.friends().OnBTN_SelectTab(2);
        // The name is typed in lower case on purpose: the search has to find it whatever the case.
        a.friends().OnBTN_Search(b.username().toLower());
        ASSERT_TRUE(a.Until([&] { return RowOf(a.friends().searchResListParent(), b.id()) != nullptr; }));
        FriendItem* found = RowOf(a.friends().searchResListParent(), b.id());
        EXPECT_TRUE(found->btnSendReq());
        EXPECT_FALSE(found->btnChat());
        EXPECT_FALSE(found->btnDel());
        found->OnBTN_SendReq();
        // The list holds sent requests as well as friends, so the new row there shows that the
        // request was stored.
        ASSERT_TRUE(a.Until([&] { return RowOf(a.friends().listParent(), b.id()) != nullptr; }));
    }

    // Declared before the players, so it is destroyed after them and outlives their connections.
    e2e::ServerProcess server;
    std::unique_ptr<PlayerApp> alice, bob, carol;
    bool started = false;
};

TEST_F(FriendsE2ETest, ARequestReachesTheOtherLiveAndOnceAcceptedBothListsHoldTheFriend) {
    ASSERT_TRUE(started);
    for (PlayerApp* p : {alice.get(), bob.get()}) p->OpenPage(MenuFooter::kFriendsIndex);
    EXPECT_EQ(alice->friends().myIDTxt(), alice->username());
    EXPECT_EQ(bob->friends().countTxt(), "0/50");

    SendRequest(*alice, *bob);
    FriendItem* pending = RowOf(alice->friends().listParent(), bob->id());
    EXPECT_TRUE(pending->pendingObj());
    EXPECT_FALSE(pending->btnChat());
    // A request that was sent takes a place in the count before it is answered.
    EXPECT_EQ(alice->friends().countTxt(), "1/50");
    EXPECT_TRUE(RowOf(alice->friends().searchResListParent(), bob->id()) == nullptr) << "the sent row goes";

    // Bob hears of it at once: recorded, the page reloaded, the markers lit.
    ASSERT_TRUE(bob->Until([&] { return RowOf(bob->friends().reqsListParent(), alice->id()) != nullptr; }));
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(bob->client().reqNotifCount(), 1);
    EXPECT_EQ(bob->client().reqNotifs()[0].sender_id, alice->id());
    EXPECT_TRUE(bob->friends().requestsNotifDot());
    EXPECT_TRUE(bob->menu().footer()->chatNotifDot());
    FriendItem* request = RowOf(bob->friends().reqsListParent(), alice->id());
    EXPECT_TRUE(request->isRequest());
    EXPECT_TRUE(request->reqAccept());
    EXPECT_TRUE(request->reqDecline());
    EXPECT_FALSE(request->btnChat());
    EXPECT_FALSE(request->btnDel());
    bob->friends().OnBTN_SelectTab(1);
    // The count follows the chosen tab: Bob has no friend yet, and the 1 is the request he
    // received.
    EXPECT_EQ(bob->friends().countTxt(), "1/50");
    EXPECT_FALSE(bob->friends().requestsNotifDot());

    // Accepting moves Alice from the requests to the list and drops the notification; once her row
    // is in the list, both are checked without another wait.
    request->OnBTN_AcceptReq();
    ASSERT_TRUE(bob->Until([&] { return RowOf(bob->friends().listParent(), alice->id()) != nullptr; }));
    EXPECT_EQ(bob->friends().reqsListParent()->count(), 0);
    EXPECT_EQ(bob->client().reqNotifCount(), 0);
    // Alice's page reloads on the acceptance (-3): the pending row is a friend now.
    ASSERT_TRUE(alice->Until([&] {
        // The row has been there as a pending one since the request, so its presence alone would
        // end the wait too early; it must also have stopped being pending.
        FriendItem* row = RowOf(alice->friends().listParent(), bob->id());
        return row && !row->pendingObj();
    }));
    for (PlayerApp* p : {alice.get(), bob.get()}) {
        EXPECT_EQ(p->friends().friendsCount(), 1);
        // The default of -1 tells a count that was not stored from a stored 0. This stored number
        // is the one the search compares with the limit of 50.
        EXPECT_EQ(p->h().prefs().GetProtectedInt(FriendsPanel::kFriendsCountKey, -1), 1);
    }
    // Looked up again, since the acceptance reloaded the page after the pending row was fetched.
    FriendItem* friendRow = RowOf(alice->friends().listParent(), bob->id());
    EXPECT_TRUE(friendRow->btnChat());
    EXPECT_TRUE(friendRow->btnDel());
    EXPECT_EQ(friendRow->nametxt(), bob->client().myProfile()->displayName());
    EXPECT_EQ(friendRow->lvlTxt(), "1");
    // Bob's stored request was deleted with its answer: a new start finds nothing.
    auto again = bob->Reopened(alice.get());
    // The old app ends before the new one starts, so what the new start finds comes from the
    // server and not from a second running Bob.
    bob.reset();
    ASSERT_TRUE(again->Start());
    EXPECT_EQ(again->client().reqNotifCount(), 0);
    EXPECT_FALSE(again->menu().footer()->chatNotifDot());
}

TEST_F(FriendsE2ETest, ADeclineAndADeleteLeaveNeitherListHoldingTheOther) {
    ASSERT_TRUE(started);
    for (PlayerApp* p : {alice.get(), bob.get(), carol.get()}) p->OpenPage(MenuFooter::kFriendsIndex);
    SendRequest(*carol, *bob);
    SendRequest(*alice, *bob);
    // Both requests must be in before one is declined, or the count of 1 below could simply mean
    // that the other had not come yet.
    ASSERT_TRUE(bob->Until([&] { return bob->friends().reqsListParent()->count() == 2; }));
    EXPECT_EQ(bob->client().reqNotifCount(), 2);

    RowOf(bob->friends().reqsListParent(), carol->id())->OnBTN_DeclineReq();
    ASSERT_TRUE(bob->Until([&] { return bob->friends().reqsListParent()->count() == 1; }));
    EXPECT_EQ(bob->client().reqNotifCount(), 1) << "only Carol's notification goes";
    // Carol's page is reloaded by the test itself; her sent request is then gone from the server's
    // answer, and its place in the count is free again.
    carol->friends().Refresh();
    ASSERT_TRUE(carol->Until([&] { return carol->friends().listParent()->count() == 0; }));
    EXPECT_EQ(carol->friends().countTxt(), "0/50");

    // Alice is accepted, then removes Bob after the confirmation.
    RowOf(bob->friends().reqsListParent(), alice->id())->OnBTN_AcceptReq();
    // Waits for the acceptance, so that the deletion below removes a friend and not a request
    // still open.
    ASSERT_TRUE(alice->Until([&] {
        FriendItem* row = RowOf(alice->friends().listParent(), bob->id());
        return row && !row->pendingObj();
    }));
    // This opens the confirmation with Bob's name; the row is removed by OnBTN_ConfirmDelete.
    RowOf(alice->friends().listParent(), bob->id())->OnBTN_Delete();
    EXPECT_TRUE(alice->friends().deletePanel());
    EXPECT_EQ(alice->friends().deleteNameTxt(), bob->client().myProfile()->displayName());
    alice->friends().OnBTN_ConfirmDelete();
    ASSERT_TRUE(alice->Until([&] { return !alice->friends().deletePanel(); }));
    // Checked without a wait: when the panel closes, the row has to be gone already.
    EXPECT_EQ(alice->friends().listParent()->count(), 0);
    bob->friends().Refresh();
    ASSERT_TRUE(bob->Until([&] { return bob->friends().listParent()->count() == 0; }));
}

TEST_F(FriendsE2ETest, TheListShowsFriendsAndSentRequestsFirstReceivedRequestsApartAndNoBlockedPlayer) {
    ASSERT_TRUE(started);
    // Alice: Bob a friend, a request sent to Carol, one received from Dave, Erin blocked.
    auto dave = std::make_unique<PlayerApp>(server, "dave-device", alice.get());
    auto erin = std::make_unique<PlayerApp>(server, "erin-device", alice.get());
    ASSERT_TRUE(dave->Start() && erin->Start());
    GameServerClient& http = *alice->client().client();
    auto session = alice->client().session();
    // One call sends three requests. Bob and Erin answer with their own AddFriend and become
    // friends, Carol does not answer and stays a sent request, and Dave's request comes from his
    // side alone.
    alice->Await(http.AddFriends(session, {bob->id(), carol->id(), erin->id()}));
    bob->Await(bob->client().AddFriend(alice->id()));
    dave->Await(dave->client().AddFriend(alice->id()));
    erin->Await(erin->client().AddFriend(alice->id()));  // a friend, then blocked
    {
        // The client has no block; the test asks the server itself.
        QNetworkAccessManager network;
        QNetworkRequest block(QUrl(QString("http://127.0.0.1:%1/v2/friend/block?ids=%2")
                                       .arg(server.Port())
                                       .arg(QString::fromStdString(erin->id()))));
        // The request carries the token of Alice's session, so the block is hers and changes the
        // state of Erin in her list.
        block.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(session->token()));
        QNetworkReply* reply = network.post(block, QByteArray());
        ASSERT_TRUE(alice->h().WaitFor([&] { return reply->isFinished(); }));
        // If the block had failed, Erin would still be a friend and the row counts below would be
        // wrong for a reason hard to see.
        ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }
    // The page is opened after all the states are set, so its first load already finds them.
    alice->OpenPage(MenuFooter::kFriendsIndex);
    ASSERT_TRUE(alice->Until([&] { return alice->friends().listParent()->count() == 2; }));
    // Bob is the accepted friend, yet Carol's open request comes before him.
    EXPECT_EQ(Ids(alice->friends().listParent()), (QStringList{Id(*carol), Id(*bob)}))
        << "the request sent sits on top";
    EXPECT_TRUE(RowOf(alice->friends().listParent(), carol->id())->pendingObj());
    EXPECT_FALSE(RowOf(alice->friends().listParent(), bob->id())->pendingObj());
    EXPECT_EQ(Ids(alice->friends().reqsListParent()), QStringList{Id(*dave)});
    // Bob and Carol make 2. Dave's request and the blocked Erin are left out, both here and in the
    // stored count.
    EXPECT_EQ(alice->friends().countTxt(), "2/50");
    EXPECT_TRUE(alice->friends().requestsNotifDot());
    EXPECT_EQ(alice->h().prefs().GetProtectedInt(FriendsPanel::kFriendsCountKey, -1), 2);
    // The four are Bob, Carol, Dave and Erin: this set also holds the players that the list and
    // its count leave out.
    EXPECT_EQ(alice->friends().friendIDs().size(), 4) << "every entry, whatever its state";
    EXPECT_TRUE(alice->friends().friendIDs().contains(Id(*erin)));

    // A friend's row opens the profile card with the cached record.
    RowOf(alice->friends().listParent(), bob->id())->OnBTN_ShowProfile();
    OthersProfile& card = *alice->menu().othersProfile();
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(card.idTxt(), "ID: " + bob->username());
    EXPECT_EQ(card.displayNameTxt(), bob->client().myProfile()->displayName());
    EXPECT_EQ(card.winRateTxt(), "0%");
    EXPECT_TRUE(card.cupRow());
    EXPECT_EQ(card.cupTxt(), "0");
}

TEST_F(FriendsE2ETest, AFullListRefusesTheSearchBeforeAnyServerCallAndShortTextIsNotSearched) {
    ASSERT_TRUE(started);
    alice->OpenPage(MenuFooter::kFriendsIndex);
    alice->friends().OnBTN_SelectTab(2);
    struct Case {
        int storedCount;
        QString text;
        QString message;  // empty: searched
    };
    // The limit is checked before the length, so "AB" with 73 friends gets the message of a full
    // list. "  ABCDEF  " is ten characters long but six once trimmed, one short of the seven a
    // search needs.
    const Case cases[] = {
        {50, bob->username(), FriendsPanel::kFriendsFull},
        {73, "AB", FriendsPanel::kFriendsFull},
        {49, "ABCDEF", FriendsPanel::kNotFound},
        {0, "  ABCDEF  ", FriendsPanel::kNotFound},
        {49, bob->username(), ""},
        {0, "NOBODY7", FriendsPanel::kNotFound},  // 7 letters: sent, and nobody has the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " with " + std::to_string(c.storedCount) + " friends");
        // The number is written straight into the pref that the search reads, so no list of 50
        // friends has to be built.
        alice->h().prefs().SetProtectedInt(FriendsPanel::kFriendsCountKey, c.storedCount);
        alice->messages.clear();
        const int loading = alice->loadingShown;
        alice->friends().OnBTN_Search(c.text);
        // Two reasons end a search early: a full list, or fewer than 7 letters after trimming.
        // "NOBODY7" has exactly 7 and goes to the server, although its message is the same as for
        // a short text.
        const bool refusedAtOnce = c.message == FriendsPanel::kFriendsFull || c.text.trimmed().size() < 7;
        if (refusedAtOnce) {
            // Has to be read right after the call, before Settle gives a request the time to
            // finish and leave the count at 0.
            EXPECT_EQ(NetworkActivity::InFlight(), 0) << "nothing was sent";
            EXPECT_EQ(alice->loadingShown, loading);
        }
        alice->h().Settle();
        alice->h().Advance(0.1);
        // A search that finds its player shows no message at all, hence the empty list.
        EXPECT_EQ(alice->messages, c.message.isEmpty() ? QStringList{} : QStringList{LocalizationManager::Text(c.message)});
        alice->menu().ShowHideMessage(false);
    }
    // The last search found nobody, yet Bob's row from the case before it is still there: a search
    // without a result leaves the earlier result standing.
    EXPECT_EQ(Ids(alice->friends().searchResListParent()), QStringList{Id(*bob)});
    EXPECT_TRUE(alice->friends().searchResult());
    // Sending from the result is not held to the limit.
    alice->h().prefs().SetProtectedInt(FriendsPanel::kFriendsCountKey, 50);
    RowOf(alice->friends().searchResListParent(), bob->id())->OnBTN_SendReq();
    ASSERT_TRUE(alice->Until([&] { return RowOf(alice->friends().listParent(), bob->id()) != nullptr; }));
}

TEST_F(FriendsE2ETest, APlayerCodeFindsItsVerifiedPlayerInAnyCaseAndOtherElevenLetterNamesAreUserNames) {
    ASSERT_TRUE(started);
    // The phone is verified first; after that the number itself becomes Bob's user name.
    ASSERT_TRUE(testing::VerifyPhone(*bob, server, "09121234567"));
    ProfileUpdate phone;
    phone.username = "09121234567";
    ASSERT_TRUE(bob->Await(bob->client().UpdateProfile(false, phone)));
    ProfileUpdate eleven;
    // As long as a phone number, so the length alone cannot decide whether a typed text is a
    // player code.
    eleven.username = "QWERTYUIOPA";
    ASSERT_TRUE(carol->Await(carol->client().UpdateProfile(false, eleven)));
    const QString code = Init::PhoneToString("09121234567");
    // The code of the whole number begins with the code of its first two digits, so the conversion
    // works from the front.
    ASSERT_TRUE(code.startsWith(Init::PhoneToString("09")));

    alice->OpenPage(MenuFooter::kFriendsIndex);
    alice->friends().OnBTN_SelectTab(2);
    struct Case {
        QString typed;
        PlayerApp* found;
    };
    // Bob's code is tried in both cases; Carol's name has the same length but must be searched for
    // as a plain user name.
    const Case cases[] = {{code.toLower(), bob.get()}, {code, bob.get()}, {"qwertyuiopa", carol.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        alice->friends().OnBTN_Search(c.typed);
        ASSERT_TRUE(alice->Until([&] { return RowOf(alice->friends().searchResListParent(), c.found->id()); }));
        // Each result replaces the one before it: after the third search Carol's row stands alone,
        // without Bob's.
        EXPECT_EQ(alice->friends().searchResListParent()->count(), 1);
    }
    // A verified player shows the code, never the number, on rows and the card.
    alice->friends().OnBTN_Search(code);
    ASSERT_TRUE(alice->Until([&] { return RowOf(alice->friends().searchResListParent(), bob->id()); }));
    FriendItem* row = RowOf(alice->friends().searchResListParent(), bob->id());
    EXPECT_EQ(row->userTxt(), code);
    row->OnBTN_ShowProfile();
    EXPECT_EQ(alice->menu().othersProfile()->idTxt(), "ID: " + code);
    bob->OpenPage(MenuFooter::kFriendsIndex);
    // His own page shows him the code as well, so that is the text he can pass on to a friend.
    EXPECT_EQ(bob->friends().myIDTxt(), code);
}

TEST_F(FriendsE2ETest, TheSearchTabStartsWithTheRecentlyOnlinePlayersButTheUserAndFriends) {
    ASSERT_TRUE(started);
    // Every start put its player on the server's list; Carol's start came last.
    alice->Await(alice->client().AddFriend(bob->id()));
    // The ids come back in the order in which the fixture started the players.
    carol->Await(carol->client().GetOninePlayers());
    EXPECT_EQ(carol->client().lastOninePlayers, (std::vector<std::string>{alice->id(), bob->id(), carol->id()}));
    // Alice was the first to start, so her list is read again now that all three are on it, and
    // before the page that uses it is opened.
    alice->Await(alice->client().GetOninePlayers());
    alice->OpenPage(MenuFooter::kFriendsIndex);
    // Three players, less Alice herself and less Bob, leave Carol. Bob has not accepted yet, so an
    // open request is enough to keep a player out of the suggestions.
    ASSERT_TRUE(alice->Until([&] { return alice->friends().searchResListParent()->count() == 1; }));
    EXPECT_EQ(Ids(alice->friends().searchResListParent()), QStringList{Id(*carol)});
    // The suggestions share the list with the search results, but the page does not count them as
    // a result.
    EXPECT_FALSE(alice->friends().searchResult());
    FriendItem* suggestion = RowOf(alice->friends().searchResListParent(), carol->id());
    EXPECT_TRUE(suggestion->btnSendReq());
    // Filled once per life of the page: opening it again adds nothing.
    alice->OpenPage(MenuFooter::kHomeIndex);
    alice->OpenPage(MenuFooter::kFriendsIndex);
    alice->h().Advance(0.5);
    // Filling it a second time would have put Carol there twice.
    EXPECT_EQ(alice->friends().searchResListParent()->count(), 1);
}

TEST(FriendsListE2ETest, AListLongerThanAPageShowsEveryEntryAndCountsThemAll) {
    e2e::ServerProcess server;
    server.Start();
    PlayerApp owner(server, "owner-device");
    ASSERT_TRUE(owner.Start());
    // 101 players, each sent a request by the owner: more than one page and
    // more than one user lookup.
    GameServerClient& http = *owner.client().client();
    std::vector<std::string> ids;
    for (int i = 0; i < 101; ++i) {
        // These players need just an account, so they are signed in through the owner's client
        // without an app of their own; the owner's session is a separate object and stays in use
        // below.
        SessionPtr other = owner.Await(http.AuthenticateCustom("crowd-" + std::to_string(i), true));
        ids.push_back(other->userId());
    }
    // The first call takes indexes 0 to 99 and the second the one left over, 100 and 1 making the
    // 101.
    owner.Await(http.AddFriends(owner.client().session(), std::vector<std::string>(ids.begin(), ids.begin() + 100)));
    owner.Await(http.AddFriends(owner.client().session(), {ids.back()}));
    owner.OpenPage(MenuFooter::kFriendsIndex);
    // An explicit limit of 30 for this wait, as several pages and profile lookups come before the
    // last row.
    ASSERT_TRUE(owner.Until([&] { return owner.friends().listParent()->count() == 101; }, 30));
    // The count is not cut at the limit: 101 is shown beside 50, and the same number is stored.
    // Requests made directly at the server are not held to the client's 50.
    EXPECT_EQ(owner.friends().countTxt(), "101/50");
    EXPECT_EQ(owner.h().prefs().GetProtectedInt(FriendsPanel::kFriendsCountKey, -1), 101);
    // Goes through every id, so a profile missing from the second lookup would be noticed even
    // though its row is there.
    for (const std::string& id : ids) EXPECT_TRUE(owner.client().receivedProfiles().count(id)) << "the rows' profiles";
}

}  // namespace
}  // namespace hokm::client
