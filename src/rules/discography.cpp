// Reading the released work for the career tab and its screens.
#include "rules/discography.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include <sqlite3.h>

#include "data/db.h"
#include "data/figureorder.h"
#include "data/genres.h"
#include "data/readers.h"
#include "rules/rng.h"

namespace versario {

namespace {

std::string text(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? std::string() : c.getString();
}
int64_t whole(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? 0 : c.getInt64();
}
// Weeks and years as stored, held to the calendar (a damaged value never shows as week 9000).
int weekOf(SQLite::Statement& st, int i) {
    const int64_t w = whole(st, i);
    return w < 1 ? 1 : w > kWeeksPerYear ? kWeeksPerYear : static_cast<int>(w);
}
int yearOf(SQLite::Statement& st, int i) {
    const int64_t y = whole(st, i);
    return y < 0 ? 0 : y > kLastYear ? kLastYear : static_cast<int>(y);
}

bool hasGuest(std::string_view name) { return !name.empty() && name != kNoFeat; }

// The song columns every song list reads, in SongItem's order.
constexpr const char* kSongColumns =
    "SELECT id, title, released, album, album2, views, views2, newviews, feat1, feat2, month, year FROM songs ";

SongItem songFrom(SQLite::Statement& st) {
    SongItem s;
    s.id = SongId{whole(st, 0)};
    s.title = text(st, 1);
    s.state = songStateFromCode(whole(st, 2));
    s.album = AlbumId{whole(st, 3)};
    s.album2 = AlbumId{whole(st, 4)};
    s.views = whole(st, 5);
    s.views2 = whole(st, 6);
    s.newviews = whole(st, 7);
    s.feat1 = text(st, 8);
    s.feat2 = text(st, 9);
    s.week = weekOf(st, 10);
    s.year = yearOf(st, 11);
    return s;
}

constexpr const char* kAlbumColumns = "SELECT id, name, month, year, sales, firstWeek, firstMonth FROM albums ";

AlbumItem albumFrom(SQLite::Statement& st) {
    AlbumItem a;
    a.id = AlbumId{whole(st, 0)};
    a.name = text(st, 1);
    a.week = weekOf(st, 2);
    a.year = yearOf(st, 3);
    a.sales = whole(st, 4);
    a.firstWeek = whole(st, 5);
    a.firstMonth = whole(st, 6);
    return a;
}

constexpr const char* kVideoColumns = "SELECT id, title, feat1, feat2, year, views, album, director FROM videos ";

VideoItem videoFrom(SQLite::Statement& st) {
    VideoItem v;
    v.song = SongId{whole(st, 0)};
    v.title = text(st, 1);
    v.feat1 = text(st, 2);
    v.feat2 = text(st, 3);
    v.year = yearOf(st, 4);
    v.views = whole(st, 5);
    v.album = AlbumId{whole(st, 6)};
    v.director = text(st, 7);
    return v;
}

// The rowids a query returns, in its order.
std::vector<int64_t> rowsOf(Db& db, const std::string& sql, int slot) {
    std::vector<int64_t> out;
    db.query(sql, [&](SQLite::Statement& st) { out.push_back(st.getColumn(0).getInt64()); }, slot);
    return out;
}

// The rowids of a query that reads (rowid, figure) pairs, in the numeric text order of the figure
// (descending or not), then by rowid: the order a list shows; only the first `limit` of them when
// limit is not 0. The figure is one the week advance rewrites for every row, so no index holds it;
// the pairs are read once, unsorted, and sorted (or only their first few picked) here. A figure
// that is not a whole number (a damaged row) leaves the order to SQLite, which sorts the same query
// with orderBy appended.
std::vector<int64_t> rowsByFigure(Db& db, const std::string& sql, const std::string& orderBy, int slot,
                                  bool descending, size_t limit = 0) {
    std::vector<FigureRow> rows;
    bool wholeNumbers = true;
    try {
        RawRows row(db, sql.c_str(), slot);
        while (wholeNumbers && row.next()) {
            wholeNumbers = row.isWhole(1);
            if (wholeNumbers) rows.push_back({row.whole(0), row.whole(1)});
        }
    } catch (const std::exception& e) {
        db.noteError(sql, e);
        return {};
    }
    if (!wholeNumbers)
        return rowsOf(db, sql + " ORDER BY " + orderBy + (limit ? " LIMIT " + std::to_string(limit) : ""), slot);
    return orderByFigure(std::move(rows), descending, limit);
}

// ---- the orders kept beside the connection --------------------------------------------------------

const int kReleased = codeValue(SongState::released);
const int kFeature = codeValue(SongState::feature);
const int64_t kSingles = static_cast<int64_t>(kSinglesAlbum);

enum class Order { popular, best, certified };
constexpr Order kOrders[] = {Order::popular, Order::best, Order::certified};

// A song's columns as a trigger hands them over; absent for the side of an insert or a delete
// that has no row.
struct SongValues {
    bool present = false;
    bool whole = true;     // every one of them a whole number
    bool whoKnown = true;  // the slot at least
    int64_t who = 0, id = 0, released = 0, album = 0, newviews = 0, views2 = 0;
};

// What a list holds: its songs, the figure it goes by, and how many it keeps (0: every one).
bool isCandidate(Order which, const SongValues& s) {
    switch (which) {
        case Order::popular: return s.released == kReleased || s.released == kFeature;
        case Order::best: return s.released == kReleased;
        case Order::certified: return s.released == kReleased && s.album == kSingles && s.views2 >= kGoldViews;
    }
    return false;
}
FigureRow rowOf(Order which, const SongValues& s) { return {s.id, which == Order::popular ? s.newviews : s.views2}; }
// The same in SQL: the (id, figure) pairs of the list's songs, and their order.
std::string pairsSql(Order which) {
    const std::string released = std::to_string(kReleased);
    switch (which) {
        case Order::popular:
            return "SELECT id, newviews FROM songs WHERE who = ?1 AND released IN (" + released + ", " +
                   std::to_string(kFeature) + ")";
        case Order::best: return "SELECT id, views2 FROM songs WHERE who = ?1 AND released = " + released;
        case Order::certified:
            return "SELECT id, views2 FROM songs WHERE who = ?1 AND released = " + released + " AND album = " +
                   std::to_string(kSingles) + " AND views2 >= " + std::to_string(kGoldViews);
    }
    return {};
}
std::string orderSql(Order which) { return numericTextOrder(which == Order::popular ? "newviews" : "views2", true) + ", id"; }
size_t keptCount(Order which) {
    return which == Order::popular ? kPopularSongs : which == Order::best ? kBestSongs : 0;
}

// A slot's orders as far as they are known: all three from a week, or one list's from its read.
struct KeptOrders {
    std::optional<std::vector<FigureRow>> popular, best, certified;
    std::optional<std::vector<int64_t>> lastAlbum;  // the career tab's latest album: its rowid, or none out
    std::optional<std::vector<FigureRow>>& of(Order which) {
        return which == Order::popular ? popular : which == Order::best ? best : certified;
    }
};
struct RememberedOrders {
    bool usable = true;  // false when the connection could not make its triggers: nothing is kept
    std::map<int64_t, KeptOrders> bySlot;
    uint64_t changesSeen = 0;  // song changes on this connection since it began following them
    std::set<int64_t> workedOutOnce;  // slots whose orders a worker was asked for this run

