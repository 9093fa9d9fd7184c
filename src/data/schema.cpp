// The schema of data.db: every table with its columns in file order, the column additions
// (each with its backfill) that older files go through, and the indexes the long lists are read by.
// Columns are only ever added at the end of a table, so the order below is the order in every
// file, old or new.
#include "data/schema.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/db.h"

namespace versario {

namespace {

constexpr const char* kInt = "INT";
constexpr const char* kKey = "INTEGER PRIMARY KEY";
constexpr const char* kNone = "";

constexpr ColumnDef kGame[] = {{"language", kNone}, {"tutorial", kInt}, {"who", kInt}, {"id", kInt},
                                // added by migrations
                                {"sound", kInt}};

constexpr ColumnDef kData[] = {
    {"who", kInt},        {"name", kNone},       {"fullname", kNone},    {"nick", kNone},
    {"signature", kNone}, {"cash", kInt},        {"followers", kInt},    {"popularity", kInt},
    {"week", kInt},       {"year", kInt},        {"birth", kInt},        {"weekpoints", kInt},
    {"deathyear", kInt},  {"deathWeek", kInt},   {"deathreason", kNone}, {"crimePoints", kInt},
    {"crimeLimit", kInt}, {"jail", kInt},        {"out", kInt},          {"outWeek", kInt},
    {"sex", kInt},        {"faceCol", kInt},     {"top", kInt},          {"mouth", kInt},
    {"eyes", kInt},       {"eyeb", kInt},        {"eyebCol", kInt},      {"hair", kInt},
    {"hairCol", kInt},
    // added by migrations
    {"label", kInt},      {"lp", kInt},          {"ep", kInt},           {"singles", kInt},
    {"beard", kInt},      {"level", kInt},       {"collab1", kInt},      {"collab2", kInt},
    {"collab3", kInt},
};

constexpr ColumnDef kSkills[] = {
    {"who", kInt}, {"lyrics", kInt}, {"flow", kInt}, {"singing", kInt}, {"selfconfidence", kInt}};

constexpr ColumnDef kStudio[] = {{"who", kInt},  {"micro", kInt},  {"monitors", kInt}, {"adapt", kInt},
                                 {"soft", kInt}, {"laptop", kInt}, {"quality", kInt}};

constexpr ColumnDef kSongs[] = {
    {"who", kInt},        {"id", kKey},        {"title", kNone},   {"genre", kNone},   {"album", kInt},
    {"power", kInt},      {"newviews", kInt},  {"luck", kInt},     {"feat1", kNone},   {"feat1power", kInt},
    {"feat2", kNone},     {"feat2power", kInt}, {"quality", kInt}, {"released", kInt}, {"views", kInt},
    {"month", kInt},      {"year", kInt},      {"promo", kInt},    {"grade", kNone},
    // added by migrations
    {"views2", kInt},     {"label", kInt},     {"type", kInt},     {"album2", kInt},
};

constexpr ColumnDef kAlbums[] = {
    {"who", kInt},    {"id", kInt},   {"name", kNone},  {"released", kInt},  {"type", kInt},
    {"month", kInt},  {"year", kInt}, {"coverx", kInt}, {"covery", kInt},    {"size", kInt},
    {"sales", kInt},  {"time", kInt}, {"firstWeek", kInt}, {"firstMonth", kInt}, {"promo", kInt},
    // added by migrations
    {"label", kInt},
};

constexpr ColumnDef kActions[] = {{"who", kInt},   {"id", kKey},   {"category", kInt}, {"name", kNone},
                                  {"wp", kInt},    {"take", kInt}, {"gain1", kInt},    {"gain2", kInt},
                                  {"used", kInt},  {"selected", kInt}};

constexpr ColumnDef kHot[] = {{"who", kInt}, {"id", kInt}, {"score", kInt}};

constexpr ColumnDef kStats[] = {{"who", kInt},   {"week", kInt},  {"year", kInt},  {"money", kInt},
                                {"followers", kInt}, {"views", kInt}, {"sales", kInt}, {"popularity", kInt}};

constexpr ColumnDef kRecords[] = {
    {"who", kInt}, {"sales", kInt}, {"views", kInt}, {"on100", kInt}, {"viewst", kNone}};

constexpr ColumnDef kNews[] = {
    {"who", kInt}, {"id", kKey}, {"message", kNone}, {"month", kNone}, {"year", kInt}};

constexpr ColumnDef kHouses[] = {{"who", kInt},   {"id", kKey},    {"cat", kInt},
                                 {"name", kNone}, {"price", kInt}, {"bought", kInt}};

constexpr ColumnDef kVehicles[] = {{"who", kInt},   {"id", kKey},    {"cat", kInt},
                                   {"name", kNone}, {"price", kInt}, {"bought", kInt}};

constexpr ColumnDef kDataHistory[] = {
    {"id", kInt},        {"name", kNone},      {"fullname", kNone},    {"cash", kInt},  {"followers", kInt},
    {"year", kInt},      {"age", kInt},        {"deathyear", kInt},    {"deathWeek", kInt},
    {"deathreason", kNone}, {"jail", kInt},    {"singles", kInt},      {"albums", kInt}};

constexpr ColumnDef kNewsHistory[] = {
    {"id", kInt}, {"id2", kInt}, {"message", kNone}, {"month", kNone}, {"year", kInt}};

constexpr ColumnDef kJail[] = {{"who", kInt}, {"cash", kInt}, {"try", kInt}};

constexpr ColumnDef kVideos[] = {
    {"who", kInt},        {"id", kInt},       {"title", kNone},  {"power", kInt},  {"luck", kInt},
    {"feat1", kNone},     {"feat1power", kInt}, {"feat2", kNone}, {"feat2power", kInt},
    {"quality", kInt},    {"views", kInt},    {"year", kInt},    {"dir", kInt},    {"album", kInt},
    {"director", kNone}};

const TableDef kTables[] = {
    {"game", kGame, 4},
    {"data", kData, 29},
    {"skills", kSkills, std::size(kSkills)},
    {"studio", kStudio, std::size(kStudio)},
    {"songs", kSongs, 19},
    {"albums", kAlbums, 15},
    {"actions", kActions, std::size(kActions)},
    {"hot", kHot, std::size(kHot)},
    {"stats", kStats, std::size(kStats)},
    {"records", kRecords, std::size(kRecords)},
    {"news", kNews, std::size(kNews)},
    {"houses", kHouses, std::size(kHouses)},
    {"vehicles", kVehicles, std::size(kVehicles)},
    {"dataHistory", kDataHistory, std::size(kDataHistory)},
    {"newsHistory", kNewsHistory, std::size(kNewsHistory)},
    {"jail", kJail, std::size(kJail)},
    {"videos", kVideos, std::size(kVideos)},
};

// One migration: columns added to a table, in this order, then the statement that fills the rows
// which predate them (empty when the new columns stay empty).
struct MigrationStep {
    std::string_view table;
    std::vector<std::string_view> columns;
    std::string_view backfill;
};

// The column additions in the order older files went through them. Careers and songs from before a
// column get the value that reproduces how they behaved before it existed.
const std::vector<MigrationStep>& migrationSteps() {
    static const std::vector<MigrationStep> steps = {
        {"songs", {"views2"}, "UPDATE songs SET views2 = views WHERE views2 IS NULL"},
        {"data", {"label"}, "UPDATE data SET label = 1 WHERE label IS NULL"},
        {"data", {"lp", "ep", "singles"}, ""},
        {"songs", {"label"}, "UPDATE songs SET label = 1 WHERE label IS NULL"},
        {"albums", {"label"}, "UPDATE albums SET label = 1 WHERE label IS NULL"},
        {"data", {"beard"}, "UPDATE data SET beard = 1 WHERE beard IS NULL"},
        {"data", {"level"}, "UPDATE data SET level = 1 WHERE level IS NULL"},
        {"songs", {"type", "album2"}, "UPDATE songs SET type = 1 WHERE type IS NULL"},
        {"data", {"collab1", "collab2", "collab3"}, ""},
        // The sound switch: empty reads as on, so a file from before it keeps its sound.
        {"game", {"sound"}, ""},
    };
    return steps;
}

// The indexes, and the ones older files had that are gone. No index holds a column the week
// advance rewrites for every song, video or album (views, newviews, views2, power, sales, time):
// each of those would be rewritten with every row, every week. The lists ordered by such a
// figure read it once and sort in memory.
//  - News are read newest first in the numeric text order of their ids, so home's three newest
//    and a long list's ids are read without sorting.
//  - The released songs (1) and the features (2) by date of release, and the released singles:
//    the song lists and the latest single read in that order. They are partial, so only a
//    statement that names the state as a literal uses them, and every other read of the songs
//    keeps the plan it had.
//  - An album's songs (on it, or added to it as an extra track) and its videos, for its page and
//    its release. The album alone: with the slot beside it, the planner would scan a slot's every
//    song through the index instead of the table.
constexpr const char* kIndexes[] = {
    "DROP INDEX IF EXISTS songsLastWeek",
    "DROP INDEX IF EXISTS songsAllTime",
    "DROP INDEX IF EXISTS albumsNewest",
    "CREATE INDEX IF NOT EXISTS newsNewest ON news (who, length(id), id)",
    "CREATE INDEX IF NOT EXISTS newsHistoryNewest ON newsHistory (id, length(id2), id2)",
    "CREATE INDEX IF NOT EXISTS songsReleasedByDate ON songs (who, year, month) WHERE released = 1",
    "CREATE INDEX IF NOT EXISTS songsFeaturesByDate ON songs (who, year, month) WHERE released = 2",
    "CREATE INDEX IF NOT EXISTS songsSinglesByDate ON songs (who, year, month) WHERE released = 1 AND album = 1",
    "CREATE INDEX IF NOT EXISTS songsOnAlbum ON songs (album)",
    "CREATE INDEX IF NOT EXISTS songsOnAlbum2 ON songs (album2)",
    "CREATE INDEX IF NOT EXISTS videosOnAlbum ON videos (album)",
};

// A single added to an album as an extra track whose album is gone.
constexpr const char* kDanglingSingles =
    "type = 2 AND album2 > 1 AND NOT EXISTS "
    "(SELECT 1 FROM albums WHERE albums.who = songs.who AND albums.id = songs.album2)";

std::string columnSql(const ColumnDef& c) {
    std::string s(c.name);
    if (!c.type.empty()) {
        s += ' ';
        s += c.type;
    }
    return s;
}

// CREATE TABLE IF NOT EXISTS with the columns the table was first created with.
std::string createSql(const TableDef& t) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(t.name) + " (";
    for (size_t i = 0; i < t.createdColumns; ++i) {
        if (i) sql += ", ";
        sql += columnSql(t.columns[i]);
    }
    return sql + ")";
}

const ColumnDef* findColumn(const TableDef& t, std::string_view name) {
    for (const auto& c : t.columns)
        if (c.name == name) return &c;
    return nullptr;
}

bool hasColumn(Db& db, std::string_view table, std::string_view column) {
    return db.scalarInt("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?", 0, table, column) > 0;
}

}  // namespace

