/*
 * Plays an online game at the table: it applies the server's match events to the view and sends
 * the user's own moves. It keeps its own copy of the game (seats 1 to 4, the user's hand, the
 * trick, the turn, the hokm and the scores) and drops events that do not fit it. A round goes
 * through StartNewGame, FirstDeal, HokmSelected, RemainingDeal, a run of OnPlayCard and
 * EndTrickOnline, then EndRound. The deal's coroutines live under deal_, the screen's other work
 * under lifetime_. When the copy may be out of step, awaitingGameState_ holds events back until
 * SetupGameStateAfteReJoin rebuilds the table from the server's full state.
 */
#include "client/online/OnlineManager.h"

#include <QGuiApplication>
#include <algorithm>

#include "client/account/UserProfile.h"
#include "client/account/WalletState.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/DealVerifier.h"
#include "client/online/MatchMembership.h"
#include "client/server/Background.h"
#include "client/server/HokmClient.h"
#include "client/shell/Init.h"
#include "client/shell/Menu.h"
#include "client/table/EndGamePanel.h"
#include "client/table/PlayerHud.h"
#include "client/table/PlayerPanels.h"
#include "client/table/SeatMapping.h"
#include "client/table/TableCards.h"
#include "client/table/UIManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RealClock.h"
#include "platform/Scheduler.h"
#include "protocol/CardText.h"

namespace hokm::client {

namespace {

constexpr const char* kFriendsCountKey = "FriendsCount";
// Friend list states, seen from the user's side.
constexpr int kStateFriends = 0, kStateRequestSent = 1, kStateRequestReceived = 2;
// Seven of thirteen tricks cannot be caught up with, so a round may end with cards still in hand:
// at 7 to 2 it is over after nine tricks.
constexpr int kTricksToWin = 7;

bool IsPlace(int place) { return SeatMapping::IsPlace(place); }

// Cards are compared by value because the view gets fresh copies, so the address of a card says
// nothing about which card it is.
bool SameCard(const Card& a, const Card& b) { return a.CardSuit == b.CardSuit && a.CardRank == b.CardRank; }

bool Holds(const std::vector<Card>& cards, const Card& card) {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return SameCard(c, card); });
}

// Thirteen (or fewer) cards, none twice.
bool DistinctCards(const std::vector<Card>& cards) {
    // Comparing every pair is cheap at this size: thirteen cards need 78 comparisons.
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (SameCard(cards[i], cards[j])) return false;
    return true;
}

std::string CardText(const Card& card) { return card.GetSpriteName(); }

QStringList ToQt(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

// The placeholder of another seat's card: never shown face up.
CardPtr Placeholder() { return std::make_shared<Card>(Suit::Clubs, Rank::Five); }

const hokm::RealClock& SteadyClock() {
    // Built on first use and kept until the program ends, so the constructor can store its address
    // without owning it.
    static const hokm::SteadyRealClock clock;
    return clock;
}

OnlineManager::Services FromApp() {
    OnlineManager::Services services;
    services.table = TableServices::FromApp();
    services.client = HokmClient::instance();
    // Left null without a client; the constructor then puts the steady clock in its place, so the
    // liveness code can use realClock unchecked.
    services.realClock = services.client ? &services.client->realClock() : nullptr;
    services.afterGameWin = [] { Menu::isAfterGameWin = true; };
    return services;
}

}  // namespace

OnlineManager::OnlineManager(QObject* parent) : OnlineManager(FromApp(), parent) {}

OnlineManager::OnlineManager(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), dealVerifier_(new DealVerifier(this)) {
    if (!services_.realClock) services_.realClock = &SteadyClock();
    // The cast gives null when the application object is not a GUI one; focus changes are then
    // simply not followed. Passing this as the context ends the connection together with the
    // manager.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            OnApplicationFocus(state == Qt::ApplicationActive);
        });
    }
}

OnlineManager::~OnlineManager() {
    // The screen's coroutines are stopped before the view loses its link, so that no step runs
    // against a half-detached table.
    EndScreen();
    if (uiManager_) uiManager_->SetOnlineLink(nullptr);
}

UIManager* OnlineManager::uiManager() const { return uiManager_; }

// The old view is unlinked before the new one is taken. The link is made for an online game only,
// while the pointer is kept in either case.
void OnlineManager::setUiManager(UIManager* ui) {
    if (uiManager_ == ui) return;
    if (uiManager_) uiManager_->SetOnlineLink(nullptr);
    uiManager_ = ui;
    if (uiManager_ && Init::isOnline) uiManager_->SetOnlineLink(this);
    emit uiManagerChanged();
}

void OnlineManager::componentComplete() {
    if (!Init::isOnline) return;
    // Deferred through the scheduler rather than run inside the QML callback. StartScreen needs
    // uiManager_ and returns without effect if there is none.
    services_.table.scheduler->CallLater(0, [this] { StartScreen(); }, lifetime_.Watch());
}

// ---- The screen ----

void OnlineManager::StartScreen() {
    // started_ lets the screen start once; the focus, presence and ping handlers also read it, to
    // stay quiet before that.
    if (started_ || !uiManager_) return;
    started_ = true;
    if (services_.client) {
        // From here on the client can pass the match's events to this object; EndScreen takes the
        // pointer back.
        services_.client->onlineManager = this;
        registered_ = true;
        connect(services_.client, &HokmClient::matchPresence, this, &OnlineManager::OnMatchPresence);
    }
    sendFriendReqs_.clear();
    knownFriends_.clear();
    dealVerifier_->NewMatch(services_.client ? services_.client->matchID : std::string());
    services_.table.scheduler->Spawn(StartSequence(), lifetime_.Watch());
}

Task<> OnlineManager::StartSequence() {
    co_await Wait(kStartDelaySeconds);
    // Stamps the current time and arms the watchdog before WatchPings begins, so the first
    // time-out is measured from now and not from an unset time.
    ReceivedPing(0);
    WatchPings();
    services_.table.scheduler->Spawn(GetReady(), lifetime_.Watch());
}

