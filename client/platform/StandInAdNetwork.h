#pragma once
// The desktop's rewarded-video network: a prepared "video" is a short clip
// the app draws over every screen (StandInAdView.qml) on the game clock.
// Watched to its end it closes itself with the reward earned; closed early
// by the viewer, without it. Each video plays once; the next is prepared
// on request, a moment later.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <set>

#include "client/platform/RewardedVideoNetwork.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

class QJSEngine;
class QQmlEngine;

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class StandInAdNetwork : public QObject, public RewardedVideoNetwork {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
    // 0 to 1 through the clip.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
public:
    static constexpr double kClipSeconds = 6.0;
    static constexpr double kPrepareSeconds = 0.5;

    explicit StandInAdNetwork(hokm::Scheduler& scheduler, QObject* parent = nullptr);
    ~StandInAdNetwork() override;

    // The running instance, or none (QML then shows no clip).
    static StandInAdNetwork* instance();
    static StandInAdNetwork* create(QQmlEngine*, QJSEngine*);

    void Configure(const QString& appId, Events events) override;
    void Prepare(const QString& placement) override;
    bool IsLoaded(const QString& placement) const override;
    void Show(const QString& placement) override;

    // The viewer closes the clip; before its end the reward is not earned.
    Q_INVOKABLE void Close();

    bool showing() const { return showing_; }
    double progress() const { return progress_; }
    int secondsLeft() const;

signals:
    void showingChanged();
    void progressChanged();
    void secondsLeftChanged();

private:
    Task<> Play();
    void Finish(bool rewarded);
    void SetProgress(double progress);

    static inline StandInAdNetwork* current_ = nullptr;

    hokm::Scheduler& scheduler_;
    hokm::Lifetime preparing_;
    hokm::Lifetime playing_;
    Events events_;
    bool configured_ = false;
    std::set<QString> loaded_;
    QString placement_;
    bool showing_ = false;
    double progress_ = 0;
};

}  // namespace hokm::client
