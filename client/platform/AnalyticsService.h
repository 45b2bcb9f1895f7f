#pragma once
// The analytics service: initialised once at start-up with one custom
// dimension (the market of the build); design events are named texts
// ("Game:Start:2").

#include <string>

namespace hokm::client {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void SetCustomDimension01(const std::string& value) = 0;
    virtual void NewDesignEvent(const std::string& eventName) = 0;
};

}  // namespace hokm::client
