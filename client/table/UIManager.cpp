#include "client/table/UIManager.h"

#include <QPointer>
#include <algorithm>

#include "client/table/CameraShake.h"
#include "client/table/CanvasWorldShake.h"
#include "client/table/CardArranger.h"
#include "client/table/CardContainer.h"
#include "client/table/CardModel.h"
#include "client/table/CardTweens.h"
#include "client/table/CardViewOnline.h"
#include "client/table/EndGamePanel.h"
#include "client/table/OnlineTableLink.h"
#include "client/table/PlayerHud.h"
#include "client/table/TableLayout.h"
#include "client/table/TrickPile.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "rules/AIStrategy.h"
#include "rules/GameManager.h"
#include "client/shell/Init.h"

namespace hokm::client {

namespace {

// Offline the panels show the layout's players; the same four texts name
// them at the end of the game.
const QStringList kOfflineNames = {"شما", "حریف1", "یار شما", "حریف2"};
constexpr std::array<int, 4> kOfflineAvatars = {0, 5, 2, 7};

constexpr double kTrickCardScale = 0.8;
constexpr double kPlayedByUserScale = 1.3;
constexpr double kMaxLandingTilt = 14.9;
constexpr double kFlipSeconds = 0.1;
constexpr double kGatherSeconds = 0.25;
constexpr double kGatherTurnSeconds = 0.15;
constexpr double kPileCardScale = 0.2;
constexpr double kScorePulseScale = 6;
constexpr double kScorePulseUpSeconds = 0.5;
constexpr double kScorePulseDownSeconds = 0.9;
constexpr double kShakeMagnitude = 12;
constexpr double kCameraShakeMagnitude = 7;
constexpr int kFullHand = 12;

}  // namespace

UIManager::UIManager(QObject* parent) : UIManager(TableServices::FromApp(), parent) {}

UIManager::UIManager(const TableServices& services, QObject* parent) : QObject(parent), services_(services) {
    BuildTable();
}

UIManager::~UIManager() {
    lifetime_.Reset();
    gameManager_.reset();
}

void UIManager::BuildTable() {
    Scheduler& clock = *services_.scheduler;
    cardModel_ = new CardModel(this);
    canvasRoot_ = new CardContainer(layout::kTableCentre, 0, layout::kFlyingZ, this);
    for (int p = 0; p < 4; ++p) {
        const layout::Hand& seat = layout::kHands[p];
        const int z = p == 0 ? layout::kUserHandZ : layout::kOtherHandsZ;
        playerHandPositions_[p] = new CardContainer(seat.position, seat.rotation, z, this);
        auto* fan = new CardArranger(*playerHandPositions_[p], clock, this);
        fan->curveRadius = seat.curveRadius;
        fan->scale = seat.scale;
        fan->animateOnUpdate = true;
        fan->animationSpeed = layout::kHandAnimationSpeed;
        arrangers_[p] = fan;
        trickCardHolders_[p] = new CardContainer(layout::kTrickHolders[p], 0, layout::kTrickZ, this);
        playerHuds_[p] = new PlayerHud(clock, p == 0, this);
    }
    winCardsParent1_ = new TrickPile(layout::kPile1FirstSlot, layout::kPileSpacing, this);
    winCardsParent2_ = new TrickPile(layout::kPile2FirstSlot, layout::kPileSpacing, this);
    endGamePanel_ = new EndGamePanel(this);
    endGamePanel_->playWinLoseSfx = services_.playWinLoseSfx;
    endGamePanel_->designEvent = services_.designEvent;
    connect(endGamePanel_, &EndGamePanel::sceneRequested, this, &UIManager::sceneRequested);
    shake_ = new CanvasWorldShake(clock, this);
    shake_->magnitude = kShakeMagnitude;
    cameraShake_ = new CameraShake(clock, this);
    cameraShake_->magnitude = kCameraShakeMagnitude;
    backSprite_ = "image://cards/Card_0/back";
}

void UIManager::componentComplete() {
    // The game starts once the whole screen exists, on the next frame.
    services_.scheduler->CallLater(0, [this] { StartScreen(); }, lifetime_.Watch());
}

void UIManager::StartScreen() {
    if (started_) return;
    started_ = true;
    SetUpScreen();
    if (!Init::isOnline) StartOffline();
}

void UIManager::SetUpScreen() {
    Init::isInGame = true;
    if (const int design = CardDesign(); design > 0) backSprite_ = QString("image://cards/Card_%1/back").arg(design);
    rewardTxt_ = QString::number(Init::reward);
    roundsTxt_ = QString::number(Init::roundCount);
    shuffleCount = 0;
    shufflePrice = kFirstRedealPrice;
    tableStyle_ = Init::table > 0 ? Init::table - 1 : 0;
    emit tableChanged();
    emit panelsChanged();
}

void UIManager::StartOffline() {
    for (int p = 0; p < 4; ++p) {
        playerHuds_[p]->ShowPlayer(kOfflineNames[p], kOfflineAvatars[p], 0, QString());
        playerHuds_[p]->SetChatButtons(false, false);
    }
    endGamePanel_->SetPlayers({kOfflineNames[0], 0, kOfflineAvatars[0]}, {kOfflineNames[2], 0, kOfflineAvatars[2]},
                              {kOfflineNames[1], 0, kOfflineAvatars[1]}, {kOfflineNames[3], 0, kOfflineAvatars[3]});
    gameManager_ = std::make_unique<GameManager>(*services_.scheduler);
    gameManager_->uiManager = this;
    gameManager_->SetSounds(services_.gameSounds);
    gameManager_->settings = {Init::roundCount, Init::isOnline};
    gameManager_->Start();
}

int UIManager::CardDesign() const {
    if (services_.cardDesign) return services_.cardDesign();
    return services_.prefs ? services_.prefs->GetProtectedInt("SelectedCard", 0) : 0;
}

bool UIManager::online() const { return Init::isOnline; }

int UIManager::ScreenPosition(int seat, int myPlace) {
    int position = seat - myPlace;
    if (position < 0) position += 4;
    return position;
}

// ---- Panels and status displays ----

void UIManager::SetPanel(bool& field, bool value) {
    if (field == value) return;
    field = value;
    emit panelsChanged();
}

void UIManager::ShowHokmSelectionPanel(bool show) {
    SetPanel(hokmSelectionPanel_, show);
    // Offline there is no wallet or match to pay a redeal with.
    borBtn_ = Init::hasBor && Init::isOnline;
    emit panelsChanged();
    if (show) {
        StartHokmCountdown(kHokmChoiceSeconds);
        return;
    }
    StopHokmCountdown();
    if (!Init::isOnline) GatherShownCards();
}

void UIManager::GatherShownCards() {
    // A fan still spreading would pull the gathered cards back out.
    arrangers_[0]->Stop();
    for (CardView* card : playerHandArea().cards()) {
        card->StopAnimations();
        card->setRotation(playerHandArea().rotation());
        card->setPosition(playerHandArea().ToTable(QPointF(0, -6)));
    }
}

void UIManager::setTimerFill(double v) {
    if (timerFill_ == v) return;
    timerFill_ = v;
    emit timerFillChanged();
}

void UIManager::StartHokmCountdown(double seconds) {
    StopHokmCountdown();
    setTimerFill(0);
    auto* fill = tweens::Tween(this, "timerFill", 1.0, seconds, QEasingCurve::Linear);
    connect(fill, &QAbstractAnimation::finished, this, [this] { OnHokmTimeUp(); });
    hokmCountdown_ = fill;
    tweens::Start(fill);
}

void UIManager::StopHokmCountdown() {
    if (auto* running = qobject_cast<QAbstractAnimation*>(hokmCountdown_)) {
        hokmCountdown_ = nullptr;
        running->stop();
    }
}

void UIManager::OnHokmTimeUp() {
    hokmCountdown_ = nullptr;
    if (Init::isOnline) {
        if (onlineManager) onlineManager->OnFinishTime_SelectHokm();
        return;
    }
    // Offline nothing else would name the hokm: choose for the user as a
    // computer hakem would, from the user's five cards.
    if (!hokmSelectionPanel_ || !gameManager_ || gameManager_->players.empty()) return;
    const Suit suit = AIStrategy::ChooseHokm(gameManager_->players[0].Hand);
    Log::Info("hokm time out: " + std::string(SuitName(suit)));
    SelectHokm(static_cast<int>(suit));
}

void UIManager::SelectHokm(int index) {
    if (index < 0 || index > 3) return;
    const Suit suit = static_cast<Suit>(index);
    Log::Info("hokm chosen: " + std::string(SuitName(suit)));
    if (Init::isOnline) {
        if (onlineManager) onlineManager->SendHokm(index);
    } else if (gameManager_) {
        gameManager_->SetHokm(suit);
    }
    // The controller may have closed it already, and the rest of the deal
    // is under way: closing again would gather the card now in flight.
    if (hokmSelectionPanel_) ShowHokmSelectionPanel(false);
}

void UIManager::OnBTN_ShuffleAgain() {
    if (!Init::isOnline || !onlineManager) return;
    if (onlineManager->Bors() < shufflePrice) {
        ShowMessage("الماس ندارید");
        return;
    }
    if (shuffleCount >= kMaxRedeals) {
        ShowMessage("فقط 2 بار میتوانید");
        return;
    }
    services_.scheduler->Spawn(ShuffleAgainPaid(), lifetime_.Watch());
}

Task<> UIManager::ShuffleAgainPaid() {
    ++shuffleCount;
    ShowLoading(true);
    bool paid = false;
    try {
        co_await onlineManager->SendResetTrumpTime();
        // A refusal by the server does not stop the redeal; the server's
        // answer is the wallet, so the local copy is not lowered again.
        co_await onlineManager->Wallet_Update(0, -shufflePrice, 0);
        paid = true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("redeal failed: ") + e.what());
    }
    ShowLoading(false);
    if (!paid) {
        // No redeal happened, so none is used up.
        --shuffleCount;
        co_return;
    }
    ShuffleAgain();
    shufflePrice = kSecondRedealPrice;
    emit panelsChanged();
}

