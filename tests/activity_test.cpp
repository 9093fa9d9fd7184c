// The weekly activities on a real career: each category's effect and refusals, the caps, the
// arrest at the limit with its news, the bail and its price, the pages per career status.
#include <gtest/gtest.h>

#include <string>

#include "data/activities.h"
#include "data/readers.h"
#include "rules/activity.h"
#include "rules/newgame.h"
#include "rules/prison.h"
#include "rules/reward.h"
#include "rules/slots.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

// Gives each test a career in slots 1 and 2 with the slot 1 figures pinned, so the expected
// results can be worked out by hand. The helpers read and write the tables directly, and
// doActivity is the step under test. All helpers work on slot 1; slot 2 is there to show that
// slots do not mix.
class ActivityTest : public DbTest {
protected:
    void SetUp() override {
        // The fixed seed makes NewGame draw the same career on every run; the figures the tests
        // count on are overwritten below all the same.
        Rng rng(3);
        NewCareerForm form;
        form.nickname = "Young Rapper";
        // Slot 2 is filled before slot 1, so its rows enter the actions table first and a
        // catalogue row number is not the id of slot 1's row. Ids therefore have to be counted
        // from first_. If either career cannot be made, the fatal assertion leaves SetUp and
        // googletest skips the test body.
        ASSERT_EQ(NewGame(db(), 2, Lang::en, form, rng), NewGameResult::ok);
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, rng), NewGameResult::ok);
        // The id of slot 1's first catalogue row. The other ids are found by counting on from it,
        // which holds only while NewGame writes a slot's rows in catalogue order with no gaps.
        first_ = db().scalarInt("SELECT min(id) FROM actions WHERE who = 1", 0);
        // Known figures instead of the drawn ones.
        db().exec("UPDATE data SET cash = 1000, weekpoints = 100, followers = 0, popularity = 10, crimePoints = 0, "
                  "crimeLimit = 10, week = 7, year = 2021 WHERE who = 1");
        db().exec("UPDATE skills SET lyrics = 20, flow = 20, singing = 20, selfconfidence = 20 WHERE who = 1");
        // The statistics row has to carry the same week and year as the career (7, 2021), because
        // the follower check looks it up by exactly those two values.
        db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                  "VALUES (1, 7, 2021, 0, 0, 0, 0, 0)");
    }
    // The id of the catalogue's row (1-based), offered and not yet done this week.
    int64_t offer(int row) {
        // Rows are 1-based, so row 5 has the id first_ + 4, while the same row is kActivities[4]
        // in the catalogue array.
        const int64_t id = first_ + row - 1;
        db().exec("UPDATE actions SET selected = 1, used = 0 WHERE id = ?", static_cast<long long>(id));
        return id;
    }
    // Offers the row and does it. Because offer() clears the used mark, calling run() twice does
    // the activity twice; a test of the once-a-week rule has to call doActivity itself.
    ActivityResult run(int row, Lang lang = Lang::en) {
        const int64_t id = offer(row);
        // The view is read only now, after the offer and after whatever the test has just written,
        // so doActivity gets the current energy, cash and career status.
        return doActivity(db(), 1, lang, id, readActionsView(db(), 1));
    }
    DataRow data() { return readData(db(), 1); }
    SkillsRow skills() { return readSkills(db(), 1); }
    bool used(int row) {
        // A missing row reads as -1 and so counts as not used; an expectation of true therefore
        // also proves that the row exists.
        return db().scalarInt("SELECT used FROM actions WHERE id = ?", -1, static_cast<long long>(first_ + row - 1)) ==
               1;
    }
    std::string lastNews() {
        return db().scalarText("SELECT message FROM news WHERE who = 1 ORDER BY id DESC LIMIT 1", "");
    }
    int64_t newsCount() { return db().scalarInt("SELECT count(*) FROM news WHERE who = 1", 0); }
    // Puts the artist in prison by writing the tables, with no crime, no points and no news row.
    // The argument out is the year of release, so the years left are out minus 2021, and
    // cashWhenCaught is the amount the bail price is worked out from.
    void imprison(int out, int64_t cashWhenCaught) {
        db().exec("UPDATE data SET jail = 2, out = ?, outWeek = 7 WHERE who = 1", out);
        db().exec("UPDATE jail SET cash = ? WHERE who = 1", static_cast<long long>(cashWhenCaught));
    }

    int64_t first_ = 0;
};

