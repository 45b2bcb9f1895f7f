/*
 * Joins the game's controllers to the parts of the table screen: cards, panels, scores, effects
 * and the end panel. Offline it creates and starts its own GameManager, which calls back through
 * uiManager; online the work goes through the link given to SetOnlineLink. Most seat numbers pass
 * through SeatMapping to become screen positions, where the user is 0, and a negative result means
 * no seat. Delayed calls and coroutines are handed lifetime_.Watch(), which ties them to this
 * object.
 */
#include "client/table/UIManager.h"

#include <algorithm>

#include "client/localization/LocalizationManager.h"
#include "client/shell/Init.h"
#include "client/table/CameraShake.h"
#include "client/table/CanvasWorldShake.h"
#include "client/table/EndGamePanel.h"
#include "client/table/GiftFlights.h"
#include "client/table/OfflineGameRules.h"
#include "client/table/OnlineTableLink.h"
#include "client/table/PlayerPanels.h"
#include "client/table/QuickChatContent.h"
#include "client/table/ScoreBoard.h"
#include "client/table/SeatMapping.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scheduler.h"
#include "rules/AIStrategy.h"
#include "rules/GameManager.h"

namespace hokm::client {

namespace {

// Offline the panels show the layout's players; the same four texts name
// them at the end of the game.
const QStringList kOfflineNameKeys = {"table.offline.you", "table.offline.opponent1", "table.offline.partner",
                                      "table.offline.opponent2"};
// In the order of the name keys above, so indices 0 and 2 are the user and partner, 1 and 3 the
// opponents.
constexpr std::array<int, 4> kOfflineAvatars = {0, 5, 2, 7};

constexpr double kShakeMagnitude = 12;
constexpr double kCameraShakeMagnitude = 7;
constexpr int kOfflinePlace = SeatMapping::kOfflineUserPlace;

// Online the counts are exchanged for a user in places 2 and 4, so that the
// first score and pile are always the user's team's.
bool UserOnSecondTeam(int myPlace) { return SeatMapping::IsPlace(myPlace) && !SeatMapping::OnFirstTeam(myPlace); }

}  // namespace

UIManager::UIManager(QObject* parent) : UIManager(TableServices::FromApp(), parent) {}

// The texts are looked up at each call rather than stored, so they are those LocalizationManager
// gives at that moment.
QStringList UIManager::OfflineNames() {
    QStringList names;
    for (const QString& key : kOfflineNameKeys) names << LocalizationManager::Text(key);
    return names;
}

// The scheduler is dereferenced here and must not be null. The parts are children of this object,
// which deletes them in its QObject base destructor, after the destructor body below has run.
UIManager::UIManager(const TableServices& services, QObject* parent) : QObject(parent), services_(services) {
    cards_ = new TableCards([this] { return CardDesign(); }, this);
    panels_ = new TablePanels(this);
    connect(panels_, &TablePanels::hokmTimeUp, this, &UIManager::OnHokmTimeUp);
    players_ = new PlayerPanels(*services_.scheduler, this);
    scoreBoard_ = new ScoreBoard(this);
    endGamePanel_ = new EndGamePanel(*services_.scheduler, services_.playWinLoseSfx, services_.designEvent, this);
    connect(endGamePanel_, &EndGamePanel::sceneRequested, this, &UIManager::sceneRequested);
    shake_ = new CanvasWorldShake(*services_.scheduler, this);
    shake_->magnitude = kShakeMagnitude;
    cameraShake_ = new CameraShake(*services_.scheduler, this);
    cameraShake_->magnitude = kCameraShakeMagnitude;
    giftFlights_ = new GiftFlights(this);
}

UIManager::~UIManager() {
    // The lifetime ends before anything is torn down, since scheduled calls and tasks use the
    // members. The cards outlive this body, so they let go of the rules before those are deleted,
    // and the rules go before the GameManager they were built on.
    lifetime_.Reset();
    cards_->SetOfflineRules(nullptr);
    offlineRules_.reset();
    gameManager_.reset();
}

void UIManager::componentComplete() {
    // The game starts once the whole screen exists, on the next frame.
    services_.scheduler->CallLater(0, [this] { StartScreen(); }, lifetime_.Watch());
}

void UIManager::StartScreen() {
    // A second call must not start another game over the running one.
    if (started_) return;
    started_ = true;
    SetUpScreen();
    // Online play and replays get only the screen set-up here; their cards and scores come from
    // outside calls.
    if (!Init::isOnline && !drivenByReplay_) StartOffline();
}

void UIManager::SetUpScreen() {
    Init::isInGame = true;
    // A design of 0 or less leaves the card back as it is.
    if (const int design = CardDesign(); design > 0) cards_->SetCardBack(design);
    // Init::table counts from 1 and the score board from 0: table 3 is passed as 2, and 0 or less
    // also becomes 0.
    scoreBoard_->ShowTable(Init::reward, Init::roundCount, Init::table > 0 ? Init::table - 1 : 0);
    panels_->ResetRedeals();
}

void UIManager::StartOffline() {
    const QStringList names = OfflineNames();
    players_->ShowOffline(names, kOfflineAvatars);
    // The end panel takes the user and partner first, then the opponents, so the seat order 0, 1,
    // 2, 3 is passed as 0, 2, 1, 3.
    endGamePanel_->SetPlayers({names[0], 0, kOfflineAvatars[0]}, {names[2], 0, kOfflineAvatars[2]},
                              {names[1], 0, kOfflineAvatars[1]}, {names[3], 0, kOfflineAvatars[3]});
    gameManager_ = std::make_unique<GameManager>(*services_.scheduler);
    offlineRules_ = std::make_unique<OfflineGameRules>(*gameManager_);
    cards_->SetOfflineRules(offlineRules_.get());
    // The view, sounds and settings are all in place before Start, because the game may call back
    // into this object as soon as it runs.
    gameManager_->uiManager = this;
    gameManager_->SetSounds(services_.gameSounds);
    gameManager_->settings = {Init::roundCount, Init::isOnline, Init::botLevel};
    gameManager_->Start();
}

// The callback wins over the stored preference; with neither, the design is 0.
int UIManager::CardDesign() const {
    if (services_.cardDesign) return services_.cardDesign();
    return services_.prefs ? services_.prefs->GetProtectedInt("SelectedCard", 0) : 0;
}

// ---- The hokm panel and the redeal ----

void UIManager::ShowHokmSelectionPanel(bool show) {
    // Offline there is no wallet or match to pay a redeal with.
    panels_->ShowHokmSelection(show, Init::hasBor && Init::isOnline);
    // Showing the panel again while it is open restarts the countdown from empty.
    if (show) {
        panels_->StartHokmCountdown(kHokmChoiceSeconds);
        return;
    }
    panels_->StopHokmCountdown();
    // Hiding has this side effect offline, so the panel must be closed once per choice, before the
    // remaining cards are dealt.
    if (!Init::isOnline) cards_->GatherShownCards();
}

void UIManager::OnHokmTimeUp() {
    // Online the link decides what follows a timeout; nothing is chosen here.
    if (Init::isOnline) {
        if (onlineManager_) onlineManager_->OnFinishTime_SelectHokm();
        return;
    }
    // Offline nothing else would name the hokm: choose for the user as a
    // computer hakem would, from the user's five cards.
    if (!panels_->hokmSelectionPanel() || !gameManager_ || gameManager_->players.empty()) return;
    // players[0] is the user's seat offline.
    const Suit suit = AIStrategy::ChooseHokm(gameManager_->players[0].Hand);
    Log::Info("hokm time out: " + std::string(SuitName(suit)));
    // Taking the same path as a choice by hand also stops the countdown and closes the panel.
    SelectHokm(static_cast<int>(suit));
}

void UIManager::SelectHokm(int index) {
    // The index is cast straight to Suit, so anything outside 0..3 is refused first.
    if (index < 0 || index > 3) return;
    const Suit suit = static_cast<Suit>(index);
    Log::Info("hokm chosen: " + std::string(SuitName(suit)));
    if (Init::isOnline) {
        if (onlineManager_) onlineManager_->SendHokm(index);
    } else if (gameManager_) {
        gameManager_->SetHokm(suit);
    }
    // The controller may have closed it already, and the rest of the deal
    // is under way: closing again would gather the card now in flight.
    if (panels_->hokmSelectionPanel()) ShowHokmSelectionPanel(false);
}

void UIManager::OnBTN_ShuffleAgain() {
    if (!Init::isOnline || !onlineManager_) return;
    // The balance is checked before the limit: with both redeals used and the price at 6, a user
    // holding 5 is told about the diamonds, not the limit.
    if (onlineManager_->Bors() < panels_->shufflePrice()) {
        ShowMessage(LocalizationManager::Text("table.noDiamonds"));
        return;
    }
    if (panels_->shuffleCount() >= TablePanels::kMaxRedeals) {
        ShowMessage(LocalizationManager::Text("table.redealLimit"));
        return;
    }
    services_.scheduler->Spawn(ShuffleAgainPaid(), lifetime_.Watch());
}

// Pays for a redeal and then starts it. The steps wait on the server, so the screen stays live in
// between and the busy indicator covers the wait.
Task<> UIManager::ShuffleAgainPaid() {
    const int used = panels_->shuffleCount();
    // Counted before the first wait, so that another press meanwhile is already measured against
    // the limit.
    panels_->SetShuffleCount(used + 1);
    ShowLoading(true);
    bool paid = false;
    try {
        co_await onlineManager_->SendResetTrumpTime();
        // A refusal by the server does not stop the redeal; the server's
        // answer is the wallet, so the local copy is not lowered again.
        co_await onlineManager_->Wallet_Update(0, -panels_->shufflePrice(), 0);
        // Reached only if neither call threw; an exception from either one cancels the redeal.
        paid = true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("redeal failed: ") + e.what());
    }
    ShowLoading(false);
    if (!paid) {
        // No redeal happened, so none is used up.
        panels_->SetShuffleCount(used);
        co_return;
    }
    ShuffleAgain();
    // Raised only now, because the payment above reads the current price: the first redeal costs
    // 2, the next 6. ResetRedeals brings it back to 2.
    panels_->SetShufflePrice(TablePanels::kSecondRedealPrice);
}