void UIManager::ShuffleAgain() {
    StartHokmCountdown(kHokmChoiceAfterRedealSeconds);
    if (Init::isOnline) {
        if (onlineManager) onlineManager->ReShuffleWithGem();
    } else if (gameManager_) {
        gameManager_->ReShuffleWithTicket();
    }
}

void UIManager::SetHakemHud(int hakem, int myPlace, bool noAnim) {
    for (PlayerHud* panel : playerHuds_) panel->ToggleHakem(false, true);
    const int position = ScreenPosition(hakem, myPlace);
    if (position >= 0 && position < 4) playerHuds_[position]->ToggleHakem(true, noAnim);
}

void UIManager::SetTimer(int player, int myPlace, std::function<void()> onFinishTimerAction) {
    for (PlayerHud* panel : playerHuds_) panel->SetTimer(false);
    const int position = ScreenPosition(player, myPlace);
    if (position >= 0 && position < 4) playerHuds_[position]->SetTimer(true, std::move(onFinishTimerAction));
}

void UIManager::UpdateScoresUI(int team1Tricks, int team2Tricks) { UpdateScoresUI(team1Tricks, team2Tricks, 1); }

void UIManager::UpdateScoresUI(int team1Tricks, int team2Tricks, int myPlace) {
    const bool swapped = myPlace == 2 || myPlace == 4;
    const int ours = swapped ? team2Tricks : team1Tricks;
    const int theirs = swapped ? team1Tricks : team2Tricks;
    services_.scheduler->CallLater(kScoresDelaySeconds, [this, ours, theirs] {
        winCardsParent1_->ShowTricks(ours);
        winCardsParent2_->ShowTricks(theirs);
    }, lifetime_.Watch());
}

