#pragma once
// Levels from experience: the cumulative thresholds built from the xp each
// level needs, and the level of an xp amount with the thresholds around it.

#include <QList>
#include <QString>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace hokm::client {

struct LevelInfo {
    Q_GADGET
    QML_VALUE_TYPE(levelInfo)
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(int currentThreshold MEMBER currentThreshold)
    Q_PROPERTY(int nextThreshold MEMBER nextThreshold)
public:
    int level = 100;
    int currentThreshold = 100;
    int nextThreshold = 200;
    bool operator==(const LevelInfo&) const = default;
};

// Entry i is the sum of the first i amounts (entry 0 is 0); same length.
QList<int> BuildLevelReqXp(const std::vector<int>& levelXpAmounts);

// Level i + 1 in the band levelReqXp[i] <= xp < levelReqXp[i + 1]; at or
// above the last threshold, or for negative xp, level 100 with 100 and 200.
LevelInfo GetLevelByXp(const QList<int>& levelReqXp, int xp);

// The xp bar of a level: "progress/span" and the filled fraction (0 to 1).
struct XpBar {
    QString text;
    double fill = 0;
};
XpBar XpBarOf(const LevelInfo& level, int xp);

}  // namespace hokm::client
