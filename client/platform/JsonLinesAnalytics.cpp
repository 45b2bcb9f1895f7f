/*
 * Appends one JSON object per line to the file, reopening it for each event so that no handle is
 * held between calls. The dimension set last is kept in memory and added to later lines while it
 * is not empty. Design events are dropped with a warning until Initialize has run.
 */
#include "client/platform/JsonLinesAnalytics.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace hokm::client {

JsonLinesAnalytics::JsonLinesAnalytics(QString path) : path_(std::move(path)) {}

QString JsonLinesAnalytics::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/analytics.jsonl";
}

void JsonLinesAnalytics::Initialize() {
    initialized_ = true;
    Append("init", {});
}

void JsonLinesAnalytics::SetCustomDimension01(const std::string& value) {
    // Stored before the append, so this line already carries the new value.
    dimension01_ = value;
    Append("dimension01", value);
}

void JsonLinesAnalytics::NewDesignEvent(const std::string& eventName) {
    if (!initialized_) {
        Log::Warning("analytics: a design event before the service was initialised: " + eventName);
        return;
    }
    Append("design", eventName);
}

void JsonLinesAnalytics::Append(const char* type, const std::string& event) {
    nlohmann::ordered_json line;
    line["time"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    line["type"] = type;
    if (!event.empty()) line["event"] = event;
    if (!dimension01_.empty()) line["dimension01"] = dimension01_;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        Log::Warning("analytics: cannot write " + path_.toStdString());
        return;
    }
    // Text that is not valid UTF-8 gets replacement characters here; the default handler would
    // throw.
    file.write(QByteArray::fromStdString(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"));
}

}  // namespace hokm::client
