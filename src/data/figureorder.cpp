// The numeric text order of whole numbers in memory.
#include "data/figureorder.h"

#include <algorithm>

namespace versario {

// Counts one character per division by ten on top of the starting one or two: -120 starts at 2,
// and 120, 12, 1 takes two divisions, giving 4.
int decimalLength(int64_t v) {
    int n = v < 0 ? 2 : 1;  // the sign and the last digit
    // Negating as unsigned keeps the lowest int64_t defined, since its magnitude does not fit the
    // signed type.
    for (uint64_t rest = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); rest >= 10; rest /= 10) ++n;
    return n;
}

// Length outranks value, so ascending gives 5, -3, 10. Ids ascend in both directions.
bool figureBefore(const FigureRow& a, const FigureRow& b, bool descending) {
    const int la = decimalLength(a.figure), lb = decimalLength(b.figure);
    if (la != lb) return descending ? la > lb : la < lb;
    if (a.figure != b.figure) return descending ? a.figure > b.figure : a.figure < b.figure;
    return a.id < b.id;
}

std::vector<FigureRow> sortedByFigure(std::vector<FigureRow> rows, bool descending, size_t limit) {
    // Each figure's length is worked out once, not at every comparison.
    struct Keyed {
        FigureRow row;
        int length;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const FigureRow& r : rows) keyed.push_back({r, decimalLength(r.figure)});
    // Has to rank rows exactly as figureBefore() does; change both together. std::sort is not
    // stable, so the id settles equal figures.
    const auto before = [descending](const Keyed& a, const Keyed& b) {
        if (a.length != b.length) return descending ? a.length > b.length : a.length < b.length;
        if (a.row.figure != b.row.figure) return descending ? a.row.figure > b.row.figure : a.row.figure < b.row.figure;
        return a.row.id < b.row.id;
    };
    if (limit && limit < keyed.size()) {
        // Only the first limit places end up ordered; the remainder is in unspecified order, hence
        // the cut that follows.
        std::partial_sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(limit), keyed.end(), before);
        keyed.resize(limit);
    } else {
        std::sort(keyed.begin(), keyed.end(), before);
    }
    std::vector<FigureRow> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.row);
    return out;
}

std::vector<int64_t> orderByFigure(std::vector<FigureRow> rows, bool descending, size_t limit) {
    return idsOf(sortedByFigure(std::move(rows), descending, limit));
}

// Keeps the order of rows, which orderByFigure() relies on.
std::vector<int64_t> idsOf(const std::vector<FigureRow>& rows) {
    std::vector<int64_t> out;
    out.reserve(rows.size());
    for (const FigureRow& r : rows) out.push_back(r.id);
    return out;
}

}  // namespace versario