void UIManager::ShuffleAgain() {
    // The new cards get a fresh countdown of their own length, replacing the one still running.
    panels_->StartHokmCountdown(kHokmChoiceAfterRedealSeconds);
    if (Init::isOnline) {
        if (onlineManager_) onlineManager_->ReShuffleWithGem();
    } else if (gameManager_) {
        gameManager_->ReShuffleWithTicket();
    }
}

// ---- Player panels ----

void UIManager::SetHakemHud(int hakem, int myPlace, bool noAnim) {
    players_->SetHakem(SeatMapping::ScreenPosition(hakem, myPlace), noAnim);
}

void UIManager::SetTimer(int player, int myPlace, std::function<void()> onFinishTimerAction) {
    players_->StartTimer(SeatMapping::ScreenPosition(player, myPlace), std::move(onFinishTimerAction));
}

void UIManager::SetOnlineLink(OnlineTableLink* link) {
    // The cards, player panels and end panel get the same link, so all follow one match. With a
    // null link the redeal and retry buttons do nothing.
    onlineManager_ = link;
    cards_->SetOnlineRules(link);
    players_->SetOnlineLink(link);
    endGamePanel_->SetOnlineLink(link);
}

void UIManager::SetPlayerHuds(const QStringList& playernames, const QStringList& playerids, int myPlace) {
    // Checked before the task starts, since the lists are later read by seat index.
    if (!onlineManager_ || playernames.size() != 4 || playerids.size() != 4 || !SeatMapping::IsPlace(myPlace)) {
        Log::Warning("player panels: four names and ids and a place 1..4 are needed");
        return;
    }
    services_.scheduler->Spawn(FillPlayerHuds(playernames, playerids, myPlace), lifetime_.Watch());
}

