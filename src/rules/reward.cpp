// The database side of the advertising reward handler.
#include "rules/reward.h"

#include "data/db.h"
#include "data/readers.h"
#include "data/saturating.h"

namespace versario {

// Adds the reward to one figure of the current slot's data row, computing the capped sum here
// before writing it back, and reports through the database's error count.
Written grantReward(Db& db, int rewardType, int64_t rewardAmount) {
    const int slot = currentSlot(db);
    const int errorsBefore = db.errorCount();
    if (rewardType == kRewardCash) {
        const int64_t cash = saturatingAdd(readData(db, slot).cash, rewardAmount);
        db.exec("UPDATE data SET cash = ? WHERE who = ?", static_cast<long long>(cash), slot);
    } else if (rewardType == kRewardEnergy) {
        const int64_t points = saturatingAdd(readData(db, slot).weekpoints, kRewardEnergyPoints);
        db.exec("UPDATE data SET weekpoints = ? WHERE who = ?", static_cast<long long>(points), slot);
    }
    // An unknown type also ends here, having written nothing.
    return db.written(true, errorsBefore);
}

}  // namespace versario
