/*
 * Turns calls to the table and to the sounds into lines of text in one vector, so the order
 * between the two kinds can be compared as well. The overrides pass their arguments to Write,
 * which formats them, appends the line and then runs the test's callback. Count, CountPrefix and
 * IndexOf search the finished lines.
 */
#pragma once
// A table view and sound service that write every call, with its arguments,
// to one shared log, so tests can read the order of what the controller did.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rules/TableView.h"

namespace hokm::test {

class RecordingView : public TableView, public GameSounds {
public:
    std::vector<std::string> calls;
    // Handed back for each dealt card; a test can change it to alter what the controller is told
    // about the flight.
    double flightSeconds = 0.25;
    // Runs after a call is written (a test reacting to a panel, say).
    std::function<void(const std::string&)> onCall;

    void FollowCards(bool follows) { SetFollowsCards(follows); }

    void UpdateTotalScoresUI(int a, int b) override { Write("UpdateTotalScoresUI", a, b); }
    void UpdateScoresUI(int a, int b) override { Write("UpdateScoresUI", a, b); }
    void ClearAllHandsUI() override { Write("ClearAllHandsUI"); }
    void ShowHideDeckImage(bool show) override { Write("ShowHideDeckImage", show); }
    double AnimateCardToHand(const CardPtr& card, const Player& player) override {
        Write("AnimateCardToHand", card->GetSpriteName(), player.PlayerId);
        return flightSeconds;
    }
    void SetHakemHud(int place, int kind, bool instant) override { Write("SetHakemHud", place, kind, instant); }
    void UpdatePlayerHandUI(const Player& player) override { Write("UpdatePlayerHandUI", player.PlayerId); }
    void ShowHokmSelectionPanel(bool show) override { Write("ShowHokmSelectionPanel", show); }
    void UpdateHokmUI(Suit hokm, bool animate) override { Write("UpdateHokmUI", std::string(SuitName(hokm)), animate); }
    void ArrangeOtherPlayerHands() override { Write("ArrangeOtherPlayerHands"); }
    void ArrangePlayerCards(bool instant) override { Write("ArrangePlayerCards", instant); }
    void ShowYourTurnPanel(bool show) override { Write("ShowYourTurnPanel", show); }
    void PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3) override {
        Write("PlayerPlayedCard", card->GetSpriteName(), player.PlayerId);
    }
    void BreakEffect() override { Write("BreakEffect"); }
    void ClearTrickUI(int seat) override { Write("ClearTrickUI", seat); }
    void ShowEnd(int a, int b, int place) override { Write("ShowEnd", a, b, place); }

    void PlayShuffleSfx() override { Write("sfx:shuffle"); }
    void PlayCardSfx() override { Write("sfx:card"); }
    void PlayTrickEndSfx() override { Write("sfx:trick"); }

    // Matches the whole line, arguments included: "ShowEnd" does not count "ShowEnd(4,0,1)", for
    // which CountPrefix serves.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    // Position of the first call equal to text at or after from, or -1.
    int IndexOf(const std::string& text, int from = 0) const {
        // A negative from becomes a huge index, so the loop does not run and the answer is -1. A
        // search started from the result of a failed search therefore fails too, but adding 1 to
        // that result first would search from the start.
        for (std::size_t i = static_cast<std::size_t>(from); i < calls.size(); ++i) {
            if (calls[i] == text) return static_cast<int>(i);
        }
        return -1;
    }

private:
    static std::string Arg(int v) { return std::to_string(v); }
    static std::string Arg(bool v) { return v ? "true" : "false"; }
    static std::string Arg(const std::string& v) { return v; }

    template <class... A>
    void Write(const std::string& name, const A&... args) {
        std::string text = name;
        // A call without arguments is written as its bare name, with no brackets.
        if constexpr (sizeof...(args) > 0) {
            text += '(';
            bool first = true;
            ((text += (first ? "" : ","), text += Arg(args), first = false), ...);
            text += ')';
        }
        // Written before the callback runs, so calls that the callback provokes land after this
        // one. The callback gets the local string, which stays valid when those calls make the
        // vector grow.
        calls.push_back(text);
        if (onCall) onCall(text);
    }
};

}  // namespace hokm::test
