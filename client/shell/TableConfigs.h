#pragma once
// One row of the stake table: the round target, entry fee, reward, and the
// trophies and xp a win and a loss bring at that stake.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

namespace hokm::client {

struct TableConfigs {
    Q_GADGET
    QML_VALUE_TYPE(tableConfigsRow)
    Q_PROPERTY(int round MEMBER round)
    Q_PROPERTY(int enterance MEMBER enterance)
    Q_PROPERTY(int reward MEMBER reward)
    Q_PROPERTY(int cupReward MEMBER cupReward)
    Q_PROPERTY(int xpReward MEMBER xpReward)
    Q_PROPERTY(int cupRewardLoser MEMBER cupRewardLoser)
    Q_PROPERTY(int xpRewardLoser MEMBER xpRewardLoser)
public:
    std::int32_t round = 0;
    std::int32_t enterance = 0;
    std::int32_t reward = 0;
    std::int32_t cupReward = 0;
    std::int32_t xpReward = 0;
    std::int32_t cupRewardLoser = 0;
    std::int32_t xpRewardLoser = 0;

    bool operator==(const TableConfigs&) const = default;
};

}  // namespace hokm::client
