// Renaming the artist and ending a career (see careerend.h).
#include "rules/careerend.h"

#include <vector>

#include "data/db.h"
#include "rules/covers.h"

namespace versario {

namespace {

// Every table that holds one career's rows, each filtered by `who`.
constexpr const char* kCareerTables[] = {"data",   "skills",  "studio",  "songs",    "albums",
                                         "hot",    "stats",   "actions", "records",  "news",
                                         "vehicles", "houses", "videos", "jail"};

std::vector<int64_t> idsOf(Db& db, const char* sql, int slot) {
    std::vector<int64_t> ids;
    db.query(
        sql, [&](SQLite::Statement& st) { if (!st.getColumn(0).isNull()) ids.push_back(st.getColumn(0).getInt64()); },
        slot);
    return ids;
}

}  // namespace

Written renameArtist(Db& db, int slot, ArtistName which, const std::string& text) {
    const char* sql = which == ArtistName::stage    ? "UPDATE data SET name = ? WHERE who = ?"
                      : which == ArtistName::social ? "UPDATE data SET nick = ? WHERE who = ?"
                                                    : "UPDATE data SET signature = ? WHERE who = ?";
    const int errorsBefore = db.errorCount();
    const int changed = db.exec(sql, text, slot);
    return db.written(changed >= 0, errorsBefore);
}

OptionsView readOptionsView(Db& db, int slot) {
    OptionsView v;
    db.query(
        "SELECT name, nick, signature, deathyear, deathWeek FROM data WHERE who = ? ORDER BY rowid LIMIT 1",
        [&](SQLite::Statement& st) {
            auto text = [&](int i) { return st.getColumn(i).isNull() ? std::string() : st.getColumn(i).getString(); };
            v.found = true;
            v.name = text(0);
            v.nick = text(1);
            v.signature = text(2);
            v.deathYear = st.getColumn(3).getInt();
            v.deathWeek = st.getColumn(4).getInt();
        },
        slot);
    // Held to the calendar, so an odd stored week still names a month.
    if (v.deathWeek < 1 || v.deathWeek > 48) v.deathWeek = 1;
    return v;
}

int64_t historyIdForEndedCareer(Db& db) {
    const int64_t counter = db.scalarInt("SELECT id FROM game ORDER BY rowid LIMIT 1", 0);
    if (db.scalarInt("SELECT count(*) FROM dataHistory WHERE id = ?", 0, counter) == 0) return counter;
    return db.scalarInt("SELECT max(id) FROM dataHistory", counter) + 1;
}

EndedCareer endCareer(Db& db, int slot, const std::string& documents) {
    EndedCareer out;
    std::vector<int64_t> albums, songs;
    const int errorsBefore = db.errorCount();
    const bool done = db.transaction([&] {
        if (db.scalarInt("SELECT count(*) FROM data WHERE who = ?", 0, slot) == 0) return false;
        // The singles album (id 1) is in every slot and has no cover of its own.
        albums = idsOf(db, "SELECT id FROM albums WHERE who = ? AND id > 1", slot);
        songs = idsOf(db, "SELECT id FROM songs WHERE who = ?", slot);
        out.historyId = historyIdForEndedCareer(db);
        bool ok = db.exec(
                      "INSERT INTO dataHistory (id, name, fullname, cash, followers, year, age, deathyear, deathWeek, "
                      "deathreason, jail, singles, albums) "
                      "SELECT ?1, name, fullname, cash, followers, year, year - birth, deathyear, deathWeek, deathreason, jail, "
                      "(SELECT count(*) FROM songs WHERE who = ?2 AND album = 1 AND released = 1), "
                      "(SELECT count(*) FROM albums WHERE who = ?2 AND id > 1 AND released = 1) "
                      "FROM data WHERE who = ?2 ORDER BY rowid LIMIT 1",
                      out.historyId, slot) == 1;
        ok = ok && db.exec("INSERT INTO newsHistory (id, id2, message, month, year) "
                           "SELECT ?, id, message, month, year FROM news WHERE who = ? ORDER BY id",
                           out.historyId, slot) >= 0;
        for (const char* table : kCareerTables)
            ok = ok && db.exec(std::string("DELETE FROM ") + table + " WHERE who = ?", slot) >= 0;
        return ok;
    });
    out.written = db.written(done, errorsBefore);
    if (!done) {
        out.historyId = 0;
        return out;
    }
    // The ids are the career's own (albums above 1 and songs are unique over all slots), so a
    // later album or song given one of them again never shows this career's picture. Every song
    // may have a single's cover, also one since moved onto an album.
    for (int64_t id : albums) removeCover(documents, CoverOf::album(AlbumId{id}));
    for (int64_t id : songs) removeCover(documents, CoverOf::song(SongId{id}, kSinglesAlbum));
    return out;
}

}  // namespace versario