// If either message fails the method returns before the last line, so a table that never reported
// ready costs the user no loss.
Task<> OnlineManager::GetReady() {
    if (!services_.client) co_return;
    try {
        Task<> ready = services_.client->SendGameReady();
        co_await ready;
        Task<> rounds = services_.client->SendRoundCount();
        co_await rounds;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the table could not tell the server it is ready: ") + e.what());
        co_return;
    }
    // Every started game counts as a loss until it is won.
    UpdateWinLoseTroghy(0, 1, 0);
}

void OnlineManager::EndScreen() {
    lifetime_.Reset();
    deal_.Reset();
    watchdog_ = false;
    // The pointer is cleared only if it is still this object's, since another table's manager may
    // have registered in the meantime.
    if (registered_ && services_.client && services_.client->onlineManager == this)
        services_.client->onlineManager = nullptr;
    registered_ = false;
}

// Logs why an event was ignored. Void handlers write it as return (void)Drop(...), which logs and
// leaves in one statement.
bool OnlineManager::Drop(const std::string& why) const {
    Log::Warning("match event dropped: " + why);
    return false;
}

// Starts a server call nobody waits for, tied to the screen's lifetime; what describes the step.
template <class T>
void OnlineManager::Send(Task<T> task, const char* what) {
    StartWithoutWaiting(*services_.table.scheduler, std::move(task), what, lifetime_.Watch());
}

void OnlineManager::SetState(GameState state) {
    if (currentState_ == state) return;
    currentState_ = state;
    emit phaseChanged();
}

// ---- A new game and a new round ----

void OnlineManager::StartNewGame(const std::vector<Card>& myCards, int id, int hakem,
                                 const std::vector<std::string>& playernames,
                                 const std::vector<std::string>& playerIds) {
    if (!uiManager_) return;
    if (currentState_ == GameState::GameOver) return (void)Drop("a hand after the end of the game");
    // The first hand passes even while a game state is awaited: seats and names come only from it,
    // and a game state before it is refused.
    if (round_ > 0 && HeldInGameState("a hand")) return;
    if (!IsPlace(id) || !IsPlace(hakem)) return (void)Drop("a hand for no seat");
    // The user's seat is fixed by the first hand; a later hand for a different seat cannot belong
    // to this player.
    if (round_ > 0 && id != myPlace_) return (void)Drop("a hand for another seat");
    if (myCards.size() != static_cast<std::size_t>(kHandSize) || !DistinctCards(myCards))
        return (void)Drop("a hand that is not thirteen different cards");
    // All checks on the hand come before any change, and this last one before round_ is set, so a
    // refused first hand leaves the table ready for a correct one.
    if (round_ == 0) {
        if (playernames.size() != 4 || playerIds.size() != 4) return (void)Drop("a first hand without four players");
        std::copy(playernames.begin(), playernames.end(), playerNames_.begin());
        round_ = 1;
        myPlace_ = id;
        team1Score_ = team2Score_ = 0;
        uiManager_->UpdateTotalScoresUI(0, 0, id);
        uiManager_->SetPlayerHuds(ToQt(playernames), ToQt(playerIds), myPlace_);
        // myPlace_ has to be set by now, since the check leaves out the user's own seat. With
        // computer players only, there is no one to befriend and the list is not fetched.
        if (AnotherPersonSits(playerIds)) services_.table.scheduler->Spawn(LoadKnownFriends(), lifetime_.Watch());
        if (services_.table.designEvent) services_.table.designEvent("Game:Start:" + QString::number(Init::table));
    }
    hakemPlayerIndex_ = hakem;
    // The hakem leads the first trick, so the turn is known before any card or hokm arrives.
    nextTurn_ = hakem;
    dealVerifier_->Dealt(round_, myPlace_, hakem, myCards);
    uiManager_->SetHakemHud(hakem, myPlace_, false);
    uiManager_->ShowYourTurnPanel(false);
    StartNewRound(myCards);
}

void OnlineManager::StartNewRound(const std::vector<Card>& cards) {
    // A deal cancelled halfway does not reach the lines that clear its running flags, so they are
    // cleared here along with it.
    deal_.Reset();
    firstDealRunning_ = remainingDealRunning_ = false;
    // Must be filled before FirstDeal is spawned, because DealPacket takes the user's cards from
    // it by index.
    playerCards_ = cards;
    trickCards_.clear();
    trickPlayers_.clear();
    playedCardsInTrick_ = 0;
    thrownCard_.reset();
    SetState(GameState::Setup);
    uiManager_->UpdateScoresUI(0, 0, myPlace_);
    // Reset before the new deal runs: FirstDeal takes a set hokm to mean that the hakem has
    // already chosen in this round.
    hokmSuit_.reset();
    uiManager_->ClearAllHandsUI();
    uiManager_->ClearTrickCardsAfterReJoin();
    services_.table.scheduler->Spawn(FirstDeal(false), deal_.Watch());
}

// Deals count cards to one screen position, starting at index from of the hand. Position 0 is the
// user and gets real cards; the other three get placeholders, as their cards are unknown here.
// Each flight is awaited before the next card leaves.
Task<> OnlineManager::DealPacket(int position, int from, int count) {
    if (services_.table.gameSounds) services_.table.gameSounds->PlayShuffleSfx();
    for (int i = 0; i < count; ++i) {
        const int index = from + i;
        CardPtr card;
        if (position == 0) {
            // Ends the packet early rather than reading past a hand that is shorter than expected.
            if (index >= static_cast<int>(playerCards_.size())) break;
            card = std::make_shared<Card>(playerCards_[index]);
        } else {
            card = Placeholder();
        }
        // A hand already full (rebuilt after a rejoin) takes no more cards.
        if (std::optional<double> flight = uiManager_->AnimateCardToHand_Online(card, position == 0, position))
            co_await Wait(*flight);
    }
}

