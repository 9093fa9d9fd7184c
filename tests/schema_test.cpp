// The schema of data.db: a fresh file's tables and columns, the column additions on an older
// file with their backfills, running it again, and the numeric text order.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdio>

#include <string>
#include <vector>

#include "data/readers.h"
#include "data/schema.h"
#include "testdb.h"

namespace versario {
namespace {

// Each table as "column TYPE" in file order, written out independently of the schema code.
const std::vector<std::pair<std::string, std::vector<std::string>>> kExpected = {
    {"game", {"language", "tutorial INT", "who INT", "id INT", "sound INT"}},
    {"data", {"who INT", "name", "fullname", "nick", "signature", "cash INT", "followers INT", "popularity INT",
              "week INT", "year INT", "birth INT", "weekpoints INT", "deathyear INT", "deathWeek INT", "deathreason",
              "crimePoints INT", "crimeLimit INT", "jail INT", "out INT", "outWeek INT", "sex INT", "faceCol INT",
              "top INT", "mouth INT", "eyes INT", "eyeb INT", "eyebCol INT", "hair INT", "hairCol INT", "label INT",
              "lp INT", "ep INT", "singles INT", "beard INT", "level INT", "collab1 INT", "collab2 INT",
              "collab3 INT"}},
    {"skills", {"who INT", "lyrics INT", "flow INT", "singing INT", "selfconfidence INT"}},
    {"studio", {"who INT", "micro INT", "monitors INT", "adapt INT", "soft INT", "laptop INT", "quality INT"}},
    {"songs", {"who INT", "id INTEGER PRIMARY KEY", "title", "genre", "album INT", "power INT", "newviews INT",
               "luck INT", "feat1", "feat1power INT", "feat2", "feat2power INT", "quality INT", "released INT",
               "views INT", "month INT", "year INT", "promo INT", "grade", "views2 INT", "label INT", "type INT",
               "album2 INT"}},
    {"albums", {"who INT", "id INT", "name", "released INT", "type INT", "month INT", "year INT", "coverx INT",
                "covery INT", "size INT", "sales INT", "time INT", "firstWeek INT", "firstMonth INT", "promo INT",
                "label INT"}},
    {"actions", {"who INT", "id INTEGER PRIMARY KEY", "category INT", "name", "wp INT", "take INT", "gain1 INT",
                 "gain2 INT", "used INT", "selected INT"}},
    {"hot", {"who INT", "id INT", "score INT"}},
    {"stats", {"who INT", "week INT", "year INT", "money INT", "followers INT", "views INT", "sales INT",
               "popularity INT"}},
    {"records", {"who INT", "sales INT", "views INT", "on100 INT", "viewst"}},
    {"news", {"who INT", "id INTEGER PRIMARY KEY", "message", "month", "year INT"}},
    {"houses", {"who INT", "id INTEGER PRIMARY KEY", "cat INT", "name", "price INT", "bought INT"}},
    {"vehicles", {"who INT", "id INTEGER PRIMARY KEY", "cat INT", "name", "price INT", "bought INT"}},
    {"dataHistory", {"id INT", "name", "fullname", "cash INT", "followers INT", "year INT", "age INT",
                     "deathyear INT", "deathWeek INT", "deathreason", "jail INT", "singles INT", "albums INT"}},
    {"newsHistory", {"id INT", "id2 INT", "message", "month", "year INT"}},
    {"jail", {"who INT", "cash INT", "try INT"}},
    {"videos", {"who INT", "id INT", "title", "power INT", "luck INT", "feat1", "feat1power INT", "feat2",
                "feat2power INT", "quality INT", "views INT", "year INT", "dir INT", "album INT", "director"}},
};

// The columns of table as the file declares them, in the same form as kExpected.
std::vector<std::string> declaredColumns(Db& db, const std::string& table) {
    std::vector<std::string> out;
    db.query(
        "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid",
        [&](SQLite::Statement& st) {
            std::string c = st.getColumn(0).getString();
            std::string type = st.getColumn(1).getString();
            if (st.getColumn(2).getInt()) type += " PRIMARY KEY";
            out.push_back(type.empty() ? c : c + " " + type);
        },
        table);
    return out;
}

class SchemaTest : public DbTest {};

TEST_F(SchemaTest, FreshFileHasEveryTableAndColumnInOrder) {
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1), 17);
    std::vector<std::string> created;
    db().query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid",
               [&](SQLite::Statement& st) { created.push_back(st.getColumn(0).getString()); });
    std::vector<std::string> expectedNames;
    for (const auto& [name, columns] : kExpected) {
        expectedNames.push_back(name);
        EXPECT_EQ(declaredColumns(db(), name), columns) << name;
    }
    EXPECT_EQ(created, expectedNames);  // created in the order listed
    // A fresh file has no rows: the game row is the welcome screen's to add.
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM game", -1), 0);
}

