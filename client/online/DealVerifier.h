#pragma once
// Checks that each online round was dealt as the server committed to. It
// keeps the commitment the server sent before the deal, the hand the user
// was dealt and every card seen played with its seat; when the server
// reveals the round's seed it recomputes the deck through the shared deal
// algorithm and shows the table's mark: "deal verified", or a warning when
// the seed does not match the commitment, a seen card is not where the
// seed put it, or the commitment came only after the deal. A warning stays
// for the rest of the match. A round the user joined in the middle of (a
// rejoin) shows no mark: not all of it was seen.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/Card.h"

namespace hokm::client {

class DealVerifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the online game")
    Q_PROPERTY(Mark mark READ mark NOTIFY markChanged)
    Q_PROPERTY(Problem problem READ problem NOTIFY markChanged)
    Q_PROPERTY(int round READ round NOTIFY markChanged)

public:
    enum Mark { NoMark, Verified, Warning };
    Q_ENUM(Mark)
    enum Problem { NoProblem, SeedMismatch, CardMismatch, LateCommitment };
    Q_ENUM(Problem)

    explicit DealVerifier(QObject* parent = nullptr);

    // A new match: nothing seen, no mark.
    void NewMatch(const std::string& matchId);
    // The commitment to a round's deal.
    void Committed(int round, const std::string& commitmentHex);
    // The user's hand of the round as dealt (seats are places 1..4).
    void Dealt(int round, int myPlace, int hakem, const std::vector<Card>& hand);
    // A card seen played in the current round.
    void Played(int place, const Card& card);
    // The round was not seen whole (a rejoin): it is not checked.
    void Unseen(int round);
    // The round's seed, revealed after it: checks and shows the mark.
    void Revealed(int round, const std::string& seedHex);

    Mark mark() const { return mark_; }
    Problem problem() const { return problem_; }
    // The round the mark is about.
    int round() const { return markRound_; }

signals:
    void markChanged();

private:
    struct Seen {
        int round = 0;
        std::optional<std::string> commitment;
        bool commitmentLate = false;
        bool dealt = false;
        bool whole = true;
        int myPlace = 0;
        int hakem = 0;
        std::vector<Card> hand;
        struct Play {
            int place;
            Card card;
        };
        std::vector<Play> plays;
    };
    Seen& RoundSeen(int round);
    Problem Check(const Seen& seen, const std::string& seedHex) const;
    void Show(Mark mark, Problem problem, int round);

    std::string matchId_;
    std::map<int, Seen> rounds_;
    int currentRound_ = 0;
    Mark mark_ = NoMark;
    Problem problem_ = NoProblem;
    int markRound_ = 0;
};

}  // namespace hokm::client
