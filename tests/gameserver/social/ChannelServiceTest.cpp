/*
 * Tests chat channels of three kinds, rooms (type 1), direct channels (2) and groups (3), from
 * joining through writing to live delivery and stored history. A test joins a named player's
 * socket, writes JSON text to the returned channel id, then checks what other sockets received and
 * what History gives back. The channel, friend and notification parts act on one store, one
 * hand-driven clock and one config, so a step in one shows up in the others. Reading an inbox
 * empties it, so each check sees only what arrived since the last one. The last test checks
 * channel id spelling without the fixture.
 */
#include "SocialFixture.h"

namespace hokm::server::test {
namespace {

class ChannelServiceTest : public SocialFixture {
protected:
    // The clock stands still unless a test moves it, so many writes fall in the same instant.
    // Limits this high keep flood control out of the way; the flood test sets its own low values.
    ChannelServiceTest() { config_.social.chatMessagesPerSecond = 1000; config_.social.chatBurst = 1000; }

    // Returns the channel id that Write and History need. The persistence flag belongs to this
    // join, not to the room, so two players can join one room with different settings.
    std::string JoinRoom(const std::string& name, const std::string& room = "public", bool persistence = true) {
        return channels_.Join(Who(name), {1, room, persistence, false})["id"];
    }
    // Wraps the text as a JSON object, because content that is not an object is refused. Tests
    // that care about the exact bytes call channels_.Write directly, since dump() chooses its own
    // spacing.
    Json Write(const std::string& name, const std::string& channel, const std::string& text) {
        return channels_.Write(Who(name), channel, Json{{"msg", text}}.dump());
    }
    // The second add answers the first and makes the friendship. That leaves an accepted notice
    // from b stored with a, which is deleted here so that later notification checks start from
    // nothing.
    void MakeFriends(const std::string& a, const std::string& b) {
        friends_.Add(Id(a), a, {Id(b)}, {});
        friends_.Add(Id(b), b, {Id(a)}, {});
        store_.DeleteNotificationsFrom(Id(a), Id(b), kNotifyFriendAccepted);
    }
    // The "msg" texts of the channel_message envelopes that reached the session.
    std::vector<std::string> Heard(const std::string& name) {
        // Take hands over the inbox and leaves it empty, so a second call returns only newer
        // messages. Other envelopes, such as notifications, are dropped on the way.
        std::vector<std::string> texts;
        // The content field is itself JSON text inside the envelope, so it has to be parsed a
        // second time to reach "msg".
        for (const auto& e : sockets_.Take("s-" + name))
            if (e.contains("channel_message"))
                texts.push_back(Json::parse(e["channel_message"]["content"].get<std::string>())["msg"]);
        return texts;
    }
    std::vector<std::string> HistoryTexts(const Json& history) {
        // Keeps the order History returned, so comparing with a list also checks the sorting.
        std::vector<std::string> texts;
        for (const auto& m : history["messages"]) texts.push_back(Json::parse(m["content"].get<std::string>())["msg"]);
        return texts;
    }
};

TEST_F(ChannelServiceTest, ARoomMessageReachesEveryJoinedSocketTheSendersOwnIncluded) {
    const std::string id = JoinRoom("alice");
    EXPECT_EQ(id, "1.public");
    EXPECT_EQ(JoinRoom("bob"), id);
    const Json joined = channels_.Join(Who("carol"), {1, "public", true, false});
    EXPECT_EQ(joined["room_name"], "public");
    EXPECT_EQ(joined["self"]["user_id"], Id("carol"));
    // Three presences: alice, bob and carol herself, who is already counted in the reply to her
    // own join.
    EXPECT_EQ(joined["presences"].size(), 3u);

    // Text goes out exactly as it came: never parsed into markup or re-spaced.
    const std::string content = R"({"msg":"<b>سلام</b> & \"hi\"",  "x":1})";
    // The two spaces after the comma would vanish if the server parsed and dumped the content
    // again, so comparing the strings below proves it is passed on untouched.
    const Json ack = channels_.Write(Who("alice"), id, content);
    EXPECT_EQ(ack["channel_id"], id);
    EXPECT_EQ(ack["persistent"], true);
    for (const char* name : {"alice", "bob", "carol"}) {
        const auto inbox = sockets_.Take(std::string("s-") + name);
        // Exactly one envelope also shows that the joins of the others put nothing in this inbox.
        ASSERT_EQ(inbox.size(), 1u) << name;
        const Json& m = inbox[0]["channel_message"];
        EXPECT_EQ(m["content"], content);
        EXPECT_EQ(m["message_id"], ack["message_id"]);
        EXPECT_EQ(m["sender_id"], Id("alice"));
        EXPECT_EQ(m["username"], "alice");
        EXPECT_EQ(m["channel_id"], id);
    }
    EXPECT_TRUE(sockets_.Take("s-dave").empty());  // not joined, hears nothing

