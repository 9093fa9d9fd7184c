// The week advance: views, sales, earnings, statistics, the chart, records, the calendar, death,
// release from prison, feature requests, and that a failing week leaves the file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/readers.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"
#include "testdb.h"

namespace versario {
namespace {

// A song as the tests need it; every other column takes the value of a new song.
struct SongSpec {
    double luck = 1.5;
    int power = 100;
    double quality = 20;
    int released = 1;
    int album = 1;
    int album2 = 0;
    int label = 1;
    double feat1power = 1;
    double feat2power = 1;
    std::string title = "Song";
};

class WeekAdvanceTest : public DbTest {
  protected:
    void SetUp() override { makeCareer(1); }

    // A career in week 1 of 2015 (popularity 1, no followers, level 2) with its records row, first
    // stats row, pseudo-album and the hundred rival entries; no activities, so the weekly offer
    // makes no draw.
    void makeCareer(int slot) {
        addCareerRow(db(), slot, "MC Test");
        db().exec("INSERT INTO skills VALUES (?, 10, 10, 10, 10)", slot);
        db().exec("INSERT INTO records (who, sales, views, on100, viewst) VALUES (?, 0, 0, 0, '-')", slot);
        addStats(slot, 1, 2015);
        db().exec(
            "INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, "
            "time, "
            "firstWeek, firstMonth, promo, label) VALUES (?, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0)",
            slot);
        for (int i = 1; i <= 100; ++i)
            db().exec("INSERT INTO hot (who, id, score) VALUES (?, ?, 0)", slot, -i);
    }
    void addStats(int slot, int week, int year) {
        db().exec(
            "INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
            "VALUES (?, ?, ?, 0, 0, 0, 0, 0)",
            slot, week, year);
    }
    void setData(const std::string& assignments, int slot = 1) {
        // Test-only: the assignments are literals written in this file.
        db().exec("UPDATE data SET " + assignments + " WHERE who = ?", slot);
    }
    int64_t addSong(const SongSpec& s, int slot = 1) {
        db().exec(
            "INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, "
            "feat2, "
            "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
            "VALUES (?, NULL, ?, 'Trap', ?, ?, 0, ?, '-', ?, '-', ?, ?, ?, 0, 1, 2015, 0, '3', 0, ?, 1, ?)",
            slot, s.title, s.album, s.power, s.luck, s.feat1power, s.feat2power, s.quality, s.released,
            s.label, s.album2);
        return db().scalarInt("SELECT max(id) FROM songs", 0);
    }
    void addAlbum(int id, int released, int64_t sales, int time, int slot = 1) {
        db().exec(
            "INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, "
            "time, "
            "firstWeek, firstMonth, promo, label) VALUES (?, ?, 'Album', ?, 1, 1, 2015, 0, 0, 0, ?, ?, -1, "
            "-1, 0, 1)",
            slot, id, released, sales, time);
    }
    void addVideo(int64_t songId, const std::string& title, double luck, int power, double dir, int album) {
        db().exec(
            "INSERT INTO videos (who, id, title, power, luck, feat1, feat1power, feat2, feat2power, quality, "
            "views, "
            "year, dir, album, director) VALUES (1, ?, ?, ?, ?, '-', 1, '-', 1, 20, 0, 2015, ?, ?, 'Dir')",
            songId, title, power, luck, dir, album);
    }
    int64_t songInt(int64_t id, const char* column) {
        // Test-only: column names are literals of this file.
        return db().scalarInt(std::string("SELECT ") + column + " FROM songs WHERE id = ?", -1, id);
    }
    double statsReal(int week, int year, const char* column) {
        return db().scalar(
            std::string("SELECT ") + column + " FROM stats WHERE who = 1 AND week = ? AND year = ?", -1.0,
            week, year);
    }
    std::vector<std::string> news(int slot = 1) {
        std::vector<std::string> out;
        db().query(
            "SELECT message || ' @' || month || '/' || year FROM news WHERE who = ? ORDER BY id",
            [&](SQLite::Statement& st) { out.push_back(st.getColumn(0).getString()); }, slot);
        return out;
    }
    WeekAdvanceResult advance(Rng& rng, Lang lang = Lang::en, int slot = 1) {
        return showBlackScreen(db(), slot, lang, rng);
    }
};

// Rivals: -1 gets `lowest`, the other 99 get `others` (factor 10 times the base gives the base).
void pinRivals(PinnedRng& rng, int64_t lowest = 2'500'000, int64_t others = 3'000'000) {
    for (int i = 1; i <= 100; ++i) {
        rng.pushInt(10);
        rng.pushInt(i == 1 ? lowest : others);
    }
}

TEST_F(WeekAdvanceTest, WorkedExampleUnderEachLabel) {
    struct Case {
        int label;
        int album;  // 1 a single, 2 on an album
        int64_t cash;
    } cases[] = {{1, 1, 11}, {11, 1, 1}, {1, 2, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE("label " + std::to_string(c.label) + " album " + std::to_string(c.album));
        db().exec("DELETE FROM songs");
        db().exec("DELETE FROM albums WHERE id > 1");
        db().exec("DELETE FROM stats");
        addStats(1, 1, 2015);
        setData("popularity = 10.5, cash = 0, followers = 0, week = 1, year = 2015");
        if (c.album == 2) addAlbum(2, 1, 0, 5);
        SongSpec spec;
        spec.label = c.label;
        spec.album = c.album;
        const int64_t id = addSong(spec);

        PinnedRng rng;
        rng.pushInt(5);                     // popularity 10.5 falls by 0.5 to 10
        rng.pushInt(1);                     // follower growth
        rng.pushInt(10);                    // the view draw: 1.0
        if (c.album == 2) rng.pushInt(10);  // sales draw: 2.0
        const WeekAdvanceResult r = advance(rng);
        ASSERT_TRUE(r.ok());

        EXPECT_EQ(songInt(id, "views"), 375);
        EXPECT_EQ(songInt(id, "views2"), 375);
        EXPECT_EQ(songInt(id, "newviews"), 375);
        EXPECT_EQ(songInt(id, "power"), 98);
        const DataRow d = readData(db(), 1);
        EXPECT_EQ(d.cash, c.cash);
        EXPECT_DOUBLE_EQ(d.popularity, 10);
        EXPECT_EQ(d.followers, 10);  // floor(10 x 1 + 0)
        EXPECT_EQ(statsReal(1, 2015, "money"), c.cash);
        EXPECT_EQ(statsReal(1, 2015, "views"), 375);
        EXPECT_EQ(statsReal(1, 2015, "followers"), 10);
        EXPECT_DOUBLE_EQ(statsReal(1, 2015, "popularity"), 10);
        if (c.album == 2) {
            EXPECT_EQ(db().scalarInt("SELECT sales FROM albums WHERE id = 2", -1), 0);
            EXPECT_DOUBLE_EQ(statsReal(1, 2015, "sales"), 0.5);
            EXPECT_DOUBLE_EQ(r.sales, 0.5);
        }
        EXPECT_EQ(r.money, c.cash);
        EXPECT_EQ(r.views, 375);
    }
}

TEST_F(WeekAdvanceTest, LevelOneCareersGetFourTimesTheViews) {
    setData("popularity = 10.5, level = 1");
    const int64_t id = addSong({});
    PinnedRng rng;
    rng.pushInt(5);
    rng.pushInt(1);
    rng.pushInt(10);
    ASSERT_TRUE(advance(rng).ok());
    EXPECT_EQ(songInt(id, "newviews"), 1500);
    EXPECT_EQ(readData(db(), 1).cash, 45);
}

// Figures that are whole numbers by the game's decimal figures come out whole, never one short of
// it by a rounding in the binary products (in the older order draw 11, luck 0.7, power 100, quality
// 100 and popularity 2 gave 769.9999999999999 views, stored as 769; in the formula's own order
// luck 0.6, power 77 and popularity 10 give 461.99999999999994).
TEST_F(WeekAdvanceTest, WholeNumbersOfViewsAndSalesAreNotCutOneShort) {
    const struct {
        const char* what;
        double popularity;  // above 2 it falls by the first draw, pinned to 0.1
        SongSpec song;
        int64_t viewDraw;
        int64_t salesDraw;  // the song is on album 2 when not 0
        double videoDir;    // a video of the song (luck 0.6, power 77) when not 0
        int64_t newviews, views, albumSales;
    } cases[] = {
        {"770 views", 2, {.luck = 0.7, .power = 100, .quality = 100}, 11, 0, 0, 770, 770, 0},
        {"462 views", 10.1, {.luck = 0.6, .power = 77, .quality = 20}, 10, 0, 0, 462, 462, 0},
        {"7 album units", 2, {.luck = 1.5, .power = 100, .quality = 20, .feat1power = 1.4, .feat2power = 10}, 10, 15,
         0, 4200, 4200, 7},
        {"693 video views", 10.1, {.luck = 0.6, .power = 77, .quality = 20}, 10, 0, 1.5, 462 + 693, 462, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM songs");
        db().exec("DELETE FROM videos");
        db().exec("DELETE FROM albums WHERE id > 1");
        db().exec("DELETE FROM stats");
        addStats(1, 1, 2015);
        db().exec("UPDATE data SET popularity = ?, level = 1, week = 1, year = 2015 WHERE who = 1", c.popularity);
        SongSpec spec = c.song;
        if (c.salesDraw) {
            addAlbum(2, 1, 0, 5);
            spec.album = 2;
        }
        const int64_t id = addSong(spec);
        if (c.videoDir > 0) addVideo(id, "Clip", 0.6, 77, c.videoDir, 1);

        PinnedRng rng;
        if (c.popularity > 2) rng.pushInt(1);  // 10.1 falls to 10
        rng.pushInt(1);                        // follower growth
        rng.pushInt(c.viewDraw);
        if (c.salesDraw) rng.pushInt(c.salesDraw);
        if (c.videoDir > 0) rng.pushInt(10);
        const WeekAdvanceResult r = advance(rng);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(songInt(id, "newviews"), c.newviews);
        EXPECT_EQ(songInt(id, "views"), c.views);
        EXPECT_EQ(songInt(id, "views2"), c.newviews);
        EXPECT_EQ(statsReal(1, 2015, "views"), c.newviews);
        EXPECT_EQ(r.views, c.newviews);
        if (c.videoDir > 0) {
            EXPECT_EQ(db().scalarInt("SELECT views FROM videos WHERE who = 1", -1), 693);
        }
        if (c.salesDraw) {
            EXPECT_EQ(db().scalarInt("SELECT sales FROM albums WHERE id = 2", -1), c.albumSales);
            EXPECT_NEAR(r.sales, static_cast<double>(c.albumSales), 1e-9);
        }
    }
}

TEST_F(WeekAdvanceTest, PopularityFallAndFollowerGrowth) {
    struct Case {
        double popularity;
        int64_t followers;
        std::vector<int64_t> draws;
        double popularityAfter;
        int64_t growth;
    } cases[] = {
        {1, 0, {6}, 1, 6},                         // a new career keeps popularity 1 and gains 1 to 6
        {2, 0, {3}, 2, 6},                         // 2 does not fall
        {2.05, 0, {15, 1}, 0.55, 0},               // the largest fall
        {10.5, 10'000, {5, 3}, 10, 40},            // 10 x 3 + 10000 x 10 / 10000
        {50, 1'000'000, {1, 2}, 49.9, 99 + 4990},  // floor(99.8 + 4990)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popularity);
        db().exec("UPDATE data SET popularity = ?, followers = ?, week = 1, year = 2015 WHERE who = 1",
                  c.popularity, static_cast<int64_t>(c.followers));
        db().exec("DELETE FROM stats");
        addStats(1, 1, 2015);
        db().exec("UPDATE stats SET followers = 7");  // gained by social media during the week
        PinnedRng rng;
        for (int64_t v : c.draws) rng.pushInt(v);
        const WeekAdvanceResult r = advance(rng);
        ASSERT_TRUE(r.ok());
        const DataRow d = readData(db(), 1);
        EXPECT_NEAR(d.popularity, c.popularityAfter, 1e-9);
        EXPECT_EQ(d.followers, c.followers + c.growth);
        EXPECT_EQ(statsReal(1, 2015, "followers"), 7 + c.growth);
        EXPECT_EQ(r.followersGained, c.growth);
    }
}

// A fall in tenths is stored at its tenth: 4.1 falling by 0.1 is stored as 4, not 3.9999999999999996.
TEST_F(WeekAdvanceTest, PopularityIsStoredAtItsTenth) {
    const struct {
        double popularity;
        int64_t fall;
        double after;
    } cases[] = {{4.1, 1, 4.0}, {2.3, 3, 2.0}, {2.2, 12, 1.0}, {10.7, 15, 9.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popularity);
        db().exec("UPDATE data SET popularity = ?, week = 1, year = 2015 WHERE who = 1", c.popularity);
        db().exec("DELETE FROM stats");
        addStats(1, 1, 2015);
        PinnedRng rng;
        rng.pushInt(c.fall);
        ASSERT_TRUE(advance(rng).ok());
        EXPECT_EQ(db().scalar("SELECT popularity FROM data WHERE who = 1", -1), c.after);
    }
}

// A damaged or edited file may hold figures at the ends of the whole numbers: the week's sums stop
// there and are stored back as whole numbers, never as a real of 9.22e18 (nor by an overflow).
TEST_F(WeekAdvanceTest, FiguresAtTheEndsOfTheRangeStopThereAndStayWholeNumbers) {
    const std::string max = "9223372036854775807", min = "-9223372036854775808";
    const struct {
        const char* name;
        std::vector<std::string> setup;  // literals of this test
        const char* read;
        std::string expected;
    } cases[] = {
        {"cash", {"UPDATE data SET cash = 9223372036854775806"}, "SELECT cash FROM data WHERE who = 1", max},
        {"followers", {"UPDATE data SET followers = 9223372036854775807"}, "SELECT followers FROM data", max},
        {"song views", {"UPDATE songs SET views = 9223372036854775807, views2 = 9223372036854775807"},
         "SELECT views || ' ' || views2 FROM songs WHERE released = 1", max + " " + max},
        {"a waiting song's video views",
         {"UPDATE songs SET released = 0, newviews = 9223372036854775807, views2 = 9223372036854775800"},
         "SELECT newviews || ' ' || views2 FROM songs", max + " " + max},
        {"album sales", {"UPDATE songs SET album = 2", "UPDATE albums SET sales = 9223372036854775807 WHERE id = 2"},
         "SELECT sales FROM albums WHERE id = 2", max},
        {"video views", {"UPDATE videos SET views = 9223372036854775807"}, "SELECT views FROM videos", max},
        {"stats followers", {"UPDATE stats SET followers = -9223372036854775807", "UPDATE data SET followers = -1e300"},
         "SELECT followers FROM stats WHERE week = 1", min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM songs");
        db().exec("DELETE FROM videos");
        db().exec("DELETE FROM albums WHERE id > 1");
        db().exec("DELETE FROM stats");
        addStats(1, 1, 2015);
        setData("cash = 0, followers = 0, popularity = 60, week = 1, year = 2015");
        SongSpec song;
        song.quality = 100;
        const int64_t id = addSong(song);
        addVideo(id, "Song", 2, 100, 1, 1);
        addAlbum(2, 1, 0, 2);
        for (const std::string& sql : c.setup) ASSERT_GE(db().exec(sql), 0) << sql;
        Rng rng(11);
        ASSERT_TRUE(advance(rng).ok());
        EXPECT_EQ(db().scalarText(c.read, "?"), c.expected);
        // Every figure of the file is a whole number still.
        for (const char* column : {"SELECT count(*) FROM data WHERE typeof(cash) <> 'integer' OR "
                                   "typeof(followers) <> 'integer'",
                                   "SELECT count(*) FROM songs WHERE typeof(views) <> 'integer' OR "
                                   "typeof(views2) <> 'integer' OR typeof(newviews) <> 'integer'",
                                   "SELECT count(*) FROM albums WHERE typeof(sales) <> 'integer'",
                                   "SELECT count(*) FROM videos WHERE typeof(views) <> 'integer'",
                                   "SELECT count(*) FROM stats WHERE typeof(followers) <> 'integer'"})
            EXPECT_EQ(db().scalarInt(column, -1), 0) << column;
    }
}

TEST_F(WeekAdvanceTest, FeaturesAreScoredButEarnNothing) {
    SongSpec feature;
    feature.released = 2;
    feature.label = 0;
    feature.quality = 60;
    feature.feat1power = 1.5;
    const int64_t id = addSong(feature);
    SongSpec unreleased;
    unreleased.released = 0;
    const int64_t draft = addSong(unreleased);
    setData("popularity = 10.5");
    PinnedRng rng;
    rng.pushInt(5);
    rng.pushInt(1);
    rng.pushInt(10);
    ASSERT_TRUE(advance(rng).ok());
    // 10 x 1.5 x 100 x 1.5 x 60 x 10 x 0.25 / 200 = 1687.5
    EXPECT_EQ(songInt(id, "views"), 1687);
    EXPECT_EQ(songInt(id, "newviews"), 1687);
    EXPECT_EQ(songInt(id, "power"), 98);
    EXPECT_EQ(readData(db(), 1).cash, 0);
    EXPECT_EQ(statsReal(1, 2015, "money"), 0);
    EXPECT_EQ(songInt(draft, "views"), 0);
    EXPECT_EQ(songInt(draft, "power"), 100);
}

TEST_F(WeekAdvanceTest, PowerFallsByTwoDownToFive) {
    const std::vector<std::pair<int, int>> cases = {{100, 98}, {7, 5}, {6, 4}, {5, 5}, {4, 5}};
    std::vector<int64_t> ids;
    for (auto [before, after] : cases) {
        SongSpec s;
        s.power = before;
        ids.push_back(addSong(s));
    }
    Rng rng(3);
    ASSERT_TRUE(advance(rng).ok());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(songInt(ids[i], "power"), cases[i].second) << cases[i].first;
}

// A video's views go to its song's newviews and views2 (so to its earnings and chart entry), never
// to the song's own views; the video keeps its own count, and its sales go to its album.
TEST_F(WeekAdvanceTest, VideoViewsCountForTheSongButNotItsOwnViews) {
    addAlbum(2, 1, 0, 5);
    const int64_t id = addSong({});
    addVideo(id, "Song (Video)", 3.0, 120, 1.5, 2);
    setData("popularity = 10.5");
    PinnedRng rng;
    rng.pushInt(5);
    rng.pushInt(1);
    rng.pushInt(10);  // the song: 375
    rng.pushInt(11);  // the video: 11 x 3 x 120 x 20 x 10 x 1.5 x 0.25 / 200 = 1485
    rng.pushInt(35);  // its sales: 1485 x 4.5 / 1500 = 4.455
    const WeekAdvanceResult r = advance(rng);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(songInt(id, "views"), 375);
    EXPECT_EQ(songInt(id, "newviews"), 375 + 1485);
    EXPECT_EQ(songInt(id, "views2"), 375 + 1485);
    EXPECT_EQ(db().scalarInt("SELECT views FROM videos WHERE id = ?", -1, id), 1485);
    EXPECT_EQ(db().scalarInt("SELECT power FROM videos WHERE id = ?", -1, id), 118);
    EXPECT_EQ(db().scalarInt("SELECT sales FROM albums WHERE id = 2", -1), 4);
    EXPECT_NEAR(statsReal(1, 2015, "sales"), 4.455, 1e-9);
    EXPECT_EQ(readData(db(), 1).cash, (375 + 1485) * 3 / 100);  // 55
    EXPECT_EQ(statsReal(1, 2015, "views"), 375 + 1485);
    // The video holds the week's record.
    EXPECT_EQ(db().scalarInt("SELECT views FROM records WHERE who = 1", -1), 1485);
    EXPECT_EQ(db().scalarText("SELECT viewst FROM records WHERE who = 1", ""), "Song (Video)");
    EXPECT_EQ(r.views, 1860);
}

// A figure a damaged or edited file holds as a real, a text or nothing is summed the way SQL sums
// it (saturatingAdd), for a scored song and for one that only gains its video's views, while the
// song beside them, stored whole, is written from the figures worked out in memory.
TEST_F(WeekAdvanceTest, FiguresNotStoredAsWholeNumbersAreSummedAsSqlSumsThem) {
    const char* stored[] = {"10.5", "'12'", "'twelve'", "NULL", "1e30", "-2.5", "9223372036854775807"};
    for (const char* x : stored) {
        SCOPED_TRACE(x);
        db().exec("DELETE FROM songs");
        db().exec("DELETE FROM videos");
        setData("popularity = 10.5, week = 1, year = 2015");
        const int64_t scored = addSong({});
        SongSpec unreleased;
        unreleased.released = 0;
        const int64_t filmed = addSong(unreleased);
        const int64_t plain = addSong({});
        addVideo(filmed, "Clip", 3.0, 120, 1.5, 1);
        // Test-only: the stored values are literals of this test.
        db().exec(std::string("UPDATE songs SET views = ") + x + ", views2 = " + x + " WHERE id = ?", scored);
        db().exec(std::string("UPDATE songs SET newviews = ") + x + ", views2 = " + x + " WHERE id = ?", filmed);
        const auto sum = [&](int64_t gain) {
            return db().scalarText(std::string("SELECT quote(saturatingAdd(") + x + ", ?))", "", gain);
        };
        const auto quoted = [&](int64_t id, const char* column) {
            return db().scalarText(std::string("SELECT quote(") + column + ") FROM songs WHERE id = ?", "", id);
        };

        PinnedRng rng;
        rng.pushInt(5);   // popularity 10.5 falls to 10
        rng.pushInt(1);   // follower growth
        rng.pushInt(10);  // each released song: 375 views
        rng.pushInt(10);
        rng.pushInt(11);  // the video: 1485 views
        ASSERT_TRUE(advance(rng).ok());
        EXPECT_EQ(quoted(scored, "views"), sum(375));
        EXPECT_EQ(quoted(scored, "views2"), sum(375));
        EXPECT_EQ(quoted(scored, "newviews"), "375");
        EXPECT_EQ(quoted(filmed, "newviews"), sum(1485));
        EXPECT_EQ(quoted(filmed, "views2"), sum(1485));
        EXPECT_EQ(quoted(filmed, "views"), "0");
        EXPECT_EQ(quoted(plain, "views"), "375");
        EXPECT_EQ(quoted(plain, "views2"), "375");
        EXPECT_EQ(quoted(plain, "power"), "98");
    }
}

// A single added to an album sells for both; the album need not be released yet.
TEST_F(WeekAdvanceTest, AlbumSalesFromAlbumAndAlbum2) {
    addAlbum(2, 1, 100, 9);
    addAlbum(3, 0, 0, 0);
    SongSpec s;
    s.album = 2;
    s.album2 = 3;
    s.luck = 12;  // 3000 views
    addSong(s);
    setData("popularity = 10.5");
    PinnedRng rng;
    rng.pushInt(5);
    rng.pushInt(1);
    rng.pushInt(10);
    rng.pushInt(10);  // album: 3000 x 2 / 1500 = 4
    rng.pushInt(35);  // album2: 3000 x 4.5 / 1500 = 9
    ASSERT_TRUE(advance(rng).ok());
    EXPECT_EQ(db().scalarInt("SELECT sales FROM albums WHERE id = 2", -1), 104);
    EXPECT_EQ(db().scalarInt("SELECT sales FROM albums WHERE id = 3", -1), 9);
    EXPECT_EQ(db().scalarInt("SELECT time FROM albums WHERE id = 3", -1), 0)
        << "unreleased albums do not age";
    EXPECT_DOUBLE_EQ(statsReal(1, 2015, "sales"), 13);
}

TEST_F(WeekAdvanceTest, FirstWeekAndFirstMonthBookkeeping) {
    struct Case {
        int id, released, time;
        int64_t sales;
        int64_t firstWeek, firstMonth;
        int timeAfter;
    } cases[] = {
        {2, 1, 0, 50, 50 + 4, -1, 1},  // released last week: its first week, this week's sales included
        {3, 1, 3, 80, -1, 80, 4},      // the fourth advance after the release
        {4, 1, 1, 60, -1, -1, 2},     {5, 1, 30, 70, -1, -1, 31},  // time counts on without end
        {6, 0, 0, 0, -1, -1, 0},                                   // not released
    };
    for (const auto& c : cases) addAlbum(c.id, c.released, c.sales, c.time);
    SongSpec s;
    s.album = 2;
    s.luck = 12;
    addSong(s);
    setData("popularity = 10.5");
    PinnedRng rng;
    rng.pushInt(5);
    rng.pushInt(1);
    rng.pushInt(10);
    rng.pushInt(10);  // 4 units for album 2
    ASSERT_TRUE(advance(rng).ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(db().scalarInt("SELECT firstWeek FROM albums WHERE id = ?", -9, c.id), c.firstWeek);
        EXPECT_EQ(db().scalarInt("SELECT firstMonth FROM albums WHERE id = ?", -9, c.id), c.firstMonth);
        EXPECT_EQ(db().scalarInt("SELECT time FROM albums WHERE id = ?", -9, c.id), c.timeAfter);
    }
    EXPECT_EQ(db().scalarInt("SELECT time FROM albums WHERE id = 1", -9), 0)
        << "the pseudo-album does not age";
}

// Popularity 2 (no fall), level 1, quality 100 and luck L give 1000 x L views with the view draw 10.
TEST_F(WeekAdvanceTest, ChartKeepsRivalsAndLetsInOwnSongsAboveTheLowest) {
    setData("popularity = 2, level = 1");
    db().exec("INSERT INTO hot (who, id, score) VALUES (1, 9999, 5)");  // last week's own entry
    std::vector<int64_t> ids;
    for (double luck : {2400.0, 2600.0, 3100.0, 2800.0, 2500.0}) {
        SongSpec s;
        s.quality = 100;
        s.luck = luck;
        ids.push_back(addSong(s));
    }
    SongSpec feature;
    feature.released = 2;
    feature.label = 0;
    feature.quality = 100;
    feature.luck = 2700;
    ids.push_back(addSong(feature));

    PinnedRng rng;
    rng.pushInt(1);  // growth
    for (size_t i = 0; i < ids.size(); ++i) rng.pushInt(10);
    pinRivals(rng, 2'500'000, 2'750'000);
    const WeekAdvanceResult r = advance(rng);
    ASSERT_TRUE(r.ok());

    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM hot WHERE who = 1 AND id < 0", -1), 100);
    EXPECT_EQ(db().scalarInt("SELECT score FROM hot WHERE who = 1 AND id = -1", -1), 2'500'000);
    EXPECT_EQ(db().scalarInt("SELECT score FROM hot WHERE who = 1 AND id = -100", -1), 2'750'000);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM hot WHERE id = 9999", -1), 0);
    // 2.6M, 3.1M, 2.8M and the feature's 2.7M beat the lowest rival; 2.4M does not, nor does 2.5M,
    // which only equals it.
    std::vector<int64_t> entered;
    db().query("SELECT id FROM hot WHERE who = 1 AND id > 0 ORDER BY id",
               [&](SQLite::Statement& st) { entered.push_back(st.getColumn(0).getInt64()); });
    EXPECT_EQ(entered, (std::vector<int64_t>{ids[1], ids[2], ids[3], ids[5]}));
    EXPECT_EQ(db().scalarInt("SELECT score FROM hot WHERE id = ?", -1, ids[2]), 3'100'000);
    // Of 104 rows the top 100 hold 3.1M, 2.8M and 98 of the 99 rivals at 2.75M.
    EXPECT_EQ(db().scalarInt("SELECT on100 FROM records WHERE who = 1", -1), 2);
    EXPECT_EQ(r.ownSongsOnChart, 2);
    EXPECT_EQ(db().scalarInt("SELECT views FROM records WHERE who = 1", -1), 3'100'000);
    EXPECT_EQ(db().scalarText("SELECT viewst FROM records WHERE who = 1", ""), "Song");
}

TEST_F(WeekAdvanceTest, ChartWithoutOwnEntriesAndRecordsThatStand) {
    db().exec("UPDATE records SET on100 = 5, views = 9000000, viewst = 'Old Hit' WHERE who = 1");
    setData("popularity = 2, level = 1");
    SongSpec s;
    s.quality = 100;
    s.luck = 2400;  // 2.4M, below every rival
    addSong(s);
    PinnedRng rng;
    rng.pushInt(1);
    rng.pushInt(10);
    pinRivals(rng);
    ASSERT_TRUE(advance(rng).ok());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM hot WHERE who = 1", -1), 100);
    EXPECT_EQ(db().scalarInt("SELECT on100 FROM records WHERE who = 1", -1), 5);
    EXPECT_EQ(db().scalarInt("SELECT views FROM records WHERE who = 1", -1), 9'000'000);
    EXPECT_EQ(db().scalarText("SELECT viewst FROM records WHERE who = 1", ""), "Old Hit");
}

// The week's record is beaten by the unrounded views: 412.5 views beat a record of 412, so the
// title moves to the new song while the figure, rounded down, stays 412; a record of 413 stands.
TEST_F(WeekAdvanceTest, RecordComparesTheUnroundedViews) {
    struct Case {
        int64_t record;
        const char* title;
    } cases[] = {{412, "New"}, {413, "Old Hit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        db().exec("DELETE FROM songs");
        db().exec("UPDATE records SET views = ?, viewst = 'Old Hit' WHERE who = 1", static_cast<long long>(c.record));
        setData("popularity = 10.5, week = 1, year = 2015");
        SongSpec s;
        s.title = "New";
        addSong(s);
        PinnedRng rng;
        rng.pushInt(5);   // popularity 10
        rng.pushInt(1);   // growth
        rng.pushInt(11);  // 1.1 x 375 = 412.5 views
        ASSERT_TRUE(advance(rng).ok());
        EXPECT_EQ(db().scalarInt("SELECT views FROM records WHERE who = 1", -1), c.record == 412 ? 412 : 413);
        EXPECT_EQ(db().scalarText("SELECT viewst FROM records WHERE who = 1", ""), c.title);
    }
}

// A career missing rows still plays its week: without the week's statistics row, the growth and
// the closing figures go nowhere (the data row still grows); without rivals there is no threshold
// and no own song enters the chart, though the rival draws are still made; without a records row
// no record is kept.
TEST_F(WeekAdvanceTest, MissingRowsChangeNothing) {
    db().exec("DELETE FROM stats");
    db().exec("DELETE FROM hot");
    db().exec("DELETE FROM records");
    setData("popularity = 10.5");
    SongSpec s;
    s.luck = 1e6;  // far above any rival
    const int64_t id = addSong(s);
    PinnedRng rng;
    rng.pushInt(5);   // popularity 10
    rng.pushInt(2);   // growth 20
    rng.pushInt(10);  // the view draw
    pinRivals(rng);
    for (int64_t v : {7, 8, 9}) rng.pushInt(v);  // the feature requests come after the 200 rival draws
    const WeekAdvanceResult r = advance(rng);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(songInt(id, "newviews"), 250'000'000);
    const DataRow d = readData(db(), 1);
    EXPECT_EQ(d.followers, 20);
    EXPECT_EQ(d.cash, 7'500'000);
    EXPECT_EQ(d.collab1, 7);
    EXPECT_EQ(d.collab2, 8);
    EXPECT_EQ(d.collab3, 9);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM hot WHERE who = 1", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM records", -1), 0);
    // Only the new week's row: the closed week had none and gets none.
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM stats WHERE who = 1", -1), 1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM stats WHERE who = 1 AND week = 2 AND year = 2015 AND money = 0 "
                             "AND followers = 0 AND views = 0 AND sales = 0 AND popularity = 0",
                             -1),
              1);
    EXPECT_EQ(r.ownSongsOnChart, 0);
}

TEST_F(WeekAdvanceTest, RivalScoresStayInTheirRanges) {
    Rng rng(11);
    ASSERT_TRUE(advance(rng).ok());
    EXPECT_GE(db().scalarInt("SELECT min(score) FROM hot WHERE who = 1 AND id >= -92", -1), 2'000'000);
    EXPECT_LE(db().scalarInt("SELECT max(score) FROM hot WHERE who = 1 AND id >= -92", -1), 9'600'000);
    EXPECT_GE(db().scalarInt("SELECT min(score) FROM hot WHERE who = 1 AND id < -92", -1), 6'400'000);
    EXPECT_LE(db().scalarInt("SELECT max(score) FROM hot WHERE who = 1 AND id < -92", -1), 27'300'000);
}

TEST_F(WeekAdvanceTest, CalendarMovesOneWeekAndRollsOverAfterWeek48) {
    struct Case {
        int week, year, nextWeek, nextYear;
    } cases[] = {{7, 2030, 8, 2030}, {48, 2030, 1, 2031}, {47, 2030, 48, 2030}};
    for (const auto& c : cases) {
        db().exec("DELETE FROM stats");
        addStats(1, c.week, c.year);
        db().exec("UPDATE data SET week = ?, year = ? WHERE who = 1", c.week, c.year);
        Rng rng(5);
        const WeekAdvanceResult r = advance(rng);
        ASSERT_TRUE(r.ok());
        const DataRow d = readData(db(), 1);
        EXPECT_EQ(d.week, c.nextWeek);
        EXPECT_EQ(d.year, c.nextYear);
        EXPECT_EQ(
            db().scalarInt("SELECT count(*) FROM stats WHERE who = 1 AND week = ? AND year = ? AND money = 0 "
                           "AND followers = 0 AND views = 0 AND sales = 0 AND popularity = 0",
                           -1, c.nextWeek, c.nextYear),
            1);
        EXPECT_EQ(db().scalarInt("SELECT count(*) FROM stats WHERE who = 1", -1), 2);
        EXPECT_EQ(statsReal(c.week, c.year, "popularity"), 1) << "the closed week is written";
        EXPECT_EQ(r.closedWeek, c.week);
        EXPECT_EQ(r.week, c.nextWeek);
        EXPECT_EQ(r.year, c.nextYear);
    }
}

// A calendar out of its range is held to it: week 49 does not count on to 59 with the year stuck,
// and the ends of the int range neither overflow nor play (UBSan checks the arithmetic).
TEST_F(WeekAdvanceTest, ACalendarOutOfItsRangeIsHeldToIt) {
    const struct {
        const char* assignment;  // test-only literals
        int nextWeek, nextYear;
    } cases[] = {
        {"week = 49, year = 2030", 1, 2031},
        {"week = 2147483647, year = -2147483648", 1, kFirstYear + 1},
        {"week = -2147483648, year = 9223372036854775807", 2, kLastYear},
        {"week = 48, year = 9999", 1, kLastYear + 1},
    };
    for (const auto& c : cases) {
        db().exec("DELETE FROM stats");
        setData(c.assignment);
        Rng rng(5);
        const WeekAdvanceResult r = advance(rng);
        ASSERT_TRUE(r.ok()) << c.assignment;
        EXPECT_EQ(r.week, c.nextWeek) << c.assignment;
        EXPECT_EQ(r.year, c.nextYear) << c.assignment;
        EXPECT_FALSE(r.died) << c.assignment;
    }
}

// A row with its key figures missing is reported as damaged and not played: before, a row of
// NULLs read as week 0 of year 0 with the death in week 0 of year 0, and the week wrote the death.
TEST_F(WeekAdvanceTest, ADamagedRowIsNotPlayed) {
    for (const char* assignment : {"week = NULL, year = NULL, birth = NULL, deathyear = NULL, deathWeek = NULL, "
                                   "jail = NULL, sex = NULL",
                                   "deathyear = 'soon'"}) {
        setData("week = 1, year = 2015, birth = 1995, deathyear = 2050, deathWeek = 10, jail = 0, sex = 1");
        setData(assignment);
        const std::string before = dumpDatabase(db());
        Rng rng(5);
        const WeekAdvanceResult r = advance(rng);
        EXPECT_EQ(r.status, WeekAdvanceResult::Status::damaged) << assignment;
        EXPECT_EQ(dumpDatabase(db()), before) << assignment;
        EXPECT_TRUE(news().empty()) << assignment;
    }
}

TEST_F(WeekAdvanceTest, EnergyRefillAndTheWeeklyOffer) {
    setData("weekpoints = 3");
    for (int i = 0; i < 6; ++i)
        db().exec(
            "INSERT INTO actions (who, id, category, name, wp, take, gain1, gain2, used, selected) "
            "VALUES (1, NULL, 2, 'JOB', 10, 0, 50, 0, 1, 1)");
    Rng rng(9);
    ASSERT_TRUE(advance(rng).ok());
    EXPECT_EQ(readData(db(), 1).weekpoints, 100);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE used = 1", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE selected = 1", -1), 4);
}

TEST_F(WeekAdvanceTest, FeatureRequestsAreDrawn) {
    PinnedRng pinned;
    pinned.pushInt(1);  // growth
    pinRivals(pinned);
    for (int64_t v : {5, 312, 5}) pinned.pushInt(v);
    ASSERT_TRUE(advance(pinned).ok());
    DataRow d = readData(db(), 1);
    EXPECT_EQ(d.collab1, 5);
    EXPECT_EQ(d.collab2, 312);
    EXPECT_EQ(d.collab3, 5);

    Rng rng(21);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(advance(rng).ok());
        d = readData(db(), 1);
        for (int c : {d.collab1, d.collab2, d.collab3}) {
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 312);
        }
    }
}