Task<> OnlineManager::FirstDeal(bool redeal) {
    firstDealRunning_ = true;
    SetState(GameState::Dealing);
    uiManager_->ShowHideDeckImage(true);
    for (int position = 0; position < 4; ++position) {
        Task<> packet = DealPacket(position, 0, kFirstPacket);
        co_await packet;
    }
    co_await NextFrame();
    // Cleared before the hokm is looked at, because RemainingDeal may already be waiting for this
    // flag.
    firstDealRunning_ = false;
    // The hokm may already be chosen (a computer hakem is quick): the rest
    // of the deal then follows at once.
    if (hokmSuit_) co_return;
    SetState(GameState::ChoosingHokm);
    // The hakem gets the suit selection, the others a notice to wait. A redeal leaves out the
    // opening of the selection and only deals and arranges the cards again.
    if (myPlace_ == hakemPlayerIndex_) {
        uiManager_->ArrangePlayerCards(true);
        if (!redeal) uiManager_->ShowHokmSelectionPanel(true);
    } else {
        uiManager_->ShowHideWaitHokmPanel(true);
    }
}

// Reorders the hand the user already holds, so that other cards fall into the first packet. The
// thirteen cards stay the same and nothing is sent to the server here. Allowed only to the hakem,
// and only before the hokm is chosen.
void OnlineManager::ReShuffleWithGem() {
    if (!uiManager_ || currentState_ != GameState::ChoosingHokm || myPlace_ != hakemPlayerIndex_) return;
    uiManager_->ClearAllHandsUI();
    Shuffle(playerCards_);
    deal_.Reset();
    services_.table.scheduler->Spawn(FirstDeal(true), deal_.Watch());
}

// A Fisher-Yates shuffle in place: position i is swapped with one drawn from i to n - 1. With
// three cards the draws are from 0 to 2, then 1 to 2, then 2 alone. An empty list is returned
// unchanged.
std::vector<Card>& OnlineManager::Shuffle(std::vector<Card>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const int j = UniformRandom::Range(i, n);
        std::swap(list[i], list[j]);
    }
    return list;
}

// ---- The hokm ----

void OnlineManager::SendHokm(int suit) {
    // Only asks the server: the hokm takes effect when HokmSelected arrives, so state and panels
    // stay as they are until then. The range check guards the cast to Suit.
    if (currentState_ != GameState::ChoosingHokm || myPlace_ != hakemPlayerIndex_ || suit < 0 || suit > 3) return;
    if (!services_.client) return;
    Send(services_.client->SendChooseTrump(std::string(SuitName(static_cast<Suit>(suit)))), "sending the hokm");
}

void OnlineManager::OnFinishTime_SelectHokm() {
    // Only closes the hakem's panel; no suit is chosen or sent here.
    if (myPlace_ == hakemPlayerIndex_ && uiManager_) uiManager_->ShowHokmSelectionPanel(false);
}

void OnlineManager::HokmSelected(Suit suit, int player) {
    if (!uiManager_ || HeldInGameState("a hokm")) return;
    // A hokm already set means a repeated event; taking it would deal the rest of the cards a
    // second time.
    if (round_ == 0 || hokmSuit_) return (void)Drop("a hokm out of turn");
    // Dealing is allowed because a quick hakem may choose while the first packets are still
    // flying, and Playing because a game state without a trump leaves the table in that state.
    if (currentState_ != GameState::Dealing && currentState_ != GameState::ChoosingHokm &&
        currentState_ != GameState::Playing)
        return (void)Drop("a hokm out of turn");
    if (player != hakemPlayerIndex_) return (void)Drop("a hokm from a player who is not the hakem");
    uiManager_->ShowHideWaitHokmPanel(false);
    SetState(GameState::Dealing);
    uiManager_->ShowHokmSelectionPanel(false);
    // Set while FirstDeal may still be running: on finishing, it sees the hokm and skips the
    // choosing phase.
    hokmSuit_ = suit;
    nextTurn_ = player;
    uiManager_->UpdateHokmUI(suit, true);
    // deal_ is not reset here, so a first deal still under way finishes and RemainingDeal waits
    // for it.
    services_.table.scheduler->Spawn(RemainingDeal(), deal_.Watch());
}

Task<> OnlineManager::RemainingDeal() {
    remainingDealRunning_ = true;
    while (firstDealRunning_) co_await NextFrame();
    uiManager_->tableCards()->GatherShownCards();
    for (int packet = 0; packet < 2; ++packet) {
        for (int position = 0; position < 4; ++position) {
            // Two rounds of four cards for each position continue where the first packet stopped:
            // with p cards dealt, the indexes are p to p + 3, then p + 4 to p + 7.
            Task<> cards = DealPacket(position, kFirstPacket + 4 * packet, 4);
            co_await cards;
        }
    }
    co_await NextFrame();
    remainingDealRunning_ = false;
    SetState(GameState::Playing);
    if (nextTurn_ == myPlace_) uiManager_->ShowYourTurnPanel(true);
    uiManager_->ArrangePlayerCards(true);
    uiManager_->ArrangeOtherPlayerHands();
    // Cards may be played during the deal, so the turn can have moved on from the hakem, or belong
    // to no seat if the trick is already full. This is where the countdown that OnPlayCard held
    // back begins.
    if (IsPlace(nextTurn_)) StartTurnCountdown(nextTurn_);
    uiManager_->ShowHideDeckImage(false);
}

void OnlineManager::StartTurnCountdown(int seat) {
    uiManager_->SetTimer(seat, myPlace_, [this] { OnFinishTime_PlayCard(); });
}

void OnlineManager::StopTurnCountdowns() { uiManager_->players()->StartTimer(-1, {}); }

// ---- Cards ----

bool OnlineManager::IsValidCardPlay(const Card& card) const {
    // The rule of following suit: the first card of the trick sets the suit, and whoever holds it
    // must play it. With hearts led, a hand with one heart may play only that; a hand without
    // hearts may play anything, hokm included. Turn and ownership are not checked here.
    if (trickCards_.empty()) return true;
    const Suit lead = trickCards_.front().CardSuit;
    const bool holdsLead =
        std::any_of(playerCards_.begin(), playerCards_.end(), [&](const Card& c) { return c.CardSuit == lead; });
    return !holdsLead || card.CardSuit == lead;
}