// The lists are taken by value: the coroutine outlives the call that started it, and references
// could dangle after the first wait.
Task<> UIManager::FillPlayerHuds(QStringList names, QStringList ids, int myPlace) {
    try {
        co_await onlineManager_->GetProfiles(ids);
    } catch (const std::exception& e) {
        Log::Warning(std::string("player profiles: ") + e.what());
        co_return;
    }
    // Stored only once the profiles have arrived; a failed request leaves the earlier names, ids
    // and panels untouched.
    playerNames = names;
    playerIDs = ids;
    players_->ShowSeats(names, ids, myPlace);
}

void UIManager::ShowChatEmoji(int id, bool isChat, int tab, int player, int myPlace) {
    const int position = SeatMapping::ScreenPosition(player, myPlace);
    // A player who maps to no seat has no panel to show the message on.
    if (position < 0) return;
    const QuickChatContent& content = QuickChatContent::Bundled();
    // Only one of the two contents is filled, the phrase for a chat and the picture for an emoji;
    // the other stays empty.
    players_->hud(position).ShowChatEmoji(isChat, isChat ? content.Phrase(tab, id) : QString(),
                                          isChat ? QString() : content.EmojiPicture(tab, id));
}

void UIManager::ShowGift(int id, int fromPlayer, int toPlayer, int myPlace) {
    const int from = SeatMapping::ScreenPosition(fromPlayer, myPlace);
    const int to = SeatMapping::ScreenPosition(toPlayer, myPlace);
    const QString picture = QuickChatContent::Bundled().GiftPicture(id);
    // A flight needs both ends and a picture, so one missing piece drops the whole gift.
    if (from < 0 || to < 0 || picture.isEmpty()) return (void)Log::Warning("a gift to or from no seat, or no gift");
    giftFlights_->Fly(players_->hud(from).centre(), players_->hud(to).centre(), picture);
}