TEST_F(SchemaTest, RunningAgainChangesNothing) {
    addCareerRow(db(), 1, "Kay");
    db().exec("INSERT INTO songs (who, title, views, views2, label, type, album2) VALUES (1, 'x', 4, 9, 0, 2, NULL)");
    const std::string before = dumpDatabase(db());
    EXPECT_TRUE(createSchema(db()));
    EXPECT_TRUE(createSchema(db()));
    EXPECT_EQ(dumpDatabase(db()), before);
}

TEST(SchemaMigration, OlderFileGainsColumnsAndBackfills) {
    TestDb t(TestDb::kEmpty);
    Db& db = t.db();
    buildPreMigrationFile(db);
    ASSERT_TRUE(createSchema(db));

    for (const auto& [name, columns] : kExpected) EXPECT_EQ(declaredColumns(db, name), columns) << name;

    // Songs: views2 copies views, label and type become 1, album2 stays empty.
    std::vector<std::string> songs;
    db.query("SELECT views, views2, label, type, album2 IS NULL FROM songs ORDER BY id", [&](SQLite::Statement& st) {
        songs.push_back(st.getColumn(0).getString() + " " + st.getColumn(1).getString() + " " +
                        st.getColumn(2).getString() + " " + st.getColumn(3).getString() + " " +
                        st.getColumn(4).getString());
    });
    EXPECT_EQ(songs, (std::vector<std::string>{"5 5 1 1 1", "70 70 1 1 1", "0 0 1 1 1"}));

    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM albums WHERE label = 1", -1), 2);
    // Careers: label, beard and level become 1; the contract and the feature requests stay empty.
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM data WHERE label = 1 AND beard = 1 AND level = 1", -1), 2);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM data WHERE lp IS NULL AND ep IS NULL AND singles IS NULL "
                           "AND collab1 IS NULL AND collab2 IS NULL AND collab3 IS NULL",
                           -1),
              2);
    // Values that were there are untouched, the real popularity included.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT popularity FROM data WHERE who = 1", -1), 3.5);
    EXPECT_EQ(db.scalarText("SELECT language FROM game", ""), "en");
    EXPECT_TRUE(readGame(db).sound) << "a file from before the sound switch keeps its sound on";

    const std::string migrated = dumpDatabase(db);
    ASSERT_TRUE(createSchema(db));
    EXPECT_EQ(dumpDatabase(db), migrated);
    EXPECT_EQ(db.errorCount(), 0) << db.lastError();
}

TEST(SchemaMigration, PartlyMigratedFileGetsOnlyTheMissingColumns) {
    // A file that went through the first additions only (it stopped at the song label).
    TestDb t(TestDb::kEmpty);
    Db& db = t.db();
    buildPreMigrationFile(db);
    db.exec("ALTER TABLE songs ADD COLUMN views2 INT");
    db.exec("UPDATE songs SET views2 = views + 1000");
    db.exec("ALTER TABLE data ADD COLUMN label INT");
    db.exec("UPDATE data SET label = 7");
    ASSERT_TRUE(createSchema(db));
    EXPECT_EQ(declaredColumns(db, "songs"), kExpected[4].second);
    EXPECT_EQ(declaredColumns(db, "data"), kExpected[1].second);
    EXPECT_EQ(db.scalarInt("SELECT min(views2 - views) FROM songs", -1), 1000);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM data WHERE label = 7 AND beard = 1", -1), 2);
    EXPECT_EQ(db.errorCount(), 0) << db.lastError();
}