std::span<const TableDef> schemaTables() { return kTables; }

const TableDef* findTable(std::string_view name) {
    for (const auto& t : kTables)
        if (t.name == name) return &t;
    return nullptr;
}

bool createSchema(Db& db) {
    return db.transaction([&] {
        for (const auto& t : kTables)
            if (db.exec(createSql(t)) < 0) return false;
        // The columns a table was created with are read once; a step's backfill runs only in the
        // migration that adds its columns, so a file that is up to date is only read here.
        for (const auto& step : migrationSteps()) {
            const TableDef* table = findTable(step.table);
            bool added = false;
            for (std::string_view name : step.columns) {
                if (hasColumn(db, step.table, name)) continue;
                const ColumnDef* column = findColumn(*table, name);
                std::string sql = "ALTER TABLE " + std::string(step.table) + " ADD COLUMN " + columnSql(*column);
                if (db.exec(sql) < 0) return false;
                added = true;
            }
            if (added && !step.backfill.empty() && db.exec(step.backfill) < 0) return false;
        }
        // A single added to an album as an extra track whose album is gone (an older version
        // deleted albums without releasing them) is a plain single again, so that the album that
        // next gets the id does not inherit it.
        // It is looked for first, so that a file with none is not written to.
        const std::string dangling = kDanglingSingles;
        if (db.scalarInt("SELECT EXISTS (SELECT 1 FROM songs WHERE " + dangling + ")", 0) != 0 &&
            db.exec("UPDATE songs SET type = 1, album2 = 0 WHERE " + dangling) < 0)
            return false;
        for (const char* index : kIndexes)
            if (db.exec(index) < 0) return false;
        return true;
    });
}

}  // namespace versario