// ---- Scores, hokm, status ----

void UIManager::UpdateScoresUI(int team1Tricks, int team2Tricks) {
    UpdateScoresUI(team1Tricks, team2Tricks, kOfflinePlace);
}

void UIManager::UpdateScoresUI(int team1Tricks, int team2Tricks, int myPlace) {
    // For a user in place 2, tricks of 3 and 5 become ours 5 and theirs 3; in place 1 they stay as
    // given.
    const bool swapped = UserOnSecondTeam(myPlace);
    const int ours = swapped ? team2Tricks : team1Tricks;
    const int theirs = swapped ? team1Tricks : team2Tricks;
    // The counts are captured by value, so the piles show what was true at the call, even if
    // another trick ends within the delay.
    services_.scheduler->CallLater(kScoresDelaySeconds, [this, ours, theirs] { cards_->ShowTricks(ours, theirs); },
                                   lifetime_.Watch());
}

void UIManager::UpdateTotalScoresUI(int team1Score, int team2Score) {
    UpdateTotalScoresUI(team1Score, team2Score, kOfflinePlace);
}

void UIManager::UpdateTotalScoresUI(int team1Score, int team2Score, int myPlace) {
    const bool swapped = UserOnSecondTeam(myPlace);
    // Totals use the same exchange of teams but appear at once, without the delay of the trick
    // piles.
    scoreBoard_->ShowTotals(swapped ? team2Score : team1Score, swapped ? team1Score : team2Score);
}

void UIManager::UpdateHokmUI(Suit hokm, bool reActivate) { scoreBoard_->ShowHokm(hokm, reActivate); }

void UIManager::ShowHideDeckImage(bool show) { cards_->ShowDeck(show); }

void UIManager::ShowYourTurnPanel(bool show) {
    panels_->ShowYourTurn(show);
    // The highlight follows the notice: playable cards stand out during the user's turn, and
    // hiding the notice restores all of them.
    if (show) {
        HighlightPlayableCards();
    } else {
        HighlightAllCards();
    }
}

void UIManager::ShowHideWaitHokmPanel(bool show) { panels_->ShowWaitHokm(show); }

