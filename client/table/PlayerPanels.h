#pragma once
// The four player panels by screen position: who they show, the hakem
// marker and the turn timer (at most one of each shows).

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlListProperty>
#include <QStringList>
#include <array>
#include <functional>

#include "client/table/PlayerHud.h"

namespace hokm::client {

class OnlineTableLink;

class PlayerPanels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(QQmlListProperty<hokm::client::PlayerHud> huds READ huds CONSTANT)

public:
    PlayerPanels(Scheduler& scheduler, QObject* parent = nullptr);

    QQmlListProperty<PlayerHud> huds();
    PlayerHud& hud(int position) const { return *huds_[position]; }

    void SetOnlineLink(OnlineTableLink* link);
    // The layout's four players of the offline game (names by screen position).
    void ShowOffline(const QStringList& names, const std::array<int, 4>& avatars);
    // The online players (names and ids by seat 0..3) from the user's place:
    // bots by their identities, people from the link's profile cache.
    void ShowSeats(const QStringList& names, const QStringList& ids, int myPlace);
    // The players of a recorded match (by seat 0..3): bots by their
    // identities, people by their accounts where known, else their names.
    void ShowReplaySeats(const QStringList& names, const QStringList& ids, const QList<PlayerProfile>& profiles,
                         int myPlace);
    // The marker on the panel at the position only (none for -1).
    void SetHakem(int position, bool noAnim);
    // The timer of the panel at the position only (none for -1).
    void StartTimer(int position, std::function<void()> onFinish);

private:
    std::array<PlayerHud*, 4> huds_{};
    OnlineTableLink* link_ = nullptr;
};

}  // namespace hokm::client