TEST_F(WeekAdvanceTest, DeathClosesTheDeathWeek) {
    struct Case {
        Lang lang;
        int sex;
        std::string text;
    } cases[] = {
        {Lang::en, 1, "MC Test dead at 67 years @20/2067"},
        {Lang::pl, 1, "MC Test zmarł w wieku 67 lat @20/2067"},
        {Lang::pl, 2, "MC Test zmarła w wieku 67 lat @20/2067"},
        {Lang::de, 1, "MC Test ist im Alter von 67 Jahren gestorben @20/2067"},
        {Lang::es, 2, "MC Test murió a los 67 años @20/2067"},
        {Lang::fr, 2, "MC Test est morte à 67 ans @20/2067"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        db().exec("DELETE FROM news");
        db().exec(
            "UPDATE data SET jail = 0, week = 20, year = 2067, birth = 2000, deathyear = 2067, deathWeek = "
            "20, "
            "sex = ? WHERE who = 1",
            c.sex);
        Rng rng(2);
        const WeekAdvanceResult r = advance(rng, c.lang);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.died);
        EXPECT_EQ(readData(db(), 1).jail, Career::dead);
        EXPECT_EQ(news(), std::vector<std::string>{c.text});
    }
    // The posthumous career goes on: the next weeks are played, the artist stays dead, no more news.
    Rng rng(4);
    for (int i = 0; i < 3; ++i) {
        const WeekAdvanceResult r = advance(rng);
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(r.died);
    }
    EXPECT_EQ(readData(db(), 1).jail, Career::dead);
    EXPECT_EQ(readData(db(), 1).week, 24);
    EXPECT_EQ(news().size(), 1u);
}

