// What a finished rewarded video grants, on the current slot's career.
#pragma once

#include <cstdint>

#include "data/storagefailure.h"

namespace versario {

class Db;

// Reward kinds set by the weekly-activities screen before it shows a rewarded video.
constexpr int kRewardCash = 1;
constexpr int kRewardEnergy = 2;
// Energy a rewarded video gives; it may take the week's energy above 100.
constexpr int kRewardEnergyPoints = 10;

// Cash (rewardType 1) adds rewardAmount to the current slot's cash; energy (2) adds 10 to its
// weekpoints whatever the amount; any other type grants nothing.
// The figure stops at the largest whole number rather than overflowing.
Written grantReward(Db& db, int rewardType, int64_t rewardAmount);

}  // namespace versario
