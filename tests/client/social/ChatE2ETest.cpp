// Direct, public and table chat with two or three real clients against a
// real hokm-server: the first direct chat and the unread check at the next
// start, the public room's order, the table chat's marker, what the server
// refuses, and a room joined again after the socket came back.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "TcpRelay.h"
#include "client/account/UserProfile.h"
#include "client/localization/LocalizationManager.h"
#include "client/platform/ObjectListModel.h"
#include "client/social/ChatItem.h"
#include "client/social/ChatLog.h"
#include "client/social/ChatPanel.h"
#include "client/social/DirectChannels.h"
#include "client/social/FriendChatPanel.h"
#include "client/social/FriendItem.h"
#include "client/social/FriendsPanel.h"
#include "client/social/PublicChatPanel.h"
#include "platform/Prefs.h"

namespace hokm::client {
namespace {

using testing::PlayerApp;
using Json = nlohmann::json;

// Scans the rows in order and gives nullptr while the player has none. The lists fill after a
// server answer, so the tests wait until this finds a row before they use the pointer.
FriendItem* RowOf(ObjectListModel* rows, const std::string& userId) {
    for (FriendItem* row : rows->itemsAs<FriendItem>())
        if (row->userId().toStdString() == userId) return row;
    return nullptr;
}

// The lines come from top to bottom, so index 0 is the oldest one shown.
QList<ChatItem*> Lines(ChatLog* log) { return log->chatsList()->itemsAs<ChatItem>(); }

// Fills the input and sends nothing; the text goes out when the panel's OnBTN_SendChat is called.
void Type(ChatLog* log, const QString& text) { log->setChatinput(text); }

// Friends on both sides, without the screens.
void MakeFriends(PlayerApp& a, PlayerApp& b) {
    // The order matters: Alice's call leaves a request at the server and Bob's call back accepts
    // it. Each is awaited, so the second finds the first already stored.
    a.Await(a.client().AddFriend(b.id()));
    b.Await(b.client().AddFriend(a.id()));
}

// Runs twice, each time with a new server. With a message, Bob's next start lights the dot and
// keeps the notification; without one, the check at his start finds an empty channel and drops the
// notification.
TEST(DirectChatE2ETest, TheFirstChatMakesTheChannelAndAMessageLightsTheMarkerAtTheFriendsNextStartUntilOpened) {
    for (const bool aliceWrites : {true, false}) {
        SCOPED_TRACE(aliceWrites ? "Alice writes" : "Alice only opens the chat");
        e2e::ServerProcess server;
        server.Start();
        PlayerApp alice(server, "alice-device");
        // Held by pointer because Bob's app is ended in the middle of the test and another one
        // takes his place.
        auto bob = std::make_unique<PlayerApp>(server, "bob-device", &alice);
        ASSERT_TRUE(alice.Start() && bob->Start());
        MakeFriends(alice, *bob);

        alice.OpenPage(MenuFooter::kFriendsIndex);
        ASSERT_TRUE(alice.Until([&] { return RowOf(alice.friends().listParent(), bob->id()); }));
        // No record exists before the first chat, which is what lets the check after the opening
        // show that the opening made it.
        EXPECT_FALSE(DirectChannels::Stored(alice.h().prefs(), bob->id()));
        RowOf(alice.friends().listParent(), bob->id())->OnBTN_Chat();
        FriendChatPanel* chat = alice.friends().activeChat();
        ASSERT_NE(chat, nullptr);
        EXPECT_TRUE(chat->shown());
        // The panel is shown at once, but its channel comes later from the server. The stored key
        // can be read once isSet is true, not before.
        ASSERT_TRUE(alice.Until([&] { return chat->isSet(); }));
        const auto key = DirectChannels::Stored(alice.h().prefs(), bob->id());
        ASSERT_TRUE(key);
        // The name of the pref is written out here, "ch_" and then the friend's id, so a change of
        // the stored name fails this test instead of passing through DirectChannels unnoticed.
        EXPECT_EQ(alice.h().prefs().GetString("ch_" + bob->id(), ""), *key);
        EXPECT_TRUE(Lines(chat->log()).isEmpty()) << "the placeholder is never a line";
        EXPECT_FALSE(chat->joined()) << "joined only to send";
        EXPECT_EQ(chat->nametxt(), bob->client().myProfile()->displayName());
        // Bob is told at once (-1), and his page would show it at its next reload.
        ASSERT_TRUE(bob->Until([&] { return bob->client().chatNotifCount() == 1; }));
        EXPECT_TRUE(bob->menu().footer()->chatNotifDot());

        if (aliceWrites) {
            Type(chat->log(), "سلام بابک");
            chat->OnBTN_SendChat();
            // The input is emptied at the send itself, while the line shows up later, hence the
            // wait that follows.
            EXPECT_EQ(chat->log()->chatinput(), "");
            ASSERT_TRUE(alice.Until([&] { return Lines(chat->log()).size() == 1; }));
            EXPECT_TRUE(chat->joined());
            EXPECT_TRUE(Lines(chat->log())[0]->mine());
            EXPECT_EQ(Lines(chat->log())[0]->chatTxt(), "سلام بابک");
            EXPECT_EQ(Lines(chat->log())[0]->timeTxt(), "الان");
        }
        chat->OnBTN_Close();
        EXPECT_FALSE(chat->joined()) << "hidden, the panel leaves the channel";

        // Bob opens the app again: the notification waits, the check reads the channel.
        auto bobAgain = bob->Reopened(&alice);
        // The new app is made from the old one, so Reopened has to come first; the old one must
        // then be gone before the new one starts, or Bob would be running twice.
        bob.reset();
        ASSERT_TRUE(bobAgain->Start());
        // Either outcome ends the wait: the dot is lit when the channel holds a message, the count
        // falls to 0 when it does not. Waiting for the dot alone would time out in the run where
        // Alice wrote nothing.
        ASSERT_TRUE(bobAgain->Until([&] {
            return bobAgain->menu().footer()->chatNotifDot() || bobAgain->client().chatNotifCount() == 0;
        }));
        EXPECT_EQ(bobAgain->menu().footer()->chatNotifDot(), aliceWrites);
        EXPECT_EQ(bobAgain->client().chatNotifCount(), aliceWrites ? 1 : 0);
        EXPECT_TRUE(DirectChannels::Stored(bobAgain->h().prefs(), alice.id())) << "the check made Bob's record";
        // Without a message there is no marker left to put out, so this run ends here.
        if (!aliceWrites) continue;

        bobAgain->OpenPage(MenuFooter::kFriendsIndex);
        // The markers go out in two steps: opening the page clears the footer's dot, while the
        // row's and the page's dots stay until the chat itself is opened.
        EXPECT_FALSE(bobAgain->menu().footer()->chatNotifDot()) << "the friends page puts the dot out";
        ASSERT_TRUE(bobAgain->Until([&] { return RowOf(bobAgain->friends().listParent(), alice.id()); }));
        FriendItem* row = RowOf(bobAgain->friends().listParent(), alice.id());
        EXPECT_TRUE(row->chatDot());
        EXPECT_TRUE(bobAgain->friends().friendsChatDot());
        // The row's dot, the notification count and the page's dot are checked with no wait in
        // between, so opening the chat has to clear all three at once, before any history arrives.
        row->OnBTN_Chat();
        EXPECT_FALSE(row->chatDot());
        EXPECT_EQ(bobAgain->client().chatNotifCount(), 0);
        EXPECT_FALSE(bobAgain->friends().friendsChatDot());
        FriendChatPanel* bobChat = bobAgain->friends().activeChat();
        ASSERT_TRUE(bobAgain->Until([&] { return bobChat->isSet(); }));
        // No further wait is needed: by the time isSet is true the history is already in the log.
        ASSERT_EQ(Lines(bobChat->log()).size(), 1);
        EXPECT_FALSE(Lines(bobChat->log())[0]->mine());
        EXPECT_EQ(Lines(bobChat->log())[0]->chatTxt(), "سلام بابک");
        EXPECT_EQ(Lines(bobChat->log())[0]->nameTxt(), alice.client().myProfile()->displayName());

        // Opened, the notification is gone from the server too.
        auto third = bobAgain->Reopened(&alice);
        bobAgain.reset();
        ASSERT_TRUE(third->Start());
        // The expected result is that nothing happens, which cannot be waited for, so half a
        // second passes in which a leftover notification would show itself.
        third->h().Advance(0.5);
        EXPECT_EQ(third->client().chatNotifCount(), 0);
        EXPECT_FALSE(third->menu().footer()->chatNotifDot());
    }
}

// Opening a direct chat reads its history, and the live join comes with the first message sent.
// The test follows the line counts of both sides to show where each one starts to receive.
TEST(DirectChatE2ETest, BothSidesSeeTheConversationLiveOnceEachHasWritten) {
    e2e::ServerProcess server;
    server.Start();
    PlayerApp alice(server, "alice-device");
    PlayerApp bob(server, "bob-device", &alice);
    ASSERT_TRUE(alice.Start() && bob.Start());
    MakeFriends(alice, bob);
    for (PlayerApp* p : {&alice, &bob}) p->OpenPage(MenuFooter::kFriendsIndex);
    ASSERT_TRUE(alice.Until([&] { return RowOf(alice.friends().listParent(), bob.id()); }));
    ASSERT_TRUE(bob.Until([&] { return RowOf(bob.friends().listParent(), alice.id()); }));
    RowOf(alice.friends().listParent(), bob.id())->OnBTN_Chat();
    RowOf(bob.friends().listParent(), alice.id())->OnBTN_Chat();
    FriendChatPanel* a = alice.friends().activeChat();
    FriendChatPanel* b = bob.friends().activeChat();
    // One wait covers both panels, as the channel ids can be compared once both are set.
    ASSERT_TRUE(alice.Until([&] { return a->isSet() && b->isSet(); }));
    EXPECT_EQ(a->channelId(), b->channelId()) << "one direct channel for the two";

    // Each side joins with its first message; what came before it is in the history.
    Type(a->log(), "first");
    a->OnBTN_SendChat();
    ASSERT_TRUE(alice.Until([&] { return a->log()->texts() == QStringList{"first"}; }));
    Type(b->log(), "second");
    b->OnBTN_SendChat();
    // Alice joined with "first", so she gets "second" live and holds 2 lines. Bob's history was
    // read while the channel was empty and he joined with "second", so he holds 1.
    ASSERT_TRUE(alice.Until([&] { return a->log()->texts().size() == 2 && b->log()->texts().size() == 1; }));
    EXPECT_EQ(a->log()->texts(), (QStringList{"first", "second"}));
    EXPECT_TRUE(Lines(a->log())[0]->mine());
    EXPECT_FALSE(Lines(a->log())[1]->mine());
    EXPECT_EQ(Lines(a->log())[1]->nameTxt(), bob.client().myProfile()->displayName());
    // Markup is text: it is kept as written.
    Type(a->log(), "<b>bold</b> <a href=\"http://x\">link</a>");
    a->OnBTN_SendChat();
    ASSERT_TRUE(alice.Until([&] { return b->log()->texts().size() == 2; }));
    EXPECT_EQ(b->log()->texts(), (QStringList{"second", "<b>bold</b> <a href=\"http://x\">link</a>"}));
    // The row reuses its panel: the lines stay as they were.
    a->OnBTN_Close();
    RowOf(alice.friends().listParent(), bob.id())->OnBTN_Chat();
    EXPECT_EQ(alice.friends().activeChat(), a);
    // Time for the history to be read again. The count stays at 3, "first", "second" and the
    // markup line; lines added a second time would raise it.
    alice.h().Advance(0.2);
    EXPECT_EQ(a->log()->texts().size(), 3);
}

TEST(PublicChatE2ETest, TheRoomShowsItsHistoryOldestOnTopAndLiveMessagesBelowEvenWhileHidden) {
    // The rate limits are raised because 31 messages in a row would run into the server's normal
    // burst and be refused.
    e2e::ServerProcess server(Json{{"social", {{"chat_messages_per_second", 1000}, {"chat_burst", 1000}}}});
    server.Start();
    PlayerApp alice(server, "alice-device");
    PlayerApp bob(server, "bob-device", &alice);
    ASSERT_TRUE(alice.Start() && bob.Start());
    PublicChatPanel& mine = *alice.menu().publicChat();
    mine.Show();
    ASSERT_TRUE(alice.Until([&] { return mine.joined(); }));
    for (int i = 1; i <= 31; ++i) {
        Type(mine.log(), "m" + QString::number(i));
        mine.OnBTN_SendChat();
        // Waiting for each line before the next is typed fixes the order m1 to m31. It also shows
        // that the sender's live log is not cut at 30, since it reaches 31.
        ASSERT_TRUE(alice.Until([&] { return Lines(mine.log()).size() == i; }));
    }
    QStringList expected;
    // A history read brings 30 lines, so of the 31 messages m1 falls out and m2 to m31 remain.
    for (int i = 2; i <= 31; ++i) expected << "m" + QString::number(i);

    PublicChatPanel& theirs = *bob.menu().publicChat();
    theirs.Show();
    ASSERT_TRUE(bob.Until([&] { return Lines(theirs.log()).size() == 30; }));
    EXPECT_EQ(theirs.log()->texts(), expected) << "the 30 newest, oldest on top";
    EXPECT_EQ(Lines(theirs.log())[0]->nameTxt(), alice.client().myProfile()->displayName());
    EXPECT_FALSE(Lines(theirs.log())[0]->mine());

    Type(mine.log(), "live");
    mine.OnBTN_SendChat();
    // last() needs a list that is not empty, which the wait for 30 lines above has made sure of.
    ASSERT_TRUE(bob.Until([&] { return theirs.log()->texts().last() == "live"; }));
    theirs.OnBTN_Close();
    Type(mine.log(), "while hidden");
    mine.OnBTN_SendChat();
    ASSERT_TRUE(bob.Until([&] { return theirs.log()->texts().last() == "while hidden"; }));
    // Unlike a friend's chat, the public room stays joined when its panel is closed; that is why
    // the hidden panel still received the line.
    EXPECT_TRUE(theirs.joined());
    // Shown again: the history is read afresh.
    theirs.Show();
    bob.h().Advance(0.2);
    // The log had grown to 32 with the two live lines. The fresh read replaces it with the newest
    // 30: m4 to m31 make 28, and "live" and "while hidden" sit at indexes 28 and 29.
    EXPECT_EQ(theirs.log()->texts().size(), 30);
    EXPECT_EQ(theirs.log()->texts().mid(28), (QStringList{"live", "while hidden"}));
}

TEST(PublicChatE2ETest, ARoomIsJoinedAgainOnceTheSocketIsBack) {
    e2e::ServerProcess server;
    server.Start();
    testing::TcpRelay relay(server.Port());
    // Alice connects through the relay and Bob goes straight to the server, so cutting the relay
    // drops her socket and leaves his alone.
    PlayerApp alice(server, "alice-device", nullptr, nullptr, relay.port());
    PlayerApp bob(server, "bob-device", &alice);
    ASSERT_TRUE(alice.Start() && bob.Start());
    PublicChatPanel& mine = *alice.menu().publicChat();
    PublicChatPanel& theirs = *bob.menu().publicChat();
    mine.Show();
    theirs.Show();
    ASSERT_TRUE(alice.Until([&] { return mine.joined() && theirs.joined(); }));
    relay.SetRefusing(true);  // the first attempt fails
    relay.CutAll();
    alice.h().Settle();
    // Proves that the drop was noticed. If the socket still counted as connected, the wait for the
    // reconnection below would pass at once and test nothing.
    ASSERT_FALSE(alice.client().socketConnected());
    relay.SetRefusing(false);
    ASSERT_TRUE(alice.Until([&] { return alice.client().socketConnected(); }, 10));
    // A connected socket does not yet mean a joined room, so the join gets some time before Bob
    // writes.
    alice.h().Advance(0.5);
    Type(theirs.log(), "after the drop");
    theirs.OnBTN_SendChat();
    // Looks for the text anywhere in the log, so it does not matter which other lines the log
    // holds after the join.
    ASSERT_TRUE(alice.Until([&] { return mine.log()->texts().contains("after the drop"); }));
    Type(mine.log(), "and back");
    mine.OnBTN_SendChat();
    ASSERT_TRUE(bob.Until([&] { return theirs.log()->texts().contains("and back"); }));
    EXPECT_TRUE(mine.log()->noticeTxt().isEmpty());
}

TEST(ChatRefusalsE2ETest, WhatTheClientOrTheServerRefusesIsANoticeAndTheTextIsKept) {
    // A small byte limit lets a short text be too long for the server.
    e2e::ServerProcess server(Json{{"social", {{"chat_message_bytes", 64}}}});
    server.Start();
    PlayerApp alice(server, "alice-device");
    PlayerApp carol(server, "carol-device", &alice);
    ASSERT_TRUE(alice.Start() && carol.Start());
    PublicChatPanel& room = *alice.menu().publicChat();
    room.Show();
    ASSERT_TRUE(alice.Until([&] { return room.joined(); }));
    ChatLog* log = room.log();

    struct Case {
        QString text;
        QString notice;    // empty: none
        bool keptInInput;  // the text is in the input afterwards
    };
    // The limits differ in what they count: the second text has just 40 letters, but each takes
    // two bytes in UTF-8, so 80 bytes meet a limit of 64. Both limits give the same notice. Blanks
    // alone leave the input empty and raise no notice.
    const Case cases[] = {
        {QString(ChatLog::kMaxLength + 1, QChar('x')), ChatLog::kTooLong, true},  // the field's limit
        {QString(40, QChar(0x0628)), ChatLog::kTooLong, true},                    // 80 bytes: the server's limit
        {"   ", "", false},
        {"fine", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(10).toStdString());
        Type(log, c.text);
        room.OnBTN_SendChat();
        alice.h().Settle();
        alice.h().Advance(0.1);
        EXPECT_EQ(log->noticeTxt(), LocalizationManager::Text(c.notice));
        EXPECT_EQ(log->chatinput(), c.keptInInput ? c.text.trimmed() : "");
        // Letting the notice's whole time pass checks that it goes by itself and keeps it from
        // being taken for the next case's notice.
        alice.h().Advance(ChatLog::kNoticeSeconds);
        EXPECT_EQ(log->noticeTxt(), "") << "the notice goes after a while";
        Type(log, "");
    }
    // Of the four texts one became a line, so the blanks were not sent as a message.
    ASSERT_TRUE(alice.Until([&] { return log->texts() == QStringList{"fine"}; }));

    // A flood: the burst goes through, the rest is refused as too fast.
    for (int i = 0; i < 7; ++i) {
        // The seven texts are sent with no wait between them, which is what makes them too fast
        // for the server.
        Type(log, "flood " + QString::number(i));
        room.OnBTN_SendChat();
    }
    ASSERT_TRUE(alice.Until([&] { return log->noticeTxt() == LocalizationManager::Text(ChatLog::kTooFast); }));
    alice.h().Advance(0.5);
    // Index 0 is still "fine" from the cases above, so the flood's lines start at 1.
    EXPECT_EQ(log->texts()[1], "flood 0");
    // With nothing refused there would be 8 lines, "fine" and seven more; fewer means that at
    // least one was held back.
    EXPECT_LT(log->texts().size(), 1 + 7) << "the server's burst (5 per user and channel) held";

    // Unknown channels and players: refused, never a crash.
    for (const char* channel : {"1.never-joined", "not a channel id", "2.nobody.noone"}) {
        SCOPED_TRACE(channel);
        // Send is called on the log itself, past the panel and its join, so the refusal comes back
        // as false and as a notice.
        EXPECT_FALSE(alice.Await(log->Send(channel, "hello")));
        EXPECT_EQ(log->noticeTxt(), LocalizationManager::Text(ChatLog::kNotSent));
    }
    const QStringList before = log->texts();
    EXPECT_FALSE(alice.Await(log->GetHistory("2.nobody.noone")));
    EXPECT_EQ(log->texts(), before) << "a failed history leaves the lines";

    ApiUser nobody;
    nobody.id = "00000000-0000-0000-0000-000000000000";
    // One id belongs to no player, the other to Carol, who exists but is no friend of Alice.
    // Neither has a row to press, so the panel is made and opened through the page's own methods.
    for (const ApiUser& other : {nobody, carol.client().myProfile()->record()}) {
        SCOPED_TRACE(other.id);
        FriendChatPanel* chat = alice.friends().ChatPanelFor(other);
        alice.friends().OpenChat(chat, other);
        alice.h().Advance(0.2);
        EXPECT_TRUE(chat->shown());
        // The panel opens all the same, but stays without a channel.
        EXPECT_FALSE(chat->isSet());
        Type(chat->log(), "anyone there?");
        chat->OnBTN_SendChat();
        // Sending without a channel ends in the same notice as a refused send. The text stays for
        // another try, and the loading panel must not be left standing over the page.
        ASSERT_TRUE(alice.Until([&] { return chat->log()->noticeTxt() == LocalizationManager::Text(ChatLog::kNotSent); }));
        EXPECT_EQ(chat->log()->chatinput(), "anyone there?");
        EXPECT_FALSE(chat->joined());
        EXPECT_FALSE(alice.menu().loadingPanel());
        chat->OnBTN_Close();
    }
}

TEST(TableChatE2ETest, ALineWhileThePanelIsHiddenLightsItsMarkerAndTheRoomKeepsNoHistory) {
    e2e::ServerProcess server;
    server.Start();
    PlayerApp alice(server, "alice-device");
    PlayerApp bob(server, "bob-device", &alice);
    PlayerApp carol(server, "carol-device", &alice);
    ASSERT_TRUE(alice.Start() && bob.Start() && carol.Start());
    // The panels are given pointers to the clients, so they are declared after the apps and are
    // destroyed before them.
    ChatPanel host(alice.h().scheduler(), &alice.client(), {});
    ChatPanel guest(bob.h().scheduler(), &bob.client(), {});
    host.ShowHide(true);
    EXPECT_TRUE(alice.Await(host.Join("table-1234")));
    // The guest has to be in the room before the first line is sent: the room keeps no history, so
    // a later join would miss it.
    EXPECT_TRUE(bob.Await(guest.Join("table-1234")));

    Type(host.log(), "welcome");
    host.OnBTN_SendChat();
    ASSERT_TRUE(bob.Until([&] { return guest.log()->texts() == QStringList{"welcome"}; }));
    EXPECT_TRUE(guest.chatNotif());
    EXPECT_FALSE(host.chatNotif()) << "shown, the own line lights nothing";
    guest.ShowHide(true);
    EXPECT_FALSE(guest.chatNotif());

    ChatPanel late(carol.h().scheduler(), &carol.client(), {});
    // Carol joins after "welcome" was delivered and finds nothing, while the guest, who was there,
    // still shows it.
    EXPECT_TRUE(carol.Await(late.Join("table-1234")));
    EXPECT_TRUE(late.log()->texts().isEmpty()) << "a table's room is not kept";

    guest.Leave();
    Type(host.log(), "after you left");
    host.OnBTN_SendChat();
    // Carol's copy proves that the line went out to the room. Only then does the guest's unchanged
    // log show that leaving stopped the delivery, and not that the line was still on its way.
    ASSERT_TRUE(carol.Until([&] { return late.log()->texts() == QStringList{"after you left"}; }));
    EXPECT_EQ(guest.log()->texts(), QStringList{"welcome"});
    // A group that does not exist is refused.
    ChatPanel stranger(carol.h().scheduler(), &carol.client(), {});
    // A new panel is used, so the failed join cannot mix with the room that "late" is still in.
    EXPECT_FALSE(carol.Await(stranger.JoinGroup("no-such-group")));
    EXPECT_FALSE(stranger.joined());
}

}  // namespace
}  // namespace hokm::client