// Leaves out the turn and whether the card is held; CardClicked checks those before it plays.
bool OnlineManager::CanPlay(const Card& card) {
    return currentState_ == GameState::Playing && IsValidCardPlay(card);
}

// Shows the user's card at once instead of waiting for the server, and returns whether it was
// taken. nextTurn_ does not move until the server announces the card, so thrownCard_ is what
// blocks a second throw in between.
bool OnlineManager::CardClicked(const Card& card) {
    if (currentState_ != GameState::Playing) return false;
    if (nextTurn_ != myPlace_) return false;
    if (thrownCard_ || !Holds(playerCards_, card) || !IsValidCardPlay(card)) return false;
    PlayMyCardAfterThrow(card);
    thrownCard_ = card;
    if (services_.client)
        Send(services_.client->SendPlayCard(protocol::SuitToServerString(card.CardSuit),
                                            RankToServerString(card.CardRank)),
             "sending a card");
    return true;
}

// Takes the card out of the hand and plays its sound right away, so the server's later
// announcement has neither to do again.
void OnlineManager::PlayMyCardAfterThrow(const Card& card) {
    uiManager_->PlayedCard_Online(std::make_shared<Card>(card), myPlace_, myPlace_, true);
    uiManager_->ShowYourTurnPanel(false);
    RemovePlayedCard(card);
    if (services_.table.gameSounds) services_.table.gameSounds->PlayCardSfx();
}

bool OnlineManager::RemovePlayedCard(const Card& card) {
    auto found = std::find_if(playerCards_.begin(), playerCards_.end(), [&](const Card& c) { return SameCard(c, card); });
    if (found == playerCards_.end()) return false;
    playerCards_.erase(found);
    return true;
}

void OnlineManager::OnFinishTime_PlayCard() {
    // The server plays for that seat and announces it as played automatically.
}

std::string OnlineManager::RankToServerString(Rank rank) { return protocol::RankToServerString(rank); }

// Whether the server played the user's card for the user follows from the
// card the user threw, which is not shown twice.
void OnlineManager::OnPlayCard(int playerID, const Card& card, bool /*autoplay*/) {
    if (!uiManager_) return;
    if (!IsPlace(playerID)) return (void)Drop("a card of no seat");
    if (HeldInGameState("a card: " + CardText(card))) return;
    // Dealing is accepted because other seats may play before this table has finished its deal
    // animation. The hokm must be known, as it is dereferenced at the end of the method.
    if (!hokmSuit_ || (currentState_ != GameState::Playing && currentState_ != GameState::Dealing))
        return (void)Drop("a card out of turn: " + CardText(card));
    if (playerID != nextTurn_) return (void)Drop("a card of a seat whose turn it is not: " + CardText(card));
    if (Holds(trickCards_, card)) return (void)Drop("a card already in the trick: " + CardText(card));
    const bool mine = playerID == myPlace_;
    if (mine) {
        // The user's own card arrives in one of three ways: as the echo of a throw, as a card
        // played for the user, or as one this hand does not contain.
        const bool thrown = thrownCard_ && SameCard(*thrownCard_, card);
        if (!thrown && !Holds(playerCards_, card)) {
            Drop("a card the user does not hold: " + CardText(card));
            // The hand here is no longer the server's, so the event is not applied; the full state
            // is asked for instead.
            return Resync("the user's hand differs from the server's");
        }
        if (thrown) {
            // The echo of a throw: the card already lies on the table and has left the hand, so
            // only the mark is cleared.
            thrownCard_.reset();
        } else {
            // Played for the user (the time ran out); a card the user threw
            // meanwhile was refused and is shown on the table: rebuild.
            const bool refusedThrow = thrownCard_.has_value();
            uiManager_->PlayedCard_Online(std::make_shared<Card>(card), playerID, myPlace_, true);
            RemovePlayedCard(card);
            if (refusedThrow) {
                thrownCard_.reset();
                // The method still goes on to record this card; the state that comes back then
                // replaces the trick and the hand as a whole.
                Resync("the user's card was played for the user");
            }
        }
    } else {
        uiManager_->PlayedCard_Online(std::make_shared<Card>(card), playerID, myPlace_, false);
    }
    trickCards_.push_back(card);
    trickPlayers_.push_back(playerID);
    // Reached only for accepted cards, so the verifier sees the same plays as the trick.
    dealVerifier_->Played(playerID, card);
    playedCardsInTrick_ = static_cast<int>(trickCards_.size());
    uiManager_->ShowYourTurnPanel(false);
    // Play passes upwards through the seats and wraps: after seat 2 comes 3, and after seat 4
    // comes 4 % 4 + 1 = 1.
    nextTurn_ = playerID % 4 + 1;
    if (playedCardsInTrick_ < 4) {
        // During the rest of the deal the countdown starts once the cards are down.
        if (currentState_ == GameState::Playing) StartTurnCountdown(nextTurn_);
        if (nextTurn_ == myPlace_) uiManager_->ShowYourTurnPanel(true);
    } else {
        // After the fourth card nobody is on turn until EndTrickOnline names the winner; a card
        // arriving before that fails the turn check.
        nextTurn_ = kNotYourTurn;
        StopTurnCountdowns();
    }
    if (!mine && services_.table.gameSounds) services_.table.gameSounds->PlayCardSfx();
    const Suit lead = trickCards_.front().CardSuit;
    // The effect marks a cut: with hearts led and spades as hokm, a spade sets it off, while a
    // spade on a spade lead does not.
    if (card.CardSuit != lead && card.CardSuit == *hokmSuit_) uiManager_->BreakEffect();
}

