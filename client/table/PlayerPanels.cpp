/*
 * Owns the four panels, indexed by screen position with 0 the user's, and routes table data to
 * them. Offline data already comes in screen order; online and replay data come in seat order and
 * go through SeatMapping using the user's place. The hakem marker and turn timer are cleared on
 * all four panels before one is chosen, so at most one panel has either. The link must be set
 * before ShowSeats, which reads people's profiles from its cache.
 */
#include "client/table/PlayerPanels.h"

#include <algorithm>

#include "client/table/OnlineTableLink.h"
#include "client/table/SeatMapping.h"

namespace hokm::client {

namespace {
bool IsPosition(int position) { return position >= 0 && position < 4; }
}  // namespace

PlayerPanels::PlayerPanels(Scheduler& scheduler, QObject* parent) : QObject(parent) {
    // Each panel is a child of this object, so Qt deletes them with it.
    for (int p = 0; p < 4; ++p) huds_[p] = new PlayerHud(scheduler, p, this);
}

QQmlListProperty<PlayerHud> PlayerPanels::huds() {
    // Only count and at functions are given, so QML can read the list but not change it. The data
    // pointer is the array itself, which the second function casts back.
    return QQmlListProperty<PlayerHud>(
        this, &huds_, [](QQmlListProperty<PlayerHud>*) -> qsizetype { return 4; },
        [](QQmlListProperty<PlayerHud>* list, qsizetype i) {
            return (*static_cast<std::array<PlayerHud*, 4>*>(list->data))[i];
        });
}

void PlayerPanels::SetOnlineLink(OnlineTableLink* link) {
    link_ = link;
    for (PlayerHud* panel : huds_) panel->SetOnlineLink(link);
}

void PlayerPanels::ShowOffline(const QStringList& names, const std::array<int, 4>& avatars) {
    for (int p = 0; p < 4; ++p) {
        // A missing name becomes an empty string, as value() returns a default outside the list.
        // Level 0 and empty coins are passed because offline players have neither.
        huds_[p]->ShowPlayer(names.value(p), avatars[p], 0, QString());
        huds_[p]->SetChatButtons(false, false);
    }
}

void PlayerPanels::ShowSeats(const QStringList& names, const QStringList& ids, int myPlace) {
    for (int seat = 0; seat < 4; ++seat) {
        const int position = SeatMapping::ScreenPosition(seat + 1, myPlace);
        // A position outside 0 to 3 ends the whole fill: panels already filled stay so, and the
        // place numbers below are not updated.
        if (!IsPosition(position)) return;
        PlayerHud& panel = *huds_[position];
        if (ids.value(seat).startsWith("ai_")) {
            // Ids decide who is a bot, but the bot's identity is looked up by the name in the same
            // seat.
            panel.SetBot(names.value(seat));
        } else if (auto profile = link_ ? link_->CachedProfile(ids.value(seat)) : std::nullopt) {
            // With no link or no cached profile the panel keeps what it showed, so the call can be
            // repeated after profiles are fetched.
            panel.SetProfile(*profile);
        }
    }
    for (int position = 0; position < 4; ++position) {
        huds_[position]->setPlayerIndex(SeatMapping::PlaceAt(position, myPlace));
    }
}

void PlayerPanels::ShowReplaySeats(const QStringList& names, const QStringList& ids,
                                   const QList<PlayerProfile>& profiles, int myPlace) {
    for (int seat = 0; seat < 4; ++seat) {
        const int position = SeatMapping::ScreenPosition(seat + 1, myPlace);
        if (!IsPosition(position)) return;
        PlayerHud& panel = *huds_[position];
        // A replay has no live connection, so a state left from an earlier game is reset.
        panel.SetConnectionState(PlayerHud::Connected);
        const QString& id = ids.value(seat);
        const auto profile = std::find_if(profiles.begin(), profiles.end(),
                                          [&](const PlayerProfile& p) { return p.userId == id; });
        if (id.startsWith("ai_")) {
            panel.SetBot(id);
        } else if (profile != profiles.end()) {
            // Coins then are not known: none are shown.
            panel.ShowPlayer(profile->displayName, profile->AvatarIndex(), profile->Level(), QString());
        } else {
            // Without a recorded profile only the name is known; avatar and level are passed as 0.
            panel.ShowPlayer(names.value(seat), 0, 0, QString());
        }
        panel.setPlayerIndex(seat + 1);
    }
}

void PlayerPanels::SetHakem(int position, bool noAnim) {
    for (PlayerHud* panel : huds_) panel->ToggleHakem(false, true);
    // Any position outside 0 to 3, such as -1, leaves the table without a marker.
    if (IsPosition(position)) huds_[position]->ToggleHakem(true, noAnim);
}

void PlayerPanels::StartTimer(int position, std::function<void()> onFinish) {
    // Stopping also forgets each panel's pending action, so an earlier turn cannot time out later.
    // If the position is invalid, onFinish is dropped without being called.
    for (PlayerHud* panel : huds_) panel->SetTimer(false);
    if (IsPosition(position)) huds_[position]->SetTimer(true, std::move(onFinish));
}

}  // namespace hokm::client
