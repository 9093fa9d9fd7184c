// The weekly offer of activities: which of the slot's activities are `selected` for the week.
//
// Every activity is cleared (`selected` and `used` 0); then for each category at most four of its
// activities are chosen uniformly at random, without repetition, through the Rng. Performances take
// part only while their requirement (`gain2`) is below the performance bar: the artist's overall
// rating, or the fixed bar of a brand-new career.
#pragma once

namespace versario {

class Db;
class Rng;

// Activities offered per category and week.
inline constexpr int kOfferPerCategory = 4;
// The performance bar of the offer written with a new career.
inline constexpr double kFirstWeekPerformanceBar = 15;

// The week advance's draw: the bar is the slot's overall rating (the mean of its four skills,
// unrounded). Runs in one transaction (joining the caller's, if any); returns whether it was written.
bool drawWeeklyOffer(Db& db, int slot, Rng& rng);

// The same draw with an explicit performance bar.
bool drawWeeklyOffer(Db& db, int slot, Rng& rng, double performanceBar);

}  // namespace versario