    // A song changed from before to after (either may be absent): each kept list of its slot
    // follows, exactly as a read of every song would give it; a list that cannot (a song gone
    // from a full top list, whose next is not known) is forgotten and read again when opened.
    void follow(const SongValues& before, const SongValues& after) {
        ++changesSeen;
        if ((before.present && !before.whole) || (after.present && !after.whole)) {
            // A value that is not a whole number: the slot's lists are read again when opened
            // (and leave the order to SQL); every slot's when the slot is not known either.
            for (const SongValues* v : {&before, &after}) {
                if (!v->present) continue;
                if (!v->whoKnown) bySlot.clear();
                bySlot.erase(v->who);
            }
            return;
        }
        for (const Order which : kOrders) {
            const bool was = before.present && isCandidate(which, before);
            const bool is = after.present && isCandidate(which, after);
            if (was && is && before.who == after.who && rowOf(which, before).id == rowOf(which, after).id &&
                rowOf(which, before).figure == rowOf(which, after).figure)
                continue;  // the same place in the same list
            if (was) leave(which, before);
            if (is) enter(which, after);
        }
    }

    // An album of the slot (who, as a trigger hands it over) was added, deleted, released, or its
    // weeks out moved: the slot's latest album is read again when the career tab opens.
    void albumChanged(sqlite3_value* who) {
        ++changesSeen;
        if (sqlite3_value_type(who) != SQLITE_INTEGER) {
            for (auto& [slot, kept] : bySlot) kept.lastAlbum.reset();
            return;
        }
        if (const auto it = bySlot.find(sqlite3_value_int64(who)); it != bySlot.end()) it->second.lastAlbum.reset();
    }

private:
    void leave(Order which, const SongValues& s) {
        const auto slot = bySlot.find(s.who);
        if (slot == bySlot.end() || !slot->second.of(which)) return;
        auto& list = slot->second.of(which);
        const auto at = std::find_if(list->begin(), list->end(), [&](const FigureRow& r) { return r.id == s.id; });
        const size_t count = keptCount(which);
        const bool holdsEvery = count == 0 || list->size() < count;  // every song it could
        if (at != list->end() && holdsEvery)
            list->erase(at);
        else if (at != list->end() || holdsEvery)
            list.reset();  // gone from a full top list (its next is not known), or missing from a whole one
    }
    void enter(Order which, const SongValues& s) {
        const auto slot = bySlot.find(s.who);
        if (slot == bySlot.end() || !slot->second.of(which)) return;
        auto& list = *slot->second.of(which);
        const FigureRow row = rowOf(which, s);
        list.insert(std::lower_bound(list.begin(), list.end(), row,
                                     [](const FigureRow& a, const FigureRow& b) { return figureBefore(a, b, true); }),
                    row);
        if (const size_t count = keptCount(which); count && list.size() > count) list.resize(count);
    }
};
const std::string kOrdersNote = "songOrders";

RememberedOrders* rememberedOrders(Db& db) { return static_cast<RememberedOrders*>(db.note(kOrdersNote).get()); }

SongValues songValues(sqlite3_value** v) {
    SongValues s;
    s.present = sqlite3_value_type(v[0]) != SQLITE_NULL || sqlite3_value_type(v[1]) != SQLITE_NULL;
    if (!s.present) return s;
    for (int i = 0; i < 6; ++i) s.whole = s.whole && sqlite3_value_type(v[i]) == SQLITE_INTEGER;
    s.whoKnown = sqlite3_value_type(v[0]) == SQLITE_INTEGER;
    s.who = sqlite3_value_int64(v[0]);
    s.id = sqlite3_value_int64(v[1]);
    s.released = sqlite3_value_int64(v[2]);
    s.album = sqlite3_value_int64(v[3]);
    s.newviews = sqlite3_value_int64(v[4]);
    s.views2 = sqlite3_value_int64(v[5]);
    return s;
}

// songChanged(who, id, released, album, newviews, views2 as they were, the same as they are) in
// SQL, for the connection's own triggers (NULLs for the side an insert or a delete lacks).
void songChangedSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (RememberedOrders* kept = rememberedOrders(*static_cast<Db*>(sqlite3_user_data(ctx))))
        kept->follow(songValues(argv), songValues(argv + 6));
    sqlite3_result_null(ctx);
}

// albumChanged(who) in SQL, for the same triggers on the albums.
void albumChangedSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (RememberedOrders* kept = rememberedOrders(*static_cast<Db*>(sqlite3_user_data(ctx)))) kept->albumChanged(argv[0]);
    sqlite3_result_null(ctx);
}

