#pragma once
// A rewarded-video advertising network: configured with the app's
// identifier, it prepares a video for a placement, shows it, and reports
// an error, a video loaded, or a video closed with whether the viewer
// earned the reward. Events arrive on the main thread. The desktop build
// uses a stand-in that plays a short clip; an Android build wraps its SDK.

#include <QString>
#include <functional>

namespace hokm::client {

class RewardedVideoNetwork {
public:
    struct Events {
        std::function<void(const QString& placement, const QString& reason)> error;
        std::function<void(const QString& placement)> loaded;
        std::function<void(const QString& placement, bool rewarded)> closed;
    };

    virtual ~RewardedVideoNetwork() = default;
    virtual void Configure(const QString& appId, Events events) = 0;
    virtual void Prepare(const QString& placement) = 0;
    virtual bool IsLoaded(const QString& placement) const = 0;
    virtual void Show(const QString& placement) = 0;
};

}  // namespace hokm::client
