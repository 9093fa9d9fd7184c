// The weekly statistics chart: the slot's weeks as bars of one of four figures, and the scale
// that the bars are drawn against.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace versario {

class Db;

// The figures of the selector, in its order.
enum class StatsFigure { money = 0, followers = 1, streams = 2, sales = 3 };
constexpr int kStatsFigureCount = 4;

// The figure delta steps away from f, wrapping around at both ends (sales -> money, money -> sales).
StatsFigure stepFigure(StatsFigure f, int delta);

// One closed or open week of the slot's stats table.
struct StatsWeek {
    int week = 0, year = 0;
    int64_t money = 0, followers = 0, views = 0;
    double sales = 0;  // album units, an unrounded sum

    double value(StatsFigure f) const;
};

struct StatsView {
    // The weeks that get a bar (followers above 0), oldest first: the order the rows were written.
    std::vector<StatsWeek> bars;
    // The full scale of each figure: its largest value over every week of the slot, in plain
    // numeric order, so that no bar ever rises above the top of the chart. Never below 0.
    std::array<double, kStatsFigureCount> scale{};

    double scaleOf(StatsFigure f) const { return scale[static_cast<int>(f)]; }
    // A bar's height as a part of the full height, 0..1; every bar is 0 high when the scale is 0.
    double fraction(const StatsWeek& week, StatsFigure f) const;
};

// The chart of slot.
StatsView readStatsView(Db& db, int slot);

}  // namespace versario
