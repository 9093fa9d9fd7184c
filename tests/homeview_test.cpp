// The home hub's figures: status texts, last week's profit (also across a year), the three newest
// news, and the overall rating rounded half up.
#include <gtest/gtest.h>

#include "rules/homeview.h"
#include "rules/newgame.h"
#include "rules/rating.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

// Puts one career in slot 1 before each test, through NewGame rather than hand-written rows. The
// tests then change the stored rows directly and read the view again, so each expectation is about
// what readHomeView derives from the database.
class HomeViewTest : public DbTest {
protected:
    void SetUp() override {
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 0, 1, 0)");
        PinnedRng rng;
        // The draws are taken in this order: the first 10 is the crime limit, and 9 + 10 + 9 + 10
        // = 38 over four skills gives 9.5. A change in the order of NewGame's draws would move
        // these values.
        for (int v : {10, 9, 10, 9, 10}) rng.pushInt(v);  // crime limit, skills with mean 9.5
        NewCareerForm form;
        // Year first, then week. The dead cases and the death week test below rely on week 30 of
        // 2040.
        form.death = {2040, 30};
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against a
        // missing career.
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, rng), NewGameResult::ok);
    }
    void addStats(int week, int year, int money, int followers, int views) {
        db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                  "VALUES (1, ?, ?, ?, ?, ?, 0, 0)",
                  week, year, money, followers, views);
    }
};

TEST_F(HomeViewTest, NewCareerInItsFirstWeek) {
    const HomeView v = readHomeView(db());
    ASSERT_TRUE(v.exists);
    EXPECT_EQ(v.slot, 1);
    EXPECT_EQ(v.data.name, "Young Rapper");
    EXPECT_EQ(v.data.nick, "rapper");
    EXPECT_DOUBLE_EQ(v.rating, 9.5);
    EXPECT_EQ(v.ratingShown, 10);
    EXPECT_EQ(v.status.kind, CareerStatus::free);
    EXPECT_EQ(v.status.title, "-");
    EXPECT_EQ(v.status.dateWord, "");
    // The career stands in week 1 of 2020. The week before is still worked out as 48 of 2019, even
    // though no stats row exists for it.
    EXPECT_FALSE(v.lastWeek.exists) << "week 48 of 2019 was never played";
    EXPECT_EQ(v.lastWeek.week, 48);
    EXPECT_EQ(v.lastWeek.year, 2019);
    EXPECT_TRUE(v.news.empty());
    EXPECT_FALSE(v.deathWeekNow);
    EXPECT_DOUBLE_EQ(v.popularityFill, 0.01);
    EXPECT_FALSE(readHomeView(db(), 2, Lang::en).exists);
}

TEST_F(HomeViewTest, LastWeeksProfitAlsoAcrossTheNewYear) {
    addStats(48, 2024, 1234, 850, 99999);
    addStats(13, 2025, 5, 6, 7);
    addStats(14, 2024, 1, 1, 1);  // same week, another year: not last week
    // A year has 48 weeks here, so the week before week 1 of 2025 is week 48 of 2024.
    db().exec("UPDATE data SET week = 1, year = 2025 WHERE who = 1");
    HomeView v = readHomeView(db());
    ASSERT_TRUE(v.lastWeek.exists);
    EXPECT_EQ(v.lastWeek.week, 48);
    EXPECT_EQ(v.lastWeek.year, 2024);
    EXPECT_EQ(v.lastWeek.money, 1234);
    EXPECT_EQ(v.lastWeek.followers, 850);
    EXPECT_EQ(v.lastWeek.views, 99999);

    // Only the week changes, so the date is now week 14 of 2025 and last week is 14 - 1 = 13 in
    // the same year.
    db().exec("UPDATE data SET week = 14 WHERE who = 1");
    v = readHomeView(db());
    ASSERT_TRUE(v.lastWeek.exists);
    EXPECT_EQ(v.lastWeek.week, 13);
    EXPECT_EQ(v.lastWeek.money, 5);
}