// Triggers of this connection alone (TEMP: never in the file, and a change the week makes on a
// connection of its own does not reach them) through which the kept orders follow any change
// that could move a song into or out of one of the lists: a released song or feature added or
// deleted, a release, a move to another album or slot. Only the week and a song's insert change
// newviews and views2; anything else that comes to change them needs a trigger here too.
#define VERSARIO_SONG_VALUES(row) row ".who, " row ".id, " row ".released, " row ".album, " row ".newviews, " row ".views2"
constexpr const char* kFollowSongs[] = {
    "CREATE TEMP TRIGGER IF NOT EXISTS songOrdersAfterInsert AFTER INSERT ON main.songs "
    "WHEN NEW.released IN (1, 2) BEGIN SELECT songChanged(NULL, NULL, NULL, NULL, NULL, NULL, " VERSARIO_SONG_VALUES(
        "NEW") "); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS songOrdersAfterDelete AFTER DELETE ON main.songs "
    "WHEN OLD.released IN (1, 2) BEGIN SELECT songChanged(" VERSARIO_SONG_VALUES(
        "OLD") ", NULL, NULL, NULL, NULL, NULL, NULL); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS songOrdersAfterChange AFTER UPDATE OF who, id, released, album ON main.songs "
    "WHEN OLD.released IN (1, 2) OR NEW.released IN (1, 2) "
    "BEGIN SELECT songChanged(" VERSARIO_SONG_VALUES("OLD") ", " VERSARIO_SONG_VALUES("NEW") "); END",
    // The latest album: any album added, deleted, released or a week older (the week ages every
    // released one, and hands the new latest over with its orders).
    "CREATE TEMP TRIGGER IF NOT EXISTS lastAlbumAfterInsert AFTER INSERT ON main.albums "
    "BEGIN SELECT albumChanged(NEW.who); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS lastAlbumAfterDelete AFTER DELETE ON main.albums "
    "BEGIN SELECT albumChanged(OLD.who); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS lastAlbumAfterChange AFTER UPDATE OF who, id, released, time ON main.albums "
    "BEGIN SELECT albumChanged(OLD.who), albumChanged(NEW.who); END",
};
#undef VERSARIO_SONG_VALUES

