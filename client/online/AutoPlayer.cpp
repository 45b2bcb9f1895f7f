/*
 * Watches the table once per frame and starts a coroutine when there is something to do: choose
 * hokm, play a card or leave the end panel. busy_ keeps choosing and playing from overlapping, and
 * both clear it at their end. Each coroutine waits first and then checks the table again, since it
 * may have changed or gone. Online state comes from OnlineManager, with places from 1; offline
 * state comes from GameManager, with the user at index 0.
 */
#include "client/online/AutoPlayer.h"

#include <vector>

#include "client/online/OnlineManager.h"
#include "client/platform/AppServices.h"
#include "client/shell/Init.h"
#include "client/shell/LaunchOptions.h"
#include "client/table/CardArranger.h"
#include "client/table/CardContainer.h"
#include "client/table/CardView.h"
#include "client/table/EndGamePanel.h"
#include "client/table/TableCards.h"
#include "client/table/TablePanels.h"
#include "client/table/UIManager.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "rules/AIStrategy.h"
#include "rules/GameManager.h"
#include "rules/Player.h"
#include "rules/TrickMap.h"

namespace hokm::client {

namespace {

// Above the play line by this much, as a finger lifts a card well clear of the hand.
constexpr double kLiftAboveLine = 120;

// Compares faces, not pointers: online the strategy works on fresh copies of the cards.
bool SameFace(const Card& a, const Card& b) { return a.CardSuit == b.CardSuit && a.CardRank == b.CardRank; }

}  // namespace

AutoPlayer::AutoPlayer(QObject* parent)
    : AutoPlayer(AppServices::instance().scheduler(), LaunchOptions::autoplay, parent) {}

AutoPlayer::AutoPlayer(hokm::Scheduler& scheduler, bool active, QObject* parent)
    : QObject(parent), scheduler_(scheduler), active_(active) {
    // When inactive, no frame callback is registered, so nothing is played on its own.
    if (active_) scheduler_.EveryFrame([this] { Frame(); }, lifetime_.Watch());
}

void AutoPlayer::setUiManager(UIManager* ui) {
    if (ui_ == ui) return;
    ui_ = ui;
    emit uiManagerChanged();
}

void AutoPlayer::setOnlineManager(OnlineManager* online) {
    if (online_ == online) return;
    online_ = online;
    emit onlineManagerChanged();
}

// Without a manager, even an online game is read through the offline path.
bool AutoPlayer::Online() const { return Init::isOnline && online_; }

void AutoPlayer::Frame() {
    if (busy_ || !ui_) return;
    // Comes first and always returns, so no hokm or card is chosen while the end panel is up.
    if (ui_->endGamePanel()->shown()) {
        if (!leaving_ && Online()) {
            // The panel shows for many frames; this flag is not cleared again, so the way back is
            // started once per object.
            leaving_ = true;
            scheduler_.Spawn(LeaveEndPanel(), lifetime_.Watch());
        }
        return;
    }
    if (ui_->panels()->hokmSelectionPanel()) {
        // Set before Spawn, so that the coroutine's own reset is the later write.
        busy_ = true;
        scheduler_.Spawn(ChooseHokm(), lifetime_.Watch());
        return;
    }
    if (UsersTurn()) {
        busy_ = true;
        scheduler_.Spawn(PlayTurn(), lifetime_.Watch());
    }
}

bool AutoPlayer::UsersTurn() const {
    if (!ui_->panels()->yourTurnPanel()) return false;
    // A hand still spreading into its fan would pull the card back.
    const CardArranger* fan = ui_->tableCards()->playerHandArea().arranger();
    if (fan && fan->enabled()) return false;
    if (Online()) {
        // The panel alone is not enough: the turn must be at the user's place, with no card still
        // in flight and no deal running.
        return online_->currentState() == GameState::Playing && online_->nextTurn() == online_->myPlace() &&
               !online_->cardInFlight() && !online_->dealing();
    }
    const GameManager* game = ui_->gameManager();
    return game && game->currentState == GameState::Playing && game->CurrentPlayerIndex() == 0;
}

Task<> AutoPlayer::ChooseHokm() {
    co_await Wait(kThinkSeconds);
    // The panel may have closed during the wait.
    if (ui_ && ui_->panels()->hokmSelectionPanel()) {
        std::vector<CardPtr> packet;
        if (Online()) {
            const std::vector<Card>& hand = online_->playerCards();
            // Takes at most the first five cards, whatever the hand holds by now.
            for (std::size_t i = 0; i < hand.size() && i < 5; ++i) packet.push_back(std::make_shared<Card>(hand[i]));
        } else if (const GameManager* game = ui_->gameManager()) {
            packet = game->players[0].Hand;
        }
        if (!packet.empty()) {
            const Suit suit = AIStrategy::ChooseHokm(packet);
            ++hokmsChosen_;
            ui_->SelectHokm(static_cast<int>(suit));
        }
    }
    // Reached with or without a choice. If it stayed true, Frame would do nothing from then on;
    // with the panel still open, the next frame tries again.
    busy_ = false;
}

// Builds the strategy's view of the game, asks it for a card and finds the matching view in the
// hand. Returns null when the hand is empty, hokm is not known or no view shows that face.
CardView* AutoPlayer::ChooseCard() const {
    if (!ui_) return nullptr;
    CardPtr chosen;
    if (Online()) {
        // The strategy counts seats from 0, so place 3 becomes seat 2; the trick's cards below are
        // shifted the same way.
        Player user(online_->myPlace() - 1, true);
        for (const Card& card : online_->playerCards()) user.AddCardToHand(std::make_shared<Card>(card));
        TrickMap trick;
        const std::vector<Card>& cards = online_->trickCards();
        const std::vector<int>& seats = online_->trickPlayers();
        // Stops at the shorter list, so a card without a seat is left out.
        for (std::size_t i = 0; i < cards.size() && i < seats.size(); ++i)
            trick.Add(seats[i] - 1, std::make_shared<Card>(cards[i]));
        if (user.Hand.empty() || !online_->HokmSuit()) return nullptr;
        chosen = AIStrategy::ChooseCardToPlay(user, trick, *online_->HokmSuit(), 0);
    } else if (const GameManager* game = ui_->gameManager()) {
        if (!game->HokmSuit() || game->players[0].Hand.empty()) return nullptr;
        chosen = AIStrategy::ChooseCardToPlay(game->players[0], game->CurrentTrickCards(), *game->HokmSuit(), 0);
    }
    if (!chosen) return nullptr;
    for (CardView* view : ui_->tableCards()->playerHandArea().cards())
        if (view->cardData() && SameFace(*view->cardData(), *chosen)) return view;
    return nullptr;
}

Task<> AutoPlayer::PlayTurn() {
    co_await Wait(kThinkSeconds);
    // The turn may have passed during the wait, so it is checked again before a card is picked.
    if (ui_ && UsersTurn()) {
        if (CardView* card = ChooseCard()) {
            Task<> drag = Drag(card);
            co_await drag;
            ++cardsPlayed_;
        } else {
            Log::Warning("autoplay: the strategy found no card in the hand");
        }
    }
    busy_ = false;
}

// Holds the card by QPointer because the view can be destroyed between two frames; the drag then
// ends without a release.
Task<> AutoPlayer::Drag(QPointer<CardView> card) {
    if (!card || !ui_) co_return;
    const double scale = ui_->tableCards()->canvasScale();
    // The distance is scaled from table units for OnDrag. With the play line at 200, the card at 0
    // and a scale of 0.5, lift is (200 + 120 - 0) * 0.5 = 160, sent as eight steps of -20.
    const double lift = (ui_->tableCards()->PlayLineY() + kLiftAboveLine - card->y()) * scale;
    card->OnBeginDrag();
    for (int frame = 0; frame < kDragFrames; ++frame) {
        co_await NextFrame();
        if (!card) co_return;
        card->OnDrag(0, -lift / kDragFrames);
    }
    // One more frame passes between the last move and the release.
    co_await NextFrame();
    if (card) card->OnEndDrag();
}

Task<> AutoPlayer::LeaveEndPanel() {
    co_await Wait(kEndPanelSeconds);
    // The settlement is awaited before the way back (a failed one for at most half a minute).
    for (int waited = 0; ui_ && !ui_->endGamePanel()->settled() && waited < 60; ++waited) co_await Wait(0.5);
    // The loop also ends when the table goes away, so ui_ is tested once more.
    if (ui_) ui_->endGamePanel()->OnReturnBtn();
}

}  // namespace hokm::client
