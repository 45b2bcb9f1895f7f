/*
 * Builds the level thresholds, finds the band an xp amount falls in and turns that band into a
 * progress bar.
 */
#include "client/account/LevelTable.h"

#include <algorithm>

namespace hokm::client {

QList<int> BuildLevelReqXp(const std::vector<int>& levelXpAmounts) {
    QList<int> thresholds;
    int sum = 0;
    for (int amount : levelXpAmounts) {
        // Amounts 100, 150, 200 give 0, 100, 250; the last amount adds no threshold.
        thresholds.append(sum);
        sum += amount;
    }
    return thresholds;
}

LevelInfo GetLevelByXp(const QList<int>& levelReqXp, int xp) {
    for (qsizetype i = 0; i + 1 < levelReqXp.size(); ++i) {
        if (levelReqXp[i] <= xp && xp < levelReqXp[i + 1])
            return LevelInfo{static_cast<int>(i) + 1, levelReqXp[i], levelReqXp[i + 1]};
    }
    return LevelInfo{};
}

XpBar XpBarOf(const LevelInfo& level, int xp) {
    const int progress = xp - level.currentThreshold;
    const int span = level.nextThreshold - level.currentThreshold;
    // Xp 120 between 100 and 250 reads "20/150"; only the fill is clamped, and an empty span gives
    // 0.
    return XpBar{QStringLiteral("%1/%2").arg(progress).arg(span),
                 span > 0 ? std::clamp(double(progress) / span, 0.0, 1.0) : 0.0};
}

}  // namespace hokm::client
