#pragma once
// The profile's recent games: the user's last 20 finished matches from the
// server, newest first, each opening its replay on the table screen. The
// record is fetched and checked before the screen changes: a record the
// server refuses or that does not replay shows a message and stays here.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "client/online/ReplayScript.h"
#include "client/shell/ScreenServices.h"
#include "platform/Lifetime.h"
#include "platform/Task.h"

namespace hokm::client {

class ObjectListModel;

class MatchHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu's screens")
    Q_MOC_INCLUDE("client/platform/ObjectListModel.h")
    Q_PROPERTY(hokm::client::ObjectListModel* games READ games CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    MatchHistory(const ScreenServices& services, QObject* parent = nullptr);
    ~MatchHistory() override;

    ObjectListModel* games() const { return games_; }
    bool loading() const { return loading_; }
    // The list could not be read (the server failed or refused).
    bool failed() const { return failed_; }
    // The list was read at least once.
    bool loaded() const { return loaded_; }

    // Reads the list again.
    Q_INVOKABLE void Open();
    // Fetches and checks the game's record, then opens its replay.
    Q_INVOKABLE void OnBTN_Replay(const QString& matchId);

signals:
    void loadingChanged();
    void failedChanged();
    void loadedChanged();
    // The replay waits for the table screen, which is being loaded.
    void replayOpened(const QString& matchId);

private:
    Task<> Load();
    Task<> OpenReplay(QString matchId);
    // The record read, checked and replayed, or nothing with the user told why.
    Task<std::optional<ReplayScript>> ReadReplay(QString matchId);
    void StartReplay(ReplayScript script, const QString& matchId);
    void SetLoading(bool loading);
    void SetFailed(bool failed);

    ScreenServices s_;
    Lifetime lifetime_;
    ObjectListModel* games_;
    bool loading_ = false;
    bool failed_ = false;
    bool loaded_ = false;
    bool opening_ = false;
};

}  // namespace hokm::client
