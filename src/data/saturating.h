// Whole-number arithmetic on figures read from the save file, which a damaged or edited file may
// hold at any size: sums and products stop at the largest (or smallest) whole number instead of
// overflowing, and a real figure is brought back into that range before it is stored as a whole
// number.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace versario {

inline constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kMinWhole = std::numeric_limits<int64_t>::min();

constexpr int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? kMaxWhole : kMinWhole;
    return out;
}

constexpr int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? kMaxWhole : kMinWhole;
    return out;
}

constexpr int64_t saturatingMul(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return (a < 0) == (b < 0) ? kMaxWhole : kMinWhole;
    return out;
}

// A real figure as a whole number: truncated toward zero, held to the whole numbers' range (a
// figure beyond it, or infinite, stops at its end; not a number reads as 0).
inline int64_t wholeOf(double v) {
    if (std::isnan(v)) return 0;
    // 2^63 is exactly representable; every double below it fits.
    if (v >= 9223372036854775808.0) return kMaxWhole;
    if (v <= -9223372036854775808.0) return kMinWhole;
    return static_cast<int64_t>(v);
}

// The same, rounded to the nearest whole number first.
inline int64_t roundedWholeOf(double v) { return std::isnan(v) ? 0 : wholeOf(std::round(v)); }

// The largest figure a screen shows (fifteen digits: far beyond any career, short enough for every
// panel), and the largest per cent.
inline constexpr double kShownLimit = 999'999'999'999'999.0;
inline constexpr double kShownPercentLimit = 1000;

// A figure as a screen shows it: not a number is 0, and a figure beyond ±limit (a damaged file's
// 9.2e18 or infinity) is shown at the limit.
inline double shownFigure(double v, double limit = kShownLimit) {
    if (std::isnan(v)) return 0;
    return v > limit ? limit : v < -limit ? -limit : v;
}

}  // namespace versario
