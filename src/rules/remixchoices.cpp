// Reading the remix chooser.
#include "rules/remixchoices.h"

#include "data/db.h"

namespace versario {

// Runs one query and builds a title and a subline from each row, highest song id first; both album
// subqueries share one ordering so that name and year come from the same row.
std::vector<RemixChoice> readRemixChoices(Db& db, int slot) {
    std::vector<RemixChoice> out;
    // Features on other artists' songs are not the player's own releases and are left out.
    db.query(
        "SELECT s.id, s.title, "
        "(SELECT a.name FROM albums a WHERE a.who = s.who AND a.id = s.album ORDER BY a.rowid LIMIT 1), "
        "(SELECT a.year FROM albums a WHERE a.who = s.who AND a.id = s.album ORDER BY a.rowid LIMIT 1) "
        "FROM songs s WHERE s.who = ? AND s.released = ? AND (s.feat1 = '-' OR s.feat2 = '-') ORDER BY s.id DESC",
        [&](SQLite::Statement& st) {
            RemixChoice c;
            c.id = SongId{st.getColumn(0).getInt64()};
            c.title = st.getColumn(1).getString();
            const SQLite::Column year = st.getColumn(3);
            // A song without a matching album row yields a null year, read here as 0.
            const int64_t y = year.isNull() ? 0 : year.getInt64();
            // Year 2031 gives "Night Drive (2031)"; 0 or 1 repeats the title.
            c.subline = y > 1 ? st.getColumn(2).getString() + " (" + std::to_string(y) + ")" : c.title;
            out.push_back(std::move(c));
        },
        slot, codeValue(SongState::released));
    return out;
}

}  // namespace versario
