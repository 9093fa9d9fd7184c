// Starting a career: every first row NewGame writes, typed texts kept exactly, the career counter,
// the first week's offer, and a failed start leaving nothing behind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/activities.h"
#include "data/houses.h"
#include "data/vehicles.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

class NewGameTest : public DbTest {
protected:
    void SetUp() override {
        // The settings row as the welcome screen and the slot menu leave it.
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 0, 1, 0)");
    }
    // Every column of one row as text ("NULL" for an empty value), for compact comparisons.
    std::vector<std::string> row(const std::string& sql, int slot) {
        std::vector<std::string> out;
        db().query(
            sql,
            [&](SQLite::Statement& st) {
                for (int i = 0; i < st.getColumnCount(); ++i)
                    out.push_back(st.getColumn(i).isNull() ? "NULL" : st.getColumn(i).getString());
            },
            slot);
        return out;
    }
    int64_t count(const std::string& table, int slot) {
        return db().scalarInt("SELECT count(*) FROM " + table + " WHERE who = ?", -1, slot);
    }
};

TEST_F(NewGameTest, UntouchedFormWritesEveryFirstRow) {
    PinnedRng rng;
    for (int v : {17, 6, 7, 8, 9}) rng.pushInt(v);  // crime limit, then lyrics, flow, singing, confidence
    NewCareerForm form;
    form.death = {2050, 12};
    ASSERT_EQ(NewGame(db(), 1, Lang::en, form, rng), NewGameResult::ok);

    const std::vector<std::string> data = {
        "1",  "Young Rapper", "John Rap", "rapper", "Rapper", "0", "0", "1", "1", "2020", "2002", "100", "2050",
        "12", "Age", "0", "17", "0", "0", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "0", "0", "0",
        "1",  "2", "0", "0", "0"};
    EXPECT_EQ(row("SELECT * FROM data WHERE who = ?", 1), data);
    EXPECT_EQ(row("SELECT * FROM skills WHERE who = ?", 1), (std::vector<std::string>{"1", "6", "7", "8", "9"}));
    EXPECT_EQ(row("SELECT * FROM game WHERE ? > 0", 1), (std::vector<std::string>{"en", "0", "1", "1", "NULL"}));
    EXPECT_EQ(row("SELECT * FROM studio WHERE who = ?", 1),
              (std::vector<std::string>{"1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(row("SELECT * FROM albums WHERE who = ?", 1),
              (std::vector<std::string>{"1", "1", "Single", "1", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0",
                                        "0", "0"}));
    EXPECT_EQ(row("SELECT * FROM records WHERE who = ?", 1), (std::vector<std::string>{"1", "0", "0", "0", "-"}));
    EXPECT_EQ(row("SELECT * FROM stats WHERE who = ?", 1),
              (std::vector<std::string>{"1", "1", "2020", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(row("SELECT * FROM jail WHERE who = ?", 1), (std::vector<std::string>{"1", "0", "0"}));

    // Exactly one row of each one-row table, the catalogues whole, the chart's hundred rivals.
    for (const char* table : {"data", "skills", "studio", "albums", "records", "stats", "jail"})
        EXPECT_EQ(count(table, 1), 1) << table;
    EXPECT_EQ(count("vehicles", 1), kVehicleCount);
    EXPECT_EQ(count("houses", 1), kHouseCount);
    EXPECT_EQ(count("actions", 1), kActivityCount);
    EXPECT_EQ(count("hot", 1), 100);
    EXPECT_EQ(count("songs", 1) + count("news", 1) + count("videos", 1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM game", -1), 1);

    // The chart: ids -1 to -100 in that order, all with score 0.
    std::vector<int64_t> hot;
    db().query("SELECT id, score FROM hot WHERE who = 1 ORDER BY rowid", [&](SQLite::Statement& st) {
        hot.push_back(st.getColumn(0).getInt64());
        EXPECT_EQ(st.getColumn(1).getInt64(), 0);
    });
    ASSERT_EQ(hot.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(hot[i], -(i + 1));

    // Catalogues in order, with database-assigned ids and nothing bought.
    size_t i = 0;
    db().query("SELECT name, cat, price, bought FROM vehicles WHERE who = 1 ORDER BY id", [&](SQLite::Statement& st) {
        ASSERT_LT(i, kVehicles.size());
        EXPECT_EQ(st.getColumn(0).getString(), kVehicles[i].name);
        EXPECT_EQ(st.getColumn(1).getInt(), kVehicles[i].cat);
        EXPECT_EQ(st.getColumn(2).getInt(), kVehicles[i].price);
        EXPECT_EQ(st.getColumn(3).getInt(), 0);
        ++i;
    });
    i = 0;
    db().query("SELECT name, cat, price, bought FROM houses WHERE who = 1 ORDER BY id", [&](SQLite::Statement& st) {
        ASSERT_LT(i, kHouses.size());
        EXPECT_EQ(st.getColumn(0).getString(), kHouses[i].name);
        EXPECT_EQ(st.getColumn(1).getInt(), kHouses[i].cat);
        EXPECT_EQ(st.getColumn(2).getInt(), kHouses[i].price);
        EXPECT_EQ(st.getColumn(3).getInt(), 0);
        ++i;
    });
    i = 0;
    db().query("SELECT category, name, wp, take, gain1, gain2, used FROM actions WHERE who = 1 ORDER BY id",
               [&](SQLite::Statement& st) {
                   ASSERT_LT(i, kActivities.size());
                   const auto& a = kActivities[i];
                   EXPECT_EQ(st.getColumn(0).getInt(), a.category);
                   EXPECT_EQ(st.getColumn(1).getString(), activityName(a, Lang::en));
                   EXPECT_EQ(st.getColumn(2).getInt(), a.wp);
                   EXPECT_EQ(st.getColumn(3).getInt(), a.take);
                   EXPECT_EQ(st.getColumn(4).getDouble(), a.gain1);
                   EXPECT_EQ(st.getColumn(5).getInt(), a.gain2);
                   EXPECT_EQ(st.getColumn(6).getInt(), 0);
                   ++i;
               });
    EXPECT_EQ(i, kActivities.size());
    // Whole gains are stored as integers; only marketing's half points are reals.
    EXPECT_EQ(db().scalarText("SELECT typeof(gain1) FROM actions WHERE who = 1 AND name = 'SEND EMAILS'", ""), "real");
    EXPECT_EQ(db().scalarText("SELECT typeof(gain1) FROM actions WHERE who = 1 AND name = 'POSTERS'", ""), "integer");
}

TEST_F(NewGameTest, TypedTextsAreStoredExactlyAsTyped) {
    Rng rng(3);
    NewCareerForm form;
    form.nickname = "Lil' \"Quote\"";
    form.fullName = "x'); DROP TABLE data; --";
    form.socialName = "";
    form.signature = "  Zażółć gęślą jaźń  ";
    form.age = 14;
    form.year = 2005;
    form.sex = Sex::woman;
    form.death = drawDeathDate(rng);
    ASSERT_EQ(NewGame(db(), 2, Lang::en, form, rng), NewGameResult::ok);
    EXPECT_EQ(row("SELECT name, fullname, nick, signature, birth, sex, year FROM data WHERE who = ?", 2),
              (std::vector<std::string>{"Lil' \"Quote\"", "x'); DROP TABLE data; --", "", "  Zażółć gęślą jaźń  ",
                                        "1991", "2", "2005"}));
    EXPECT_EQ(db().scalarText("SELECT typeof(nick) FROM data WHERE who = 2", ""), "text");
    const int64_t deathYear = db().scalarInt("SELECT deathyear FROM data WHERE who = 2", 0);
    EXPECT_GE(deathYear, 2022);
    EXPECT_LE(deathYear, 2090);
}

TEST_F(NewGameTest, CareerCounterCountsEveryCareerOnTheDevice) {
    Rng rng(5);
    ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    EXPECT_EQ(row("SELECT * FROM game WHERE ? > 0", 1), (std::vector<std::string>{"en", "0", "1", "1", "NULL"}));
    ASSERT_EQ(NewGame(db(), 3, Lang::fr, NewCareerForm{}, rng), NewGameResult::ok);
    EXPECT_EQ(row("SELECT * FROM game WHERE ? > 0", 1), (std::vector<std::string>{"fr", "0", "3", "2", "NULL"}));
    // A device whose settings row went missing starts counting at 1 again, with one row.
    db().exec("DELETE FROM game");
    ASSERT_EQ(NewGame(db(), 2, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    EXPECT_EQ(row("SELECT * FROM game WHERE ? > 0", 1), (std::vector<std::string>{"en", "0", "2", "1", "NULL"}));
    // The two careers keep their own rows.
    EXPECT_EQ(count("actions", 1), kActivityCount);
    EXPECT_EQ(count("actions", 3), kActivityCount);
    EXPECT_EQ(count("hot", 3), 100);
}

TEST_F(NewGameTest, FirstWeekOffersNoPerformance) {
    // Whatever the drawn skills, the first week's bar is fixed: even the top skills offer no concert.
    PinnedRng rng;
    for (int v : {5, 15, 15, 15, 15}) rng.pushInt(v);
    ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    std::map<int, int> offered;
    db().query("SELECT category, count(*) FROM actions WHERE who = 1 AND selected = 1 GROUP BY category",
               [&](SQLite::Statement& st) { offered[st.getColumn(0).getInt()] = st.getColumn(1).getInt(); });
    EXPECT_EQ(offered, (std::map<int, int>{{1, 4}, {2, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 1}}));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE who = 1 AND used <> 0", -1), 0);
}

TEST_F(NewGameTest, ActivityNamesStayInTheLanguageOfCreation) {
    Rng rng(9);
    ASSERT_EQ(NewGame(db(), 1, Lang::pl, NewCareerForm{}, rng), NewGameResult::ok);
    EXPECT_EQ(db().scalarText("SELECT language FROM game", ""), "pl");
    // The player switches to English: the settings change, the stored names do not.
    db().exec("UPDATE game SET language = 'en'");
    std::vector<std::string> names;
    db().query("SELECT name FROM actions WHERE who = 1 ORDER BY id",
               [&](SQLite::Statement& st) { names.push_back(st.getColumn(0).getString()); });
    ASSERT_EQ(names.size(), kActivities.size());
    EXPECT_EQ(names[4], "PRACA (FAST FOOD)");
    EXPECT_EQ(names[33], "WALKA (BOXING)");
    EXPECT_EQ(names[50], "SNIPPET");
    EXPECT_EQ(names[57], "KAUCJA");
}

TEST_F(NewGameTest, FailedStartLeavesNothingBehind) {
    allowDbErrors();
    // The chart's rows are written late in the start; a chart table that refuses them fails the
    // start after most rows are in.
    db().exec("DROP TABLE hot");
    db().exec("CREATE TABLE hot (who INT, id INT CHECK (id > 0), score INT)");
    const std::string before = dumpDatabase(db());
    Rng rng(2);
    EXPECT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::storageFailure);
    EXPECT_EQ(dumpDatabase(db()), before);

    // Once the cause is gone the same slot starts normally.
    db().exec("DROP TABLE hot");
    db().exec("CREATE TABLE hot (who INT, id INT, score INT)");
    EXPECT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    EXPECT_EQ(count("hot", 1), 100);
}

TEST_F(NewGameTest, ASlotWithACareerIsNotOverwritten) {
    addCareerRow(db(), 2, "Someone");
    const std::string before = dumpDatabase(db());
    Rng rng(4);
    EXPECT_EQ(NewGame(db(), 2, Lang::en, NewCareerForm{}, rng), NewGameResult::slotTaken);
    EXPECT_EQ(dumpDatabase(db()), before);
}

TEST_F(NewGameTest, LeftoversOfAnIncompletelyRemovedCareerAreCleared) {
    // Rows of slot 2 without a career row, beside a real career in slot 1.
    Rng rng(6);
    ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    db().exec("INSERT INTO actions (who, category, name) VALUES (2, 7, 'BAIL')");
    db().exec("INSERT INTO hot (who, id, score) VALUES (2, 5, 1000)");
    db().exec("INSERT INTO news (who, message, month, year) VALUES (2, 'old news', 3, 2010)");
    ASSERT_EQ(NewGame(db(), 2, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    EXPECT_EQ(count("actions", 2), kActivityCount);
    EXPECT_EQ(count("hot", 2), 100);
    EXPECT_EQ(count("news", 2), 0);
    EXPECT_EQ(count("actions", 1), kActivityCount);
}

TEST(DeathDate, DrawsYearThenWeekWithinTheirRanges) {
    PinnedRng low(true), high(true);
    low.pushInt(2);
    low.pushInt(1);
    high.pushInt(70);
    high.pushInt(48);
    EXPECT_EQ(drawDeathDate(low).year, 2022);
    DeathDate d = drawDeathDate(high);
    EXPECT_EQ(d.year, 2090);
    EXPECT_EQ(d.week, 48);
    Rng rng(11);
    for (int i = 0; i < 500; ++i) {
        DeathDate r = drawDeathDate(rng);
        ASSERT_GE(r.year, 2022);
        ASSERT_LE(r.year, 2090);
        ASSERT_GE(r.week, 1);
        ASSERT_LE(r.week, 48);
    }
}

}  // namespace
}  // namespace versario

namespace versario {
namespace {

TEST_F(NewGameTest, FullDiskIsReportedAndLeavesNothingBehind) {
    allowDbErrors();
    // Small pages, and a file that may not grow by a single one: the career's rows cannot all be
    // written.
    db().exec("PRAGMA page_size = 512");
    db().exec("VACUUM");
    ASSERT_EQ(db().scalarInt("PRAGMA page_size", 0), 512);
    const int64_t pages = db().scalarInt("PRAGMA page_count", 0);
    db().scalarInt("PRAGMA max_page_count = " + std::to_string(pages), 0);
    const std::string before = dumpDatabase(db());
    Rng rng(2);
    EXPECT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::storageFailure);
    EXPECT_TRUE(db().lastErrorWasStorage());
    EXPECT_EQ(dumpDatabase(db()), before);
}

}  // namespace
}  // namespace versario