TEST_F(WeekAdvanceTest, ReleaseFromPrisonAtTheEndOfTheSentence) {
    setData("jail = 2, out = 2031, outWeek = 20, crimeLimit = 10, week = 19, year = 2031, sex = 2");
    Rng rng(6);
    WeekAdvanceResult r = advance(rng, Lang::fr);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.releasedFromPrison);
    EXPECT_EQ(readData(db(), 1).jail, Career::prison) << "still a week to go";

    r = advance(rng, Lang::fr);  // closes week 20 of 2031
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.releasedFromPrison);
    const DataRow d = readData(db(), 1);
    EXPECT_EQ(d.jail, Career::free);
    EXPECT_EQ(d.out, 0);
    EXPECT_EQ(d.outWeek, 0);
    EXPECT_EQ(d.crimeLimit, 15);
    EXPECT_EQ(news(), std::vector<std::string>{"MC Test est sortie de prison @20/2031"});
}

TEST_F(WeekAdvanceTest, DeathWinsOverRelease) {
    setData(
        "jail = 2, out = 2031, outWeek = 20, crimeLimit = 10, week = 20, year = 2031, birth = 2000, "
        "deathyear = 2031, deathWeek = 20");
    Rng rng(8);
    const WeekAdvanceResult r = advance(rng);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.died);
    EXPECT_FALSE(r.releasedFromPrison);
    const DataRow d = readData(db(), 1);
    EXPECT_EQ(d.jail, Career::dead);
    EXPECT_EQ(d.crimeLimit, 10);
    EXPECT_EQ(news(), std::vector<std::string>{"MC Test dead at 31 years @20/2031"});
}