namespace versario {

bool schemaShapeMatches(Db& db) {
    for (const TableDef& table : schemaTables()) {
        std::vector<std::string> columns;
        const bool read = db.query(
            "SELECT name FROM pragma_table_info(?) ORDER BY cid",
            [&](SQLite::Statement& st) { columns.push_back(st.getColumn(0).getString()); }, std::string(table.name));
        if (!read) return false;
        if (columns.empty()) continue;  // not there yet
        if (columns.size() < table.createdColumns) return false;
        const size_t known = std::min(columns.size(), table.columns.size());
        for (size_t i = 0; i < known; ++i)
            if (columns[i] != table.columns[i].name) return false;
    }
    return true;
}

namespace {

// The name in one of the index statements, and how the file keeps a created index's statement
// ("CREATE INDEX name ON ...": SQLite keeps the text from the name on, without IF NOT EXISTS).
struct IndexStatement {
    bool created = false;
    std::string name;
    std::string stored;  // for a created one
};
IndexStatement parseIndexStatement(std::string_view sql) {
    constexpr std::string_view kCreate = "CREATE INDEX IF NOT EXISTS ", kDrop = "DROP INDEX IF EXISTS ";
    IndexStatement out;
    out.created = sql.substr(0, kCreate.size()) == kCreate;
    const std::string_view rest = sql.substr(out.created ? kCreate.size() : kDrop.size());
    out.name = std::string(rest.substr(0, rest.find(' ')));
    if (out.created) out.stored = "CREATE INDEX " + std::string(rest);
    return out;
}

bool hasIndex(Db& db, const std::string& name, std::string* sql = nullptr) {
    bool found = false;
    db.query("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", [&](SQLite::Statement& st) {
        found = true;
        if (sql) *sql = st.getColumn(0).isNull() ? std::string() : st.getColumn(0).getString();
    }, name);
    return found;
}

}  // namespace

bool schemaIsCurrent(Db& db) {
    for (const TableDef& table : kTables)
        for (const ColumnDef& column : table.columns)
            if (!hasColumn(db, table.name, column.name)) return false;
    for (const char* index : kIndexes) {
        const IndexStatement s = parseIndexStatement(index);
        if (hasIndex(db, s.name) != s.created) return false;
    }
    return db.scalarInt(std::string("SELECT EXISTS (SELECT 1 FROM songs WHERE ") + kDanglingSingles + ")", 1) == 0;
}

bool indexesAreTheGames(Db& db) {
    for (const char* index : kIndexes) {
        const IndexStatement s = parseIndexStatement(index);
        std::string sql;
        if (s.created && hasIndex(db, s.name, &sql) && sql != s.stored) return false;
    }
    return true;
}

}  // namespace versario