// The connection's kept orders, made with their triggers the first time; nullptr when the
// triggers cannot be made (a file opened to be read only, say): then nothing is kept. Not the
// player's data, so a failure here is not told.
RememberedOrders* keptOrders(Db& db) {
    std::shared_ptr<void>& note = db.note(kOrdersNote);
    if (!note) {
        auto made = std::make_shared<RememberedOrders>();
        sqlite3* raw = db.raw().getHandle();
        made->usable = sqlite3_create_function(raw, "songChanged", 12, SQLITE_UTF8, &db, songChangedSql, nullptr,
                                               nullptr) == SQLITE_OK &&
                       sqlite3_create_function(raw, "albumChanged", 1, SQLITE_UTF8, &db, albumChangedSql, nullptr,
                                               nullptr) == SQLITE_OK;
        for (const char* sql : kFollowSongs)
            made->usable = made->usable && sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        note = std::move(made);
    }
    auto* kept = static_cast<RememberedOrders*>(note.get());
    return kept->usable ? kept : nullptr;
}

// One pass over a slot's songs in id order, a page at a time if need be, for all three lists at
// once: a plain walk of the table (no index, so no look-up of each row), each song's place in the
// lists worked out from its state, album and figures as the lists' own queries select it. A list
// that a song could belong to through a value that is not a whole number is left to SQL.
class OrderPass {
public:
    OrderPass() {
        for (auto& r : rows_) r.emplace();
    }
    // Reads the next `limit` songs (all that are left when limit is -1); returns whether more may
    // follow. Throws when the read fails.
    bool readPage(Db& db, int slot, int64_t limit) {
        RawRows row(db, sql().c_str(), {static_cast<int64_t>(slot), after_, limit});
        int64_t n = 0;
        while (row.next()) {
            ++n;
            after_ = row.whole(0);
            if (row.isNull(1)) continue;  // no state: in no list
            if (!row.isWhole(1)) {
                for (auto& list : rows_) list.reset();  // a state SQL may compare otherwise
                continue;
            }
            const int64_t released = row.whole(1);
            if (released != kReleased && released != kFeature) continue;
            add(Order::popular, row, 3);
            if (released != kReleased) continue;
            add(Order::best, row, 4);
            if (row.isNull(2) || row.isNull(4)) continue;  // no album or no views: not certified
            if (!row.isWhole(2) || !row.isWhole(4)) {
                rows_[static_cast<int>(Order::certified)].reset();
            } else if (row.whole(2) == kSingles && row.whole(4) >= kGoldViews) {
                add(Order::certified, row, 4);
            }
        }
        return limit >= 0 && n == limit;
    }
    void add(Order which, const RawRows& row, int figure) {
        auto& list = rows_[static_cast<int>(which)];
        if (!list) return;
        if (!row.isWhole(figure))
            list.reset();
        else
            list->push_back({after_, row.whole(figure)});
    }
    // The list's first keptCount rows in its order; none when SQL orders it.
    std::optional<std::vector<FigureRow>> finished(Order which) {
        auto& list = rows_[static_cast<int>(which)];
        if (!list) return std::nullopt;
        return sortedByFigure(std::move(*list), true, keptCount(which));
    }
    static const std::string& sql() {
        static const std::string s =
            "SELECT id, released, album, newviews, views2 FROM songs WHERE who = ?1 AND id > ?2 ORDER BY id LIMIT ?3";
        return s;
    }

private:
    static_assert(static_cast<int>(Order::popular) == 0 && static_cast<int>(Order::best) == 1 &&
                  static_cast<int>(Order::certified) == 2);
    std::optional<std::vector<FigureRow>> rows_[3];
    int64_t after_ = std::numeric_limits<int64_t>::min();
};

// The career tab's latest album: the released albums (the singles' pseudo-album left out) in the
// numeric text order of their weeks out, the first.
std::vector<int64_t> readLastAlbum(Db& db, int slot) {
    return rowsByFigure(db, "SELECT rowid, time FROM albums WHERE who = ?1 AND released = 1 AND id > 1",
                        numericTextOrder("time", false) + ", rowid", slot, false, 1);
}

