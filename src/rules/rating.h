// The artist's overall rating ("OVR"): the mean of the four skills. It is kept unrounded for the
// performance bars and shown rounded half up.
#pragma once

#include <cmath>

namespace versario {

class Db;

constexpr double overallRating(double lyrics, double flow, double singing, double confidence) {
    return (lyrics + flow + confidence + singing) * 0.25;
}

// Half up, as the home screen shows it: 12.5 shows 13, 12.49 shows 12.
inline int shownRating(double rating) { return static_cast<int>(std::floor(rating + 0.5)); }

// The slot's overall rating from its `skills` row, unrounded; 0 when the slot has no skills row.
double readOverallRating(Db& db, int slot);

}  // namespace versario
