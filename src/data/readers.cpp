// Readers for the rows screens read when they are built. Columns are read by name; an empty
// (NULL) column, such as album2 or the contract columns of an older career, reads as 0 or "".
#include "data/readers.h"

#include <algorithm>
#include <climits>

#include "data/db.h"
#include "data/lookcounts.h"
#include "data/tenths.h"

namespace versario {

namespace {

std::string text(SQLite::Statement& st, const char* column) {
    const SQLite::Column c = st.getColumn(column);
    return c.isNull() ? std::string() : c.getString();
}

// Whole numbers; a value stored as text or as a real number is converted the database's way, and
// held to [lo, hi] (by default the range of int, so a 64-bit value is never cut to its low bits).
int whole(SQLite::Statement& st, const char* column, int lo = INT_MIN, int hi = INT_MAX) {
    const SQLite::Column c = st.getColumn(column);
    const int64_t v = c.isNull() ? 0 : c.getInt64();
    return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

int week(SQLite::Statement& st, const char* column) { return whole(st, column, 1, kWeeksPerYear); }
int year(SQLite::Statement& st, const char* column) { return whole(st, column, kFirstYear, kLastYear); }
// A look: 1 to the count of its catalogue.
int look(SQLite::Statement& st, const char* column, int count) { return whole(st, column, 1, count); }
// A date that is 0 when there is none (the release of an artist who is not in prison).
int optionalYear(SQLite::Statement& st, const char* column) {
    const int v = whole(st, column);
    return v == 0 ? 0 : std::clamp(v, kFirstYear, kLastYear);
}
int optionalWeek(SQLite::Statement& st, const char* column) { return whole(st, column, 0, kWeeksPerYear); }

// Whether the column holds a number: an empty value, a text that is not one, or a blob is missing.
bool isNumber(SQLite::Statement& st, const char* column) {
    const SQLite::Column c = st.getColumn(column);
    return c.isInteger() || c.isFloat();
}

int64_t whole64(SQLite::Statement& st, const char* column) {
    const SQLite::Column c = st.getColumn(column);
    return c.isNull() ? 0 : c.getInt64();
}

double real(SQLite::Statement& st, const char* column) {
    const SQLite::Column c = st.getColumn(column);
    return c.isNull() ? 0.0 : c.getDouble();
}

HistoryCareer historyCareerFrom(SQLite::Statement& st) {
    HistoryCareer h;
    h.id = whole(st, "id");
    h.name = text(st, "name");
    h.fullname = text(st, "fullname");
    h.cash = whole64(st, "cash");
    h.followers = whole64(st, "followers");
    h.year = year(st, "year");
    h.age = whole(st, "age", 0, kLastYear - kFirstYear);
    h.deathyear = optionalYear(st, "deathyear");
    h.deathWeek = optionalWeek(st, "deathWeek");
    h.deathreason = text(st, "deathreason");
    h.jail = careerFromCode(whole(st, "jail"));
    h.singles = whole(st, "singles");
    h.albums = whole(st, "albums");
    return h;
}

}  // namespace

GameRow readGame(Db& db) {
    GameRow g;
    // game holds one row; should a damaged file hold more, the first one counts.
    // Every column: a file the welcome screen has not brought up to date yet has no sound column.
    db.query("SELECT * FROM game ORDER BY rowid LIMIT 1", [&](SQLite::Statement& st) {
        g.exists = true;
        g.language = text(st, "language");  // the first start's number 0 reads as "0"
        g.tutorial = whole(st, "tutorial");
        g.who = whole(st, "who");
        g.id = whole(st, "id");
        for (int i = 0; i < st.getColumnCount(); ++i)
            if (std::string_view(st.getColumnName(i)) == "sound")
                g.sound = st.getColumn(i).isNull() || st.getColumn(i).getInt64() != 0;
    });
    return g;
}

int currentSlot(Db& db) { return readGame(db).who; }

DataRow readData(Db& db, int slot) {
    DataRow d;
    db.query(
        "SELECT * FROM data WHERE who = ? ORDER BY rowid LIMIT 1",
        [&](SQLite::Statement& st) {
            d.exists = true;
            d.who = whole(st, "who");
            d.name = text(st, "name");
            d.fullname = text(st, "fullname");
            d.nick = text(st, "nick");
            d.signature = text(st, "signature");
            d.cash = whole64(st, "cash");
            d.followers = whole64(st, "followers");
            d.popularity = atTenth(real(st, "popularity"));  // it moves in tenths
            for (const char* key : {"week", "year", "birth", "deathyear", "deathWeek"})
                d.damaged = d.damaged || !isNumber(st, key);
            d.week = week(st, "week");
            d.year = year(st, "year");
            d.birth = year(st, "birth");
            d.weekpoints = whole64(st, "weekpoints");
            d.deathyear = year(st, "deathyear");
            d.deathWeek = week(st, "deathWeek");
            d.deathreason = text(st, "deathreason");
            d.crimePoints = whole64(st, "crimePoints");
            d.crimeLimit = whole64(st, "crimeLimit");
            d.jail = careerFromCode(whole(st, "jail"));
            d.out = optionalYear(st, "out");
            d.outWeek = optionalWeek(st, "outWeek");
            d.sex = sexFromCode(whole(st, "sex"));
            d.faceCol = look(st, "faceCol", kSkinColourCount);
            d.top = look(st, "top", kTopCount);
            d.mouth = look(st, "mouth", kMouthCount);
            d.eyes = look(st, "eyes", kEyeShapeCount);
            d.eyeb = look(st, "eyeb", kEyebrowCount);
            d.eyebCol = look(st, "eyebCol", kHairColourCount);
            d.hair = look(st, "hair", kHairStyleCount);
            d.hairCol = look(st, "hairCol", kHairColourCount);
            d.label = whole(st, "label");
            d.lp = whole(st, "lp");
            d.ep = whole(st, "ep");
            d.singles = whole(st, "singles");
            d.beard = look(st, "beard", kBeardCount);
            d.level = whole(st, "level");
            d.collab1 = whole(st, "collab1");
            d.collab2 = whole(st, "collab2");
            d.collab3 = whole(st, "collab3");
        },
        slot);
    return d;
}

SkillsRow readSkills(Db& db, int slot) {
    SkillsRow s;
    db.query(
        "SELECT who, lyrics, flow, singing, selfconfidence FROM skills WHERE who = ? ORDER BY rowid LIMIT 1",
        [&](SQLite::Statement& st) {
            s.exists = true;
            s.who = whole(st, "who");
            s.lyrics = whole(st, "lyrics", 0, kMaxSkill);
            s.flow = whole(st, "flow", 0, kMaxSkill);
            s.singing = whole(st, "singing", 0, kMaxSkill);
            s.selfconfidence = whole(st, "selfconfidence", 0, kMaxSkill);
        },
        slot);
    return s;
}

StudioRow readStudio(Db& db, int slot) {
    StudioRow s;
    db.query(
        "SELECT who, micro, monitors, adapt, soft, laptop, quality FROM studio WHERE who = ? ORDER BY rowid LIMIT 1",
        [&](SQLite::Statement& st) {
            s.exists = true;
            s.who = whole(st, "who");
            s.micro = whole(st, "micro");
            s.monitors = whole(st, "monitors");
            s.adapt = whole(st, "adapt");
            s.soft = whole(st, "soft");
            s.laptop = whole(st, "laptop");
            s.quality = real(st, "quality");
        },
        slot);
    return s;
}

std::vector<HistoryCareer> readHistoryCareers(Db& db) {
    std::vector<HistoryCareer> out;
    db.query("SELECT * FROM dataHistory ORDER BY rowid",
             [&](SQLite::Statement& st) { out.push_back(historyCareerFrom(st)); });
    return out;
}

std::optional<HistoryCareer> readHistoryCareer(Db& db, int id) {
    std::optional<HistoryCareer> out;
    // A finished career takes the career counter current when it is ended, so two careers ended
    // with no new one started between them share an id; the page shows the last one written.
    db.query(
        "SELECT * FROM dataHistory WHERE id = ? ORDER BY rowid",
        [&](SQLite::Statement& st) { out = historyCareerFrom(st); }, id);
    return out;
}

namespace {

HistoryNews historyNewsFrom(SQLite::Statement& st) {
    HistoryNews n;
    n.id = whole(st, "id");
    n.id2 = whole64(st, "id2");
    n.message = text(st, "message");
    n.month = week(st, "month");
    n.year = year(st, "year");
    return n;
}

}  // namespace

std::vector<HistoryNews> readHistoryNews(Db& db, int id) {
    std::vector<HistoryNews> out;
    db.query(
        "SELECT id, id2, message, month, year FROM newsHistory WHERE id = ? ORDER BY " +
            numericTextOrder("id2", true),
        [&](SQLite::Statement& st) { out.push_back(historyNewsFrom(st)); }, id);
    return out;
}

std::vector<int64_t> readHistoryNewsRows(Db& db, int id) {
    std::vector<int64_t> out;
    db.query(
        "SELECT rowid FROM newsHistory WHERE id = ? ORDER BY " + numericTextOrder("id2", true),
        [&](SQLite::Statement& st) { out.push_back(st.getColumn(0).getInt64()); }, id);
    return out;
}

std::vector<HistoryNews> readHistoryNewsAt(Db& db, std::span<const int64_t> rowids) {
    std::vector<HistoryNews> out;
    out.reserve(rowids.size());
    for (const int64_t rowid : rowids)
        db.query(
            "SELECT id, id2, message, month, year FROM newsHistory WHERE rowid = ?",
            [&](SQLite::Statement& st) { out.push_back(historyNewsFrom(st)); }, static_cast<long long>(rowid));
    return out;
}

}  // namespace versario
