// The weekly activity draw: sizes per category, the performance bar, draws taken from the Rng,
// and the flags of other slots left alone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "data/activities.h"
#include "rules/newgame.h"
#include "rules/offer.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

class OfferTest : public DbTest {
protected:
    void SetUp() override {
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 0, 1, 0)");
        Rng rng(1);
        ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
        ASSERT_EQ(NewGame(db(), 2, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    }
    void setSkills(int slot, double lyrics, double flow, double singing, double confidence) {
        db().exec("UPDATE skills SET lyrics = ?, flow = ?, singing = ?, selfconfidence = ? WHERE who = ?", lyrics,
                  flow, singing, confidence, slot);
    }
    std::map<int, int> offeredPerCategory(int slot) {
        std::map<int, int> out;
        db().query(
            "SELECT category, count(*) FROM actions WHERE who = ? AND selected = 1 GROUP BY category",
            [&](SQLite::Statement& st) { out[st.getColumn(0).getInt()] = st.getColumn(1).getInt(); }, slot);
        return out;
    }
    // The 1-based catalogue rows offered to slot 1 (its ids run in catalogue order).
    std::set<int> offeredRows() {
        std::set<int> out;
        const int64_t first = db().scalarInt("SELECT min(id) FROM actions WHERE who = 1", 0);
        db().query("SELECT id FROM actions WHERE who = 1 AND selected = 1",
                   [&](SQLite::Statement& st) { out.insert(static_cast<int>(st.getColumn(0).getInt64() - first + 1)); });
        return out;
    }
};

TEST_F(OfferTest, PerformancesNeedARatingAboveTheirRequirement) {
    struct Case {
        double lyrics, flow, singing, confidence;
        int performances;
    } cases[] = {
        {20, 20, 20, 20, 0},      // rating 20: the club needs more than 20
        {20, 20, 20, 21, 1},      // 20.25: the club only
        {28, 28, 28, 29, 2},      // 28.25: club and festival
        {60, 60, 60, 60, 4},      // six qualify, four are drawn
        {99, 99, 99, 99, 4},
    };
    Rng rng(42);
    for (const auto& c : cases) {
        setSkills(1, c.lyrics, c.flow, c.singing, c.confidence);
        ASSERT_TRUE(drawWeeklyOffer(db(), 1, rng));
        const auto offered = offeredPerCategory(1);
        EXPECT_EQ(offered.count(3) ? offered.at(3) : 0, c.performances) << "rating " << (c.lyrics + c.flow + c.singing + c.confidence) / 4;
        const double rating = (c.lyrics + c.flow + c.singing + c.confidence) * 0.25;
        EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE who = 1 AND selected = 1 AND category = 3 "
                                 "AND gain2 >= ?",
                                 -1, rating),
                  0);
        // The other categories are offered in full size whatever the rating.
        EXPECT_EQ(offered.at(1), 4);
        EXPECT_EQ(offered.at(2), 4);
        EXPECT_EQ(offered.at(4), 4);
        EXPECT_EQ(offered.at(5), 4);
        EXPECT_EQ(offered.at(6), 4);
        EXPECT_EQ(offered.at(7), 1);
    }
}

TEST_F(OfferTest, TheChoiceComesFromTheRngAndClearsLastWeek) {
    db().exec("UPDATE actions SET used = 1, selected = 1 WHERE who = 1");
    // Rating 15: no performance, so only categories 2, 4 and 6 (more than four rows) draw, four
    // times each; a strict Rng fails on any other draw.
    setSkills(1, 15, 15, 15, 15);
    PinnedRng rng(true);
    for (int v : {9, 9, 9, 9}) rng.pushInt(v);  // category 2: rows 5..14, always the last place
    for (int v : {0, 1, 2, 3}) rng.pushInt(v);  // category 4: the first four in order
    for (int v : {6, 5, 4, 3}) rng.pushInt(v);  // category 6: rows 51..57
    ASSERT_TRUE(drawWeeklyOffer(db(), 1, rng));
    const std::set<int> expected = {1,  2,  3,  4,            // adverts
                                    14, 5,  6,  7,            // the last swapped to the front, then 5, 6, 7
                                    35, 36, 37, 38,           // skills
                                    47, 48, 49, 50,           // marketing
                                    57, 56, 55, 54,           // social media from the back
                                    58};                      // bail
    EXPECT_EQ(offeredRows(), expected);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE who = 1 AND used <> 0", -1), 0);
}

TEST_F(OfferTest, EverySetOfActivitiesCanComeUp) {
    // Over many weeks every job, training and post is offered some time, and never more than four.
    Rng rng(7);
    std::set<int> seen;
    for (int week = 0; week < 200; ++week) {
        ASSERT_TRUE(drawWeeklyOffer(db(), 1, rng));
        const auto rows = offeredRows();
        seen.insert(rows.begin(), rows.end());
        ASSERT_EQ(rows.size(), 21u);
    }
    for (int row = 1; row <= kActivityCount; ++row)
        if (kActivities[row - 1].category != kCategoryPerform) {
            EXPECT_TRUE(seen.count(row)) << "row " << row;
        }
}

TEST_F(OfferTest, OtherSlotsKeepTheirOffer) {
    db().exec("UPDATE actions SET used = 1 WHERE who = 2 AND selected = 1");
    const std::string before = [&] {
        std::string s;
        db().query("SELECT id, used, selected FROM actions WHERE who = 2 ORDER BY id", [&](SQLite::Statement& st) {
            s += st.getColumn(0).getString() + st.getColumn(1).getString() + st.getColumn(2).getString() + ";";
        });
        return s;
    }();
    Rng rng(3);
    ASSERT_TRUE(drawWeeklyOffer(db(), 1, rng));
    std::string after;
    db().query("SELECT id, used, selected FROM actions WHERE who = 2 ORDER BY id", [&](SQLite::Statement& st) {
        after += st.getColumn(0).getString() + st.getColumn(1).getString() + st.getColumn(2).getString() + ";";
    });
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace versario
