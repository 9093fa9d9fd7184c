// Reading the news of a career.
#include "data/news.h"

#include "data/db.h"

namespace versario {

namespace {

// month has no declared type: a week number written as text reads as the number it holds.
constexpr const char* kColumns = "SELECT id, message, CAST(month AS INTEGER), year FROM news ";

// Reads by position, so the order here must stay that of kColumns: column 2 is the month, already
// cast to a whole number there.
NewsItem itemFrom(SQLite::Statement& st) {
    NewsItem n;
    n.id = st.getColumn(0).getInt64();
    n.message = st.getColumn(1).isNull() ? std::string() : st.getColumn(1).getString();
    n.week = st.getColumn(2).getInt();
    n.year = st.getColumn(3).getInt();
    return n;
}

}  // namespace

std::vector<NewsItem> readNews(Db& db, int slot) {
    std::vector<NewsItem> out;
    db.query(
        std::string(kColumns) + "WHERE who = ? ORDER BY " + numericTextOrder("id", true),
        [&](SQLite::Statement& st) { out.push_back(itemFrom(st)); }, slot);
    return out;
}

std::vector<int64_t> readNewsIds(Db& db, int slot) {
    std::vector<int64_t> out;
    // The same ORDER BY as in readNews, so position n here means the same item as position n
    // there.
    db.query(
        "SELECT id FROM news WHERE who = ? ORDER BY " + numericTextOrder("id", true),
        [&](SQLite::Statement& st) { out.push_back(st.getColumn(0).getInt64()); }, slot);
    return out;
}

std::vector<NewsItem> readNewsItems(Db& db, std::span<const int64_t> ids) {
    std::vector<NewsItem> out;
    out.reserve(ids.size());
    const std::string sql = std::string(kColumns) + "WHERE id = ?";
    // One query for each id keeps the result in the order of ids, which a single IN query would
    // not promise; an id given twice yields its item twice.
    for (const int64_t id : ids)
        db.query(sql, [&](SQLite::Statement& st) { out.push_back(itemFrom(st)); }, static_cast<long long>(id));
    return out;
}

}  // namespace versario