TEST_F(WeekAdvanceTest, OtherSlotsAreUntouchedAndAnEmptySlotIsRefused) {
    makeCareer(2);
    SongSpec s;
    const int64_t other = addSong(s, 2);
    addSong(s, 1);
    auto slotTwo = [&] {
        std::string out;
        for (const char* table : {"data", "songs", "stats", "hot", "records", "albums"})
            db().query(std::string("SELECT * FROM ") + table + " WHERE who = 2", [&](SQLite::Statement& st) {
                for (int i = 0; i < st.getColumnCount(); ++i) out += st.getColumn(i).getString() + "|";
            });
        return out;
    };
    const std::string before = slotTwo();
    Rng rng(1);
    ASSERT_TRUE(advance(rng).ok());
    EXPECT_EQ(slotTwo(), before);
    EXPECT_EQ(songInt(other, "views"), 0);

    const std::string whole = dumpDatabase(db());
    EXPECT_EQ(advance(rng, Lang::en, 3).status, WeekAdvanceResult::Status::noCareer);
    EXPECT_EQ(dumpDatabase(db()), whole);
}

// A damaged song (luck and quality beyond any real value) plays its week without undefined figures.
TEST_F(WeekAdvanceTest, AbsurdFiguresAreHeld) {
    SongSpec s;
    s.luck = 1e300;
    s.quality = 1e300;
    const int64_t id = addSong(s);
    addSong({});
    Rng rng(3);
    const WeekAdvanceResult r = advance(rng);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(songInt(id, "views"), 1'000'000'000'000);
    EXPECT_EQ(readData(db(), 1).cash, 30'000'000'000);
}

// A statement failing late in the week (here the new week's statistics row, as on a full disk)
// leaves the file exactly as it was; once the fault is gone the same week is played.
TEST_F(WeekAdvanceTest, AFailedWeekLeavesNothingHalfWritten) {
    allowDbErrors();
    const int64_t id = addSong({});
    addVideo(id, "Clip", 2, 100, 1.2, 1);
    // A temporary trigger: it stays out of the file, so the dumps compare the file alone.
    db().exec(
        "CREATE TEMP TRIGGER full_disk BEFORE INSERT ON stats BEGIN SELECT RAISE(ABORT, 'database or disk is "
        "full'); END");
    const std::string before = dumpDatabase(db());
    Rng rng(13);
    const WeekAdvanceResult r = advance(rng);
    EXPECT_EQ(r.status, WeekAdvanceResult::Status::storageFailure);
    EXPECT_EQ(dumpDatabase(db()), before);
    EXPECT_EQ(db().errorCount(), 1);

    ASSERT_EQ(db().exec("DROP TRIGGER full_disk"), 0);
    ASSERT_TRUE(advance(rng).ok());
    EXPECT_EQ(readData(db(), 1).week, 2);
    EXPECT_GT(songInt(id, "views"), 0);
}

// The week reads and writes its songs a page at a time (so that, where there are no threads, it
// can be played a slice a frame). However the pages fall, among another slot's songs, on songs
// with videos and on features, the week writes the same file and tells the same figures.
TEST_F(WeekAdvanceTest, PagesOfSongsWriteTheSameWeekWhereverTheyFall) {
    makeCareer(2);
    for (int i = 0; i < 23; ++i) {
        SongSpec s;
        s.luck = 1 + i % 5 * 0.1;
        s.released = i % 7 == 3 ? 2 : i % 11 == 5 ? 0 : 1;
        s.title = "Song " + std::to_string(i);
        const int64_t id = addSong(s, 1 + i % 3 / 2);  // slots 1, 1, 2, 1, 1, 2, ...
        if (i % 4 == 0 && i % 3 != 2) addVideo(id, "Clip " + std::to_string(i), 1.5, 80, 1.1, 1);
    }
    const auto play = [&](int songsPerSlice, std::string& file) {
        WeekAdvanceResult r;
        db().transaction([&] {
            Rng rng(77);
            detail::WeekAdvanceOptions options;
            options.songsPerSlice = songsPerSlice;
            r = detail::showBlackScreen(db(), 1, Lang::en, rng, options);
            file = dumpDatabase(db());
            return false;  // every size starts from the same file
        });
        return r;
    };
    std::string whole;
    const WeekAdvanceResult once = play(4000, whole);
    ASSERT_TRUE(once.ok());
    EXPECT_GT(once.views, 0);
    for (const int size : {1, 2, 3, 7, 15, 16}) {
        SCOPED_TRACE(size);
        std::string paged;
        const WeekAdvanceResult r = play(size, paged);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(paged, whole);
        EXPECT_EQ(r.views, once.views);
        EXPECT_EQ(r.money, once.money);
        EXPECT_EQ(r.sales, once.sales);
        EXPECT_EQ(r.songOrders.has_value(), once.songOrders.has_value());
    }
}

// Played a slice at a time, the week is one transaction over all its slices: it writes what the
// week played at once writes, nothing of it is in the file before its last slice, and a week
// given up half way or failing in its last step leaves the file exactly as it was.
TEST_F(WeekAdvanceTest, AWeekInSlicesIsOneWeekOrNone) {
    for (int i = 0; i < 20; ++i) {
        SongSpec s;
        s.title = "Song " + std::to_string(i);
        const int64_t id = addSong(s);
        if (i % 5 == 0) addVideo(id, "Clip", 2, 100, 1.2, 1);
    }
    const std::string before = dumpDatabase(db());
    std::string atOnce;
    WeekAdvanceResult expected;
    db().transaction([&] {
        Rng rng(31);
        expected = showBlackScreen(db(), 1, Lang::en, rng);
        atOnce = dumpDatabase(db());
        return false;
    });
    ASSERT_TRUE(expected.ok());

    Db other(testDb().dbPath().string(), SQLite::OPEN_READONLY);
    {
        Rng rng(31);
        WeekInSlices week(db(), 1, Lang::en, rng, 3);
        int slices = 1;
        while (!week.step()) {
            ++slices;
            EXPECT_EQ(dumpDatabase(other), before) << "slice " << slices << " is not yet in the file";
        }
        EXPECT_GE(slices, 2 * 20 / 3);  // pages read, then written
        EXPECT_TRUE(week.step()) << "done stays done";
        ASSERT_TRUE(week.result().ok());
        EXPECT_EQ(week.result().views, expected.views);
        EXPECT_EQ(week.result().money, expected.money);
    }
    EXPECT_EQ(dumpDatabase(db()), atOnce);
    EXPECT_EQ(dumpDatabase(other), atOnce);

    // Given up half way (the app closed without its exit): rolled back.
    const std::string played = dumpDatabase(db());
    {
        Rng rng(5);
        WeekInSlices week(db(), 1, Lang::en, rng, 3);
        for (int i = 0; i < 4; ++i) ASSERT_FALSE(week.step());
    }
    EXPECT_EQ(dumpDatabase(db()), played);
    // A statement refused in the last slice: all of it rolled back, and said.
    allowDbErrors();
    db().exec(
        "CREATE TEMP TRIGGER full_disk BEFORE INSERT ON stats BEGIN SELECT RAISE(ABORT, 'database or disk is "
        "full'); END");
    {
        Rng rng(5);
        WeekInSlices week(db(), 1, Lang::en, rng, 3);
        while (!week.step()) {
        }
        EXPECT_EQ(week.result().status, WeekAdvanceResult::Status::storageFailure);
    }
    EXPECT_EQ(dumpDatabase(db()), played);
    db().exec("DROP TRIGGER full_disk");
    // A slot without a career: nothing written.
    Rng rng(5);
    WeekInSlices none(db(), 9, Lang::en, rng);
    while (!none.step()) {
    }
    EXPECT_EQ(none.result().status, WeekAdvanceResult::Status::noCareer);
    EXPECT_EQ(dumpDatabase(db()), played);
}

// A career as the new-career form writes it: its first week keeps popularity 1, gains 1 to 6
// followers, offers activities again, and leaves the chart with its hundred rivals.
TEST(WeekAdvanceOfANewCareer, FirstWeek) {
    TestDb t;
    Rng rng(2024);
    ASSERT_EQ(NewGame(t.db(), 2, Lang::de, NewCareerForm{}, rng), NewGameResult::ok);
    const WeekAdvanceResult r = showBlackScreen(t.db(), 2, Lang::de, rng);
    ASSERT_TRUE(r.ok());
    const DataRow d = readData(t.db(), 2);
    EXPECT_EQ(d.popularity, 1);
    EXPECT_GE(d.followers, 1);
    EXPECT_LE(d.followers, 6);
    EXPECT_EQ(d.week, 2);
    EXPECT_EQ(d.weekpoints, 100);
    EXPECT_EQ(t.db().scalarInt("SELECT count(*) FROM hot WHERE who = 2", -1), 100);
    EXPECT_EQ(
        t.db().scalarInt("SELECT count(*) FROM actions WHERE who = 2 AND selected = 1 AND category <> 3", -1),
        4 + 4 + 4 + 4 + 4 + 1);
    EXPECT_EQ(t.db().scalarInt("SELECT count(*) FROM stats WHERE who = 2", -1), 2);
    EXPECT_EQ(t.db().errorCount(), 0);
}

}  // namespace
}  // namespace versario
