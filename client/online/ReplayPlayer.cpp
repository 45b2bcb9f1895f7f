/*
 * Walks a ReplayScript step by step over the table view. Open parks a script in a process-wide
 * slot, and setUiManager takes it from there and loads it. While playing, ScheduleNext arms one
 * timed callback that shows a step and arms the next; next_ is the position shared by playing,
 * stepping and progress. Whatever changes position or pace resets wait_ first, so a callback armed
 * earlier cannot show a step as well.
 */
#include "client/online/ReplayPlayer.h"

#include <algorithm>

#include "client/platform/AppServices.h"
#include "client/table/PlayerPanels.h"
#include "client/table/SeatMapping.h"
#include "client/table/TableCards.h"
#include "client/table/UIManager.h"
#include "platform/Scheduler.h"

namespace hokm::client {

namespace {

// One slot for the whole process: opening a second replay before the first is taken replaces it.
std::optional<ReplayScript>& Waiting() {
    static std::optional<ReplayScript> waiting;
    return waiting;
}

}  // namespace

ReplayPlayer::ReplayPlayer(QObject* parent) : ReplayPlayer(AppServices::instance().scheduler(), parent) {}

ReplayPlayer::ReplayPlayer(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

ReplayPlayer::~ReplayPlayer() { wait_.Reset(); }

void ReplayPlayer::Open(ReplayScript replay) { Waiting() = std::move(replay); }

bool ReplayPlayer::HasWaiting() { return Waiting().has_value(); }

std::optional<ReplayScript> ReplayPlayer::TakeWaiting() {
    std::optional<ReplayScript> replay = std::move(Waiting());
    // A moved-from optional still holds a value, so without this reset HasWaiting would stay true
    // and an emptied script would be loaded next.
    Waiting().reset();
    return replay;
}

void ReplayPlayer::setUiManager(UIManager* ui) {
    if (uiManager_ == ui) return;
    uiManager_ = ui;
    emit uiManagerChanged();
    // A null view leaves the waiting replay in its slot for the next table.
    if (!ui) return;
    if (std::optional<ReplayScript> replay = TakeWaiting()) Load(*ui, std::move(*replay));
}

// The old wait is dropped before the script changes, so no step of the former replay runs on the
// new one. ClearTable reads names and places from replay_, so it comes after the assignment.
// activeChanged is emitted even when a replay was already loaded, because the round count and
// final scores notify through it.
void ReplayPlayer::Load(UIManager& ui, ReplayScript replay) {
    wait_.Reset();
    uiManager_ = &ui;
    ui.SetDrivenByReplay();
    replay_ = std::move(replay);
    next_ = 0;
    round_ = 0;
    SetFinished(false);
    emit activeChanged();
    emit roundChanged();
    emit progressChanged();
    ClearTable();
    Play();
}

int ReplayPlayer::roundCount() const { return replay_ ? static_cast<int>(replay_->roundCount()) : 0; }

// The share of steps already shown: 20 of 80 gives 0.25, and it reaches 1 once the last step is
// out.
double ReplayPlayer::progress() const {
    if (!replay_ || replay_->steps().empty()) return 0;
    return static_cast<double>(next_) / static_cast<double>(replay_->steps().size());
}

// Places 1 and 3 read index 0, places 2 and 4 index 1: with a score of {7, 4}, a user at place 2
// sees 4 here and 7 as theirScore.
int ReplayPlayer::ourScore() const {
    if (!replay_) return 0;
    return replay_->score()[OnFirstTeam() ? 0 : 1];
}

int ReplayPlayer::theirScore() const {
    if (!replay_) return 0;
    return replay_->score()[OnFirstTeam() ? 1 : 0];
}

void ReplayPlayer::SetPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    emit playingChanged();
}

void ReplayPlayer::SetFinished(bool finished) {
    if (finished_ == finished) return;
    finished_ = finished;
    emit finishedChanged();
}

void ReplayPlayer::setSpeed(double speed) {
    const QList<double> allowed = speeds();
    if (!allowed.contains(speed) || speed_ == speed) return;
    speed_ = speed;
    emit speedChanged();
    // The wait under way is measured again at the new pace.
    if (playing_) {
        // The full delay starts over and time already waited is not credited: switching to 2x
        // before an ordinary card waits 0.45 s from now.
        wait_.Reset();
        ScheduleNext();
    }
}

void ReplayPlayer::Play() {
    if (!replay_ || !uiManager_) return;
    // ShowNext cleared playing_ when it finished, so Restart arms nothing here and the
    // ScheduleNext below is the only one.
    if (finished_) Restart();
    SetPlaying(true);
    wait_.Reset();
    ScheduleNext();
}

void ReplayPlayer::Pause() {
    wait_.Reset();
    SetPlaying(false);
}

void ReplayPlayer::TogglePlay() {
    if (playing_) {
        Pause();
    } else {
        Play();
    }
}

void ReplayPlayer::Step() {
    Pause();
    if (!replay_ || !uiManager_) return;
    if (finished_) Restart();
    // Shows steps up to and including one card. From the start that is the round start and the
    // first card; after a trick's last card it is the trick end and the next card. When no card is
    // left, the remaining steps all run and the replay finishes.
    while (next_ < replay_->steps().size()) {
        const bool card = replay_->steps()[next_].kind == ReplayStep::Kind::Card;
        ShowNext();
        if (card) break;
    }
}

// Keeps the playing or paused state: a paused replay goes back to the cleared table and waits
// there.
void ReplayPlayer::Restart() {
    if (!replay_ || !uiManager_) return;
    wait_.Reset();
    next_ = 0;
    SetFinished(false);
    ClearTable();
    emit progressChanged();
    if (playing_) ScheduleNext();
}

void ReplayPlayer::Close() {
    Pause();
    if (uiManager_) uiManager_->BackToHome();
}

double ReplayPlayer::DelayBefore(std::size_t index) const {
    const std::vector<ReplayStep>& steps = replay_->steps();
    using Kind = ReplayStep::Kind;
    switch (steps[index].kind) {
        case Kind::RoundStart: return index == 0 ? 0 : kRoundStartSeconds;
        // Looking one step back is valid because the script opens each round with RoundStart, so a
        // card is never at index 0. The first card of a round at 2x waits 1.2 / 2 = 0.6 s.
        case Kind::Card: return steps[index - 1].kind == Kind::RoundStart ? kFirstCardSeconds : kCardSeconds;
        case Kind::TrickEnd: return kTrickEndSeconds;
        case Kind::RoundEnd: return kRoundEndSeconds;
        case Kind::MatchEnd: return kMatchEndSeconds;
    }
    return kCardSeconds;
}

// The chain ends by itself: showing the last step clears playing_, so the nested call returns at
// once.
void ReplayPlayer::ScheduleNext() {
    if (!playing_ || !replay_ || next_ >= replay_->steps().size()) return;
    scheduler_.CallLater(
        DelayBefore(next_) / speed_,
        [this] {
            ShowNext();
            ScheduleNext();
        },
        wait_.Watch());
}

void ReplayPlayer::ShowNext() {
    if (!replay_ || next_ >= replay_->steps().size()) return;
    // next_ moves on before the step is shown, so progress already counts this step when
    // progressChanged is emitted.
    const ReplayStep& step = replay_->steps()[next_++];
    Show(step);
    emit progressChanged();
    if (next_ == replay_->steps().size()) {
        SetPlaying(false);
        SetFinished(true);
    }
}

// Needs both uiManager_ and replay_ set. Round 0 stands for the time before the first round start.
void ReplayPlayer::ClearTable() {
    UIManager& ui = *uiManager_;
    ui.ClearAllHandsUI();
    ui.ClearTrickCardsAfterReJoin();
    // The piles follow in order after their delay, so a trick gathered
    // just before cannot fill them again.
    ui.tableCards()->ShowTricks(0, 0);
    ui.UpdateScoresUI(0, 0, myPlace());
    ui.UpdateTotalScoresUI(0, 0, myPlace());
    ui.SetHakemHud(0, myPlace(), true);
    ui.ShowHideDeckImage(false);
    ui.players()->ShowReplaySeats(replay_->names(), replay_->ids(), replay_->profiles(), myPlace());
    if (round_ != 0) {
        round_ = 0;
        emit roundChanged();
    }
}

void ReplayPlayer::Show(const ReplayStep& step) {
    UIManager& ui = *uiManager_;
    const int me = myPlace();
    const protocol::ReplayedRound& round = replay_->round(step.roundIndex);
    switch (step.kind) {
        case ReplayStep::Kind::RoundStart: {
            ui.ClearAllHandsUI();
            ui.ClearTrickCardsAfterReJoin();
            ui.UpdateScoresUI(0, 0, me);
            // The record counts seats from 0 and the table counts places from 1, hence the + 1
            // here and for the hands below.
            ui.SetHakemHud(round.hakem + 1, me, false);
            // The hokm is optional in a round; when it is absent, none is announced.
            if (round.hokm) ui.UpdateHokmUI(*round.hokm, true);
            for (int seat = 0; seat < 4; ++seat) {
                std::vector<CardPtr> cards;
                for (const Card& card : round.hands[static_cast<std::size_t>(seat)])
                    cards.push_back(std::make_shared<const Card>(card));
                ui.tableCards()->ShowOpenHand(SeatMapping::ScreenPosition(seat + 1, me), cards);
            }
            round_ = static_cast<int>(step.roundIndex) + 1;
            emit roundChanged();
            break;
        }
        case ReplayStep::Kind::Card:
            ui.PlayedCard_Online(std::make_shared<const Card>(step.card), step.place, me, step.place == me);
            break;
        case ReplayStep::Kind::TrickEnd:
            ui.ClearTrickUI(step.place, me);
            ui.UpdateScoresUI(step.tricks[0], step.tricks[1], me);
            break;
        case ReplayStep::Kind::RoundEnd:
        case ReplayStep::Kind::MatchEnd:
            ui.UpdateTotalScoresUI(step.score[0], step.score[1], me);
            break;
    }
}

}  // namespace hokm::client
