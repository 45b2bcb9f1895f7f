#pragma once
// The rewarded-video service, one for the whole run (AdManager::instance):
// it configures the ad network with the app's identifier, keeps a video
// prepared for the placement, shows it on request and runs the caller's
// action once a video was watched to its reward.

#include <QObject>
#include <QString>
#include <functional>

namespace hokm::client {

class RewardedVideoNetwork;

class AdManager : public QObject {
    Q_OBJECT
public:
    AdManager(RewardedVideoNetwork& network, QString appId, QString placementId, QObject* parent = nullptr);
    ~AdManager() override;

    static AdManager* instance();

    // Configures the network and asks for the first video.
    void Start();
    // True when a video was ready and now shows; act runs if it is watched
    // to the reward (a second call before the video ends keeps only its act).
    bool ShowAd(std::function<void()> act);

private:
    void OnClosed(const QString& placement, bool rewarded);

    static inline AdManager* current_ = nullptr;

    RewardedVideoNetwork& network_;
    QString appId_;
    QString placementId_;
    std::function<void()> rewardedAction;
};

}  // namespace hokm::client
