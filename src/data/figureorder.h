// The order of the lists sorted by a figure the week rewrites (views, newviews, views2, ...):
// SQLite's numeric text order of whole numbers (by the length of the text form, then by value;
// "ORDER BY length(x) DESC, x DESC, id"), worked out in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace versario {

// How many characters SQLite's length() counts in a whole number's text form.
int decimalLength(int64_t v);

struct FigureRow {
    int64_t id = 0;
    int64_t figure = 0;
};

// Whether row a comes before row b: by the length of the figure's text form, then by the figure
// (both descending or not), then by id.
bool figureBefore(const FigureRow& a, const FigureRow& b, bool descending);

// Rows in that order; only the first `limit` of them when limit is not 0.
std::vector<FigureRow> sortedByFigure(std::vector<FigureRow> rows, bool descending, size_t limit = 0);
// Their ids alone.
std::vector<int64_t> orderByFigure(std::vector<FigureRow> rows, bool descending, size_t limit = 0);
std::vector<int64_t> idsOf(const std::vector<FigureRow>& rows);

}  // namespace versario
