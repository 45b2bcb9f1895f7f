#include <optional>

#include "SocialFixture.h"

namespace hokm::server::test {
namespace {

class FriendServiceTest : public SocialFixture {
protected:
    void Do(char action, const std::string& from, const std::string& to) {
        switch (action) {
            case 'a': friends_.Add(Id(from), from, {Id(to)}, {}); break;
            case 'd': friends_.Delete(Id(from), {Id(to)}, {}); break;
            case 'b': friends_.Block(Id(from), {Id(to)}, {}); break;
            default: FAIL() << action;
        }
    }
    // Alice and bob as strangers with nothing stored between them.
    void Reset() {
        store_.DeleteFriendEdge(Id("alice"), Id("bob"));
        store_.DeleteFriendEdge(Id("bob"), Id("alice"));
        for (int code : {kNotifyFriendRequest, kNotifyFriendAccepted}) {
            store_.DeleteNotificationsFrom(Id("alice"), Id("bob"), code);
            store_.DeleteNotificationsFrom(Id("bob"), Id("alice"), code);
        }
    }
    std::optional<int> State(const std::string& from, const std::string& to) {
        return store_.FriendState(Id(from), Id(to));
    }
    std::vector<std::string> ListedNames(const std::string& user, std::optional<int> state = std::nullopt) {
        std::vector<std::string> names;
        const Json list = friends_.List(Id(user), 100, state, "");
        for (const auto& entry : list["friends"])
            names.push_back(entry["user"]["username"]);
        return names;
    }
};

// A sequence of adds (a), deletes (d) and blocks (b) between alice (A) and bob (B), and where it leaves
// both sides and their stored notifications.
struct Transition {
    const char* steps;  // pairs of action and actor, e.g. "aAaB": alice adds bob, then bob adds alice
    std::optional<int> aliceSide;
    std::optional<int> bobSide;
    std::vector<int> bobHolds;    // stored notifications from alice to bob
    std::vector<int> aliceHolds;  // ... and from bob to alice
};

TEST_F(FriendServiceTest, StateTransitionsBetweenTwoPlayers) {
    const std::vector<Transition> cases = {
        {"aA", 1, 2, {-2}, {}},                // a request
        {"aAaA", 1, 2, {-2}, {}},              // asking twice sends one request
        {"aAaB", 0, 0, {}, {-3}},              // a mutual add makes friends; the answered request's notice goes
        {"aAdA", std::nullopt, std::nullopt, {}, {}},  // withdrawn, with its notification
        {"aAdB", std::nullopt, std::nullopt, {}, {}},  // declined
        {"aAaBdA", std::nullopt, std::nullopt, {}, {-3}},  // a friend removed
        {"aAaBaA", 0, 0, {}, {-3}},            // adding a friend again changes nothing
        {"bA", 3, std::nullopt, {}, {}},       // a block leaves nothing on the other side
        {"aAbB", std::nullopt, 3, {}, {}},     // blocking a requester drops the request and its notice
        {"bBaA", std::nullopt, 3, {}, {}},     // a blocked player's request goes nowhere, unannounced
        {"bAaA", 1, 2, {-2}, {}},              // adding a blocked player lifts the block with a request
        {"bAdA", std::nullopt, std::nullopt, {}, {}},  // deleting lifts a block
        {"bAbBdA", std::nullopt, 3, {}, {}},   // lifting one's own block keeps the other's
        {"dA", std::nullopt, std::nullopt, {}, {}},    // deleting a stranger is a no-op
    };
    for (const Transition& c : cases) {
        SCOPED_TRACE(c.steps);
        Reset();
        const std::string steps = c.steps;
        for (std::size_t i = 0; i + 1 < steps.size(); i += 2) {
            const bool byAlice = steps[i + 1] == 'A';
            Do(steps[i], byAlice ? "alice" : "bob", byAlice ? "bob" : "alice");
        }
        EXPECT_EQ(State("alice", "bob"), c.aliceSide);
        EXPECT_EQ(State("bob", "alice"), c.bobSide);
        EXPECT_EQ(Stored("bob", "alice"), c.bobHolds);
        EXPECT_EQ(Stored("alice", "bob"), c.aliceHolds);
    }
}

TEST_F(FriendServiceTest, ByUsernameAndTheRequestReachesAConnectedPlayerAtOnce) {
    sockets_.Connect(Id("bob"), "s-bob");
    friends_.Add(Id("alice"), "alice", {}, {"bob"});
    const auto live = sockets_.Take("s-bob");
    ASSERT_EQ(live.size(), 1u);
    const Json& n = live[0]["notifications"]["notifications"][0];
    EXPECT_EQ(n["code"], -2);
    EXPECT_EQ(n["sender_id"], Id("alice"));
    EXPECT_EQ(n["persistent"], true);
    EXPECT_EQ(Json::parse(n["content"].get<std::string>())["username"], "alice");
    // Kept too, for the next start of the app.
    EXPECT_EQ(Stored("bob", "alice"), std::vector<int>{-2});

    // Offline: nothing live, but stored and listed when bob next asks.
    friends_.Add(Id("carol"), "carol", {Id("dave")}, {});
    EXPECT_TRUE(sockets_.Take("s-dave").empty());
    const Json listed = notifications_.List(Id("dave"), 100, "");
    ASSERT_EQ(listed["notifications"].size(), 1u);
    EXPECT_EQ(listed["notifications"][0]["code"], -2);
    EXPECT_EQ(listed["notifications"][0]["sender_id"], Id("carol"));

    friends_.Add(Id("dave"), "dave", {Id("carol")}, {});
    EXPECT_EQ(Stored("carol", "dave"), std::vector<int>{-3});
}

TEST_F(FriendServiceTest, BadTargetsChangeNothing) {
    EXPECT_EQ(ErrorOf([&] { friends_.Add(Id("alice"), "alice", {Id("bob"), "no-such-id"}, {}); }),
              ErrorCode::NotFound);
    EXPECT_EQ(ErrorOf([&] { friends_.Add(Id("alice"), "alice", {}, {"nobody"}); }), ErrorCode::NotFound);
    EXPECT_EQ(ErrorOf([&] { friends_.Add(Id("alice"), "alice", {Id("alice")}, {}); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { friends_.Delete(Id("alice"), {}, {}); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { friends_.Block(Id("alice"), {"no-such-id"}, {}); }), ErrorCode::NotFound);
    EXPECT_FALSE(State("alice", "bob"));
    EXPECT_TRUE(Stored("bob", "alice").empty());
}

TEST_F(FriendServiceTest, TheServersOwnLimitHoldsOnBothSides) {
    config_.social.friendLimit = 2;
    friends_.Add(Id("alice"), "alice", {Id("bob"), Id("carol")}, {});
    EXPECT_EQ(ErrorOf([&] { friends_.Add(Id("alice"), "alice", {Id("dave")}, {}); }),
              ErrorCode::FailedPrecondition);
    EXPECT_EQ(ErrorOf([&] { friends_.Add(Id("dave"), "dave", {Id("alice")}, {}); }), ErrorCode::FailedPrecondition);
    EXPECT_FALSE(State("dave", "alice"));
    // Answering a request already on the list needs no room.
    friends_.Add(Id("bob"), "bob", {Id("alice")}, {});
    EXPECT_EQ(State("alice", "bob"), kFriends);
}

TEST_F(FriendServiceTest, ListShowsReceivedThenSentThenFriendsThenBlockedNewestFirst) {
    friends_.Add(Id("bob"), "bob", {Id("alice")}, {});      // received
    clock_.Advance(1000);
    friends_.Add(Id("alice"), "alice", {Id("carol")}, {});  // sent
    clock_.Advance(1000);
    friends_.Add(Id("alice"), "alice", {Id("dave")}, {});
    friends_.Add(Id("dave"), "dave", {Id("alice")}, {});    // friends
    EXPECT_EQ(ListedNames("alice"), (std::vector<std::string>{"bob", "carol", "dave"}));
    clock_.Advance(1000);
    friends_.Add(Id("carol"), "carol", {Id("alice")}, {});  // now friends too, the newest
    EXPECT_EQ(ListedNames("alice"), (std::vector<std::string>{"bob", "carol", "dave"}));
    EXPECT_EQ(ListedNames("alice", kFriends), (std::vector<std::string>{"carol", "dave"}));
    friends_.Block(Id("alice"), {Id("bob")}, {});
    EXPECT_EQ(ListedNames("alice"), (std::vector<std::string>{"carol", "dave", "bob"}));

    const Json entry = friends_.List(Id("alice"), 100, kBlocked, "")["friends"][0];
    EXPECT_EQ(entry["state"], 3);
    EXPECT_EQ(entry["user"]["id"], Id("bob"));
    EXPECT_FALSE(entry["update_time"].get<std::string>().empty());
}

TEST_F(FriendServiceTest, ListPagesWithACursor) {
    friends_.Add(Id("alice"), "alice", {Id("bob"), Id("carol"), Id("dave")}, {});
    const Json first = friends_.List(Id("alice"), 2, std::nullopt, "");
    ASSERT_EQ(first["friends"].size(), 2u);
    ASSERT_TRUE(first.contains("cursor"));
    const Json second = friends_.List(Id("alice"), 2, std::nullopt, first["cursor"]);
    ASSERT_EQ(second["friends"].size(), 1u);
    EXPECT_FALSE(second.contains("cursor"));
    std::set<std::string> seen;
    for (const Json* page : {&first, &second})
        for (const auto& e : (*page)["friends"]) seen.insert(e["user"]["username"]);
    EXPECT_EQ(seen, (std::set<std::string>{"bob", "carol", "dave"}));

    EXPECT_EQ(ErrorOf([&] { friends_.List(Id("alice"), 0, std::nullopt, ""); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { friends_.List(Id("alice"), 10, 4, ""); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { friends_.List(Id("alice"), 10, std::nullopt, "x1"); }), ErrorCode::InvalidArgument);
}

TEST_F(FriendServiceTest, DeletingAnAccountRemovesItFromEveryList) {
    friends_.Add(Id("alice"), "alice", {Id("bob")}, {});
    friends_.Add(Id("bob"), "bob", {Id("alice")}, {});
    accounts_.DeleteAccount(Id("bob"));
    EXPECT_TRUE(ListedNames("alice").empty());
}

}  // namespace
}  // namespace hokm::server::test
