// Reading the weekly statistics chart.
//
// The scale is the largest value of the figure in plain numeric order. Ordering the figure by the
// length of its text form first would do the same for the whole-number figures, but the weekly
// sales carry fractions, and there the longest text is not always the largest value (123.4567 is
// longer than 1234.5): bars would rise past the top of the chart.
#include "rules/statsview.h"

#include <algorithm>

#include "data/db.h"

namespace versario {

StatsFigure stepFigure(StatsFigure f, int delta) {
    const int n = kStatsFigureCount;
    const int i = ((static_cast<int>(f) + delta) % n + n) % n;
    return static_cast<StatsFigure>(i);
}

double StatsWeek::value(StatsFigure f) const {
    switch (f) {
        case StatsFigure::money: return static_cast<double>(money);
        case StatsFigure::followers: return static_cast<double>(followers);
        case StatsFigure::streams: return static_cast<double>(views);
        case StatsFigure::sales: return sales;
    }
    return 0;
}

double StatsView::fraction(const StatsWeek& week, StatsFigure f) const {
    const double m = scaleOf(f);
    if (m <= 0) return 0;
    return std::clamp(week.value(f) / m, 0.0, 1.0);
}

StatsView readStatsView(Db& db, int slot) {
    StatsView v;
    db.query(
        "SELECT week, year, money, followers, views, sales FROM stats WHERE who = ? ORDER BY rowid",
        [&](SQLite::Statement& st) {
            StatsWeek w;
            w.week = st.getColumn(0).getInt();
            w.year = st.getColumn(1).getInt();
            w.money = st.getColumn(2).getInt64();
            w.followers = st.getColumn(3).getInt64();
            w.views = st.getColumn(4).getInt64();
            w.sales = st.getColumn(5).getDouble();
            // The scale counts every week of the slot, also those without a bar.
            for (int f = 0; f < kStatsFigureCount; ++f)
                v.scale[f] = std::max(v.scale[f], w.value(static_cast<StatsFigure>(f)));
            if (w.followers > 0) v.bars.push_back(w);
        },
        slot);
    return v;
}

}  // namespace versario
