/*
 * Lists the user's recent games and opens one as a replay. Open spawns Load, which fills games_
 * and connects each row's request to OnBTN_Replay; that spawns OpenReplay, which has ReadReplay
 * fetch the record, build the script and add the players' profiles, and then StartReplay sets up
 * the table and loads the game scene. Both coroutines run under lifetime_, and loading_ and
 * opening_ each keep one of them from being started again while it runs.
 */
#include "client/account/MatchHistory.h"

#include <algorithm>

#include "client/account/MatchHistoryItem.h"
#include "client/account/UserProfile.h"
#include "client/localization/LocalizationManager.h"
#include "client/online/ReplayPlayer.h"
#include "client/online/ReplayScript.h"
#include "client/platform/ObjectListModel.h"
#include "client/server/HokmClient.h"
#include "client/server/MatchRecordProcedures.h"
#include "client/shell/Init.h"
#include "client/shell/SceneLoader.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {

namespace {

const QString kNotYours = QStringLiteral("replay.notYours");
const QString kDamaged = QStringLiteral("replay.damaged");
const QString kTryAgain = QStringLiteral("common.tryAgain");

}  // namespace

MatchHistory::MatchHistory(const ScreenServices& services, QObject* parent)
    : QObject(parent), s_(services), games_(new ObjectListModel(this)) {}

// Ends a running Load or OpenReplay, which would otherwise resume on a destroyed object.
MatchHistory::~MatchHistory() { lifetime_.Reset(); }

void MatchHistory::SetLoading(bool loading) {
    if (loading_ == loading) return;
    loading_ = loading;
    emit loadingChanged();
}

void MatchHistory::SetFailed(bool failed) {
    if (failed_ == failed) return;
    failed_ = failed;
    emit failedChanged();
}

void MatchHistory::Open() {
    if (loading_ || !s_.client || !s_.scheduler) return;
    s_.scheduler->Spawn(Load(), lifetime_.Watch());
}

Task<> MatchHistory::Load() {
    SetLoading(true);
    SetFailed(false);
    // Stays empty both when the call throws and when it answers nothing, so one check below covers
    // both failures.
    std::optional<std::vector<protocol::MatchSummary>> matches;
    try {
        Task<std::optional<std::vector<protocol::MatchSummary>>> list = ListMatchRecords(*s_.client);
        matches = co_await list;
    } catch (const std::exception& e) {
        Log::Warning(std::string("recent games: ") + e.what());
    }
    SetLoading(false);
    if (!matches) {
        SetFailed(true);
        co_return;
    }
    // Cleared only once the new list is here, so a failed reload keeps the rows already shown.
    games_->Clear();
    for (const protocol::MatchSummary& summary : *matches) {
        auto* row = new MatchHistoryItem(summary, games_);
        connect(row, &MatchHistoryItem::replayRequested, this, &MatchHistory::OnBTN_Replay);
        games_->Append(row);
    }
    // Set after the rows are in and not taken back if a later load fails.
    if (!loaded_) {
        loaded_ = true;
        emit loadedChanged();
    }
}

void MatchHistory::OnBTN_Replay(const QString& matchId) {
    if (opening_ || matchId.isEmpty() || !s_.client || !s_.scheduler) return;
    s_.PlayClickSfx();
    s_.scheduler->Spawn(OpenReplay(matchId), lifetime_.Watch());
}

// The id is taken by value because the coroutine outlives the signal that passed the reference.
Task<> MatchHistory::OpenReplay(QString matchId) {
    opening_ = true;
    s_.ShowHideLoading(true);
    Task<std::optional<ReplayScript>> read = ReadReplay(matchId);
    std::optional<ReplayScript> script = co_await read;
    s_.ShowHideLoading(false);
    opening_ = false;
    if (script) StartReplay(std::move(*script), matchId);
}

// Returns a script ready to play, or nothing after telling the user why: the call failed, the
// server refused the record, or the record does not replay. OpenReplay therefore shows no message
// itself.
Task<std::optional<ReplayScript>> MatchHistory::ReadReplay(QString matchId) {
    MatchRecordAnswer answer;
    try {
        Task<MatchRecordAnswer> get = GetMatchRecord(*s_.client, matchId.toStdString());
        answer = co_await get;
    } catch (const std::exception& e) {
        Log::Warning(std::string("match record: ") + e.what());
        s_.ShowMessage(LocalizationManager::Text(kTryAgain));
        co_return std::nullopt;
    }
    if (!answer.success) {
        Log::Info("match record refused: " + answer.message);
        s_.ShowMessage(LocalizationManager::Text(kNotYours));
        co_return std::nullopt;
    }
    QString why;
    std::optional<ReplayScript> script =
        ReplayScript::FromRecordJson(answer.record, QString::fromStdString(s_.client->SessionUserId()), &why);
    if (!script) {
        Log::Warning("match record " + matchId.toStdString() + " does not replay: " + why.toStdString());
        s_.ShowMessage(LocalizationManager::Text(kDamaged));
        co_return std::nullopt;
    }
    // The people's avatars and levels; without them the replay shows their names.
    std::vector<std::string> people;
    // Ids starting with "ai_" are left out of the request for profiles.
    for (const QString& id : script->ids())
        if (!id.startsWith("ai_")) people.push_back(id.toStdString());
    QList<PlayerProfile> profiles;
    try {
        Task<std::vector<ApiUser>> fetch = s_.client->GetProfiles(people);
        const std::vector<ApiUser> users = co_await fetch;
        for (const ApiUser& user : users)
            profiles.push_back({QString::fromStdString(user.id), QString::fromStdString(user.display_name),
                                QString::fromStdString(user.avatar_url)});
    } catch (const std::exception& e) {
        Log::Info(std::string("replay profiles: ") + e.what());
    }
    // The user's own panel shows the account as the app knows it, as in a game.
    if (const UserProfile* own = s_.client->myProfile()) {
        const ApiUser& record = own->record();
        const QString id = QString::fromStdString(record.id);
        // A fetched entry with the same id is removed first, so the user is in the list once.
        profiles.removeIf([&](const PlayerProfile& p) { return p.userId == id; });
        profiles.push_back({id, QString::fromStdString(record.display_name), QString::fromStdString(record.avatar_url)});
    }
    script->SetProfiles(std::move(profiles));
    co_return script;
}

void MatchHistory::StartReplay(ReplayScript script, const QString& matchId) {
    // The table shows the match's stake and length.
    Init::isOnline = false;
    // The bound keeps table - 1 a usable index: stake 7 becomes 4 and reads entry 3, while 0 skips
    // the lookup and leaves the reward at 0. This needs tableConfigs() to hold at least four
    // entries.
    Init::table = std::clamp(script.stake(), 0, 4);
    Init::roundCount = script.roundTarget();
    // Static, so without this a value from an earlier game would stay.
    Init::reward = 0;
    if (Init::table > 0 && s_.init) Init::reward = s_.init->tableConfigs()[static_cast<std::size_t>(Init::table - 1)].reward;
    // The script is moved away here, so its stake and length are read above; it is handed over
    // before the scene is loaded.
    ReplayPlayer::Open(std::move(script));
    emit replayOpened(matchId);
    if (SceneLoader* loader = SceneLoader::instance()) loader->LoadScene("GameOnline");
}

}  // namespace hokm::client