void UIManager::UpdateTotalScoresUI(int team1Score, int team2Score) { UpdateTotalScoresUI(team1Score, team2Score, 1); }

void UIManager::UpdateTotalScoresUI(int team1Score, int team2Score, int myPlace) {
    const bool swapped = myPlace == 2 || myPlace == 4;
    const QString ours = QString::number(swapped ? team2Score : team1Score);
    const QString theirs = QString::number(swapped ? team1Score : team2Score);
    const bool oursChanged = ours != team1TotalScoreText_;
    const bool theirsChanged = theirs != team2TotalScoreText_;
    team1TotalScoreText_ = ours;
    team2TotalScoreText_ = theirs;
    emit scoresChanged();
    if (oursChanged) PulseScore("team1ScoreScale");
    if (theirsChanged) PulseScore("team2ScoreScale");
}

void UIManager::PulseScore(const char* property) {
    tweens::RunSteps(this, {{{tweens::Tween(this, property, kScorePulseScale, kScorePulseUpSeconds)}, {}},
                            {{tweens::Tween(this, property, 1.0, kScorePulseDownSeconds)}, {}}});
}

void UIManager::setTeam1ScoreScale(double v) {
    team1ScoreScale_ = v;
    emit scoresChanged();
}
void UIManager::setTeam2ScoreScale(double v) {
    team2ScoreScale_ = v;
    emit scoresChanged();
}