    channels_.Leave(Who("bob"), id);
    Write("carol", id, "after bob left");
    EXPECT_TRUE(Heard("bob").empty());
    EXPECT_EQ(Heard("alice"), std::vector<std::string>{"after bob left"});
}

TEST_F(ChannelServiceTest, HistoryListsTheNewestFirstPagesOnAndCanRunOldestFirst) {
    const std::string id = JoinRoom("alice");
    for (int i = 1; i <= 35; ++i) {
        Write("alice", id, std::to_string(i));
        // Gives each message its own second, which makes the order and the create_time below
        // predictable.
        clock_.Advance(1000);
    }
    // Bob never joined: the history of a room can be read without joining it.
    const Json newest = channels_.History(Id("bob"), id, 30, false, "");
    std::vector<std::string> expected;
    // The newest 30 of 35 messages are 35 down to 6, which leaves 5 to 1 for the next page.
    for (int i = 35; i >= 6; --i) expected.push_back(std::to_string(i));
    EXPECT_EQ(HistoryTexts(newest), expected);
    const Json& top = newest["messages"][0];
    EXPECT_EQ(top["sender_id"], Id("alice"));
    EXPECT_EQ(top["channel_id"], id);
    EXPECT_EQ(top["room_name"], "public");
    // Message 1 is written at 07:14:01 and each later one a second after the last, so message 35
    // falls 34 seconds later, at 07:14:35.
    EXPECT_EQ(top["create_time"], "2026-12-23T07:14:35Z");
    EXPECT_FALSE(newest.contains("prev_cursor"));

    ASSERT_TRUE(newest.contains("next_cursor"));
    const Json older = channels_.History(Id("bob"), id, 30, false, newest["next_cursor"]);
    EXPECT_EQ(HistoryTexts(older), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(older.contains("next_cursor"));
    ASSERT_TRUE(older.contains("prev_cursor"));
    // The older page begins at 5. Reading from its prev_cursor with oldest first set moves towards
    // newer messages, so the next two are 6 and 7.
    const Json back = channels_.History(Id("bob"), id, 2, true, older["prev_cursor"]);
    EXPECT_EQ(HistoryTexts(back), (std::vector<std::string>{"6", "7"}));

    const Json oldest = channels_.History(Id("bob"), id, 3, true, "");
    EXPECT_EQ(HistoryTexts(oldest), (std::vector<std::string>{"1", "2", "3"}));

    // Limits just outside the range, 0 and 101, and two malformed cursors are refused rather than
    // corrected or ignored.
    for (const auto& [limit, cursor] : std::vector<std::pair<int, std::string>>{{0, ""}, {101, ""}, {5, "x12"}, {5, "f"}})
        EXPECT_EQ(ErrorOf([&] { channels_.History(Id("bob"), id, limit, false, cursor); }), ErrorCode::InvalidArgument)
            << limit << " " << cursor;
}

TEST_F(ChannelServiceTest, AJoinWithoutPersistenceRelaysButKeepsNothing) {
    // Alice and bob share one room but only bob's join asks for persistence. Both hear both
    // messages, while history holds just the one written through bob's join.
    const std::string id = JoinRoom("alice", "table-7", false);
    JoinRoom("bob", "table-7", true);
    EXPECT_EQ(Write("alice", id, "not kept")["persistent"], false);
    Write("bob", id, "kept");
    EXPECT_EQ(Heard("alice"), (std::vector<std::string>{"not kept", "kept"}));
    EXPECT_EQ(HistoryTexts(channels_.History(Id("carol"), id, 30, false, "")), std::vector<std::string>{"kept"});
}

TEST_F(ChannelServiceTest, OnlyAJoinedSocketWritesAndOnlyWhatFitsTheRules) {
    const std::string id = JoinRoom("alice");
    EXPECT_EQ(ErrorOf([&] { Write("bob", id, "not joined"); }), ErrorCode::PermissionDenied);
    EXPECT_EQ(ErrorOf([&] { channels_.Write(Who("alice", "s-other"), id, R"({"msg":"x"})"); }),
              ErrorCode::PermissionDenied);  // joining is per socket
    // This id is well formed, so the refusal is about not having joined. Type 9 on the next line
    // does not exist, so that id fails as an argument instead.
    EXPECT_EQ(ErrorOf([&] { Write("alice", "1.nobody-here", "x"); }), ErrorCode::PermissionDenied);
    EXPECT_EQ(ErrorOf([&] { Write("alice", "9.nonsense", "x"); }), ErrorCode::InvalidArgument);

    const std::size_t limit = config_.social.chatMessageBytes;
    // The wrapping {"msg":" and "} takes 8 + 2 = 10 bytes, so limit - 10 letters give content of
    // exactly the allowed size.
    const std::string fits = R"({"msg":")" + std::string(limit - 10, 'a') + "\"}";
    ASSERT_EQ(fits.size(), limit);
    channels_.Write(Who("alice"), id, fits);
    // In turn: one byte too long, not JSON, JSON but not an object, cut off, and empty.
    for (const std::string& bad : {fits + " ", std::string("hello"), std::string("[1]"), std::string("{\"msg\":"),
                                   std::string("")})
        EXPECT_EQ(ErrorOf([&] { channels_.Write(Who("alice"), id, bad); }), ErrorCode::InvalidArgument) << bad;
    // Only the message of exactly the allowed size was stored; the refused ones left no trace.
    EXPECT_EQ(HistoryTexts(channels_.History(Id("alice"), id, 30, false, "")).size(), 1u);

    // Closing the session gives up its joins without a Leave for each channel.
    channels_.SessionClosed(Who("alice"));
    EXPECT_EQ(channels_.JoinedSockets(id), 0u);
    EXPECT_EQ(ErrorOf([&] { Write("alice", id, "after close"); }), ErrorCode::PermissionDenied);
}