void OnlineManager::EndTrickOnline(int winner, int scoreA, int scoreB) {
    if (!uiManager_) return;
    if (!IsPlace(winner)) return (void)Drop("a trick won by no seat");
    if (HeldInGameState("the end of a trick")) return;
    // The winner is taken only for a trick this table has seen in full; otherwise cards would be
    // cleared that are not accounted for.
    if (trickCards_.size() != 4) return (void)Drop("the end of a trick that is not complete");
    // These are the tricks won in this round, so together they cannot exceed the hand: 7 and 6
    // pass, 8 and 6 are refused.
    if (scoreA < 0 || scoreB < 0 || scoreA + scoreB > kHandSize) return (void)Drop("trick counts out of range");
    // The winner leads the next trick, which also makes the turn check in OnPlayCard accept a card
    // from that seat.
    nextTurn_ = winner;
    uiManager_->UpdateScoresUI(scoreA, scoreB, myPlace_);
    uiManager_->ClearTrickUI(winner, myPlace_);
    trickCards_.clear();
    trickPlayers_.clear();
    playedCardsInTrick_ = 0;
    if (winner == myPlace_) uiManager_->ShowYourTurnPanel(true);
    // The round is decided: the turn panel just shown to a winning user is hidden again, and in
    // RoundOver further cards are dropped until a new hand comes.
    if (scoreA >= kTricksToWin || scoreB >= kTricksToWin) {
        uiManager_->ShowYourTurnPanel(false);
        StopTurnCountdowns();
        SetState(GameState::RoundOver);
    } else {
        StartTurnCountdown(winner);
    }
    uiManager_->CorrectOtherPlayersCardsIfNeeded();
    if (services_.table.gameSounds) services_.table.gameSounds->PlayTrickEndSfx();
}

// The scores are the game's totals, not additions, so a repeated event changes nothing. Round
// number and winner are ignored, and the next round starts only with the next hand.
void OnlineManager::EndRound(int /*round*/, const std::string& /*winner*/, int scoreA, int scoreB) {
    if (!uiManager_) return;
    if (round_ == 0 || currentState_ == GameState::GameOver) return (void)Drop("the end of a round out of turn");
    if (scoreA < 0 || scoreB < 0) return (void)Drop("a negative game score");
    team1Score_ = scoreA;
    team2Score_ = scoreB;
    uiManager_->UpdateTotalScoresUI(scoreA, scoreB, myPlace_);
    uiManager_->ShowYourTurnPanel(false);
    StopTurnCountdowns();
    deal_.Reset();
    uiManager_->ClearAllHandsUI();
}

void OnlineManager::SetRound(int round) {
    // round_ is 0 until the first hand is accepted, so a number that comes earlier has no game to
    // belong to.
    if (round_ == 0 || round < 1) return (void)Drop("a round number out of turn");
    if (HeldInGameState("a round number")) return;
    round_ = round;
}

void OnlineManager::EndGame(const std::string& winner) {
    if (!uiManager_) return;
    if (round_ == 0 || currentState_ == GameState::GameOver) return (void)Drop("the end of a game out of turn");
    awaitingGameState_ = false;  // none comes after the end
    // The server names the winner; a resignation ends a game whose score does not.
    std::optional<bool> team1Won;
    // Any other name leaves team1Won empty, and ShowEnd then has only the scores to go by.
    if (winner == "teamA") team1Won = true;
    if (winner == "teamB") team1Won = false;
    deal_.Reset();
    StopTurnCountdowns();
    uiManager_->ShowEnd(team1Score_, team2Score_, myPlace_, team1Won);
    // From here on further hands, round ends, game states and a second end of the game are
    // dropped.
    SetState(GameState::GameOver);
}

// ---- Liveness ----

void OnlineManager::ReceivedPing(int currentTick) {
    Log::Info("ping " + std::to_string(currentTick));
    lastPing_ = services_.realClock->NowSeconds();
    // Every ping arms the watchdog again after PingTimedOut has switched it off, but not before
    // the screen has started.
    watchdog_ = started_;
}

// Checks two deadlines on each frame against the real clock: silence of the pings and a requested
// game state that does not come. With the limit of 8.5 s, a last ping at 100.0 times out on the
// first frame at or after 108.5.
void OnlineManager::WatchPings() {
    services_.table.scheduler->EveryFrame(
        [this] {
            const double now = services_.realClock->NowSeconds();
            if (watchdog_ && now - lastPing_ >= kPingTimeoutSeconds) PingTimedOut();
            if (awaitingGameState_ && now - awaitingSince_ >= kGameStateWaitSeconds) {
                // Refused or lost: the events held meanwhile are gone, so the table
                // is rebuilt only by a rejoin, which the panel offers.
                awaitingGameState_ = false;
                Log::Warning("no game state came: offering the rejoin again");
                if (uiManager_ && currentState_ != GameState::GameOver) uiManager_->ShowDcPanel(true);
            }
        },
        lifetime_.Watch());
}

void OnlineManager::PingTimedOut() {
    // Switched off first, so that one silence is handled once and not on every following frame.
    watchdog_ = false;
    if (currentState_ == GameState::GameOver) return;
    Log::Warning("no ping for 8.5 s: closing the socket");
    if (uiManager_) uiManager_->ShowDcPanel(true);
    if (services_.client) Send(services_.client->CloseSocketAsync(), "closing the socket");
}

void OnlineManager::OnMatchPresence(const MatchPresenceEvent& event) {
    if (!started_ || !services_.client || event.match_id != services_.client->matchID) return;
    const std::string me = services_.client->MyUserID().toStdString();
    // Only departures count: when the user's own id leaves while this table is still running,
    // another session holds the seat. Events of other matches were sorted out above.
    const bool mine = std::any_of(event.leaves.begin(), event.leaves.end(),
                                  [&](const RealtimePresence& p) { return p.user_id == me; });
    if (!mine || currentState_ == GameState::GameOver) return;
    Log::Warning("the seat was taken by another session of this account");
    watchdog_ = false;  // the socket is sound: only this match went quiet
    if (uiManager_) uiManager_->ShowDcPanel(true);
}

void OnlineManager::OnDisconnectedServer() {
    if (uiManager_) uiManager_->ShowDcPanel(true);
}

