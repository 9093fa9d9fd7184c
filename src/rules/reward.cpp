// The database side of the advertising reward handler.
#include "rules/reward.h"

#include "data/db.h"
#include "data/readers.h"

namespace versario {

void grantReward(Db& db, int rewardType, int64_t rewardAmount) {
    const int slot = currentSlot(db);
    if (rewardType == kRewardCash) {
        db.exec("UPDATE data SET cash = cash + ? WHERE who = ?", static_cast<long long>(rewardAmount), slot);
    } else if (rewardType == kRewardEnergy) {
        db.exec("UPDATE data SET weekpoints = weekpoints + ? WHERE who = ?", kRewardEnergyPoints, slot);
    }
}

}  // namespace versario
