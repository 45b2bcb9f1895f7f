#pragma once
// The status displays at the top of the table: the game score of the user's
// team and of the opponents (a changed number pulses), the hokm symbol, and
// the table's reward, game length and cloth.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "rules/Card.h"

namespace hokm::client {

class ScoreBoard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(QString team1TotalScoreText READ team1TotalScoreText NOTIFY team1TotalScoreTextChanged)
    Q_PROPERTY(QString team2TotalScoreText READ team2TotalScoreText NOTIFY team2TotalScoreTextChanged)
    Q_PROPERTY(double team1ScoreScale READ team1ScoreScale WRITE setTeam1ScoreScale NOTIFY team1ScoreScaleChanged)
    Q_PROPERTY(double team2ScoreScale READ team2ScoreScale WRITE setTeam2ScoreScale NOTIFY team2ScoreScaleChanged)
    Q_PROPERTY(QString hokmImage READ hokmImage NOTIFY hokmImageChanged)
    Q_PROPERTY(bool hokmVisible READ hokmVisible NOTIFY hokmVisibleChanged)
    Q_PROPERTY(QString rewardTxt READ rewardTxt NOTIFY rewardTxtChanged)
    Q_PROPERTY(QString roundsTxt READ roundsTxt NOTIFY roundsTxtChanged)
    Q_PROPERTY(int tableStyle READ tableStyle NOTIFY tableStyleChanged)

public:
    static constexpr double kScorePulseScale = 6;
    static constexpr double kScorePulseUpSeconds = 0.5;
    static constexpr double kScorePulseDownSeconds = 0.9;

    explicit ScoreBoard(QObject* parent = nullptr);

    QString team1TotalScoreText() const { return team1TotalScoreText_; }
    QString team2TotalScoreText() const { return team2TotalScoreText_; }
    double team1ScoreScale() const { return team1ScoreScale_; }
    double team2ScoreScale() const { return team2ScoreScale_; }
    void setTeam1ScoreScale(double scale);
    void setTeam2ScoreScale(double scale);
    QString hokmImage() const { return hokmImage_; }
    bool hokmVisible() const { return hokmVisible_; }
    QString rewardTxt() const { return rewardTxt_; }
    QString roundsTxt() const { return roundsTxt_; }
    int tableStyle() const { return tableStyle_; }

    // The table's coin reward, its game length and its cloth (0..3).
    void ShowTable(int reward, int rounds, int style);
    // The first text is the user's team's.
    void ShowTotals(int ours, int theirs);
    // With reActivate the symbol is hidden and shown again, which replays its appearing.
    void ShowHokm(Suit hokm, bool reActivate);

signals:
    void team1TotalScoreTextChanged();
    void team2TotalScoreTextChanged();
    void team1ScoreScaleChanged();
    void team2ScoreScaleChanged();
    void hokmImageChanged();
    void hokmVisibleChanged();
    void rewardTxtChanged();
    void roundsTxtChanged();
    void tableStyleChanged();

private:
    void Pulse(const char* scaleProperty);
    void SetHokmVisible(bool visible);

    QString team1TotalScoreText_ = "0";
    QString team2TotalScoreText_ = "0";
    double team1ScoreScale_ = 1;
    double team2ScoreScale_ = 1;
    QString hokmImage_;
    bool hokmVisible_ = false;
    QString rewardTxt_;
    QString roundsTxt_;
    int tableStyle_ = 0;
};

}  // namespace hokm::client