void OnlineManager::OnApplicationFocus(bool focused) {
    if (!started_) return;
    if (!focused) {
        // Remembered so that only a real return counts; the application's first activation finds
        // it false and does nothing.
        unFocused_ = true;
        return;
    }
    if (!unFocused_) return;
    unFocused_ = false;
    // A finished match has nothing to rejoin (the server has closed it).
    if (currentState_ == GameState::GameOver) return;
    // Coming back takes the same path as the retry button of the disconnection panel, since events
    // may have been missed in the background.
    if (Init::isInGame && uiManager_) uiManager_->OnBTN_RetyAfterDc();
}

void OnlineManager::Resync(const char* why) {
    Log::Warning(std::string("asking the server for the game state: ") + why);
    // Without a client no answer can come, so the wait is not started and events are not held back
    // for nothing.
    if (!services_.client) return;
    // The wait begins before the request is sent, so that no event slips in between and is applied
    // twice.
    AwaitGameState();
    Send(services_.client->SendGetGameState(), "asking for the game state");
}

// The server answers the request with the state after every event it sent
// before: those that arrive before the answer are already in it.
void OnlineManager::AwaitGameState() {
    awaitingGameState_ = true;
    awaitingSince_ = services_.realClock->NowSeconds();
}

// True tells the caller to discard the event. Nothing is queued for later: the awaited state
// already contains what the event would have changed.
bool OnlineManager::HeldInGameState(const std::string& what) const {
    if (!awaitingGameState_) return false;
    Log::Info("match event held in the awaited game state: " + what);
    return true;
}

// ---- The rejoin ----

void OnlineManager::SetupGameStateAfteReJoin(const protocol::GameStateData& gameState) {
    if (!uiManager_) return;
    // Cleared before the checks, so events are applied again even if this state is refused.
    awaitingGameState_ = false;
    if (round_ == 0) return (void)Drop("a game state before the first hand");
    if (currentState_ == GameState::GameOver) return (void)Drop("a game state after the end of the game");
    if (gameState.player_index != myPlace_) return (void)Drop("the game state of another seat");
    if (!IsPlace(gameState.leader)) return (void)Drop("a game state without a hakem");
    // A state may name no seat on turn, for instance when its trick is full; it is accepted and no
    // countdown is started.
    const bool turnKnown = IsPlace(gameState.turn);
    std::vector<Card> hand;
    for (const protocol::PlayCard& card : gameState.hand) hand.push_back(card.ToCard());
    // The hand and the trick are read into locals and checked before anything is changed, so a
    // refused state leaves the cards on the table as they were. Fewer than thirteen cards are
    // normal in the middle of a round.
    if (hand.size() > static_cast<std::size_t>(kHandSize) || !DistinctCards(hand))
        return (void)Drop("a game state hand that is not the user's");
    std::vector<std::pair<int, Card>> trick;
    for (const protocol::TrickItem& item : gameState.trick) {
        if (!IsPlace(item.player)) return (void)Drop("a game state trick card of no seat");
        trick.emplace_back(item.player, item.card.ToCard());
    }
    if (trick.size() > 4) return (void)Drop("a game state trick of more than four cards");

    // Stops a deal still running, whose next packet would otherwise add cards to the hands rebuilt
    // below.
    deal_.Reset();
    firstDealRunning_ = remainingDealRunning_ = false;
    // A throw not yet confirmed is forgotten: the state itself shows the card either in the trick
    // or still in the hand.
    thrownCard_.reset();
    if (gameState.round > 0) round_ = gameState.round;
    // What was played before the rejoin was not seen: the round is not checked.
    dealVerifier_->Unseen(round_);
    nextTurn_ = turnKnown ? gameState.turn : kNotYourTurn;
    if (gameState.trump.empty()) {
        SetState(GameState::ChoosingHokm);
        hokmSuit_.reset();
        uiManager_->ShowHokmSelectionPanel(false);
        uiManager_->ShowHideWaitHokmPanel(true);
    } else {
        uiManager_->ShowHokmSelectionPanel(false);
        uiManager_->ShowHideWaitHokmPanel(false);
        hokmSuit_ = protocol::SuitFromServerString(gameState.trump);
        // True only if this table was still waiting for the hokm, as in HokmSelected; a hokm the
        // user has already seen is passed with false.
        uiManager_->UpdateHokmUI(*hokmSuit_, currentState_ == GameState::ChoosingHokm);
    }
    hakemPlayerIndex_ = gameState.leader;
    uiManager_->SetHakemHud(gameState.leader, myPlace_, true);
    // scores holds the tricks of the current round, round_wins the rounds won in the game.
    uiManager_->UpdateScoresUI(gameState.scores.teamA, gameState.scores.teamB, myPlace_);
    team1Score_ = gameState.round_wins.teamA;
    team2Score_ = gameState.round_wins.teamB;
    uiManager_->UpdateTotalScoresUI(team1Score_, team2Score_, myPlace_);

    uiManager_->ClearAllHandsUI();
    playerCards_.clear();
    for (const Card& card : hand) {
        uiManager_->MakeCardAfterReJoin(std::make_shared<Card>(card), 0);
        playerCards_.push_back(card);
    }
    uiManager_->ArrangePlayerCards(true);
    // The other seats' card counts are estimated from the user's: each gets one more, so 8 cards
    // give 9 and an empty hand gives 1. That is enough for a seat that has yet to play to the
    // current trick.
    const int others = gameState.hand.empty() ? 1 : static_cast<int>(hand.size()) + 1;
    for (int position = 1; position < 4; ++position)
        for (int i = 0; i < others; ++i) uiManager_->MakeCardForOtherAfterReJoin(Placeholder(), position);
    uiManager_->ArrangeOtherPlayerHands();

    uiManager_->ClearTrickCardsAfterReJoin();
    trickCards_.clear();
    trickPlayers_.clear();
    // The server's order is kept, because the first entry is the lead card that IsValidCardPlay
    // goes by.
    for (const auto& [player, card] : trick) {
        trickCards_.push_back(card);
        trickPlayers_.push_back(player);
        uiManager_->MakeTrickCardAfterReJoin(std::make_shared<Card>(card), player, myPlace_, player == myPlace_);
    }
    // The trick's count follows the trick as rebuilt, so the turn after its
    // fourth card is known.
    playedCardsInTrick_ = static_cast<int>(trickCards_.size());

    uiManager_->ShowYourTurnPanel(nextTurn_ == myPlace_);
    uiManager_->ShowHideDeckImage(false);
    SetState(GameState::Playing);
    if (turnKnown) {
        StartTurnCountdown(nextTurn_);
    } else {
        StopTurnCountdowns();
    }
    // The other players' panels as the server has them now, not as they were before the drop.
    for (const protocol::SeatStateData& seat : gameState.seats) SeatStateChanged(seat.player, seat.state);
    if (services_.table.designEvent) services_.table.designEvent("Game:ReJoin:" + QString::number(Init::table));
}

