#pragma once
// The offline game options: the game's length (3, 5 or 7 rounds) and the
// computer players' level. The round buttons set the game's round target;
// the level buttons choose easy, normal or hard, kept in the preferences
// (normal until one is chosen). Start opens the game.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "rules/BotLevel.h"

namespace hokm {
class Prefs;
}

namespace hokm::client {

class SoundManager;

class PanelOffline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the offline options are Menu.offlinePanel")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int roundIndex READ roundIndex NOTIFY roundIndexChanged)
    Q_PROPERTY(int lvlIndex READ lvlIndex NOTIFY lvlIndexChanged)

public:
    static constexpr int kRoundButtons = 3;
    static constexpr int kLvlButtons = 3;

    static constexpr const char* kBotLevelKey = "BotLevel";

    // No prefs: the level is normal and forgotten when the panel goes.
    PanelOffline(SoundManager* sound, hokm::Prefs* prefs, std::function<void()> startOffline,
                 QObject* parent = nullptr);

    // The first showing sets the round target to 3.
    void Show();
    Q_INVOKABLE void Hide();
    // Rounds 3, 5, 7 for buttons 0, 1, 2.
    Q_INVOKABLE void OnClick_RoundBtn(int id);
    // Easy, normal, hard for buttons 0, 1, 2.
    Q_INVOKABLE void OnClick_LvlBtn(int id);
    Q_INVOKABLE void OnClick_Start();

    static int RoundsOf(int id) { return 2 * id + 3; }
    static BotLevel LevelOf(int id) { return static_cast<BotLevel>(id); }

    // The level last chosen here and kept in the preferences; normal when
    // none is, or the stored text names no level (edited by hand).
    static BotLevel StoredLevel(const hokm::Prefs* prefs);
    // The computer players' level the buttons show.
    BotLevel botLevel() const { return LevelOf(lvlIndex_); }

    bool shown() const { return shown_; }
    int roundIndex() const { return roundIndex_; }
    int lvlIndex() const { return lvlIndex_; }

signals:
    void shownChanged();
    void roundIndexChanged();
    void lvlIndexChanged();

private:
    void PlayButtonSound();

    SoundManager* sound_;
    hokm::Prefs* prefs_;
    std::function<void()> startOffline_;
    bool shown_ = false;
    bool shownBefore_ = false;
    int roundIndex_ = 0;
    int lvlIndex_ = static_cast<int>(BotLevel::Normal);
};

}  // namespace hokm::client