// A list of songs in the order of a figure the week rewrites: the order kept for the slot (from
// the week, or from this list's last read, and followed since), else read from a figure of every
// song and kept; its first `limit` ids. A figure that is not a whole number leaves the order to
// SQL, and nothing is kept.
std::vector<int64_t> songOrder(Db& db, int slot, Order which, size_t limit) {
    const auto cut = [limit](std::vector<int64_t> ids) {
        if (limit && ids.size() > limit) ids.resize(limit);
        return ids;
    };
    RememberedOrders* kept = keptOrders(db);
    if (kept) {
        const auto it = kept->bySlot.find(slot);
        if (it != kept->bySlot.end() && it->second.of(which)) return cut(idsOf(*it->second.of(which)));
    }
    // One pass gives all three lists: the ones not kept yet are kept from it.
    OrderPass pass;
    try {
        pass.readPage(db, slot, -1);
    } catch (const std::exception& e) {
        db.noteError(OrderPass::sql(), e);
        return {};
    }
    std::optional<std::vector<FigureRow>> read;
    for (const Order each : kOrders) {
        std::optional<std::vector<FigureRow>> rows = pass.finished(each);
        if (each == which) read = rows;
        if (!kept || !rows) continue;
        auto& into = kept->bySlot[slot].of(each);
        if (!into) into = std::move(rows);
    }
    if (!read) {
        const size_t count = limit ? limit : keptCount(which);
        return rowsOf(db, pairsSql(which) + " ORDER BY " + orderSql(which) + (count ? " LIMIT " + std::to_string(count) : ""),
                      slot);
    }
    return cut(idsOf(*read));
}