void OnlineManager::GameEndedAfterReJoin() {
    // Used when the match is gone on returning: no result is known, so a message is shown instead
    // of the end panel. A game that already ended here keeps its screen, and only the analytics
    // event is sent.
    if (currentState_ != GameState::GameOver) {
        SetState(GameState::GameOver);
        deal_.Reset();
        if (uiManager_) {
            uiManager_->ShowHideDeckImage(false);
            uiManager_->ShowYourTurnPanel(false);
            uiManager_->ShowHokmSelectionPanel(false);
            uiManager_->ShowHideWaitHokmPanel(false);
            uiManager_->ShowDcPanel(false);
            uiManager_->ShowMessage(LocalizationManager::Text(QStringLiteral("online.gameOver")));
        }
    }
    if (services_.table.designEvent)
        services_.table.designEvent("Game:EndedAfterReJoin:" + QString::number(Init::table));
}

void OnlineManager::DealCommitted(int round, const std::string& commitment) {
    if (round < 1) return (void)Drop("a deal commitment of no round");
    // Commitments and seeds are neither held back during a wait for the game state nor tied to the
    // view: they carry their own round number and go straight to the verifier.
    dealVerifier_->Committed(round, commitment);
}

void OnlineManager::DealRevealed(int round, const std::string& seed) {
    if (round < 1) return (void)Drop("a deal seed of no round");
    dealVerifier_->Revealed(round, seed);
}

void OnlineManager::SeatStateChanged(int player, const std::string& state) {
    if (!uiManager_ || !IsPlace(player) || round_ == 0) return (void)Drop("a seat state of no seat");
    // The states back and present both leave this value as it is; an unknown state is dropped
    // below without touching the panel.
    PlayerHud::ConnectionState shown = PlayerHud::Connected;
    if (state == "reconnecting") {
        shown = PlayerHud::Reconnecting;
    } else if (state == "bot") {
        shown = PlayerHud::Bot;
    } else if (state != "back" && state != "present") {
        return (void)Drop("an unknown seat state: " + state);
    }
    // The user's own panel never says the user is away.
    if (player == myPlace_) shown = PlayerHud::Connected;
    // The server speaks of seats 1 to 4, the panels are indexed by screen position as seen from
    // the user's seat.
    uiManager_->players()->hud(SeatMapping::ScreenPosition(player, myPlace_)).SetConnectionState(shown);
}

void OnlineManager::PlayerLeft(int seat, const std::string& userId) {
    if (!uiManager_ || !IsPlace(seat)) return (void)Drop("a player left from no seat");
    for (int position = 0; position < 4; ++position) {
        PlayerHud& panel = uiManager_->players()->hud(position);
        // The panel is found by user id, and the seat is only checked for range. Panels that
        // already show a computer player are passed over.
        if (!panel.isBot() && panel.thisProfile().userId == QString::fromStdString(userId)) panel.DCed();
    }
}

void OnlineManager::ChatReceived(int id, bool isChat, int tab, int player) {
    if (!uiManager_ || !IsPlace(player)) return (void)Drop("a chat from no seat");
    uiManager_->ShowChatEmoji(id, isChat, tab, player, myPlace_);
}

void OnlineManager::GiftReceived(int id, int from, int to) {
    if (!uiManager_ || !IsPlace(from) || !IsPlace(to)) return (void)Drop("a gift from or to no seat");
    uiManager_->ShowGift(id, from, to, myPlace_);
}

// ---- The table view's server steps ----

void OnlineManager::LeaveMatch() {
    // This and the methods below give the table view its access to the server; without a client
    // they do nothing or return a neutral value such as 0 or false.
    if (services_.client) Send(services_.client->LeaveMatch(), "leaving the match");
}

int OnlineManager::Bors() const { return services_.client ? services_.client->myWallet()->bors() : 0; }

int OnlineManager::Coins() const { return services_.client ? services_.client->myWallet()->coins() : 0; }

Task<> OnlineManager::SendResetTrumpTime() {
    if (!services_.client) co_return;
    Task<> reset = services_.client->SendResetTrumpTime();
    co_await reset;
}

Task<bool> OnlineManager::Wallet_Update(int coins, int bors, int vipTime) {
    if (!services_.client) co_return false;
    Task<Wallet> update = services_.client->Wallet_Update(coins, bors, vipTime);
    const Wallet wallet = co_await update;
    co_return wallet.success;
}

Task<bool> OnlineManager::ReJoinMatchAfterReconnect() {
    if (!services_.client) co_return false;
    // From the join on the server sends this session the round's events; the
    // game state asked for next holds them all.
    AwaitGameState();
    bool rejoined = false;
    try {
        Task<bool> rejoin = services_.client->ReJoinMatchAfterReconnect();
        rejoined = co_await rejoin;
    } catch (...) {
        // If the join throws or is refused no game state will follow, so events must not stay
        // held. After a successful join the flag stays up for SendGetGameState.
        awaitingGameState_ = false;
        throw;
    }
    if (!rejoined) awaitingGameState_ = false;
    co_return rejoined;
}

Task<> OnlineManager::SendGetGameState() {
    if (!services_.client) co_return;
    // After a rejoin the wait is already running and its deadline is kept, counted from the start
    // of the join, not from this request.
    if (!awaitingGameState_) AwaitGameState();
    try {
        Task<> request = services_.client->SendGetGameState();
        co_await request;
    } catch (...) {
        awaitingGameState_ = false;
        throw;
    }
}