void UIManager::BreakEffect() {
    shake_->Shake();
    cameraShake_->Shake();
    if (services_.playBreakSfx) services_.playBreakSfx();
}

void UIManager::ShowEnd(int team1Score, int team2Score, int myPlace) {
    ShowEnd(team1Score, team2Score, myPlace, std::nullopt);
}

// Works out the result from the user's side. The end panel takes the winner's score first,
// whichever team that is, so 4 to 7 is passed as 7 and 4.
void UIManager::ShowEnd(int team1Score, int team2Score, int myPlace, std::optional<bool> team1Won) {
    // Without four stored names or ids, the offline names stand in for both, so the indexing below
    // stays in range.
    if (playerNames.size() != 4) playerNames = OfflineNames();
    if (playerIDs.size() != 4) playerIDs = OfflineNames();
    const int p = std::clamp(myPlace, 1, 4);
    const bool oddPlace = SeatMapping::OnFirstTeam(p);
    const QString myId = playerIDs[p - 1];
    // The partner sits two places on, counted from 0: place 1 gives index 2, and place 4 gives 5 %
    // 4 = 1.
    const QString teammateId = playerIDs[(p + 1) % 4];
    // The opponents are the two seats of the other parity: indices 1 and 3 for places 1 and 3,
    // else 0 and 2.
    const QString opp1Id = oddPlace ? playerIDs[1] : playerIDs[0];
    const QString opp2Id = oddPlace ? playerIDs[3] : playerIDs[2];
    // A given team1Won overrides the scores, for a match not decided by points. Without it, equal
    // scores count as the second team's win.
    const bool firstWon = team1Won.value_or(team1Score > team2Score);
    const bool won = firstWon ? oddPlace : !oddPlace;
    const int winner = firstWon ? team1Score : team2Score;
    const int loser = firstWon ? team2Score : team1Score;
    // Takes down the turn notice and resets the highlight before the result covers the table.
    ShowYourTurnPanel(false);
    endGamePanel_->Show(won, winner, loser, myId, teammateId, opp1Id, opp2Id);
}

void UIManager::ShowMessage(const QString& message) { panels_->ShowMessage(message); }

void UIManager::ShowLoading(bool show) { panels_->ShowLoading(show); }

// ---- Disconnection and leaving ----

void UIManager::ShowDcPanel(bool show) {
    // After the game is over the panel is left as it is, for showing and hiding alike.
    if (onlineManager_ && onlineManager_->currentState() == GameState::GameOver) return;
    panels_->ShowDc(show);
}

void UIManager::OnBTN_RetyAfterDc() {
    if (!onlineManager_) return;
    services_.scheduler->Spawn(RetryAfterDc(), lifetime_.Watch());
}

Task<> UIManager::RetryAfterDc() {
    ShowDcPanel(false);
    ShowLoading(true);
    onlineManager_->ReceivedPing(0);
    bool rejoined = false;
    try {
        rejoined = co_await onlineManager_->ReJoinMatchAfterReconnect();
        // Being back in the match is not enough: the game's state must be asked for as well, and
        // an exception here also counts as a failed rejoin.
        if (rejoined) co_await onlineManager_->SendGetGameState();
    } catch (const std::exception& e) {
        Log::Warning(std::string("rejoin failed: ") + e.what());
        rejoined = false;
    }
    if (!rejoined) {
        // The busy indicator stays up for this second, so a quick failure does not make the panel
        // flicker away and straight back.
        co_await Wait(1.0);
        ShowDcPanel(true);
    }
    ShowLoading(false);
}

void UIManager::OnMenuBtn() {
    // The match is left before the scene changes; BackToHome below only changes the scene.
    if (onlineManager_) onlineManager_->LeaveMatch();
    emit sceneRequested("Menu");
}

void UIManager::BackToHome() { emit sceneRequested("Menu"); }

// ---- Cards ----