void UIManager::UpdateHokmUI(Suit hokm, bool reActivate) {
    hokmImage_ = "image://hokm/Hokm_" + QString::fromUtf8(SuitName(hokm).data(), int(SuitName(hokm).size()));
    if (reActivate) {
        hokmVisible_ = false;
        emit hokmChanged();
    }
    hokmVisible_ = true;
    emit hokmChanged();
}

void UIManager::ShowHideDeckImage(bool show) {
    if (deckVisible_ == show) return;
    deckVisible_ = show;
    emit tableChanged();
}

void UIManager::ShowYourTurnPanel(bool show) {
    SetPanel(yourTurnPanel_, show);
    if (show) {
        HighlightPlayableCards();
    } else {
        HighlightAllCards();
    }
}

void UIManager::ShowHideWaitHokmPanel(bool show) { SetPanel(waitHokmPanel_, show); }

void UIManager::BreakEffect() {
    shake_->Shake();
    cameraShake_->Shake();
    if (services_.playBreakSfx) services_.playBreakSfx();
}

void UIManager::ShowEnd(int team1Score, int team2Score, int myPlace) {
    if (playerNames.size() != 4) playerNames = kOfflineNames;
    if (playerIDs.size() != 4) playerIDs = kOfflineNames;
    const int p = std::clamp(myPlace, 1, 4);
    const bool oddPlace = p == 1 || p == 3;
    const QString myId = playerIDs[p - 1];
    const QString teammateId = playerIDs[(p + 1) % 4];
    const QString opp1Id = oddPlace ? playerIDs[1] : playerIDs[0];
    const QString opp2Id = oddPlace ? playerIDs[3] : playerIDs[2];
    const bool team1Won = team1Score > team2Score;
    const bool won = team1Won ? oddPlace : !oddPlace;
    const int winner = team1Won ? team1Score : team2Score;
    const int loser = team1Won ? team2Score : team1Score;
    ShowYourTurnPanel(false);
    endGamePanel_->Show(won, winner, loser, myId, teammateId, opp1Id, opp2Id);
}

void UIManager::ShowMessage(const QString& message) {
    messageTxt_ = message;
    messagePanel_ = true;
    emit panelsChanged();
}

void UIManager::HideMessage() { SetPanel(messagePanel_, false); }

void UIManager::ShowLoading(bool show) { SetPanel(loadingPanel_, show); }

void UIManager::ShowDcPanel(bool show) {
    if (onlineManager && onlineManager->currentState() == GameState::GameOver) return;
    SetPanel(dcPanel_, show);
}

void UIManager::OnBTN_RetyAfterDc() {
    if (!onlineManager) return;
    services_.scheduler->Spawn(RetryAfterDc(), lifetime_.Watch());
}

