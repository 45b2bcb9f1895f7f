/*
 * Keeps the texts, symbol and scales that QML binds to, and emits a change signal only when Assign
 * reports a new value. That same test decides whether a score pulses, so showing equal totals
 * again does nothing.
 */
#include "client/table/ScoreBoard.h"

#include "client/table/Assign.h"
#include "client/table/CardTweens.h"

namespace hokm::client {

ScoreBoard::ScoreBoard(QObject* parent) : QObject(parent) {}

void ScoreBoard::setTeam1ScoreScale(double scale) {
    if (Assign(team1ScoreScale_, scale)) emit team1ScoreScaleChanged();
}

void ScoreBoard::setTeam2ScoreScale(double scale) {
    if (Assign(team2ScoreScale_, scale)) emit team2ScoreScaleChanged();
}

void ScoreBoard::ShowTable(int reward, int rounds, int style) {
    if (Assign(rewardTxt_, QString::number(reward))) emit rewardTxtChanged();
    if (Assign(roundsTxt_, QString::number(rounds))) emit roundsTxtChanged();
    if (Assign(tableStyle_, style)) emit tableStyleChanged();
}

void ScoreBoard::ShowTotals(int ours, int theirs) {
    if (Assign(team1TotalScoreText_, QString::number(ours))) {
        emit team1TotalScoreTextChanged();
        // The texts start at "0", so a first total of 0 does not pulse, while going from 0 to 1
        // does.
        Pulse("team1ScoreScale");
    }
    if (Assign(team2TotalScoreText_, QString::number(theirs))) {
        emit team2TotalScoreTextChanged();
        Pulse("team2ScoreScale");
    }
}

// Grows the score to 6 times its size in 0.5 seconds and brings it back to 1 in 0.9. The name must
// match a writable property, here one of the two score scales.
void ScoreBoard::Pulse(const char* scaleProperty) {
    tweens::RunSteps(this, {{{tweens::Tween(this, scaleProperty, kScorePulseScale, kScorePulseUpSeconds)}, {}},
                            {{tweens::Tween(this, scaleProperty, 1.0, kScorePulseDownSeconds)}, {}}});
}

void ScoreBoard::ShowHokm(Suit hokm, bool reActivate) {
    const std::string_view name = SuitName(hokm);
    if (Assign(hokmImage_, "image://hokm/Hokm_" + QString::fromUtf8(name.data(), int(name.size())))) {
        emit hokmImageChanged();
    }
    // Showing a symbol that is already visible would emit nothing, so it is hidden first.
    if (reActivate) SetHokmVisible(false);
    SetHokmVisible(true);
}

void ScoreBoard::SetHokmVisible(bool visible) {
    if (Assign(hokmVisible_, visible)) emit hokmVisibleChanged();
}

}  // namespace hokm::client