// The week advance rewrites these figures of every song, video and album each week: an index that
// held one would be rewritten with every row. Files that had such indexes lose them; the indexes
// the lists are read through are made; and a file that is up to date is only read, its backfills
// not run again (a later row with an empty figure keeps it).
TEST_F(SchemaTest, NoIndexHoldsAFigureTheWeekRewrites) {
    for (const char* old : {"CREATE INDEX songsLastWeek ON songs (who, length(newviews), newviews)",
                            "CREATE INDEX songsAllTime ON songs (who, length(views2), views2)",
                            "CREATE INDEX albumsNewest ON albums (who, length(time), time)"})
        ASSERT_GE(db().exec(old), 0);
    db().exec("INSERT INTO songs (who, title, views, views2, label, type) VALUES (1, 'late', 4, NULL, NULL, NULL)");
    ASSERT_TRUE(createSchema(db()));
    std::vector<std::string> indexes;
    db().query("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name",
               [&](SQLite::Statement& st) {
                   const std::string name = st.getColumn(0).getString(), sql = st.getColumn(1).getString();
                   indexes.push_back(name);
                   for (const char* figure : {"views", "newviews", "views2", "power", "sales", "time", "firstWeek",
                                              "firstMonth", "score"}) {
                       const std::string word = std::string(figure);
                       for (size_t at = sql.find(word); at != std::string::npos; at = sql.find(word, at + 1)) {
                           const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(sql[at - 1]));
                           const size_t end = at + word.size();
                           const bool endsWord = end == sql.size() || !std::isalnum(static_cast<unsigned char>(sql[end]));
                           EXPECT_FALSE(startsWord && endsWord) << name << " holds " << figure;
                       }
                   }
               });
    EXPECT_EQ(indexes, (std::vector<std::string>{"newsHistoryNewest", "newsNewest", "songsFeaturesByDate",
                                                 "songsOnAlbum", "songsOnAlbum2", "songsReleasedByDate",
                                                 "songsSinglesByDate", "videosOnAlbum"}));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM songs WHERE views2 IS NULL AND label IS NULL", -1), 1);
}

TEST(SchemaFailure, FullDiskLeavesTheFileAsItWas) {
    // A file that cannot grow past three pages: the schema does not fit, so none of it is written.
    TestDb t(TestDb::kEmpty);
    Db& db = t.db();
    db.exec("CREATE TABLE game (language, tutorial INT, who INT, id INT)");
    ASSERT_EQ(db.scalarInt("PRAGMA max_page_count = 3", 0), 3);
    const std::string before = dumpDatabase(db);
    std::fprintf(stderr, "(a full-disk error is expected below)\n");
    EXPECT_FALSE(createSchema(db));
    EXPECT_TRUE(db.lastErrorWasStorage());
    EXPECT_EQ(db.lastErrorCode(), SQLITE_FULL);
    EXPECT_EQ(dumpDatabase(db), before);
}

TEST_F(SchemaTest, NumericTextOrder) {
    // views of stats is INT: whole numbers stay whole, 12.5 is kept as a real number.
    for (double v : {9.0, 100.0, 10.0, 12.5, 0.0}) db().exec("INSERT INTO stats (who, views) VALUES (1, ?)", v);
    auto order = [&](bool descending) {
        std::vector<std::string> out;
        db().query("SELECT views FROM stats ORDER BY " + numericTextOrder("views", descending),
                   [&](SQLite::Statement& st) { out.push_back(st.getColumn(0).getString()); });
        return out;
    };
    // The fraction's digits count towards the length, so 12.5 ranks above 100.
    EXPECT_EQ(order(true), (std::vector<std::string>{"12.5", "100", "10", "9", "0"}));
    EXPECT_EQ(order(false), (std::vector<std::string>{"0", "9", "10", "100", "12.5"}));
}

}  // namespace
}  // namespace versario
