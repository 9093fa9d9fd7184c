// Save files from every older version: a file made before each column addition (so it went through
// the additions before that one and none after) opens the way the game starts, ends with every
// column, keeps the values of the additions it had, gets the backfills of those it lacked, and
// then reads on every screen without a database error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/readers.h"
#include "data/savefile.h"
#include "data/schema.h"
#include "rules/homeview.h"
#include "rules/slots.h"
#include "testdb.h"

namespace versario {
namespace {

// One column addition of an older version: what a file that went through it holds in its new
// columns (the test writes its own marks, so they cannot be mistaken for a backfill), and how
// every row of the table looks after the game's backfill when the file never had it.
struct Addition {
    const char* table;
    std::vector<const char*> columns;  // with their declared type INT
    const char* marked;                // SET clause for a file that had the addition
    const char* keptWhere;             // every row matches this when the marks were kept
    const char* backfilledWhere;       // every row matches this when the game added the columns
};

const std::vector<Addition>& additions() {
    static const std::vector<Addition> steps = {
        {"songs", {"views2"}, "views2 = views + 1000", "views2 = views + 1000", "views2 = views"},
        {"data", {"label"}, "label = 7", "label = 7", "label = 1"},
        {"data", {"lp", "ep", "singles"}, "lp = 2, ep = 3, singles = 4", "lp = 2 AND ep = 3 AND singles = 4",
         "lp IS NULL AND ep IS NULL AND singles IS NULL"},
        {"songs", {"label"}, "label = 9", "label = 9", "label = 1"},
        {"albums", {"label"}, "label = 9", "label = 9", "label = 1"},
        {"data", {"beard"}, "beard = 5", "beard = 5", "beard = 1"},
        {"data", {"level"}, "level = 2", "level = 2", "level = 1"},
        // Slot 2's song is linked to slot 1's album, a link to no album of its own: the game makes
        // it a plain single again.
        {"songs", {"type", "album2"}, "type = 2, album2 = 2",
         "type = 2 AND album2 = 2 OR who = 2 AND type = 1 AND album2 = 0", "type = 1 AND album2 IS NULL"},
        {"data", {"collab1", "collab2", "collab3"}, "collab1 = 11, collab2 = 12, collab3 = 13",
         "collab1 = 11 AND collab2 = 12 AND collab3 = 13", "collab1 IS NULL AND collab2 IS NULL AND collab3 IS NULL"},
    };
    return steps;
}

// Every column of table in file order, as "name TYPE".
std::vector<std::string> columnsOf(Db& db, const std::string& table) {
    std::vector<std::string> out;
    // Table names are literals of this file or of the schema.
    db.query("PRAGMA table_info(\"" + table + "\")", [&](SQLite::Statement& st) {
        std::string type = st.getColumn(2).getString();
        if (st.getColumn(5).getInt() != 0) type += " PRIMARY KEY";
        out.push_back(st.getColumn(1).getString() + (type.empty() ? "" : " " + type));
    });
    return out;
}

std::vector<std::string> columnsOf(const TableDef& t) {
    std::vector<std::string> out;
    for (const ColumnDef& c : t.columns)
        out.push_back(std::string(c.name) + (c.type.empty() ? "" : " " + std::string(c.type)));
    return out;
}

TEST(OlderSaveFiles, AFileFromBeforeEachAdditionOpensWhole) {
    // before = k: the file went through the first k additions (k = 9: it is up to date).
    for (size_t before = 0; before <= additions().size(); ++before) {
        SCOPED_TRACE("a file from before addition " + std::to_string(before + 1));
        TestDb t(TestDb::kEmpty);
        buildPreMigrationFile(t.db());
        for (size_t i = 0; i < before; ++i) {
            const Addition& a = additions()[i];
            for (const char* column : a.columns)
                ASSERT_GE(t.db().exec(std::string("ALTER TABLE ") + a.table + " ADD COLUMN " + column + " INT"), 0);
            ASSERT_GE(t.db().exec(std::string("UPDATE ") + a.table + " SET " + a.marked), 0);
        }
        ASSERT_EQ(t.db().errorCount(), 0) << t.db().lastError();
        t.close();

        SaveFileResult opened = openSaveFile(t.dir());
        ASSERT_EQ(opened.status, SaveFileStatus::Ok) << opened.message;
        Db& db = *opened.db;
        for (const TableDef& table : schemaTables())
            EXPECT_EQ(columnsOf(db, std::string(table.name)), columnsOf(table)) << table.name;
        for (size_t i = 0; i < additions().size(); ++i) {
            const Addition& a = additions()[i];
            const std::string where = i < before ? a.keptWhere : a.backfilledWhere;
            const int64_t rows = db.scalarInt(std::string("SELECT count(*) FROM ") + a.table, -1);
            EXPECT_GT(rows, 0);
            EXPECT_EQ(db.scalarInt(std::string("SELECT count(*) FROM ") + a.table + " WHERE " + where, -1), rows)
                << a.table << ": " << where;
        }
        // Values from before every addition are untouched.
        EXPECT_DOUBLE_EQ(db.scalar("SELECT popularity FROM data WHERE who = 1", -1), 3.5);
        EXPECT_EQ(db.scalarInt("SELECT sum(views) FROM songs", -1), 75);

        // The start-up, the slot menu and the home hub read it without a single failing statement.
        ensureFirstStartRow(db);
        repairSlots(db);
        const auto slots = readSlots(db);
        EXPECT_EQ(slots[0].name, "Old One");
        EXPECT_EQ(slots[1].name, "Old Two");
        EXPECT_FALSE(slots[2].hasCareer);
        const HomeView home = readHomeView(db, 1, Lang::en);
        EXPECT_TRUE(home.exists);
        EXPECT_EQ(home.data.week, 7);
        EXPECT_EQ(home.data.beard, before > 5 ? 5 : 1);
        EXPECT_EQ(db.errorCount(), 0) << db.lastError();
    }
}

}  // namespace
}  // namespace versario