TEST_F(ChannelServiceTest, JoinRefusesBadTypesTargetsAndTooManyChannels) {
    // Types on either side of 1 to 3, an empty name, a name of 65 characters, a control character,
    // and a direct channel with oneself.
    for (const ChannelJoin& bad : {ChannelJoin{0, "public"}, ChannelJoin{4, "public"}, ChannelJoin{1, ""},
                                   ChannelJoin{1, std::string(65, 'r')}, ChannelJoin{1, "bad\nname"},
                                   ChannelJoin{2, Id("alice")}})
        EXPECT_EQ(ErrorOf([&] { channels_.Join(Who("alice"), bad); }), ErrorCode::InvalidArgument) << bad.target;
    // These requests are well formed but name nobody and nothing that exists, hence NotFound
    // instead of InvalidArgument.
    EXPECT_EQ(ErrorOf([&] { channels_.Join(Who("alice"), {2, "no-such-user"}); }), ErrorCode::NotFound);
    EXPECT_EQ(ErrorOf([&] { channels_.Join(Who("alice"), {3, "no-such-group"}); }), ErrorCode::NotFound);

    // The refused joins above used up no places, or the two joins that follow would not both fit.
    config_.social.channelsPerSocket = 2;
    JoinRoom("alice", "one");
    JoinRoom("alice", "two");
    JoinRoom("alice", "two");  // again: still two
    EXPECT_EQ(ErrorOf([&] { JoinRoom("alice", "three"); }), ErrorCode::InvalidArgument);
    // A join refused for the limit must not leave the socket half joined.
    EXPECT_EQ(channels_.JoinedSockets("1.three"), 0u);
}

