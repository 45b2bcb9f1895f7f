/*
 * Keeps two lists, reminders waiting for their time and ids of notifications already shown, and
 * mirrors both in a JSON file. The constructor loads them, ShowDue moves due reminders from the
 * first list to the second, and each later change rewrites the file. The timer that calls ShowDue
 * starts in Initialize, so nothing is shown by itself before that.
 */
#include "client/platform/DesktopNotifications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include "platform/Log.h"

namespace hokm::client {

DesktopNotifications::DesktopNotifications(std::unique_ptr<NotificationBus> bus, QString storePath,
                                           std::function<QDateTime()> now)
    : bus_(std::move(bus)), storePath_(std::move(storePath)), now_(std::move(now)) {
    Load();
}

DesktopNotifications::~DesktopNotifications() = default;

QString DesktopNotifications::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/reminders.json";
}

QDateTime DesktopNotifications::Now() const { return now_ ? now_() : QDateTime::currentDateTime(); }

void DesktopNotifications::Initialize(const Channel& channel) {
    channel_ = channel;
    // Reminders fall due on the local clock, not the game's, so a plain timer looks for them.
    checkTimer_ = std::make_unique<QTimer>();
    // The timer belongs to this object, so its callback cannot outlive the captured pointer.
    QObject::connect(checkTimer_.get(), &QTimer::timeout, [this] { ShowDue(); });
    checkTimer_->start(kCheckMs);
}

Task<bool> DesktopNotifications::RequestPermission() { return bus_->Available(); }

void DesktopNotifications::CancelAllScheduled() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

void DesktopNotifications::CancelAllShown() {
    if (shown_.empty()) return;
    // These ids may come from an earlier run, as Load restores them from the file.
    for (std::uint32_t id : shown_) bus_->Close(id);
    shown_.clear();
    Save();
}

void DesktopNotifications::Schedule(const QString& title, const QString& text, const QDateTime& fireAt) {
    scheduled_.push_back({title, text, fireAt});
    Save();
}

void DesktopNotifications::ShowDue() {
    const QDateTime now = Now();
    bool changed = false;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->fireAt > now) {
            ++it;
            continue;
        }
        // A reminder the bus could not show is erased all the same and not tried again; only a
        // shown one leaves an id to close later.
        if (std::optional<std::uint32_t> id = bus_->Notify(it->title, it->text)) shown_.push_back(*id);
        it = scheduled_.erase(it);
        changed = true;
    }
    if (changed) Save();
}

void DesktopNotifications::Load() {
    QFile file(storePath_);
    if (!file.open(QIODevice::ReadOnly)) return;
    // A malformed file parses to an empty object, which leaves both lists empty.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& value : root.value("scheduled").toArray()) {
        const QJsonObject entry = value.toObject();
        const QDateTime fireAt = QDateTime::fromString(entry.value("fireAt").toString(), Qt::ISODateWithMs);
        // An entry whose time cannot be parsed is dropped, and the next Save leaves it out of the
        // file too.
        if (!fireAt.isValid()) continue;
        scheduled_.push_back({entry.value("title").toString(), entry.value("text").toString(), fireAt});
    }
    for (const QJsonValue& value : root.value("shown").toArray()) {
        // JSON numbers are read as doubles, which hold each 32-bit id exactly. A value that is no
        // number becomes -1 and fails the range check, which also keeps the cast in range.
        const double id = value.toDouble(-1);
        if (id >= 0 && id <= 0xffffffffu) shown_.push_back(static_cast<std::uint32_t>(id));
    }
}

void DesktopNotifications::Save() const {
    QJsonArray scheduled;
    for (const Scheduled& s : scheduled_) {
        scheduled.append(QJsonObject{{"title", s.title},
                                     {"text", s.text},
                                     {"fireAt", s.fireAt.toString(Qt::ISODateWithMs)}});
    }
    QJsonArray shown;
    for (std::uint32_t id : shown_) shown.append(static_cast<double>(id));
    QDir().mkpath(QFileInfo(storePath_).absolutePath());
    // QSaveFile replaces the old file only on commit, so a write that fails halfway leaves the
    // earlier reminders in place.
    QSaveFile file(storePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        Log::Warning("the reminders could not be saved to " + storePath_.toStdString());
        return;
    }
    file.write(QJsonDocument(QJsonObject{{"scheduled", scheduled}, {"shown", shown}}).toJson());
    if (!file.commit()) Log::Warning("the reminders could not be saved to " + storePath_.toStdString());
}

}  // namespace hokm::client