Task<> UIManager::RetryAfterDc() {
    ShowDcPanel(false);
    ShowLoading(true);
    onlineManager->ReceivedPing(0);
    bool rejoined = false;
    try {
        rejoined = co_await onlineManager->ReJoinMatchAfterReconnect();
        if (rejoined) co_await onlineManager->SendGetGameState();
    } catch (const std::exception& e) {
        Log::Warning(std::string("rejoin failed: ") + e.what());
        rejoined = false;
    }
    if (!rejoined) {
        co_await Wait(1.0);
        ShowDcPanel(true);
    }
    ShowLoading(false);
}

void UIManager::SetOnlineLink(OnlineTableLink* link) {
    onlineManager = link;
    for (PlayerHud* panel : playerHuds_) panel->onlineManager = link;
}

void UIManager::SetPlayerHuds(const QStringList& playernames, const QStringList& playerids, int myPlace) {
    if (!onlineManager || playernames.size() != 4 || playerids.size() != 4) return;
    services_.scheduler->Spawn(FillPlayerHuds(playernames, playerids, myPlace), lifetime_.Watch());
}

Task<> UIManager::FillPlayerHuds(QStringList names, QStringList ids, int myPlace) {
    try {
        co_await onlineManager->GetProfiles(ids);
    } catch (const std::exception& e) {
        Log::Warning(std::string("player profiles: ") + e.what());
        co_return;
    }
    playerNames = names;
    playerIDs = ids;
    const int me = std::clamp(myPlace, 1, 4) - 1;
    for (int seat = 0; seat < 4; ++seat) {
        PlayerHud& panel = *playerHuds_[(seat - me + 4) % 4];
        if (ids[seat].startsWith("ai_")) {
            panel.SetBot(names[seat]);
        } else if (auto profile = onlineManager->CachedProfile(ids[seat])) {
            panel.SetProfile(*profile);
        }
    }
    for (int position = 0; position < 4; ++position) playerHuds_[position]->playerIndex = (me + position) % 4 + 1;
    for (PlayerHud* panel : playerHuds_) emit panel->profileChanged();
}

void UIManager::OnMenuBtn() {
    if (onlineManager) onlineManager->LeaveMatch();
    emit sceneRequested("Menu");
}

void UIManager::BackToHome() { emit sceneRequested("Menu"); }

void UIManager::setCanvasScale(double v) {
    if (v <= 0 || canvasScale_ == v) return;
    canvasScale_ = v;
    emit canvasScaleChanged();
}

double UIManager::PlayLineY() const { return layout::kPlayLineY; }

QString UIManager::FaceSource(const Card& card) const {
    return QString("image://cards/Card_%1/%2").arg(CardDesign()).arg(QString::fromStdString(card.GetSpriteName()));
}

// ---- QML reads ----

QObject* UIManager::cardsObject() const { return cardModel_; }
QList<QObject*> UIManager::playerHudObjects() const {
    return {playerHuds_[0], playerHuds_[1], playerHuds_[2], playerHuds_[3]};
}
QObject* UIManager::pile1Object() const { return winCardsParent1_; }
QObject* UIManager::pile2Object() const { return winCardsParent2_; }
QObject* UIManager::endGamePanelObject() const { return endGamePanel_; }
QObject* UIManager::shakeObject() const { return shake_; }
QObject* UIManager::cameraShakeObject() const { return cameraShake_; }

// ---- Offline controller ----

bool UIManager::CanPlay(const CardPtr& card, const Player& player) {
    return gameManager_ && gameManager_->CanPlay(card, player);
}

bool UIManager::CardPlayed(const CardPtr& card, const Player& player, Vec3 cardPos) {
    return gameManager_ && gameManager_->CardPlayed(card, player, cardPos);
}

// ---- Card objects ----

CardView* UIManager::CreateCard(QPointF position, bool isOnline) {
    CardView* card = isOnline ? new CardViewOnline(*this, this) : new CardView(*this, this);
    card->setPosition(position);
    canvasRoot_->Add(card);
    cardModel_->Add(card);
    return card;
}

CardViewOnline* UIManager::CreateOnlineCard(QPointF position) {
    return static_cast<CardViewOnline*>(CreateCard(position, true));
}

void UIManager::DestroyCard(CardView* card) {
    if (!card) return;
    card->StopAnimations();
    if (CardContainer* holder = card->container()) holder->Remove(card);
    cardModel_->Remove(card);
    card->deleteLater();
}