// Catalogue rows used below (1-based, as NewGame writes them).
constexpr int kFreeCash = 1, kFreeEnergy = 2, kFastFood = 5, kDrugDealing = 11, kHouseBurglary = 12,
              kGrandTheftAuto = 13, kPickpocket = 14, kClub = 15, kLyrics2 = 37, kSinging2 = 43, kPosters = 49,
              kForum = 47, kSnippet = 51, kSelfie = 53, kBail = 58;

// The cases run one after another on the same career, so every figure a case checks is set back
// before it. The expected values are the full state afterwards, which also shows that an activity
// leaves the other figures alone.
TEST_F(ActivityTest, EachCategorySpendsExactlyItsEnergyAndGivesItsGain) {
    struct Case {
        const char* what;
        int row;
        int64_t cash;        // after, from 1000
        int64_t followers;   // after, from 1000
        double popularity;   // after, from 10
        int lyrics, singing, confidence;  // after, from 20
        int crimePoints;
    } cases[] = {
        {"a job", kFastFood, 1130, 1000, 10, 20, 20, 20, 0},
        {"a crime below the limit", kHouseBurglary, 1160, 1000, 10, 20, 20, 20, 3},
        {"a performance", kClub, 1150, 1000, 10, 20, 20, 21, 0},
        {"lyrics", kLyrics2, 1000, 1000, 10, 22, 20, 20, 0},
        {"singing", kSinging2, 1000, 1000, 10, 20, 22, 20, 0},
        {"posters", kPosters, 1000, 1000, 11, 20, 20, 20, 0},
        {"a forum post", kForum, 1000, 1000, 10.5, 20, 20, 20, 0},
        {"a snippet", kSnippet, 1000, 1015, 10, 20, 20, 20, 0},  // floor(1000 × 0.005 × 3)
        {"a selfie", kSelfie, 1000, 1010, 10, 20, 20, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The energy is set to the activity's own catalogue cost, so 0 must be left over whichever
        // row is tried, and the test needs no change when a cost does.
        const int wp = kActivities[c.row - 1].wp;
        db().exec("UPDATE data SET cash = 1000, weekpoints = ?, followers = 1000, popularity = 10, crimePoints = 0 "
                  "WHERE who = 1",
                  wp);
        db().exec("UPDATE skills SET lyrics = 20, flow = 20, singing = 20, selfconfidence = 20 WHERE who = 1");
        // With the week's count starting at 0, the row afterwards holds just this activity's gain:
        // 15 for the snippet, where the career's total goes from 1000 to 1015.
        db().exec("UPDATE stats SET followers = 0 WHERE who = 1");

        const ActivityResult r = run(c.row);
        ASSERT_EQ(r.outcome, ActivityOutcome::done);
        const DataRow d = data();
        EXPECT_EQ(d.weekpoints, 0) << "energy exactly equal to the cost is enough";
        EXPECT_EQ(r.energy, 0);
        EXPECT_EQ(d.cash, c.cash);
        EXPECT_EQ(r.cash, c.cash);
        EXPECT_EQ(d.followers, c.followers);
        EXPECT_EQ(db().scalarInt("SELECT followers FROM stats WHERE who = 1 AND week = 7 AND year = 2021", -1),
                  c.followers - 1000)
            << "the week's statistics count social-media followers too";
        EXPECT_DOUBLE_EQ(d.popularity, c.popularity);
        EXPECT_EQ(skills().lyrics, c.lyrics);
        EXPECT_EQ(skills().singing, c.singing);
        EXPECT_EQ(skills().selfconfidence, c.confidence);
        EXPECT_EQ(d.crimePoints, c.crimePoints);
        EXPECT_EQ(d.jail, Career::free);
        EXPECT_TRUE(used(c.row));
        // Calls doActivity with the id worked out by hand, since run() would clear the used mark.
        // The energy is 0 by now, so the answer also shows that a used activity is reported as
        // unavailable before the energy is looked at.
        EXPECT_EQ(doActivity(db(), 1, Lang::en, first_ + c.row - 1, readActionsView(db(), 1)).outcome,
                  ActivityOutcome::unavailable)
            << "an activity is done once a week";
    }
}

// Covers the cost check across several categories. The whole database is compared, so a partial
// write such as a used mark or a gain without its cost would show up.
TEST_F(ActivityTest, OnePointOfEnergyShortWritesNothing) {
    for (int row : {kFastFood, kDrugDealing, kClub, kLyrics2, kPosters, kSnippet}) {
        SCOPED_TRACE(row);
        const int64_t id = offer(row);
        db().exec("UPDATE data SET weekpoints = ? WHERE who = 1", kActivities[row - 1].wp - 1);
        // The snapshot must come after offer() and the energy update, which are writes of the
        // test's own; taken earlier, it would differ for that reason alone.
        const std::string before = dumpDatabase(db());
        const ActivityResult r = doActivity(db(), 1, Lang::en, id, readActionsView(db(), 1));
        EXPECT_EQ(r.outcome, ActivityOutcome::notEnoughEnergy);
        EXPECT_EQ(dumpDatabase(db()), before);
    }
}

TEST_F(ActivityTest, AdvertsCostNothingAskForTheirVideoAndAreUsedUp) {
    struct Case {
        int row;
        int64_t cash;
        int rewardType;
        int64_t rewardAmount;
    } cases[] = {
        {kFreeCash, 0, 1, 50},
        {kFreeCash, 12345, 1, 1284},
        {kFreeEnergy, 12345, 2, 0},
    };
    for (const Case& c : cases) {
        // No energy at all, so an advert that went through the usual energy check would be refused
        // instead of asking for its video.
        db().exec("UPDATE data SET cash = ?, weekpoints = 0 WHERE who = 1", static_cast<long long>(c.cash));
        offer(c.row);
        const ActionsView view = readActionsView(db(), 1);
        const auto page = CreateActions(db(), 1, kCategoryAds, view);
        ASSERT_EQ(page.size(), 4u);
        for (const ActivityButton& b : page) EXPECT_EQ(b.energy, 0) << "adverts show no energy cost";
        EXPECT_TRUE(page.back().freeCash) << "the cash advert costs 0 and comes last";
        // The figure is a tenth of the cash, rounded down, plus 50: 12345 gives 1234 + 50 = 1284.
        // In the energy case the cash advert was already used up by the case before, yet it still
        // stands last on the page with its figure.
        EXPECT_EQ(page.back().figure, c.cash == 0 ? 50 : 1284);

        const ActivityResult r = doActivity(db(), 1, Lang::en, first_ + c.row - 1, view);
        EXPECT_EQ(r.outcome, ActivityOutcome::watchAd);
        EXPECT_EQ(r.rewardType, c.rewardType);
        EXPECT_EQ(r.rewardAmount, c.rewardAmount);
        EXPECT_EQ(data().cash, c.cash) << "the reward comes with the video, not here";
        EXPECT_EQ(data().weekpoints, 0) << "no energy check and no cost";
        EXPECT_TRUE(used(c.row)) << "used up whether or not a video plays";
    }
}

// The free advert pays a tenth of the cash and $50 more, exactly; an artist in debt gets the $50
// alone, so watching it never takes money (at -$2,000 the formula alone would take $150).
TEST_F(ActivityTest, TheFreeCashAdvertPaysATenthAndFiftyAndNeverTakesMoney) {
    // The tenth is a whole-number division: 9 gives 0 + 50 and 70 gives 7 + 50 = 57. The two ends
    // of the 64-bit range check that neither the tenth nor the sum overflows.
    const struct {
        int64_t cash;
        int64_t reward;
    } cases[] = {
        {0, 50},           {9, 50},          {12345, 1284},       {70, 57},
        {-1, 50},          {-1000, 50},      {-2000, 50},         {INT64_MIN, 50},
        {INT64_MAX, INT64_MAX / 10 + 50},
    };
    ensureFirstStartRow(db());
    // grantReward is not told a slot, so slot 1 has to be the selected one before any reward is
    // granted.
    selectSlot(db(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        db().exec("UPDATE data SET cash = ? WHERE who = 1", static_cast<long long>(c.cash));
        offer(kFreeCash);
        const ActionsView view = readActionsView(db(), 1);
        EXPECT_EQ(view.adReward, c.reward);
        EXPECT_EQ(CreateActions(db(), 1, kCategoryAds, view).back().figure, c.reward) << "the label shows what it pays";
        const ActivityResult r = doActivity(db(), 1, Lang::en, first_ + kFreeCash - 1, view);
        ASSERT_EQ(r.outcome, ActivityOutcome::watchAd);
        EXPECT_EQ(r.rewardAmount, c.reward);
        EXPECT_TRUE(grantReward(db(), r.rewardType, r.rewardAmount).ok);
        EXPECT_GE(data().cash, c.cash);
        // Cash already at the largest value stays there instead of wrapping. The condition also
        // keeps the test itself from adding to INT64_MAX, which would be signed overflow and
        // undefined.
        EXPECT_EQ(data().cash, c.cash == INT64_MAX ? INT64_MAX : c.cash + c.reward);
    }
}

// Energy and crime points are the 64-bit figures the file holds: an energy advert adds its ten to
// energy past two billion (stopping at the largest whole number), and a crime is measured against
// the limit as stored, never against both held to an int.
TEST_F(ActivityTest, EnergyAndCrimePointsKeepTheir64Bits) {
    ensureFirstStartRow(db());
    selectSlot(db(), 1);
    const struct {
        int64_t energy, after;
    } rewards[] = {{2'147'483'647, 2'147'483'657}, {INT64_MAX - 3, INT64_MAX}, {INT64_MAX, INT64_MAX}};
    // The amount passed is 0 and the energy still rises by ten, so the size of an energy reward
    // does not come from that argument. INT64_MAX - 3 has room for only three of the ten and stops
    // at the top.
    for (const auto& c : rewards) {
        db().exec("UPDATE data SET weekpoints = ? WHERE who = 1", static_cast<long long>(c.energy));
        EXPECT_TRUE(grantReward(db(), kRewardEnergy, 0).ok);
        EXPECT_EQ(data().weekpoints, c.after) << c.energy;
        EXPECT_EQ(readActionsView(db(), 1).energy, c.after) << "the header shows it whole";
    }

    // Each deal adds one point and arrests when the sum reaches the limit. In the third case
    // 2,147,483,647 is still below 2,147,483,648, but cut to an int the two would be equal and the
    // artist would be wrongly arrested.
    const struct {
        int64_t points, limit;  // before a drug deal's point
        bool arrested;
    } crimes[] = {
        {2'147'483'651, 2'147'483'747, false},  // 2,147,483,652 is far below the limit
        {2'147'483'746, 2'147'483'747, true},   // exactly at it
        {2'147'483'646, 2'147'483'648, false},  // one below a limit just past an int
        {INT64_MAX - 1, INT64_MAX, true},
        {-5'000'000'000, 10, false},
    };
    for (const auto& c : crimes) {
        SCOPED_TRACE(c.points);
        // The status must go back to free for each case: an arrest leaves the artist in prison,
        // where the earning category is not shown and the next drug deal would come back as
        // unavailable.
        db().exec("UPDATE data SET jail = 0, out = 0, outWeek = 0, weekpoints = 100, crimePoints = ?, crimeLimit = ? "
                  "WHERE who = 1",
                  static_cast<long long>(c.points), static_cast<long long>(c.limit));
        const ActivityResult r = run(kDrugDealing);
        EXPECT_EQ(r.outcome, c.arrested ? ActivityOutcome::arrested : ActivityOutcome::done);
        EXPECT_EQ(data().jail, c.arrested ? Career::prison : Career::free);
        EXPECT_EQ(data().crimePoints, c.points + 1);
    }
}

// SetUp leaves 0 followers, so a gain that is a share of them is 0. The activity still counts as
// done: it takes its 10 energy and is marked as used.
TEST_F(ActivityTest, NoFollowersGainNothingButThePostStillCosts) {
    const ActivityResult r = run(kSnippet);
    EXPECT_EQ(r.outcome, ActivityOutcome::done);
    EXPECT_EQ(data().followers, 0);
    EXPECT_EQ(data().weekpoints, 90);
    EXPECT_TRUE(used(kSnippet));
}

TEST_F(ActivityTest, SkillsStopAt99AndPopularityAt100) {
    struct Case {
        const char* what;
        int row;
        int start;          // every skill
        double popularity;  // before
        int lyrics, confidence;
        double popularityAfter;
    } cases[] = {
        {"98 trained by 2", kLyrics2, 98, 10, 99, 98, 10},
        {"99 trained by 2", kLyrics2, 99, 10, 99, 99, 10},
        {"confidence 99 after a show", kClub, 99, 10, 99, 99, 10},
        {"99.5 plus 1", kPosters, 20, 99.5, 20, 20, 100},
        {"100 plus a half", kForum, 20, 100, 20, 20, 100},
        {"a stored skill above the cap falls to it with any activity", kFastFood, 120, 10, 99, 99, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The numbered parameter ?1 puts the one bound value into all four skills, so the skill
        // that is not trained shows whether it was left alone.
        db().exec("UPDATE skills SET lyrics = ?1, flow = ?1, singing = ?1, selfconfidence = ?1 WHERE who = 1", c.start);
        db().exec("UPDATE data SET popularity = ?, weekpoints = 100 WHERE who = 1", c.popularity);
        ASSERT_EQ(run(c.row).outcome, ActivityOutcome::done);
        EXPECT_EQ(skills().lyrics, c.lyrics);
        EXPECT_EQ(skills().selfconfidence, c.confidence);
        EXPECT_DOUBLE_EQ(data().popularity, c.popularityAfter);
    }
}

// The points are added first and then compared, so reaching the limit exactly is enough. The
// sentence does not follow the total alone: a drug deal and a burglary both end at exactly 10, yet
// give one year and two.
TEST_F(ActivityTest, ACrimeThatReachesTheLimitArrestsTheArtist) {
    struct Case {
        int row;
        int pointsBefore;  // limit 10
        bool arrested;
        int years;
    } cases[] = {
        {kDrugDealing, 8, false, 0},   // 9: one below
        {kDrugDealing, 9, true, 1},    // exactly 10
        {kPickpocket, 9, true, 1},     // 11
        {kHouseBurglary, 7, true, 2},  // exactly 10
        {kGrandTheftAuto, 9, true, 3}, // 14: the limit plus four
        {kFastFood, 10, false, 0},     // a legal job never arrests, even past the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Everything an arrest changes is set back, so that one case's prison term does not block
        // the next case's crime.
        db().exec("UPDATE data SET jail = 0, out = 0, outWeek = 0, cash = 2500, weekpoints = 100, crimePoints = ?, "
                  "crimeLimit = 10 WHERE who = 1",
                  c.pointsBefore);
        // Cleared so that the 2500 found later can only have been written by this arrest and not
        // left by an earlier case.
        db().exec("UPDATE jail SET cash = 0 WHERE who = 1");
        // News rows pile up over the cases, so the check is on the difference: one more after an
        // arrest, none otherwise.
        const int64_t news = newsCount();
        const ActivityResult r = run(c.row);
        const DataRow d = data();
        if (!c.arrested) {
            EXPECT_EQ(r.outcome, ActivityOutcome::done);
            EXPECT_EQ(d.jail, Career::free);
            EXPECT_EQ(newsCount(), news);
            continue;
        }
        EXPECT_EQ(r.outcome, ActivityOutcome::arrested);
        EXPECT_EQ(r.years, c.years);
        EXPECT_EQ(d.jail, Career::prison);
        // The release is in the same week, whole years later: one year from week 7 of 2021 is week
        // 7 of 2022.
        EXPECT_EQ(d.out, 2021 + c.years);
        EXPECT_EQ(d.outWeek, 7);
        EXPECT_EQ(d.cash, 2500 + static_cast<int64_t>(kActivities[c.row - 1].gain1)) << "the crime still pays";
        EXPECT_EQ(db().scalarInt("SELECT cash FROM jail WHERE who = 1", -1), 2500) << "the cash before the crime";
        EXPECT_EQ(newsCount(), news + 1);
        // The news row's month column holds the career's week, 7 here, not a calendar month.
        EXPECT_EQ(db().scalarInt("SELECT month FROM news WHERE who = 1 ORDER BY id DESC LIMIT 1", 0), 7);
        EXPECT_EQ(db().scalarInt("SELECT year FROM news WHERE who = 1 ORDER BY id DESC LIMIT 1", 0), 2021);
        EXPECT_EQ(lastNews(), c.years == 1 ? "Young Rapper sentenced to year in prison"
                                           : "Young Rapper sentenced to " + std::to_string(c.years) +
                                                 " years in prison");
    }
}

// The sentence is built from the language, the sex and the number of years; the same name is used
// throughout, so the grammar cannot come from it. Polish needs the most cases: 1 is rok, 2 and 22
// take lata, while 5 and 12 take lat, so looking at the last digit alone would get 12 wrong.
TEST_F(ActivityTest, TheArrestNewsAgreesWithNumberAndArtist) {
    struct Case {
        Lang lang;
        Sex sex;
        int years;
        const char* news;
    } cases[] = {
        {Lang::en, Sex::man, 1, "Ana sentenced to year in prison"},
        {Lang::en, Sex::woman, 3, "Ana sentenced to 3 years in prison"},
        {Lang::pl, Sex::man, 1, "Ana skazany na rok więzienia"},
        {Lang::pl, Sex::woman, 2, "Ana skazana na 2 lata więzienia"},
        {Lang::pl, Sex::man, 5, "Ana skazany na 5 lat więzienia"},
        {Lang::pl, Sex::man, 12, "Ana skazany na 12 lat więzienia"},
        {Lang::pl, Sex::man, 22, "Ana skazany na 22 lata więzienia"},
        {Lang::de, Sex::woman, 1, "Ana wurde zu einem Jahr Gefängnis verurteilt"},
        {Lang::de, Sex::man, 2, "Ana wurde zu 2 Jahren Gefängnis verurteilt"},
        {Lang::es, Sex::woman, 3, "Ana condenada a 3 años de prisión"},
        {Lang::fr, Sex::woman, 1, "Ana condamnée à un an de prison"},
        {Lang::fr, Sex::man, 2, "Ana condamné à 2 ans de prison"},
    };
    for (const Case& c : cases) EXPECT_EQ(arrestNews(c.lang, "Ana", c.sex, c.years), c.news);
    EXPECT_EQ(releaseNews(Lang::en, "Ana", Sex::woman), "Ana released from prison");
    EXPECT_EQ(releaseNews(Lang::fr, "Ana", Sex::woman), "Ana est sortie de prison");
}

// The price is a base for the years left plus a share of the cash, cut down to whole thousands.
// With two years left and 1666 in cash, 50,000 + 999.6 stays at 50,000. The share grows with the
// years too: 10,000 in cash adds 2,000 at zero years, and 100,000 adds 90,000 at three.
TEST_F(ActivityTest, TheBailPriceFallsWithTheYearsAndGrowsWithTheCash) {
    struct Case {
        int yearsLeft;
        int64_t cash;
        int64_t price;
    } cases[] = {
        {0, 0, 7000},       {1, 0, 20000},      {2, 0, 50000},       {3, 0, 85000},
        {1, 12345, 23000},  {3, 100000, 175000}, {0, 10000, 9000},   {2, 1666, 50000},
        {2, 1667, 51000},   // 50000 + 1000.2: the thousand is reached
        {-1, 0, 7000},      {4, 0, 85000},      // out of range: the nearest tier
    };
    for (const Case& c : cases) EXPECT_EQ(bailPrice(c.yearsLeft, c.cash), c.price) << c.yearsLeft << " " << c.cash;
}

TEST_F(ActivityTest, BailExactlyEqualToTheCashFreesTheArtist) {
    // The cash when caught is 0, so the price is the bare base. It stays 85,000 when the cash in
    // hand changes below, because it is worked out from the stored amount.
    imprison(2024, 0);  // three years left: 85,000
    db().exec("UPDATE data SET cash = 84999, crimePoints = 12, crimeLimit = 10 WHERE who = 1");
    const ActionsView view = readActionsView(db(), 1);
    EXPECT_EQ(view.bail, 85000);
    // The bail is on the jail page without a call to offer(), unlike most rows the other tests
    // use.
    const auto page = CreateActions(db(), 1, kCategoryJail, view);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].figure, 85000);
    EXPECT_EQ(page[0].name, "BAIL");

    const std::string before = dumpDatabase(db());
    EXPECT_EQ(doActivity(db(), 1, Lang::en, page[0].id, view).outcome, ActivityOutcome::notEnoughCash);
    EXPECT_EQ(dumpDatabase(db()), before) << "a refused bail writes nothing";

    // The cash now equals the price to the dollar, and the energy is 0 to show that bail costs
    // none. The view is read again for the call because the one above still describes the cash of
    // 84,999.
    db().exec("UPDATE data SET cash = 85000, weekpoints = 0 WHERE who = 1");
    const ActivityResult r = doActivity(db(), 1, Lang::en, page[0].id, readActionsView(db(), 1));
    EXPECT_EQ(r.outcome, ActivityOutcome::released);
    const DataRow d = data();
    EXPECT_EQ(d.cash, 0);
    EXPECT_EQ(d.jail, Career::free);
    EXPECT_EQ(d.out, 0);
    EXPECT_EQ(d.outWeek, 0);
    EXPECT_EQ(d.crimeLimit, 15) << "points 12 against limit 15: the next arrest needs new crimes";
    // The points are kept and the limit is what moves, from 10 to 15. Had it stayed at 10, the 12
    // points would already be past it and any further crime would mean prison again.
    EXPECT_EQ(d.crimePoints, 12);
    EXPECT_EQ(lastNews(), "Young Rapper released from prison");
    EXPECT_TRUE(used(kBail));
}

// Checks the list of pages for each status and then that doActivity enforces the same list, so a
// page that is hidden cannot be reached through an activity's id.
TEST_F(ActivityTest, TheCategoriesFollowTheCareerStatus) {
    struct Case {
        Career status;
        std::vector<int> categories;
    } cases[] = {
        {Career::free, {1, 2, 3, 4, 5, 6}},
        {Career::prison, {1, 4, 5, 6, 7}},
        {Career::dead, {1, 5}},
    };
    for (const Case& c : cases) {
        db().exec("UPDATE data SET jail = ?, out = 2022 WHERE who = 1", codeValue(c.status));
        EXPECT_EQ(readActionsView(db(), 1).categories, c.categories);
        EXPECT_EQ(shownCategories(c.status), c.categories);
    }
    // What a status does not show cannot be done either.
    db().exec("UPDATE data SET jail = 2, out = 2022 WHERE who = 1");
    // run() offers the row and clears its used mark first, so the refusal can come only from the
    // status: prison does not show category 2.
    EXPECT_EQ(run(kFastFood).outcome, ActivityOutcome::unavailable);
    db().exec("UPDATE data SET jail = 3 WHERE who = 1");
    // Lessons are open in prison but not to a dead artist, who keeps only the adverts and category
    // 5, to which the posters belong.
    EXPECT_EQ(run(kLyrics2).outcome, ActivityOutcome::unavailable);
    EXPECT_EQ(run(kPosters).outcome, ActivityOutcome::done);
    db().exec("UPDATE data SET jail = 0 WHERE who = 1");
    EXPECT_EQ(run(kBail).outcome, ActivityOutcome::unavailable) << "no bail for a free artist";
}

TEST_F(ActivityTest, APageListsTheOfferedActivitiesDearestFirst) {
    // Clears what NewGame offered, so the page holds exactly the four rows offered next. They are
    // offered out of order on purpose of the check: the page must sort them itself.
    db().exec("UPDATE actions SET selected = 0 WHERE who = 1");
    for (int row : {kDrugDealing, kFastFood, kGrandTheftAuto, kHouseBurglary}) offer(row);
    // Marked after the offers, because offer() clears the mark. A used activity stays on the page
    // in its usual place and is only flagged.
    db().exec("UPDATE actions SET used = 1 WHERE id = ?", static_cast<long long>(first_ + kFastFood - 1));
    const auto page = CreateActions(db(), 1, kCategoryEarnMoney, readActionsView(db(), 1));
    ASSERT_EQ(page.size(), 4u);
    // The job and the car theft both cost 60; the job is row 5 and the theft row 13, so the job
    // comes first.
    EXPECT_EQ(page[0].name, "JOB (FAST FOOD)") << "equal costs keep the catalogue order";
    EXPECT_EQ(page[0].energy, 60);
    EXPECT_TRUE(page[0].used);
    EXPECT_EQ(page[1].name, "GRAND THEFT AUTO");
    EXPECT_FALSE(page[1].used);
    EXPECT_EQ(page[2].name, "HOUSE BURGLARY");
    EXPECT_EQ(page[3].name, "DRUG DEALING");
    EXPECT_DOUBLE_EQ(page[3].gain, 90);
    // The first week offers no performance; another slot's offer is its own.
    EXPECT_TRUE(CreateActions(db(), 1, kCategoryPerform, readActionsView(db(), 1)).empty());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE who = 2 AND used = 1", -1), 0);
}

TEST_F(ActivityTest, AnotherSlotsActivityCannotBeDone) {
    const int64_t other = db().scalarInt("SELECT min(id) FROM actions WHERE who = 2 AND category = 2", 0);
    // The row is put on offer in its own slot, so the refusal is about whose activity it is and
    // not about it missing from the week's offer.
    db().exec("UPDATE actions SET selected = 1 WHERE id = ?", static_cast<long long>(other));
    EXPECT_EQ(doActivity(db(), 1, Lang::en, other, readActionsView(db(), 1)).outcome, ActivityOutcome::unavailable);
    // SetUp makes no career in slot 3, and that is reported as noCareer, ahead of any answer about
    // the activity itself.
    EXPECT_EQ(doActivity(db(), 3, Lang::en, other, readActionsView(db(), 3)).outcome, ActivityOutcome::noCareer);
}

}  // namespace
}  // namespace versario