double UIManager::AnimateCardToHand(const CardPtr& card, const Player& player) {
    // A hand that is already full takes no card, which is a flight of 0 seconds here; the online
    // variant passes the empty result on.
    return cards_->DealCard(card, TableCards::Holder::Offline(player)).value_or(0);
}

std::optional<double> UIManager::AnimateCardToHand_Online(const CardPtr& card, bool isMe, int place) {
    // The place is used directly as a screen position, with no seat mapping.
    return cards_->DealCard(card, TableCards::Holder::Online(isMe ? 0 : place));
}

// The player is ignored because only the user's own hand is shown sorted and face up.
void UIManager::UpdatePlayerHandUI(const Player& /*player*/) { ArrangePlayerCards(false); }

void UIManager::ArrangePlayerCards(bool online) {
    cards_->ArrangePlayerCards(online ? TableCards::Kind::Online : TableCards::Kind::Offline);
}

void UIManager::ArrangeOtherPlayerHands() { cards_->ArrangeOtherPlayerHands(); }

void UIManager::HighlightPlayableCards() { cards_->HighlightPlayableCards(); }

void UIManager::HighlightAllCards() { cards_->HighlightAllCards(); }

void UIManager::PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3 cardPos) {
    // The highlight is reset while the played card is still in the hand.
    if (player.IsHuman) ShowYourTurnPanel(false);
    // Only a human's card has a point where it was let go, and its depth is dropped. Other cards
    // start from the hand.
    const auto letGoAt = player.IsHuman ? std::optional(QPointF(cardPos.x, cardPos.y)) : std::nullopt;
    cards_->PlayCard(card, TableCards::Holder::Offline(player), letGoAt);
}

void UIManager::PlayedCard_Online(const CardPtr& card, int playerID, int myPlace, bool /*isMe: position 0*/) {
    const int position = SeatMapping::ScreenPosition(playerID, myPlace);
    if (position < 0) {
        Log::Warning("played card of no seat: " + std::to_string(playerID));
        return;
    }
    // No let-go point is known here, so the flight starts from the user's card or one of the
    // seat's backs.
    cards_->PlayCard(card, TableCards::Holder::Online(position), std::nullopt);
}

CardView* UIManager::FindInPlayerCards(const Card& card) const { return cards_->FindInPlayerCards(card); }

void UIManager::ClearTrickUI(int winningPlayerIndex) {
    // Offline winners come as player indices, so they are turned into places before the shared
    // path below maps them to the screen.
    ClearTrickUI(SeatMapping::OfflinePlace(winningPlayerIndex), kOfflinePlace);
}

void UIManager::ClearTrickUI(int winningPlayerIndex, int myPlace) {
    const int position = SeatMapping::ScreenPosition(winningPlayerIndex, myPlace);
    if (position < 0) {
        Log::Warning("trick won by no seat: " + std::to_string(winningPlayerIndex));
        return;
    }
    Log::Info("trick to screen position " + std::to_string(position));
    cards_->GatherTrick(position);
}

void UIManager::ClearAllHandsUI() { cards_->ClearAllHandsUI(); }

void UIManager::ClearPlayerHandUI() { cards_->ClearPlayerHandUI(); }

void UIManager::MakeCardAfterReJoin(const CardPtr& card, int place) { cards_->MakeCardAfterReJoin(card, place); }

void UIManager::MakeCardForOtherAfterReJoin(const CardPtr& card, int place) {
    // The place goes on unmapped as a screen position, unlike the player of a trick card below,
    // who is mapped from a seat.
    cards_->MakeCardForOtherAfterReJoin(card, place);
}

void UIManager::MakeTrickCardAfterReJoin(const CardPtr& card, int playerID, int myPlace, bool isMe) {
    cards_->MakeTrickCardAfterReJoin(card, SeatMapping::ScreenPosition(playerID, myPlace), isMe);
}

void UIManager::ClearTrickCardsAfterReJoin() { cards_->ClearTrickCardsAfterReJoin(); }

void UIManager::CorrectOtherPlayersCardsIfNeeded() { cards_->CorrectOtherPlayersCardsIfNeeded(); }

}  // namespace hokm::client