TEST_F(ChannelServiceTest, FloodsAreRefusedPerUserAndChannelOnTheServersClock) {
    config_.social.chatMessagesPerSecond = 1;
    config_.social.chatBurst = 5;
    const std::string id = JoinRoom("alice");
    channels_.Join(Who("alice", "s-alice-2"), {1, "public", true, false});
    // The clock does not move, so these five writes use up the whole burst of 5.
    for (int i = 0; i < 5; ++i) Write("alice", id, "burst");
    // A second socket of the same user shares the allowance.
    EXPECT_EQ(ErrorOf([&] { channels_.Write(Who("alice", "s-alice-2"), id, R"({"msg":"more"})"); }),
              ErrorCode::ResourceExhausted);
    EXPECT_EQ(ErrorOf([&] { Write("alice", id, "more"); }), ErrorCode::ResourceExhausted);
    JoinRoom("bob");
    Write("bob", id, "bob is not limited by alice");
    Write("alice", JoinRoom("alice", "elsewhere"), "nor is alice in another channel");
    // At one message per second, 1000 ms earns back one message, not a new burst of 5.
    clock_.Advance(1000);
    Write("alice", id, "one more a second later");
    EXPECT_EQ(ErrorOf([&] { Write("alice", id, "but not two"); }), ErrorCode::ResourceExhausted);
    // Five in the burst, one from bob and one after the wait make 7. Refused messages are not
    // stored, and the one sent elsewhere belongs to another channel's history.
    EXPECT_EQ(HistoryTexts(channels_.History(Id("alice"), id, 30, true, "")).size(), 7u);
}

TEST_F(ChannelServiceTest, DirectChannelsAreBetweenFriendsAndTellTheOtherOnce) {
    EXPECT_EQ(ErrorOf([&] { channels_.Join(Who("alice"), {2, Id("bob")}); }), ErrorCode::PermissionDenied);
    friends_.Add(Id("alice"), "alice", {Id("bob")}, {});  // a request is not yet friendship
    EXPECT_EQ(ErrorOf([&] { channels_.Join(Who("alice"), {2, Id("bob")}); }), ErrorCode::PermissionDenied);
    friends_.Add(Id("bob"), "bob", {Id("alice")}, {});
    // Clears the accepted notice that bob's answer left with alice, so that the check for nothing
    // stored from bob further down is about the channel alone.
    store_.DeleteNotificationsFrom(Id("alice"), Id("bob"), kNotifyFriendAccepted);

    const Json channel = channels_.Join(Who("alice"), {2, Id("bob")});
    const std::string id = channel["id"];
    // The two ids are put in string order, not in order of who joined, so both players arrive at
    // the same channel.
    EXPECT_EQ(channel["user_id_one"], std::min(Id("alice"), Id("bob")));
    EXPECT_EQ(channel["user_id_two"], std::max(Id("alice"), Id("bob")));
    EXPECT_EQ(channels_.Join(Who("bob"), {2, Id("alice")})["id"], id);  // one channel, whoever opens it
    channels_.Leave(Who("bob"), id);
    // Bob was offline: the notification waits for him, once however often alice comes back.
    EXPECT_EQ(Stored("bob", "alice"), std::vector<int>{-1});
    channels_.Leave(Who("alice"), id);
    channels_.Join(Who("alice"), {2, Id("bob")});
    EXPECT_EQ(Stored("bob", "alice"), std::vector<int>{-1});
    // Bob joined before alice: he is there to hear her and is not told.
    EXPECT_TRUE(Stored("alice", "bob").empty());

    Write("alice", id, "_____");
    Write("alice", id, "hello bob");
    channels_.Join(Who("bob"), {2, Id("alice")});
    Write("bob", id, "hi");
    EXPECT_EQ(Heard("alice"), (std::vector<std::string>{"_____", "hello bob", "hi"}));
    EXPECT_EQ(HistoryTexts(channels_.History(Id("bob"), id, 30, false, "")),
              (std::vector<std::string>{"hi", "hello bob", "_____"}));
    // An outsider gets NotFound for a direct channel, whereas a group's history answers
    // PermissionDenied.
    EXPECT_EQ(ErrorOf([&] { channels_.History(Id("carol"), id, 30, false, ""); }), ErrorCode::NotFound);

    friends_.Delete(Id("bob"), {Id("alice")}, {});
    // Alice joined while they were friends, but that join no longer lets her write once the
    // friendship has ended.
    EXPECT_EQ(ErrorOf([&] { Write("alice", id, "still there?"); }), ErrorCode::PermissionDenied);
    EXPECT_EQ(HistoryTexts(channels_.History(Id("alice"), id, 30, false, "")).size(), 3u);  // the past stays readable
}

