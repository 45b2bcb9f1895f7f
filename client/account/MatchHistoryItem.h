#pragma once
// One row of the profile's recent games: when the match ended, whether the
// user's team won, the game score from the user's side, and its stake.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "protocol/MatchHistory.h"

namespace hokm::client {

class MatchHistoryItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a row of the recent games")
    Q_PROPERTY(QString matchId READ matchId CONSTANT)
    Q_PROPERTY(QString dateTxt READ dateTxt CONSTANT)
    Q_PROPERTY(bool won READ won CONSTANT)
    Q_PROPERTY(bool resigned READ resigned CONSTANT)
    Q_PROPERTY(int ourScore READ ourScore CONSTANT)
    Q_PROPERTY(int theirScore READ theirScore CONSTANT)
    Q_PROPERTY(int stake READ stake CONSTANT)

public:
    MatchHistoryItem(const protocol::MatchSummary& summary, QObject* parent = nullptr);

    QString matchId() const { return matchId_; }
    // The local date and time the match ended, "2026-12-24 01:59".
    QString dateTxt() const { return dateTxt_; }
    bool won() const { return won_; }
    bool resigned() const { return resigned_; }
    int ourScore() const { return ourScore_; }
    int theirScore() const { return theirScore_; }
    int stake() const { return stake_; }
    int roundCount() const { return roundCount_; }

    // The row's replay button.
    Q_INVOKABLE void OnBTN_Replay() { emit replayRequested(matchId_); }

signals:
    void replayRequested(const QString& matchId);

private:
    QString matchId_;
    QString dateTxt_;
    bool won_ = false;
    bool resigned_ = false;
    int ourScore_ = 0;
    int theirScore_ = 0;
    int stake_ = 0;
    int roundCount_ = 0;
};

}  // namespace hokm::client