void UIManager::DestroyAll(CardContainer& container) {
    const QList<CardView*> cards = container.cards();
    for (CardView* card : cards) DestroyCard(card);
}

double UIManager::MoveCard(CardView* card, QPointF endPosition, double duration, bool destroyOnEnd) {
    auto motion = [](UIManager* self, QPointer<CardView> target, QPointF end, double length, bool destroy,
                     quint64 generation) -> Task<> {
        const QPointF start = target->position();
        double elapsed = 0;
        while (target && target->motionGeneration() == generation) {
            if (elapsed >= length) {
                target->setPosition(end);
                if (destroy) self->DestroyCard(target);
                co_return;
            }
            target->setPosition(start + (end - start) * std::clamp(elapsed / length, 0.0, 1.0));
            const double before = self->scheduler().Now();
            co_await NextFrame();
            elapsed += self->scheduler().Now() - before;
        }
    };
    services_.scheduler->Spawn(motion(this, card, endPosition, duration, destroyOnEnd, card->motionGeneration()),
                               lifetime_.Watch());
    return duration;
}

double UIManager::AnimateCardToHand(const CardPtr& card, const Player& player) {
    const int seat = std::clamp(player.PlayerId, 0, 3);
    CardView* view = CreateCard(layout::kDeck, false);
    CardContainer& target = hand(seat);
    target.Add(view);
    if (!player.IsHuman) {
        tweens::Start(tweens::Tween(view, "rotation", target.rotation(), kDealFlightSeconds));
        tweens::Start(tweens::Tween(view, "scaleX", double(arrangers_[seat]->scale), kDealFlightSeconds));
        tweens::Start(tweens::Tween(view, "scaleY", double(arrangers_[seat]->scale), kDealFlightSeconds));
    }
    view->SetCard(card, &player, this, backSprite_, false);
    if (!player.IsHuman) view->IgnoreTouches();
    return MoveCard(view, target.position(), kDealFlightSeconds, false);
}

std::optional<double> UIManager::AnimateCardToHand_Online(const CardPtr& card, bool isMe, int place) {
    const int position = std::clamp(place, 0, 3);
    CardContainer& target = isMe ? playerHandArea() : hand(position);
    if (target.count() > kFullHand) return std::nullopt;
    CardViewOnline* view = CreateOnlineCard(layout::kDeck);
    target.Add(view);
    if (!isMe) {
        tweens::Start(tweens::Tween(view, "rotation", target.rotation(), kDealFlightSeconds));
        tweens::Start(tweens::Tween(view, "scaleX", double(arrangers_[position]->scale), kDealFlightSeconds));
        tweens::Start(tweens::Tween(view, "scaleY", double(arrangers_[position]->scale), kDealFlightSeconds));
    }
    view->SetCard(card, place, onlineManager, backSprite_, false);
    if (!isMe) view->IgnoreTouches();
    return MoveCard(view, hand(position).position(), kDealFlightSeconds, false);
}

void UIManager::UpdatePlayerHandUI(const Player& /*player*/) { ArrangePlayerCards(false); }

void UIManager::ArrangePlayerCards(bool isOnline) {
    QList<CardView*> views;
    for (CardView* card : playerHandArea().cards()) {
        if (card->cardData && (qobject_cast<CardViewOnline*>(card) != nullptr) == isOnline) views.append(card);
    }
    std::stable_sort(views.begin(), views.end(), [](const CardView* a, const CardView* b) {
        if (a->cardData->CardSuit != b->cardData->CardSuit) return a->cardData->CardSuit < b->cardData->CardSuit;
        return a->cardData->CardRank < b->cardData->CardRank;
    });
    for (CardView* card : playerHandArea().cards()) {
        if (!views.contains(card)) views.append(card);
    }
    playerHandArea().SetOrder(views);
    for (CardView* card : views) card->SetFront();
    arrangers_[0]->Enable();
}

void UIManager::ArrangeOtherPlayerHands() {
    for (int p = 1; p < 4; ++p) arrangers_[p]->Enable();
}

