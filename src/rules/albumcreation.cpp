// Album creation: the id over all slots and the list in its two orders.
#include "rules/albumcreation.h"

#include <algorithm>

#include "data/db.h"

namespace versario {

AlbumId nextAlbumId(Db& db) {
    // Never below 2, even in a file where no slot holds its singles row yet.
    const int64_t largest = db.scalarInt("SELECT MAX(id) FROM albums", 0);
    return AlbumId{std::max<int64_t>(largest, static_cast<int64_t>(kSinglesAlbum)) + 1};
}

CreatedAlbum createAlbum(Db& db, int slot, AlbumType type, const std::string& title) {
    if (title.empty()) return {};
    AlbumId id{};
    const int errorsBefore = db.errorCount();
    // Reading the largest id and writing the row are one step, so two writers never share an id.
    const bool stored = db.transaction([&] {
        id = nextAlbumId(db);
        return db.exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, "
                       "sales, time, firstWeek, firstMonth, promo, label) "
                       "VALUES (?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                       slot, static_cast<int64_t>(id), title, codeValue(type)) == 1;
    });
    CreatedAlbum out{db.attempt(stored, errorsBefore), std::nullopt};
    if (out.attempt) out.id = id;
    return out;
}

std::vector<AlbumListLine> readAlbumList(Db& db, int slot, AlbumListOrder order) {
    // `time` counts the weeks since release, so its numeric order puts the newest release first;
    // the unreleased albums, all at time 0, follow the released ones.
    const std::string orderBy = order == AlbumListOrder::creationOrder
                                    ? std::string("id")
                                    : "released DESC, " + numericTextOrder("time", false) + ", id";
    std::vector<AlbumListLine> lines;
    db.query(
        "SELECT id, name, released, year FROM albums WHERE who = ? AND id > ? ORDER BY " + orderBy,
        [&](SQLite::Statement& st) {
            AlbumListLine line;
            line.id = AlbumId{st.getColumn(0).getInt64()};
            const bool released = st.getColumn(2).getInt() != 0;
            const int64_t year = st.getColumn(3).getInt64();
            line.text = st.getColumn(1).getString() + (released && year != 0 ? " (" + std::to_string(year) + ")" : " (-)");
            lines.push_back(std::move(line));
        },
        slot, static_cast<int64_t>(kSinglesAlbum));
    return lines;
}

}  // namespace versario