Task<> OnlineManager::GetProfiles(const QStringList& ids) {
    if (!services_.client) co_return;
    std::vector<std::string> wanted;
    for (const QString& id : ids) wanted.push_back(id.toStdString());
    Task<std::vector<ApiUser>> fetch = services_.client->GetProfiles(std::move(wanted));
    // The result is not handed on; the view picks the profiles up through CachedProfile
    // afterwards.
    co_await fetch;
}

namespace {
PlayerProfile ProfileOf(const ApiUser& user) {
    return {QString::fromStdString(user.id), QString::fromStdString(user.display_name),
            QString::fromStdString(user.avatar_url)};
}
}  // namespace

// Looks only in the client's cache and never asks the server: an empty result means that the
// profile has not been fetched yet.
std::optional<PlayerProfile> OnlineManager::CachedProfile(const QString& id) const {
    if (!services_.client) return std::nullopt;
    const auto& cache = services_.client->receivedProfiles();
    auto found = cache.find(id.toStdString());
    if (found == cache.end()) return std::nullopt;
    return ProfileOf(found->second);
}

PlayerProfile OnlineManager::OwnProfile() const {
    if (!services_.client) return {};
    return ProfileOf(services_.client->myProfile()->record());
}

Task<> OnlineManager::Wallet_EndGame(int reward, int xp, int cup) {
    if (!services_.client) co_return;
    Task<int> settle = services_.client->Wallet_EndGame(reward, xp, cup);
    co_await settle;
}

void OnlineManager::UpdateWinLoseTroghy(int win, int lose, int troghy) {
    if (services_.client) services_.client->UpdateWinLoseTroghy(win, lose, troghy);
}

void OnlineManager::SetAfterGameWin() {
    if (services_.afterGameWin) services_.afterGameWin();
}

// ---- Friend requests ----

void OnlineManager::SendFriendReq(const QString& idOrName, bool isBot) {
    // Computer players are stored in lower case, so the same one is recognised however its name is
    // written.
    const QString id = isBot ? idOrName.toLower() : idOrName;
    if (id.isEmpty() || HaveSentFriendReq(id) || AlreadyFriends(id)) return;
    // The count compared here is the one LoadKnownFriends stored; if nothing was stored it reads
    // as 0 and the request goes through.
    if (services_.table.prefs && services_.table.prefs->GetProtectedInt(kFriendsCountKey, 0) >= kFriendLimit) {
        if (uiManager_) uiManager_->ShowMessage(LocalizationManager::Text(QStringLiteral("friends.full")));
        return;
    }
    // Noted before the request is sent, so the buttons change at once and a second press finds it
    // and stops.
    sendFriendReqs_.append(id);
    RefreshFriendButtons();
    services_.table.scheduler->Spawn(SendFriendRequest(idOrName, isBot), lifetime_.Watch());
}

// The id is taken by value because the coroutine outlives the caller's string. For a computer
// player nothing is sent: only the notice appears.
Task<> OnlineManager::SendFriendRequest(QString id, bool isBot) {
    if (!isBot && services_.client) {
        try {
            Task<> request = services_.client->AddFriend(id.toStdString());
            co_await request;
        } catch (const std::exception& e) {
            Log::Warning(std::string("the friend request failed: ") + e.what());
            // Not sent: the buttons offer it again.
            sendFriendReqs_.removeAll(id);
            RefreshFriendButtons();
            if (uiManager_) uiManager_->ShowMessage(LocalizationManager::Text(QStringLiteral("table.friendRequestFailed")));
            co_return;
        }
    }
    Task<> notice = ShowSentReqNotice();
    co_await notice;
}

bool OnlineManager::AnotherPersonSits(const std::vector<std::string>& playerIds) const {
    // The list starts at index 0 and the seats at 1, hence the addition. An id that begins with
    // ai_ is a computer player: from seat 1, the ids u1, ai_1, ai_2, u7 give true because of seat
    // 4.
    for (std::size_t seat = 0; seat < playerIds.size(); ++seat)
        if (static_cast<int>(seat) + 1 != myPlace_ && playerIds[seat].rfind("ai_", 0) != 0) return true;
    return false;
}

Task<> OnlineManager::LoadKnownFriends() {
    if (!services_.client) co_return;
    std::vector<ApiFriend> entries;
    try {
        Task<std::vector<ApiFriend>> listing = services_.client->ListFriends();
        entries = co_await listing;
    } catch (const std::exception& e) {
        Log::Warning(std::string("the friend list could not be read for the table: ") + e.what());
        co_return;
    }
    int friends = 0;
    for (const ApiFriend& entry : entries) {
        // Someone who has asked the user is left out of the known friends, so the table can still
        // offer to send a request to that person.
        if (entry.state == kStateRequestReceived) continue;
        knownFriends_ << QString::fromStdString(entry.user.id);
        // Friends and sent requests both use up the limit: three friends, one sent and two
        // received requests store 4. An entry in any other state is known but not counted.
        if (entry.state == kStateFriends || entry.state == kStateRequestSent) ++friends;
    }
    if (services_.table.prefs) services_.table.prefs->SetProtectedInt(kFriendsCountKey, friends);
    RefreshFriendButtons();
}

void OnlineManager::RefreshFriendButtons() {
    if (!uiManager_) return;
    // Both places with friend buttons, the seats' panels and the end panel, are refreshed together
    // so that they agree.
    for (int position = 0; position < 4; ++position) uiManager_->players()->hud(position).RefreshFriendBtn();
    uiManager_->endGamePanel()->RefreshFriendBtns();
}

Task<> OnlineManager::ShowSentReqNotice() {
    // The notice stays up for the length of this coroutine, which SendFriendRequest awaits as its
    // last step.
    sentReqPanel_ = true;
    emit sentReqPanelChanged();
    co_await Wait(kSentReqNoticeSeconds);
    sentReqPanel_ = false;
    emit sentReqPanelChanged();
}

bool OnlineManager::HaveSentFriendReq(const QString& id) const { return sendFriendReqs_.contains(id); }

}  // namespace hokm::client
