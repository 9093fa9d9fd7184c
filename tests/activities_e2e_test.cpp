// A week of activities and the possessions through the real binary: a week's energy spent in every
// category, an arrest at the crime limit, the bail, a studio upgrade, and a car and a house bought
// and sold again.
#include <gtest/gtest.h>

#include "data/db.h"
#include "e2e.h"

namespace versario {
namespace {

TEST(ActivitiesJourney, AWeekInEveryCategoryPrisonBailTheStudioAndTheShops) {
    TempDir docs;
    Played made = playScript(docs.path(), kNewCareerScript + "scene\n");
    ASSERT_EQ(made.code, 0) << made.err;
    ASSERT_EQ(made.out, "home\n");
    {
        // A known start instead of the drawn one: the cash, the skills for the club, a crime limit
        // that the pickpocket's two points reach exactly, and one activity of each kind on offer.
        Db db((docs.path() / "data.db").string());
        db.exec("UPDATE data SET cash = 100000, crimePoints = 0, crimeLimit = 2 WHERE who = 1");
        db.exec("UPDATE skills SET lyrics = 30, flow = 30, singing = 30, selfconfidence = 30 WHERE who = 1");
        db.exec("UPDATE actions SET selected = 0, used = 0 WHERE who = 1");
        db.exec("UPDATE actions SET selected = 1 WHERE who = 1 AND (category IN (1, 5, 7) OR "
                "name IN ('PICKPOCKET', 'CONCERT (CLUB)', 'SELFIE'))");
        db.exec("UPDATE actions SET selected = 1 WHERE id = (SELECT min(id) FROM actions WHERE who = 1 AND "
                "name = 'LYRICS')");
        ASSERT_EQ(db.errorCount(), 0) << db.lastError();
    }

    const std::string script =
        "tap #play\n"
        "tap #slot-1\n"
        "tap #tab-actions\n"
        "scene\n"
        // Adverts: no video today (the advert is used up all the same).
        "expect FREE $10,050\n"
        "tap FREE $10,050\n"
        "scene\n"
        "tap #back\n"
        "wait 300\n"
        // A show, a lesson, a post, a selfie.
        "tap #category-right\n"
        "tap #category-right\n"
        "expect PERFORM\n"
        "tap CONCERT (CLUB)\n"
        "expect $100,150\n"
        "expect 55\n"
        "tap #category-right\n"
        "tap LYRICS\n"
        "tap #category-right\n"
        "tap POST ON MUSIC FORUM\n"
        "tap #category-right\n"
        "tap SELFIE\n"
        "expect 30\n"
        // The crime that reaches the limit.
        "tap #category-right\n"
        "tap #category-right\n"
        "expect EARN MONEY\n"
        "tap PICKPOCKET\n"
        "scene\n"
        "expect HANDS UP!\n"
        "expect Sentence (years): 1\n"
        "tap CONTINUE\n"
        "wait 600\n"
        "scene\n"
        "expect IN PRISON\n"
        // In prison the pager ends with the bail, priced from the cash before the crime.
        "tap #tab-actions\n"
        "tap #category-left\n"
        "expect JAIL\n"
        "expect $50,000\n"
        "tap BAIL\n"
        "expect $50,235\n"
        "tap #category-right\n"
        "expect EARN MONEY\n"
        // The studio, a car and a house.
        "tap #tab-studio\n"
        "tap #equipment\n"
        "expect STUDIO: 0%\n"
        "tap #upgrade-micro\n"
        "expect STUDIO: 1.6%\n"
        "expect SMM-205 (8%)\n"
        "expect $50,215\n"
        "tap #back\n"
        "tap #vehicles\n"
        "tap #buy-1\n"
        "expect Sell ($308)\n"
        "expect $49,775\n"
        "tap #sell-1\n"
        "expect $440\n"
        "expect $50,083\n"
        "tap #back\n"
        "tap #properties\n"
        "tap #buy-1\n"
        "expect Sell ($31,500)\n"
        "expect $15,083\n"
        "tap #sell-1\n"
        "expect $46,583\n"
        "tap #back\n"
        "expect PRESTIGE - 0%\n"
        "scene\n";
    Played r = playScript(docs.path(), script);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "actions\nactions > noads\njail\nhome\nstudio\n");

    Db db((docs.path() / "data.db").string());
    EXPECT_EQ(db.scalarInt("SELECT cash FROM data WHERE who = 1", -1), 46583);
    EXPECT_EQ(db.scalarInt("SELECT jail FROM data WHERE who = 1", -1), 0);
    EXPECT_EQ(db.scalarInt("SELECT crimeLimit FROM data WHERE who = 1", -1), 7);
    EXPECT_EQ(db.scalarInt("SELECT weekpoints FROM data WHERE who = 1", -1), 10);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM actions WHERE who = 1 AND used = 1", -1), 7);
    EXPECT_EQ(db.scalarText("SELECT group_concat(message, '|') FROM (SELECT message FROM news WHERE who = 1 "
                            "ORDER BY id)", ""),
              "Young Rapper sentenced to year in prison|Young Rapper released from prison");
}

}  // namespace
}  // namespace versario
