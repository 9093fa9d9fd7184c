// What the week screens read: the news newest first, the statistics chart (its bars, its scale
// with fractional sales, the figure selector's wrap) and the wiki page's facts.
#include <gtest/gtest.h>

#include <limits>

#include "data/news.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/statsview.h"
#include "rules/wikiview.h"
#include "testdb.h"

namespace versario {
namespace {

class WeekViewsTest : public DbTest {
protected:
    void SetUp() override {
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        for (int slot : {1, 2}) {
            PinnedRng rng;
            NewCareerForm form;
            form.death = {2067, 17};
            ASSERT_EQ(NewGame(db(), slot, Lang::en, form, rng), NewGameResult::ok);
        }
        // Only the first row a career starts with: the tests write the weeks they need.
        db().exec("DELETE FROM stats");
    }
    void addStats(int slot, int week, int year, int64_t money, int64_t followers, int64_t views, double sales) {
        db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                  slot, week, year, money, followers, views, sales);
    }
    void addNews(int slot, const std::string& message, const std::string& month, int year) {
        db().exec("INSERT INTO news (who, id, message, month, year) VALUES (?, NULL, ?, ?, ?)", slot, message,
                  month, year);
    }
    void addSong(int slot, int power, int year, int released, int album) {
        db().exec("INSERT INTO songs (who, id, title, album, power, released, year) VALUES (?, NULL, 't', ?, ?, ?, ?)",
                  slot, album, power, released, year);
    }
};

TEST_F(WeekViewsTest, NewsNewestFirstWithTheirWeeksAndOnlyTheSlotsOwn) {
    EXPECT_TRUE(readNews(db(), 1).empty()) << "a new career has no news";
    addNews(1, "first", "9", 2021);
    addNews(2, "other slot", "1", 2021);
    addNews(1, "Lil V został wypuszczony z więzienia", "12", 2021);
    db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, 'third', 40, 2022)");
    const auto news = readNews(db(), 1);
    ASSERT_EQ(news.size(), 3u);
    EXPECT_EQ(news[0].message, "third");
    EXPECT_EQ(news[0].week, 40);
    EXPECT_EQ(news[1].message, "Lil V został wypuszczony z więzienia") << "stored text is shown as it stands";
    EXPECT_EQ(news[2].message, "first");
    EXPECT_EQ(news[2].week, 9) << "a week number written as text reads as its number";
    EXPECT_EQ(news[2].year, 2021);

    // A long list reads the ids in the same order, then only the items it shows, in the order
    // asked for; an id with no row is left out.
    const std::vector<int64_t> ids = readNewsIds(db(), 1);
    ASSERT_EQ(ids.size(), 3u);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], news[i].id);
    const std::vector<int64_t> asked = {ids[2], 99999, ids[0]};
    const auto some = readNewsItems(db(), asked);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0].message, "first");
    EXPECT_EQ(some[0].week, 9);
    EXPECT_EQ(some[1].message, "third");
}

TEST_F(WeekViewsTest, ChartHasABarForEveryWeekWithFollowersInWrittenOrder) {
    EXPECT_TRUE(readStatsView(db(), 1).bars.empty());
    addStats(1, 47, 2021, 10, 5, 100, 0);
    addStats(1, 48, 2021, 20, 0, 200, 0);  // no follower gained: no bar, the next takes its place
    addStats(1, 1, 2022, 30, 7, 300, 0);
    addStats(2, 1, 2022, 999999, 9, 9, 9);  // another slot
    const StatsView v = readStatsView(db(), 1);
    ASSERT_EQ(v.bars.size(), 2u);
    EXPECT_EQ(v.bars[0].week, 47);
    EXPECT_EQ(v.bars[1].week, 1);
    EXPECT_EQ(v.bars[1].year, 2022);
    EXPECT_DOUBLE_EQ(v.scaleOf(StatsFigure::money), 30) << "the other slot's weeks do not count";
}

// Ordered by the length of their text first, the sales would take 123.4567 (the longest text) as
// the full scale and draw the bar of 1234.75 ten times as high as the chart.
TEST_F(WeekViewsTest, FractionalSalesScaleToTheLargestValueAndNoBarIsTaller) {
    const double sales[] = {0.5, 1234.75, 123.4567, 12.5, 1000};
    int week = 1;
    for (double s : sales) addStats(1, week++, 2022, 100, 3, 0, s);
    addStats(1, week++, 2022, 0, 0, 0, 1234.7);  // a week without a bar still counts for the scale
    const StatsView v = readStatsView(db(), 1);
    ASSERT_EQ(v.bars.size(), 5u);
    EXPECT_DOUBLE_EQ(v.scaleOf(StatsFigure::sales), 1234.75);
    double tallest = 0;
    for (const StatsWeek& b : v.bars) {
        const double f = v.fraction(b, StatsFigure::sales);
        EXPECT_GE(f, 0);
        EXPECT_LE(f, 1) << "week " << b.week << " rises above the chart";
        tallest = std::max(tallest, f);
    }
    EXPECT_EQ(v.fraction(v.bars[1], StatsFigure::sales), 1.0) << "the largest value is exactly full height";
    EXPECT_EQ(tallest, 1.0);
    EXPECT_DOUBLE_EQ(v.fraction(v.bars[3], StatsFigure::sales), 12.5 / 1234.75);
    EXPECT_LT(v.fraction(v.bars[4], StatsFigure::sales), 1) << "1000 sold is below the full scale";
    // Whole-number figures: the largest value as well; an all-zero figure draws every bar flat.
    EXPECT_DOUBLE_EQ(v.scaleOf(StatsFigure::followers), 3);
    EXPECT_EQ(v.fraction(v.bars[0], StatsFigure::streams), 0);
}

