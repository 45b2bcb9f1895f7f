/*
 * Keeps the offline choices in two places: the round count goes to the static Init::roundCount,
 * the level to the preferences. The indexes held here only tell QML which button is lit, and their
 * signals fire apart from the saving.
 */
#include "client/shell/PanelOffline.h"

#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "platform/Prefs.h"

namespace hokm::client {

PanelOffline::PanelOffline(SoundManager* sound, hokm::Prefs* prefs, std::function<void()> startOffline,
                           QObject* parent)
    : QObject(parent),
      sound_(sound),
      prefs_(prefs),
      startOffline_(std::move(startOffline)),
      lvlIndex_(static_cast<int>(StoredLevel(prefs))) {}

BotLevel PanelOffline::StoredLevel(const hokm::Prefs* prefs) {
    if (!prefs) return BotLevel::Normal;
    return ParseBotLevel(prefs->GetString(kBotLevelKey, "")).value_or(BotLevel::Normal);
}

void PanelOffline::Show() {
    // Runs once per panel, so later showings keep the round button chosen before.
    if (!shownBefore_) {
        shownBefore_ = true;
        Init::roundCount = RoundsOf(0);
        roundIndex_ = 0;
        emit roundIndexChanged();
    }
    if (shown_) return;
    shown_ = true;
    emit shownChanged();
}

void PanelOffline::Hide() {
    if (!shown_) return;
    shown_ = false;
    emit shownChanged();
}

void PanelOffline::OnClick_RoundBtn(int id) {
    // RoundsOf and LevelOf accept any int, so the range is checked before either is used; button 1
    // gives 2 * 1 + 3 = 5 rounds.
    if (id < 0 || id >= kRoundButtons) return;
    Init::roundCount = RoundsOf(id);
    if (roundIndex_ != id) {
        roundIndex_ = id;
        emit roundIndexChanged();
    }
    PlayButtonSound();
}

void PanelOffline::OnClick_LvlBtn(int id) {
    if (id < 0 || id >= kLvlButtons) return;
    // Stored as the level's name, the form StoredLevel parses back when the next panel is built.
    if (prefs_) prefs_->SetString(kBotLevelKey, std::string(BotLevelName(LevelOf(id))));
    if (lvlIndex_ != id) {
        lvlIndex_ = id;
        emit lvlIndexChanged();
    }
    PlayButtonSound();
}

void PanelOffline::OnClick_Start() {
    if (startOffline_) startOffline_();
}

void PanelOffline::PlayButtonSound() {
    if (sound_) sound_->PlayBtnSfx();
}

}  // namespace hokm::client
