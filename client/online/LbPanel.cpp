/*
 * Choosing a tab drops the load in progress and spawns GetLB, which empties the page, takes the
 * board from kept_ or the server, and passes it to Fill and the timer. Fill joins each record with
 * the owner's profile from the client's cache of received profiles. Ranks 1 to 3 go into rows that
 * live as long as the panel, other ranks into new rows of the list.
 */
#include "client/online/LbPanel.h"

#include <chrono>

#include "client/account/UserProfile.h"
#include "client/online/LbItem.h"
#include "client/platform/ObjectListModel.h"
#include "client/server/HokmClient.h"
#include "client/server/ServerClock.h"
#include "client/shell/Init.h"
#include "client/shell/SoundManager.h"
#include "client/social/PlayerText.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace hokm::client {
namespace {

constexpr int kVipTab = 3;
// Fill reads the packed fields 0, 2 and 5, so at least six must be present.
constexpr int kPackedFieldsNeeded = 6;

}  // namespace

LbPanel::LbPanel(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), listParent_(new ObjectListModel(this)) {
    auto show = [this](const QString& id) { ShowPlayer(id); };
    // The loop variable is a reference to the pointer, so each new row is stored in the array.
    for (LbItem*& item : items_) item = new LbItem(show, this);
    myItem_ = new LbItem(show, this);
}

LbPanel::~LbPanel() = default;

void LbPanel::Setup() {
    // Later openings keep the tab and the rows as they were.
    if (inited_) return;
    inited_ = true;
    emit initedChanged();
    SelectTab(kMonthTab);
}

void LbPanel::OnBTN_SelectTab(int id) {
    if (id < 0 || id >= static_cast<int>(kBoards.size())) return;
    SelectTab(id);
    if (services_.sound) services_.sound->PlayBtnSfx();
}

void LbPanel::SelectTab(int id) {
    // Only the signal depends on a change: choosing the current tab again still runs GetLB.
    if (currentTab_ != id) {
        currentTab_ = id;
        emit currentTabChanged();
    }
    showing_.Reset();  // a board still loading gives way to this one
    services_.scheduler->Spawn(GetLB(), showing_.Watch());
}

Task<> LbPanel::GetLB() {
    // Cleared before the first wait, so the previous board's rows do not stand under the new tab
    // while it loads.
    for (LbItem* item : items_) item->SetShown(false);
    myItem_->SetShown(false);
    listParent_->Clear();
    if (!services_.client) co_return;
    const std::string board = kBoards[static_cast<std::size_t>(currentTab_)];
    services_.panels.ShowHideLoading(true);
    std::optional<LeaderboardRecordList> list;
    if (auto kept = kept_.find(board); kept != kept_.end() && currentTab_ != kVipTab) {
        list = kept->second;
    } else {
        Task<std::optional<LeaderboardRecordList>> read = services_.client->GetLB(board, kRecordCount);
        list = co_await read;
        // A failed read is not kept, so the next visit to the tab asks the server again.
        if (list && currentTab_ != kVipTab) kept_[board] = *list;
    }
    services_.panels.ShowHideLoading(false);
    // Hidden first, so a failed read, an empty board or an unreadable expiry does not leave the
    // previous board's time on show.
    SetTimerShown(false);
    if (!list) co_return;  // the menu has said why
    if (!list->records.empty()) SetTimerText(list->records.front().expiry_time);
    Fill(*list);
}

void LbPanel::Fill(const LeaderboardRecordList& list) {
    const auto& cache = services_.client->receivedProfiles();
    for (const LeaderboardRecord& record : list.records) {
        auto profile = cache.find(record.owner_id);
        // The rows end at the first record without a cached profile or with too few fields; the
        // player's own row is still filled below.
        if (profile == cache.end()) break;
        // "7|a|12|b|c|1" gives avatar 7, level 12 and VIP flag 1.
        const QStringList packed = QString::fromStdString(profile->second.avatar_url).split(QLatin1Char('|'));
        if (packed.size() < kPackedFieldsNeeded) break;
        // Rank 2 goes to items_[1]; a rank that is no number becomes 0 and goes to the list.
        const int rank = QString::fromStdString(record.rank).toInt();
        LbItem* row = nullptr;
        if (rank >= 1 && rank < 4) {
            row = items_[static_cast<std::size_t>(rank - 1)];
            row->SetShown(true);
        } else {
            row = new LbItem([this](const QString& id) { ShowPlayer(id); });
            row->SetShown(true);
        }
        row->Set(QString::fromStdString(record.owner_id), QString::fromStdString(profile->second.display_name),
                 packed[2], QString::fromStdString(record.score), packed[0], QString::fromStdString(record.rank),
                 packed[5]);
        if (rank < 1 || rank >= 4) listParent_->Append(row);
    }
    // Without a record of their own the player's row stays hidden, as GetLB left it.
    if (list.owner_records.empty()) return;
    const LeaderboardRecord& own = list.owner_records.front();
    const UserProfile& me = *services_.client->myProfile();
    // Only score and rank come from the board; the rest is the player's current profile.
    myItem_->Set(me.userId(), me.displayName(), QString::number(me.level()), QString::fromStdString(own.score),
                 QString::number(me.avatarID()), QString::fromStdString(own.rank), me.vip() ? "1" : "0");
    myItem_->SetShown(true);
}

void LbPanel::SetTimerText(const std::string& expireTime) {
    const std::optional<QDateTime> expiry = PlayerText::ParseUtc(expireTime);
    if (!expiry || !services_.client || !services_.client->serverClock().known()) return;
    // An expiry already past counts as zero time left, not as a negative span.
    const qint64 left = std::max<qint64>(0, services_.client->serverUtcTime().msecsTo(*expiry));
    const QString text = Init::timeSpanToStringWithDay(std::chrono::milliseconds(left), false);
    if (timerTxt_ != text) {
        timerTxt_ = text;
        emit timerTxtChanged();
    }
    SetTimerShown(true);
}

void LbPanel::SetTimerShown(bool shown) {
    if (timerShown_ == shown) return;
    timerShown_ = shown;
    emit timerShownChanged();
}

void LbPanel::ShowPlayer(const QString& id) {
    if (!services_.client || !services_.showProfile) return;
    const std::string key = id.toStdString();
    // The player's own card comes from their live profile. Others open only if their profile is in
    // the cache.
    if (key == services_.client->SessionUserId()) {
        services_.showProfile(services_.client->myProfile()->record());
        return;
    }
    const auto& cache = services_.client->receivedProfiles();
    if (auto it = cache.find(key); it != cache.end()) services_.showProfile(it->second);
}

}  // namespace hokm::client

