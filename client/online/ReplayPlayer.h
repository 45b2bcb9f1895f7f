#pragma once
// Plays a finished match back on the table screen: each round's four hands
// open, every card flying from its seat in order, the hakem, the hokm, each
// trick gathered to its winner and the scores, at 0.5x to 4x on the game
// clock, with pause and a step of one card. The user of the record sits at
// the bottom, as in the game itself. The screen is opened with a replay
// waiting (Open); on it the player takes the table view over.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "client/online/ReplayScript.h"
#include "platform/Lifetime.h"

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class UIManager;

class ReplayPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("client/table/UIManager.h")
    Q_PROPERTY(hokm::client::UIManager* uiManager READ uiManager WRITE setUiManager NOTIFY uiManagerChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(int round READ round NOTIFY roundChanged)
    Q_PROPERTY(int roundCount READ roundCount NOTIFY activeChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // The final score from the user's side, and whether the user's team won.
    Q_PROPERTY(int ourScore READ ourScore NOTIFY activeChanged)
    Q_PROPERTY(int theirScore READ theirScore NOTIFY activeChanged)
    Q_PROPERTY(bool won READ won NOTIFY activeChanged)

public:
    // Seconds at 1x before each kind of step.
    static constexpr double kRoundStartSeconds = 2.0;
    static constexpr double kFirstCardSeconds = 1.2;
    static constexpr double kCardSeconds = 0.9;
    static constexpr double kTrickEndSeconds = 1.0;
    static constexpr double kRoundEndSeconds = 0.8;
    static constexpr double kMatchEndSeconds = 1.0;

    // From QML: the app's clock.
    explicit ReplayPlayer(QObject* parent = nullptr);
    ReplayPlayer(Scheduler& scheduler, QObject* parent = nullptr);
    ~ReplayPlayer() override;

    // The replay the next table screen shows.
    static void Open(ReplayScript replay);
    static bool HasWaiting();
    // The waiting replay, which no longer waits.
    static std::optional<ReplayScript> TakeWaiting();

    UIManager* uiManager() const { return uiManager_; }
    // Takes the table view over when a replay is waiting, and starts it.
    void setUiManager(UIManager* ui);
    // Shows this replay on the table view from its start, playing.
    void Load(UIManager& ui, ReplayScript replay);

    bool active() const { return replay_.has_value(); }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    double speed() const { return speed_; }
    void setSpeed(double speed);
    // The speeds offered: 0.5x, 1x, 2x, 4x.
    static QList<double> speeds() { return {0.5, 1, 2, 4}; }
    int round() const { return round_; }
    int roundCount() const;
    double progress() const;
    int ourScore() const;
    int theirScore() const;
    bool won() const { return ourScore() > theirScore(); }
    // The next step to show.
    std::size_t position() const { return next_; }

    Q_INVOKABLE void Play();
    Q_INVOKABLE void Pause();
    Q_INVOKABLE void TogglePlay();
    // Pauses and shows the next card (with the trick or round that ends before it).
    Q_INVOKABLE void Step();
    Q_INVOKABLE void Restart();
    // Back to the menu.
    Q_INVOKABLE void Close();

signals:
    void uiManagerChanged();
    void activeChanged();
    void playingChanged();
    void finishedChanged();
    void speedChanged();
    void roundChanged();
    void progressChanged();

private:
    void SetPlaying(bool playing);
    void SetFinished(bool finished);
    void ScheduleNext();
    double DelayBefore(std::size_t index) const;
    void ShowNext();
    void Show(const ReplayStep& step);
    void ClearTable();
    int myPlace() const { return replay_->myPlace(); }
    bool OnFirstTeam() const { return myPlace() % 2 == 1; }

    Scheduler& scheduler_;
    Lifetime wait_;
    UIManager* uiManager_ = nullptr;
    std::optional<ReplayScript> replay_;
    std::size_t next_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    double speed_ = 1;
    int round_ = 0;
};

}  // namespace hokm::client