TEST_F(WeekViewsTest, FigureSelectorWrapsAtBothEnds) {
    struct Case {
        StatsFigure from;
        int delta;
        StatsFigure to;
    };
    const Case cases[] = {
        {StatsFigure::money, +1, StatsFigure::followers}, {StatsFigure::sales, +1, StatsFigure::money},
        {StatsFigure::money, -1, StatsFigure::sales},     {StatsFigure::streams, -1, StatsFigure::followers},
        {StatsFigure::followers, +7, StatsFigure::money},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepFigure(c.from, c.delta), c.to) << static_cast<int>(c.from) << " by " << c.delta;
}

TEST_F(WeekViewsTest, WikiFactsOfANewCareer) {
    const WikiView v = readWikiView(db(), 1);
    ASSERT_TRUE(v.exists);
    EXPECT_FALSE(v.activeSince) << "no song yet: shown as -";
    EXPECT_EQ(v.albums, 0);
    EXPECT_EQ(v.singles, 0);
    EXPECT_EQ(v.netWorth, v.data.cash);
    EXPECT_EQ(v.age, v.data.year - v.data.birth);
    EXPECT_FALSE(v.dead);
    EXPECT_EQ(v.captionWeek, v.data.week);
    EXPECT_EQ(v.captionYear, v.data.year);
    EXPECT_FALSE(readWikiView(db(), 3).exists);
}

TEST_F(WeekViewsTest, WikiActiveSinceReleasesAndNetWorth) {
    addSong(1, 100, 0, 0, 1);  // unreleased: power 100, year 0
    EXPECT_EQ(readWikiView(db(), 1).activeSince, 0);
    addSong(1, 40, 2023, 1, 1);
    addSong(1, 20, 2021, 1, 1);  // fallen furthest: the first release
    addSong(1, 20, 2022, 1, 2);  // as weak, made later
    addSong(1, 5, 2020, 1, 1);   // another slot's weaker song
    db().exec("UPDATE songs SET who = 2 WHERE power = 5");
    db().exec("INSERT INTO albums (who, id, name, released) VALUES (1, 2, 'A', 1), (1, 3, 'B', 0), (2, 4, 'C', 1)");
    db().exec("UPDATE data SET cash = 1000, year = 2031, birth = 2001 WHERE who = 1");
    db().exec("UPDATE houses SET bought = 1 WHERE who = 1 AND id = (SELECT min(id) FROM houses WHERE who = 1)");
    db().exec("UPDATE houses SET price = 35000 WHERE who = 1 AND bought = 1");
    db().exec("UPDATE vehicles SET bought = 1 WHERE who = 2");  // another slot's garage
    const WikiView v = readWikiView(db(), 1);
    EXPECT_EQ(v.activeSince, 2021);
    EXPECT_EQ(v.singles, 2) << "released songs on the pseudo-album";
    EXPECT_EQ(v.albums, 1) << "released albums only";
    EXPECT_EQ(v.netWorth, 36000);
    EXPECT_EQ(v.age, 30);

    // Cash at the end of the whole numbers with a house beside it: the worth stops there.
    db().exec("UPDATE data SET cash = 9223372036854775000 WHERE who = 1");
    EXPECT_EQ(readWikiView(db(), 1).netWorth, std::numeric_limits<int64_t>::max());
}

TEST_F(WeekViewsTest, WikiOfADeadArtistShowsTheDeathDate) {
    db().exec("UPDATE data SET jail = 3, week = 20, year = 2070 WHERE who = 1");
    const WikiView v = readWikiView(db(), 1);
    EXPECT_TRUE(v.dead);
    EXPECT_EQ(v.captionWeek, 17);
    EXPECT_EQ(v.captionYear, 2067);
    db().exec("UPDATE data SET jail = 2 WHERE who = 1");
    EXPECT_FALSE(readWikiView(db(), 1).dead) << "prison is not death";
}

}  // namespace
}  // namespace versario