void UIManager::HighlightPlayableCards() {
    for (CardView* card : playerHandArea().cards()) card->CheckPlayable();
}

void UIManager::HighlightAllCards() {
    for (CardView* card : playerHandArea().cards()) card->HighlightPlayable(true);
}

void UIManager::PlayerPlayedCard(const CardPtr& card, const Player& player, Vec3 cardPos) {
    const int seat = std::clamp(player.PlayerId, 0, 3);
    CardView* view = CreateCard(QPointF(cardPos.x, cardPos.y), false);
    if (player.IsHuman) {
        view->setScale(kPlayedByUserScale);
        ShowYourTurnPanel(false);
    } else if (CardContainer& seatHand = hand(seat); seatHand.count() > 0) {
        const CardView* shown = seatHand.cards()[UniformRandom::Range(0, seatHand.count())];
        view->setPosition(shown->position());
        view->setRotation(shown->rotation());
        view->setScale(shown->scaleX());
        DestroyCard(seatHand.cards().front());
        arrangers_[seat]->Enable();
    }
    trickHolder().Add(view);
    view->SetCard(card, nullptr, this, backSprite_, player.IsHuman);
    view->IgnoreTouches();
    AnimatePlayCard(view, layout::kTrickHolders[seat], kPlayFlightSeconds, player.IsHuman);
}

CardView* UIManager::FindInPlayerCards(const Card& card) const {
    const QList<CardView*>& cards = playerHandArea().cards();
    for (CardView* view : cards) {
        if (qobject_cast<CardViewOnline*>(view) && view->cardData && view->cardData->CardSuit == card.CardSuit &&
            view->cardData->CardRank == card.CardRank) {
            return view;
        }
    }
    return cards.isEmpty() ? nullptr : cards.front();
}

void UIManager::PlayedCard_Online(const CardPtr& card, int playerID, int myPlace, bool isMe) {
    const int position = ScreenPosition(playerID, myPlace);
    CardView* shownInHand = isMe ? FindInPlayerCards(*card) : nullptr;
    const QPointF start = shownInHand ? shownInHand->position() : hand(position).position();
    CardViewOnline* view = CreateOnlineCard(start);
    int relaid = position;
    if (isMe) {
        view->setScale(kPlayedByUserScale);
        view->setRotation(0);
        DestroyCard(shownInHand);
        relaid = 0;
    } else if (CardContainer& seatHand = hand(position); seatHand.count() > 0) {
        const CardView* shown = seatHand.cards()[UniformRandom::Range(0, seatHand.count())];
        view->setPosition(shown->position());
        view->setRotation(shown->rotation());
        view->setScale(shown->scaleX());
        DestroyCard(seatHand.cards().front());
    }
    arrangers_[relaid]->Enable();
    trickHolder().Add(view);
    view->SetCard(card, 0, onlineManager, backSprite_, isMe);
    view->IgnoreTouches();
    AnimatePlayCard(view, layout::kTrickHolders[position], kPlayFlightSeconds, isMe);
}

void UIManager::AnimatePlayCard(CardView* card, QPointF endPosition, double duration, bool isMe) {
    using tweens::Tween;
    if (!isMe) {
        tweens::RunSteps(card, {{{Tween(card, "scaleX", 0.0, kFlipSeconds)}, [card] { card->SetFront(); }}});
    }
    const double tilt = UniformRandom::Range(-kMaxLandingTilt, kMaxLandingTilt);
    tweens::RunSteps(card, {
        // A pause that Qt would time on the wall clock: a move to where the card is.
        {{Tween(card, "x", card->x(), kFlipSeconds)}, {}},
        {{Tween(card, "x", endPosition.x(), duration), Tween(card, "y", endPosition.y(), duration),
          Tween(card, "scaleX", kTrickCardScale, duration), Tween(card, "scaleY", kTrickCardScale, duration),
          Tween(card, "rotation", tilt, duration)},
         {}},
    });
}

QList<CardView*> UIManager::TrickCards() const {
    QList<CardView*> cards;
    for (CardContainer* holder : trickCardHolders_) cards.append(holder->cards());
    return cards;
}