TEST_F(ChannelServiceTest, TheOtherHearsTheDirectNotificationLiveWhenConnected) {
    MakeFriends("alice", "bob");
    // Bob connects after the friendship is made, so the friend notices are not in his inbox and
    // the single envelope is the one caused by alice's join. He has not joined the channel
    // himself.
    sockets_.Connect(Id("bob"), "s-bob");
    channels_.Join(Who("alice"), {2, Id("bob")});
    const auto inbox = sockets_.Take("s-bob");
    ASSERT_EQ(inbox.size(), 1u);
    const Json& n = inbox[0]["notifications"]["notifications"][0];
    EXPECT_EQ(n["code"], -1);
    EXPECT_EQ(n["sender_id"], Id("alice"));
}

TEST_F(ChannelServiceTest, GroupChannelsAreForTheirMembers) {
    channels_.OpenGroup("table-42", {Id("alice"), Id("bob")});
    // The group exists but carol is not in it, so she gets PermissionDenied, unlike the NotFound
    // for an unknown group.
    EXPECT_EQ(ErrorOf([&] { channels_.Join(Who("carol"), {3, "table-42"}); }), ErrorCode::PermissionDenied);
    const std::string id = channels_.Join(Who("alice"), {3, "table-42", true, false})["id"];
    EXPECT_EQ(id, "3.table-42");
    channels_.Join(Who("bob"), {3, "table-42", true, false});
    Write("bob", id, "ready?");
    EXPECT_EQ(Heard("alice"), std::vector<std::string>{"ready?"});
    EXPECT_EQ(ErrorOf([&] { channels_.History(Id("carol"), id, 30, false, ""); }), ErrorCode::PermissionDenied);

    channels_.AddGroupMember("table-42", Id("carol"));
    channels_.Join(Who("carol"), {3, "table-42", true, false});
    // A new member can also read what was written before she was added.
    EXPECT_EQ(HistoryTexts(channels_.History(Id("carol"), id, 30, false, "")), std::vector<std::string>{"ready?"});

    channels_.RemoveGroupMember("table-42", Id("bob"));
    EXPECT_EQ(ErrorOf([&] { Write("bob", id, "left"); }), ErrorCode::PermissionDenied);
    // Removing bob also took his socket out of the channel, leaving alice and carol.
    EXPECT_EQ(channels_.JoinedSockets(id), 2u);

    channels_.CloseGroup("table-42");
    EXPECT_EQ(channels_.JoinedSockets(id), 0u);
    EXPECT_EQ(ErrorOf([&] { channels_.History(Id("alice"), id, 30, false, ""); }), ErrorCode::NotFound);
    // History already refuses a closed group, so the store is asked directly to show that the
    // messages themselves are gone.
    EXPECT_TRUE(store_.ListChannelMessages(id, 10, true, 0).empty());
}

struct ChannelIdCase {
    std::string id;
    bool valid;
};

TEST(ChannelAddressTest, IdsReadBackOnlyInTheirOneSpelling) {
    EXPECT_EQ(ChannelAddress::Direct("b", "a").Id(), "2.a.b");
    EXPECT_EQ(ChannelAddress::Direct("a", "b").Id(), ChannelAddress::Direct("b", "a").Id());
    // Room names may contain dots, but a direct id needs exactly two different parts in sorted
    // order: "2.b.a", "2.a.a" and "2.a.b.c" all fail. An id must also have a known type, a dot and
    // a name that is neither empty nor 65 characters long.
    const std::vector<ChannelIdCase> cases = {
        {"1.public", true},  {"1.with.dots", true}, {"2.a.b", true},  {"3.table-1", true}, {"2.b.a", false},
        {"2.a.a", false},    {"2.a", false},        {"2.a.b.c", false}, {"1.", false},     {"4.x", false},
        {"1public", false},  {"", false},           {"3." + std::string(65, 'g'), false},
    };
    for (const auto& c : cases) {
        const auto parsed = ChannelAddress::Parse(c.id);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.id;
        if (parsed) {
            // What parses must print as the same text, so one channel cannot be reached under two
            // ids.
            EXPECT_EQ(parsed->Id(), c.id);
        }
    }
}

}  // namespace
}  // namespace hokm::server::test
