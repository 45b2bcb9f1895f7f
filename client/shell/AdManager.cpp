/*
 * Links the ad network's events to one pending reward action. Start hands over the event handlers
 * before it asks for the first video, ShowAd stores the caller's action, and OnClosed prepares the
 * next video and runs the action if the reward was earned.
 */
#include "client/shell/AdManager.h"

#include "client/platform/RewardedVideoNetwork.h"
#include "platform/Log.h"

namespace hokm::client {

AdManager::AdManager(RewardedVideoNetwork& network, QString appId, QString placementId, QObject* parent)
    : QObject(parent), network_(network), appId_(std::move(appId)), placementId_(std::move(placementId)) {
    current_ = this;
}

AdManager::~AdManager() {
    // A manager built later has taken over current_, and destroying the older one must not clear
    // it.
    if (current_ == this) current_ = nullptr;
}

AdManager* AdManager::instance() { return current_; }

void AdManager::Start() {
    RewardedVideoNetwork::Events events;
    events.error = [](const QString& placement, const QString& reason) {
        Log::Info("AdManager placement: " + placement.toStdString() + " error: " + reason.toStdString());
    };
    events.loaded = [](const QString& placement) { Log::Info("AdManager video loaded: " + placement.toStdString()); };
    events.closed = [this](const QString& placement, bool rewarded) { OnClosed(placement, rewarded); };
    network_.Configure(appId_, std::move(events));
    network_.Prepare(placementId_);
}

bool AdManager::ShowAd(std::function<void()> act) {
    if (!network_.IsLoaded(placementId_)) return false;
    Log::Info("AdManager showing a video");
    // Stored before Show, so a close event that arrives during that call already finds it.
    rewardedAction = std::move(act);
    network_.Show(placementId_);
    return true;
}

void AdManager::OnClosed(const QString& placement, bool rewarded) {
    // The next video is prepared at once, so the next opening of the wheel finds one.
    network_.Prepare(placement);
    if (!rewarded) {
        Log::Info("AdManager video closed before the reward");
        return;
    }
    Log::Info("AdManager video watched: reward");
    // Emptied before the call, so an action that calls ShowAd again can store a new one without
    // losing it.
    std::function<void()> act = std::move(rewardedAction);
    rewardedAction = nullptr;
    if (act) act();
}

}  // namespace hokm::client