TEST_F(HomeViewTest, StatusTextsInTheCurrentLanguage) {
    // Jail 0 means free, 2 prison and 3 dead. The free cases expect no date, hence the zeros, and
    // sex 2 selects the feminine Spanish title.
    struct Case {
        int jail, sex;
        Lang lang;
        CareerStatus kind;
        const char* title;
        const char* word;
        int week, year;
    } cases[] = {
        {0, 1, Lang::en, CareerStatus::free, "-", "", 0, 0},
        {0, 1, Lang::pl, CareerStatus::free, "-", "", 0, 0},
        {2, 1, Lang::en, CareerStatus::prison, "IN PRISON", "until", 14, 2031},
        {2, 1, Lang::de, CareerStatus::prison, "IM GEFÄNGNIS", "bis", 14, 2031},
        {3, 1, Lang::en, CareerStatus::dead, "DEAD", "since", 30, 2040},
        {3, 2, Lang::es, CareerStatus::dead, "FALLECIDA", "desde", 30, 2040},
        {3, 1, Lang::fr, CareerStatus::dead, "DÉCÉDÉ", "depuis", 30, 2040},
    };
    for (const auto& c : cases) {
        // Each case writes all four columns, so no state is left from the case before. The release
        // date is set only for prison; a dead career must take its date from the death set in
        // SetUp.
        db().exec("UPDATE data SET jail = ?, sex = ?, out = ?, outWeek = ? WHERE who = 1", c.jail, c.sex,
                  c.jail == 2 ? 2031 : 0, c.jail == 2 ? 14 : 0);
        const HomeView v = readHomeView(db(), 1, c.lang);
        EXPECT_EQ(v.status.kind, c.kind) << c.jail;
        EXPECT_EQ(v.status.title, c.title);
        EXPECT_EQ(v.status.dateWord, c.word);
        EXPECT_EQ(v.status.week, c.week);
        EXPECT_EQ(v.status.year, c.year);
    }
}

TEST_F(HomeViewTest, TheThreeNewestNewsOfTheSlot) {
    for (const char* m : {"first", "second", "third", "fourth"})
        db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, 1, 2020)", m);
    // Inserted last, so a query that forgot to filter by slot would list this message first.
    db().exec("INSERT INTO news (who, id, message, month, year) VALUES (2, NULL, 'other slot', 1, 2020)");
    // All the rows share one month and year, so the date cannot order them; the later insert has
    // to come first.
    EXPECT_EQ(readHomeView(db()).news, (std::vector<std::string>{"fourth", "third", "second"}));
}

TEST_F(HomeViewTest, DeathWeekAndPopularityBar) {
    db().exec("UPDATE data SET week = 30, year = 2040, popularity = 37.4 WHERE who = 1");
    HomeView v = readHomeView(db());
    EXPECT_TRUE(v.deathWeekNow);
    EXPECT_DOUBLE_EQ(v.popularityFill, 0.374);
    // One week past the death date the flag is false again: it marks that single week, not all the
    // time after it.
    db().exec("UPDATE data SET week = 31 WHERE who = 1");
    EXPECT_FALSE(readHomeView(db()).deathWeekNow);
}

TEST_F(HomeViewTest, OverallRatingRoundsHalfUp) {
    struct Case {
        int lyrics, flow, singing, confidence, shown;
    } cases[] = {
        {12, 12, 13, 13, 13},  // 12.5
        {12, 12, 12, 13, 12},  // 12.25
        {12, 13, 13, 13, 13},  // 12.75
        {99, 99, 99, 99, 99},
    };
    for (const auto& c : cases) {
        db().exec("UPDATE skills SET lyrics = ?, flow = ?, singing = ?, selfconfidence = ? WHERE who = 1", c.lyrics,
                  c.flow, c.singing, c.confidence);
        EXPECT_EQ(readHomeView(db()).ratingShown, c.shown);
    }
    // Half up differs from rounding to the even neighbour here, which would give 12. The 9.5 below
    // gives 10 under both rules.
    EXPECT_EQ(shownRating(12.5), 13);
    EXPECT_EQ(shownRating(12.49), 12);
    EXPECT_EQ(shownRating(9.5), 10);
    EXPECT_DOUBLE_EQ(overallRating(12, 12, 13, 13), 12.5);
}

}  // namespace
}  // namespace versario
