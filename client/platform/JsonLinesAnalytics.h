#pragma once
// The desktop analytics service: each event is one JSON line appended to a
// file ({"time":..., "type":"design", "event":..., "dimension01":...}).

#include <QString>

#include "client/platform/AnalyticsService.h"

namespace hokm::client {

class JsonLinesAnalytics : public AnalyticsService {
public:
    explicit JsonLinesAnalytics(QString path);
    // analytics.jsonl in the user's data folder.
    static QString DefaultPath();

    void Initialize() override;
    void SetCustomDimension01(const std::string& value) override;
    void NewDesignEvent(const std::string& eventName) override;

    const QString& path() const { return path_; }

private:
    void Append(const char* type, const std::string& event);

    QString path_;
    std::string dimension01_;
    bool initialized_ = false;
};

}  // namespace hokm::client