void UIManager::ClearTrickUI(int winningPlayerIndex) {
    for (CardView* card : TrickCards()) {
        canvasRoot_->Add(card);
        ClaimCard(card, winningPlayerIndex);
    }
}

void UIManager::ClearTrickUI(int winningPlayerIndex, int myPlace) {
    const int position = ScreenPosition(winningPlayerIndex, myPlace);
    Log::Info("trick to screen position " + std::to_string(position));
    ClearTrickUI(position);
}

void UIManager::ClaimCard(CardView* card, int winningIndex) {
    using tweens::Tween;
    TrickPile& target = (winningIndex == 1 || winningIndex == 3) ? *winCardsParent2_ : *winCardsParent1_;
    const QPointF slot = target.SlotPosition(target.NextSlot());
    const QPointF centre = layout::kTableCentre;
    QPointer<CardView> claimed = card;
    card->StopAnimations();
    tweens::RunSteps(card, {
        {{Tween(card, "x", centre.x(), kGatherSeconds), Tween(card, "y", centre.y(), kGatherSeconds),
          Tween(card, "rotation", 0.0, kGatherSeconds), Tween(card, "scaleX", 0.0, kGatherTurnSeconds),
          Tween(card, "scaleY", kTrickCardScale, kGatherTurnSeconds)},
         [card] { card->SetBack(); }},
        {{Tween(card, "scaleX", kTrickCardScale, kGatherTurnSeconds),
          Tween(card, "scaleY", kTrickCardScale, kGatherTurnSeconds)},
         {}},
        {{Tween(card, "scaleX", kPileCardScale, kGatherTurnSeconds),
          Tween(card, "scaleY", kPileCardScale, kGatherTurnSeconds), Tween(card, "x", slot.x(), kGatherTurnSeconds),
          Tween(card, "y", slot.y(), kGatherTurnSeconds)},
         [this, claimed] { DestroyCard(claimed); }},
    });
}

void UIManager::ClearAllHandsUI() {
    for (CardContainer* seatHand : playerHandPositions_) DestroyAll(*seatHand);
}

void UIManager::ClearPlayerHandUI() { DestroyAll(playerHandArea()); }

void UIManager::MakeCardAfterReJoin(const CardPtr& card, int place) {
    CardViewOnline* view = CreateOnlineCard(playerHandArea().position());
    playerHandArea().Add(view);
    view->SetCard(card, place, onlineManager, backSprite_, true);
}

void UIManager::MakeCardForOtherAfterReJoin(const CardPtr& card, int place) {
    const int position = std::clamp(place, 0, 3);
    CardContainer& seatHand = hand(position);
    CardViewOnline* view = CreateOnlineCard(seatHand.position());
    seatHand.Add(view);
    view->setRotation(seatHand.rotation());
    view->setScale(arrangers_[position]->scale);
    view->SetCard(card, place, onlineManager, backSprite_, false);
    view->IgnoreTouches();
}

void UIManager::MakeTrickCardAfterReJoin(const CardPtr& card, int playerID, int myPlace, bool isMe) {
    const int position = ScreenPosition(playerID, myPlace);
    CardViewOnline* view = CreateOnlineCard(layout::kTrickHolders[position]);
    trickHolder().Add(view);
    view->setRotation(0);
    view->setScale(kTrickCardScale);
    view->SetCard(card, 0, onlineManager, backSprite_, true);
    view->IgnoreTouches();
    if (isMe) arrangers_[0]->Enable();
}

void UIManager::ClearTrickCardsAfterReJoin() {
    for (CardView* card : TrickCards()) DestroyCard(card);
}

void UIManager::CorrectOtherPlayersCardsIfNeeded() {
    const int held = playerHandArea().count();
    for (int p = 1; p < 4; ++p) {
        if (hand(p).count() == held) continue;
        DestroyAll(hand(p));
        for (int i = 0; i < held; ++i) MakeCardForOtherAfterReJoin(std::make_shared<Card>(Suit::Clubs, Rank::Five), p);
        arrangers_[p]->Enable();
    }
}

}  // namespace hokm::client
