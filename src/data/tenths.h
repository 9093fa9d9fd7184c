// Figures that move in tenths (popularity): kept and compared at their tenth, so that a sum of
// tenths that binary fractions leave a hair off (4.1 - 0.1 is 3.9999999999999996) is the tenth it
// stands for and reaches a whole-number threshold as that tenth does.
#pragma once

#include <cmath>

namespace versario {

// v at its tenth when it lies within rounding noise of one; any other value (a figure that is not
// in tenths at all, such as 2.05 written by hand) as it is.
inline double atTenth(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e12) return v;
    const double tenths = std::round(v * 10);
    return std::fabs(v * 10 - tenths) < 1e-6 ? tenths / 10 : v;
}

// Whether a figure kept in tenths reaches a threshold, compared at the figure's tenth.
inline bool reachesAtTenth(double figure, double threshold) { return atTenth(figure) >= threshold; }

}  // namespace versario