template <class T, class From>
std::vector<T> itemsAt(Db& db, const std::string& columns, int slot, std::span<const int64_t> rows, From from) {
    std::vector<T> out;
    out.reserve(rows.size());
    const std::string sql = columns + "WHERE rowid = ? AND who = ?";
    for (const int64_t row : rows)
        db.query(sql, [&](SQLite::Statement& st) { out.push_back(from(st)); }, static_cast<long long>(row), slot);
    return out;
}

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string withoutSpaces(std::string_view name) {
    std::string out;
    for (const char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

}  // namespace

// ---- texts --------------------------------------------------------------------------------------

std::string guestsText(std::string_view feat1, std::string_view feat2) {
    if (!hasGuest(feat1)) return "";
    std::string out(feat1);
    if (hasGuest(feat2)) out += ", " + std::string(feat2);
    return out;
}

std::string withGuests(std::string count, std::string_view feat1, std::string_view feat2) {
    const std::string guests = guestsText(feat1, feat2);
    if (!guests.empty()) count += " \u2219 " + guests;
    return count;
}

std::string titleWithGuests(std::string_view title, std::string_view feat1, std::string_view feat2) {
    const std::string guests = guestsText(feat1, feat2);
    std::string out(title);
    if (!guests.empty()) out += " (ft. " + guests + ")";
    return out;
}

std::string songCredits(SongState state, std::string_view artist, std::string_view feat1, std::string_view feat2) {
    if (state == SongState::feature) return std::string(feat1) + ", " + std::string(artist);
    return chartArtists(artist, feat1, feat2);
}

std::string chartArtists(std::string_view artist, std::string_view feat1, std::string_view feat2) {
    const std::string guests = guestsText(feat1, feat2);
    return guests.empty() ? std::string(artist) : std::string(artist) + ", " + guests;
}

// ---- the career tab -----------------------------------------------------------------------------

CareerTab readCareerTab(Db& db, int slot) {
    CareerTab tab;
    const DataRow d = readData(db, slot);
    if (!d.exists) return tab;
    tab.exists = true;
    tab.name = d.name;
    tab.cash = d.cash;
    tab.week = d.week;
    tab.year = d.year;
    tab.weekpoints = d.weekpoints;

    const std::vector<int64_t> popular = songOrder(db, slot, Order::popular, kPopularSongs);
    for (SongItem& s : readSongsAt(db, slot, popular)) {
        std::string credits = songCredits(s.state, tab.name, s.feat1, s.feat2);
        tab.popular.push_back({std::move(s), std::move(credits)});
    }
    // The latest album as the connection keeps it (from the week, or from the last read), else read
    // from every album and kept.
    std::vector<int64_t> lastAlbum;
    RememberedOrders* kept = keptOrders(db);
    const KeptOrders* mine = nullptr;
    if (kept)
        if (const auto it = kept->bySlot.find(slot); it != kept->bySlot.end()) mine = &it->second;
    if (mine && mine->lastAlbum) {
        lastAlbum = *mine->lastAlbum;
    } else {
        const int errorsBefore = db.errorCount();
        lastAlbum = readLastAlbum(db, slot);
        if (kept && db.errorCount() == errorsBefore) kept->bySlot[slot].lastAlbum = lastAlbum;
    }
    for (AlbumItem& a : readAlbumsAt(db, slot, lastAlbum)) tab.lastAlbum = std::move(a);
    // The latest single and the latest feature each through their index by date, then the later
    // of the two.
    const std::string latest = " AND album = 1 ORDER BY year DESC, month DESC, id DESC LIMIT 1)";
    db.query("SELECT * FROM (SELECT * FROM (" + std::string(kSongColumns) + "WHERE who = ?1 AND released = " +
                 std::to_string(kReleased) + latest + " UNION ALL SELECT * FROM (" + kSongColumns +
                 "WHERE who = ?1 AND released = " + std::to_string(kFeature) + latest +
                 ") ORDER BY year DESC, month DESC, id DESC LIMIT 1",
             [&](SQLite::Statement& st) { tab.lastSingle = songFrom(st); }, slot);
    return tab;
}

// ---- the long lists -----------------------------------------------------------------------------

std::vector<int64_t> readAlbumRows(Db& db, int slot) {
    return rowsByFigure(db, "SELECT rowid, time FROM albums WHERE who = ?1 AND released = 1 AND id > 1",
                        numericTextOrder("time", false) + ", rowid", slot, false);
}

std::vector<int64_t> readSingleRows(Db& db, int slot) {
    return rowsOf(db,
                  "SELECT id FROM songs WHERE who = ?1 AND released = " + std::to_string(kReleased) +
                      " AND album = 1 ORDER BY year DESC, month DESC, id DESC",
                  slot);
}

std::vector<int64_t> readSongRows(Db& db, int slot) {
    return rowsOf(db,
                  "SELECT id FROM songs WHERE who = ?1 AND released = " + std::to_string(kReleased) +
                      " ORDER BY year, month, id",
                  slot);
}

std::vector<int64_t> readFeatureRows(Db& db, int slot) {
    return rowsOf(db,
                  "SELECT id FROM songs WHERE who = ?1 AND released = " + std::to_string(kFeature) +
                      " ORDER BY year, month, id",
                  slot);
}

std::vector<int64_t> readVideoRows(Db& db, int slot) {
    return rowsByFigure(db, "SELECT rowid, views FROM videos WHERE who = ?1", numericTextOrder("views", true) + ", rowid",
                        slot, true);
}

std::vector<int64_t> readCertifiedRows(Db& db, int slot) {
    return songOrder(db, slot, Order::certified, 0);
}

std::vector<AlbumItem> readAlbumsAt(Db& db, int slot, std::span<const int64_t> rows) {
    return itemsAt<AlbumItem>(db, kAlbumColumns, slot, rows, albumFrom);
}

std::vector<SongItem> readSongsAt(Db& db, int slot, std::span<const int64_t> rows) {
    return itemsAt<SongItem>(db, kSongColumns, slot, rows, songFrom);
}

std::vector<VideoItem> readVideosAt(Db& db, int slot, std::span<const int64_t> rows) {
    return itemsAt<VideoItem>(db, kVideoColumns, slot, rows, videoFrom);
}

TitleSize videoTitleSize(std::string_view title) {
    return title.size() <= 24 ? TitleSize::large : title.size() <= 40 ? TitleSize::medium : TitleSize::small;
}

// ---- one album ----------------------------------------------------------------------------------

AlbumPage readAlbumPage(Db& db, int slot, AlbumId album) {
    AlbumPage page;
    const int64_t id = static_cast<int64_t>(album);
    db.query(
        std::string(kAlbumColumns) + "WHERE who = ? AND id = ? ORDER BY rowid LIMIT 1",
        [&](SQLite::Statement& st) {
            page.album = albumFrom(st);
            page.exists = true;
        },
        slot, static_cast<long long>(id));
    if (!page.exists) return page;
    db.query(
        "SELECT id FROM songs WHERE who = ?1 AND (album = ?2 OR album2 = ?2) ORDER BY id",
        [&](SQLite::Statement& st) { page.trackRows.push_back(st.getColumn(0).getInt64()); }, slot,
        static_cast<long long>(id));
    db.query(
        "SELECT rowid FROM videos WHERE who = ?1 AND album = ?2 ORDER BY rowid",
        [&](SQLite::Statement& st) { page.videoRows.push_back(st.getColumn(0).getInt64()); }, slot,
        static_cast<long long>(id));
    return page;
}

// ---- one single ---------------------------------------------------------------------------------

SinglePage readSinglePage(Db& db, int slot, SongId song) {
    SinglePage page;
    const DataRow d = readData(db, slot);
    page.artist = d.name;
    db.query(
        std::string(kSongColumns) + "WHERE who = ? AND id = ?",
        [&](SQLite::Statement& st) {
            page.song = songFrom(st);
            page.exists = d.exists;
        },
        slot, static_cast<long long>(static_cast<int64_t>(song)));
    return page;
}

std::string SinglePage::uploader() const { return song.state == SongState::feature ? song.feat1 : artist; }

std::string SinglePage::titleLine() const { return uploader() + " - " + song.title + " (Audio)"; }

std::string SinglePage::featLine() const {
    if (song.state == SongState::feature) return " \u2219 feat. " + artist;
    const std::string guests = guestsText(song.feat1, song.feat2);
    return guests.empty() ? std::string() : " \u2219 feat. " + guests;
}

std::string SinglePage::hashtags() const {
    if (song.state == SongState::feature) return "#" + withoutSpaces(song.feat1) + " #" + withoutSpaces(artist);
    std::string tags = "#" + withoutSpaces(artist);
    if (hasGuest(song.feat1)) {
        tags += " #" + withoutSpaces(song.feat1);
        if (hasGuest(song.feat2)) tags += " #" + withoutSpaces(song.feat2);
    }
    return tags;
}

std::string SinglePage::description(std::string_view monthName) const {
    return "Published on " + std::string(monthName) + " " + std::to_string(song.year) + "\n\nListen to the single '" +
           song.title + "'. Out Now!\n\n" + hashtags() + "\nOfficial audio by " + uploader() + ".";
}

int drawPlayedPercent(Rng& rng) { return static_cast<int>(rng.between(10, 40)); }

// ---- the charts ---------------------------------------------------------------------------------

std::vector<ChartEntry> readChart(Db& db, int slot) {
    std::vector<std::pair<int, int64_t>> own;  // position, song id
    int position = 0;
    db.query(
        "SELECT id FROM hot WHERE who = ? ORDER BY " + numericTextOrder("score", true) + ", rowid LIMIT 100",
        [&](SQLite::Statement& st) {
            ++position;
            const int64_t id = whole(st, 0);
            if (id > 0) own.emplace_back(position, id);
        },
        slot);
    std::vector<ChartEntry> out;
    if (own.empty()) return out;
    const std::string artist = readData(db, slot).name;
    const std::string sql = std::string(kSongColumns) + "WHERE who = ? AND id = ?";
    for (const auto& entry : own) {
        const auto at = entry.first;  // a plain copy: clang does not let a lambda capture a binding
        db.query(
            sql,
            [&](SQLite::Statement& st) {
                SongItem s = songFrom(st);
                std::string artists = chartArtists(artist, s.feat1, s.feat2);
                out.push_back({at, std::move(s), std::move(artists)});
            },
            slot, static_cast<long long>(entry.second));
    }
    return out;
}

namespace {
// The released songs (features left out) with the most views of all time, most first.
std::vector<int64_t> mostViewed(Db& db, int slot, size_t count) {
    return songOrder(db, slot, Order::best, count);
}
}  // namespace

std::vector<SongItem> readBestSongs(Db& db, int slot) {
    return readSongsAt(db, slot, mostViewed(db, slot, kBestSongs));
}

// ---- certifications -----------------------------------------------------------------------------

Certification certify(int64_t views) {
    // Worked in views, so every threshold is exact: 150 views are a unit, 15,000,000 views a tenth
    // of a platinum multiple.
    if (views >= kDiamondViews) return {CertLevel::diamond, 0};
    if (views >= kPlatinumViews) {
        const int64_t tenths = (views + 7'500'000) / 15'000'000;  // to the nearest tenth, halves up
        return {CertLevel::platinum, static_cast<int>(tenths / 10)};
    }
    if (views >= kGoldViews) return {CertLevel::gold, 0};
    return {};
}

// ---- the orders the week works out --------------------------------------------------------------

SongOrders orderSongs(std::span<const SongFigures> songs) {
    std::vector<FigureRow> popular, best, certified;
    for (const SongFigures& s : songs) {
        if (s.released == kReleased || s.released == kFeature) popular.push_back({s.id, s.newviews});
        if (s.released != kReleased) continue;
        best.push_back({s.id, s.views2});
        if (s.album == kSingles && s.views2 >= kGoldViews) certified.push_back({s.id, s.views2});
    }
    SongOrders out;
    out.popular = sortedByFigure(std::move(popular), true, kPopularSongs);
    out.best = sortedByFigure(std::move(best), true, kBestSongs);
    out.certified = sortedByFigure(std::move(certified), true);
    return out;
}

void rememberSongOrders(Db& db, int slot, std::optional<SongOrders> orders) {
    if (!orders) {
        if (RememberedOrders* kept = rememberedOrders(db)) kept->bySlot.erase(slot);
        return;
    }
    if (RememberedOrders* kept = keptOrders(db))
        kept->bySlot[slot] = {std::move(orders->popular), std::move(orders->best), std::move(orders->certified),
                              std::move(orders->lastAlbum)};
}

struct SongOrdersInSlices::Impl {
    Db& db;
    int slot;
    int64_t songsPerSlice;
    OrderPass pass;
    bool done = false;
    std::optional<SongOrders> out;

    void finish() {
        done = true;
        SongOrders o;
        std::optional<std::vector<FigureRow>> lists[3];
        for (const Order which : kOrders)
            if (!(lists[static_cast<int>(which)] = pass.finished(which))) return;
        o.popular = std::move(*lists[0]);
        o.best = std::move(*lists[1]);
        o.certified = std::move(*lists[2]);
        const int errorsBefore = db.errorCount();
        o.lastAlbum = readLastAlbum(db, slot);
        if (db.errorCount() == errorsBefore) out = std::move(o);
    }
};

SongOrdersInSlices::SongOrdersInSlices(Db& db, int slot, int songsPerSlice)
    : impl_(std::make_unique<Impl>(Impl{db, slot, std::max(1, songsPerSlice), {}, false, std::nullopt})) {}
SongOrdersInSlices::~SongOrdersInSlices() = default;

bool SongOrdersInSlices::step() {
    Impl& w = *impl_;
    if (w.done) return true;
    try {
        if (w.pass.readPage(w.db, w.slot, w.songsPerSlice)) return false;
    } catch (const std::exception& e) {
        w.db.noteError(OrderPass::sql(), e);
        w.done = true;
        return true;
    }
    w.finish();
    return true;
}

const std::optional<SongOrders>& SongOrdersInSlices::result() const { return impl_->out; }

std::optional<SongOrders> readSongOrders(Db& db, int slot) {
    SongOrdersInSlices all(db, slot, std::numeric_limits<int>::max());
    while (!all.step()) {
    }
    return all.result();
}

uint64_t songChangesSeen(Db& db) {
    const RememberedOrders* kept = keptOrders(db);
    return kept ? kept->changesSeen : 0;
}

bool shouldWorkOutSongOrders(Db& db, int slot) {
    RememberedOrders* kept = keptOrders(db);
    return kept && !keepsSongOrders(db, slot) && kept->workedOutOnce.insert(slot).second;
}

void forgetSongOrders(Db& db) {
    if (RememberedOrders* kept = rememberedOrders(db)) {
        kept->bySlot.clear();
        kept->workedOutOnce.clear();
    }
}

bool keepsSongOrders(Db& db, int slot) {
    const RememberedOrders* kept = rememberedOrders(db);
    if (!kept || !kept->usable) return false;
    const auto it = kept->bySlot.find(slot);
    return it != kept->bySlot.end() && it->second.popular && it->second.best && it->second.certified &&
           it->second.lastAlbum;
}

// ---- records ------------------------------------------------------------------------------------

std::array<RecordLine, kRecordCount> readRecords(Db& db, int slot) {
    const DataRow d = readData(db, slot);
    std::array<RecordLine, kRecordCount> r;
    // The world's, fixed.
    r[0] = {.kind = RecordKind::views, .mineHolder = "-", .world = 6'770'000'000.0, .worldHolder = "'Despacito'"};
    r[1] = {.kind = RecordKind::weekViews, .mine = 0.0, .mineAfter = " ", .mineHolder = "'-'", .world = 143'000'000.0,
            .worldHolder = "'Old Town Road'"};
    r[2] = {.kind = RecordKind::albumSales, .mineHolder = "-", .world = 66'000'000.0, .worldHolder = "'Thriller'"};
    r[3] = {.kind = RecordKind::firstWeek, .mineHolder = "-", .world = 3'370'000.0, .worldHolder = "'25'"};
    // The holders of the last two are people; the game names its own.
    r[4] = {.kind = RecordKind::onChart, .mine = 0.0, .plain = true, .mineHolder = d.name, .world = 27.0,
            .worldHolder = "Kasimir Vale"};
    r[5] = {.kind = RecordKind::followers, .mine = static_cast<double>(d.followers), .mineHolder = "@" + d.nick,
            .world = 219'000'000.0, .worldHolder = "@worldfeedofficial"};

    for (const SongItem& best : readSongsAt(db, slot, mostViewed(db, slot, 1))) {
        r[0].mine = static_cast<double>(best.views2);
        r[0].mineHolder = inQuotes(best.title);
    }
    db.query(
        "SELECT views, viewst, on100 FROM records WHERE who = ? LIMIT 1",
        [&](SQLite::Statement& st) {
            r[1].mine = static_cast<double>(whole(st, 0));
            r[1].mineHolder = inQuotes(st.getColumn(1).isNull() ? std::string(kNoFeat) : text(st, 1));
            r[4].mine = static_cast<double>(whole(st, 2));
        },
        slot);
    auto bestAlbum = [&](const char* column, RecordLine& line) {
        db.query(
            std::string("SELECT ") + column + ", name FROM albums WHERE who = ? AND released = 1 AND id > ? ORDER BY " +
                numericTextOrder(column, true) + ", rowid LIMIT 1",
            [&](SQLite::Statement& st) {
                line.mine = static_cast<double>(whole(st, 0));
                line.mineHolder = inQuotes(text(st, 1));
            },
            slot, kSingles);
    };
    bestAlbum("sales", r[2]);
    bestAlbum("firstWeek", r[3]);
    return r;
}

}  // namespace versario
