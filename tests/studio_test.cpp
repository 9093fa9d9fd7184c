// The home studio and prestige: the quality from the levels, the upgrades with their refusals,
// the owned shares and the prestige examples.
#include <gtest/gtest.h>

#include <string>

#include "data/readers.h"
#include "data/studio.h"
#include "data/vehicles.h"
#include "data/houses.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/studio.h"
#include "testdb.h"

namespace versario {
namespace {

// Two careers share one database: the helpers change and read only slot 1, while slot 2 stays as
// NewGame left it and shows that an upgrade or purchase does not leak across slots. The tests set
// cash, levels or ownership by direct SQL, then go through the studio rules and compare both the
// stored row and the views built for the screens.
class StudioTest : public DbTest {
protected:
    void SetUp() override {
        Rng rng(5);
        ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
        ASSERT_EQ(NewGame(db(), 2, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    }
    void setCash(int64_t cash) { db().exec("UPDATE data SET cash = ? WHERE who = 1", static_cast<long long>(cash)); }
    int64_t cash() { return readData(db(), 1).cash; }
    // Marks the lowest count ids as bought and never clears a mark, so later calls can only add to
    // what is owned. The table name is joined into the text because SQL cannot bind an identifier;
    // count is bound as usual.
    void own(const char* table, int count) {
        db().exec(std::string("UPDATE ") + table + " SET bought = 1 WHERE who = 1 AND id IN (SELECT id FROM " + table +
                      " WHERE who = 1 ORDER BY id LIMIT ?)",
                  count);
    }
};

TEST_F(StudioTest, ANewStudioShowsNothingButTheFirstPrices) {
    const StudioScreenView v = readStudioScreen(db(), 1, Lang::en);
    ASSERT_TRUE(v.exists);
    EXPECT_EQ(v.quality, "0") << "computed from the levels, not the stored 1";
    const char* names[] = {"No Microphone", "No Monitors", "No Adaptation", "No Software", "No Laptop"};
    const int prices[] = {20, 90, 60, 150, 120};
    const char* pictures[] = {"images/micro-1.jpg", "images/monitor-1.jpg", "images/adapt-1.jpg", "images/soft-1.png",
                              "images/laptop-1.jpg"};
    for (size_t i = 0; i < v.rows.size(); ++i) {
        EXPECT_EQ(v.rows[i].name, names[i]);
        EXPECT_EQ(v.rows[i].value, 0);
        EXPECT_EQ(v.rows[i].nextPrice, prices[i]);
        EXPECT_EQ(v.rows[i].picture, pictures[i]);
        EXPECT_FALSE(v.rows[i].top);
    }
    EXPECT_EQ(readStudioScreen(db(), 1, Lang::de).rows[0].name, "Kein Mikrofon");
    EXPECT_DOUBLE_EQ(readStudio(db(), 1).quality, 1) << "song creation keeps the stored 1 until an upgrade";
}

TEST_F(StudioTest, AnUpgradeNeedsItsPriceAndWritesTheQuality) {
    // One below the price of 20. The equal dumps show that a refusal writes nothing at all,
    // neither cash nor level.
    setCash(19);
    std::string before = dumpDatabase(db());
    EXPECT_EQ(upgradeEquipment(db(), 1, Equipment::micro), UpgradeResult::notEnoughCash);
    EXPECT_EQ(dumpDatabase(db()), before);

    setCash(20);
    EXPECT_EQ(upgradeEquipment(db(), 1, Equipment::micro), UpgradeResult::upgraded);
    EXPECT_EQ(cash(), 0) << "cash exactly equal to the price is enough";
    const StudioRow row = readStudio(db(), 1);
    EXPECT_EQ(row.micro, 2);
    // Level 2 of micro is worth 8 and the other four are worth 0, so 8 × 0.2 = 1.6 replaces the
    // stored 1.
    EXPECT_DOUBLE_EQ(row.quality, 1.6);
    const StudioScreenView v = readStudioScreen(db(), 1, Lang::en);
    EXPECT_EQ(v.quality, "1.6");
    EXPECT_EQ(v.rows[0].name, "SMM-205");
    EXPECT_EQ(v.rows[0].value, 8);
    EXPECT_EQ(v.rows[0].nextPrice, 65);
    EXPECT_EQ(readStudio(db(), 2).micro, 1) << "another slot's studio is its own";

    setCash(1000);
    EXPECT_EQ(upgradeEquipment(db(), 1, Equipment::laptop), UpgradeResult::upgraded);
    EXPECT_EQ(cash(), 880);
    EXPECT_DOUBLE_EQ(readStudio(db(), 1).quality, 2.8);  // (8 + 6) × 0.2
    EXPECT_EQ(readStudioScreen(db(), 1, Lang::en).quality, "2.8");
}

TEST_F(StudioTest, EveryTopLevelMakesAFullStudioAndOffersNoMore) {
    // The sum starts at level 2 because a new career already has level 1 of everything, which is
    // worth 0 and is never bought.
    int64_t total = 0;
    for (Equipment e : kEquipmentOrder)
        for (int level = 2; level <= topLevel(e); ++level) total += equipmentLevel(e, level).price;
    EXPECT_EQ(total, 192090);

    setCash(total);
    // The loop stops at any refusal, including a lack of cash, so it proves nothing by itself.
    // Cash of exactly 0 and the top flags below show that each level was bought at its listed
    // price.
    for (Equipment e : kEquipmentOrder)
        while (upgradeEquipment(db(), 1, e) == UpgradeResult::upgraded) {
        }
    EXPECT_EQ(cash(), 0);
    const StudioScreenView v = readStudioScreen(db(), 1, Lang::en);
    EXPECT_EQ(v.quality, "100");
    for (const EquipmentRow& r : v.rows) {
        EXPECT_TRUE(r.top);
        EXPECT_EQ(r.value, 100);
    }
    EXPECT_EQ(v.rows[4].name, "i9 \u2219 64GB \u2219 2TB");
    EXPECT_DOUBLE_EQ(readStudio(db(), 1).quality, 100);
    // With plenty of cash, the refusal can only come from the level, and the unchanged balance
    // shows that nothing was charged for it.
    setCash(1000000);
    EXPECT_EQ(upgradeEquipment(db(), 1, Equipment::soft), UpgradeResult::topLevel);
    EXPECT_EQ(cash(), 1000000);
}

TEST_F(StudioTest, QualityIsShownWithADecimalOnlyWhenItHasOne) {
    // Levels stand in the order micro, monitors, adapt, soft, laptop. For example, 2, 2, 1, 1, 1
    // gives (8 + 12) × 0.2 = 4, written without ".0", while 1, 1, 2, 1, 1 gives 19 × 0.2 = 3.8.
    struct Case {
        StudioLevels levels;
        const char* text;
    } cases[] = {
        {{{1, 1, 1, 1, 1}}, "0"},   {{{2, 1, 1, 1, 1}}, "1.6"}, {{{3, 2, 2, 1, 2}}, "10.6"},
        {{{4, 3, 1, 1, 1}}, "9.6"}, {{{2, 2, 1, 1, 1}}, "4"},   {{{13, 9, 8, 8, 17}}, "100"},
        {{{1, 1, 1, 2, 1}}, "5"},   {{{1, 1, 2, 1, 1}}, "3.8"},
    };
    for (const Case& c : cases) EXPECT_EQ(qualityText(c.levels), c.text);
}

TEST_F(StudioTest, PrestigeIsTheMeanOfQualityAndTheOwnedShares) {
    // Quality 14: (8 + 12 + 36 + 0 + 14) × 0.2.
    StudioLevels fourteen;
    // Soft is left unset and counts as level 1, which adds the 0 in the sum above.
    fourteen[Equipment::micro] = 2;
    fourteen[Equipment::monitors] = 2;
    fourteen[Equipment::adapt] = 3;
    fourteen[Equipment::laptop] = 4;
    ASSERT_EQ(qualityText(fourteen), "14");
    // The shares are cut to 5 and 6 before the mean is taken, so the sum is 14 + 5 + 6 = 25.
    EXPECT_EQ(prestige(fourteen, ownedPercent(2, 38), ownedPercent(1, 15)), 8);  // floor(25 / 3)

    // Shares are cut down, not rounded: 1 of 15 is 6.67 and gives 6. So 100 appears only when
    // everything is owned, and an empty list gives 0 instead of dividing by zero.
    struct Case {
        int owned, count, percent;
    } shares[] = {{0, 38, 0}, {2, 38, 5}, {19, 38, 50}, {37, 38, 97}, {38, 38, 100},
                  {1, 15, 6}, {14, 15, 93}, {15, 15, 100}, {0, 0, 0}};
    for (const Case& c : shares) EXPECT_EQ(ownedPercent(c.owned, c.count), c.percent) << c.owned << "/" << c.count;

    // On the database: the same example, then everything owned with a full studio.
    db().exec("UPDATE studio SET micro = 2, monitors = 2, adapt = 3, soft = 1, laptop = 4 WHERE who = 1");
    own("vehicles", 2);
    own("houses", 1);
    // The update above leaves the stored quality column alone, so the 14 read here has to come
    // from the levels.
    StudioTabView tab = readStudioTab(db(), 1);
    EXPECT_EQ(tab.quality, "14");
    EXPECT_EQ(tab.vehiclesPercent, 5);
    EXPECT_EQ(tab.housesPercent, 6);
    EXPECT_EQ(tab.prestige, 8);

    db().exec("UPDATE studio SET micro = 13, monitors = 9, adapt = 8, soft = 8, laptop = 17 WHERE who = 1");
    // 37 of 38 vehicles is 97 percent, and (100 + 97 + 100) / 3 is 99. Because of the cutting
    // down, prestige reaches 100 only when all three parts do.
    own("vehicles", kVehicleCount - 1);
    own("houses", kHouseCount);
    EXPECT_EQ(readStudioTab(db(), 1).prestige, 99) << "one vehicle short of everything";
    own("vehicles", kVehicleCount);
    tab = readStudioTab(db(), 1);
    EXPECT_EQ(tab.prestige, 100);
    EXPECT_EQ(readStudioTab(db(), 2).prestige, 0);
}

}  // namespace
}  // namespace versario
