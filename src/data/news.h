// The news of a career: every item of the slot's news table, newest first, as the news screen
// lists them. Messages were stored already translated when they were written and are read as
// they stand.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace versario {

class Db;

struct NewsItem {
    int64_t id = 0;
    std::string message;
    int week = 0;  // the week number of `month`, whatever form it was stored in
    int year = 0;
};

// The slot's news items, newest first (numeric text order of id, descending).
std::vector<NewsItem> readNews(Db& db, int slot);

// A long list reads only the ids up front, in the same order, and the items of the rows it shows.
std::vector<int64_t> readNewsIds(Db& db, int slot);
// The items with these ids, in the order of ids; an id with no row is left out.
std::vector<NewsItem> readNewsItems(Db& db, std::span<const int64_t> ids);

}  // namespace versario
