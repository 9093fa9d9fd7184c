// Reading the news of a career.
#include "data/news.h"

#include "data/db.h"

namespace versario {

std::vector<NewsItem> readNews(Db& db, int slot) {
    std::vector<NewsItem> out;
    // month has no declared type: a week number written as text reads as the number it holds.
    db.query(
        "SELECT id, message, CAST(month AS INTEGER), year FROM news WHERE who = ? ORDER BY " +
            numericTextOrder("id", true),
        [&](SQLite::Statement& st) {
            NewsItem n;
            n.id = st.getColumn(0).getInt64();
            n.message = st.getColumn(1).isNull() ? std::string() : st.getColumn(1).getString();
            n.week = st.getColumn(2).getInt();
            n.year = st.getColumn(3).getInt();
            out.push_back(std::move(n));
        },
        slot);
    return out;
}

}  // namespace versario
