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

// The ids of rows in the numeric text order of their figures (descending or not), then by id;
// only the first `limit` of them when limit is not 0.
std::vector<int64_t> orderByFigure(std::vector<FigureRow> rows, bool descending, size_t limit = 0);

}  // namespace versario
