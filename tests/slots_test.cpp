// The game row, the stored language, the repair rows of the slot menu, choosing a slot, and the
// advertising reward.
#include <gtest/gtest.h>

#include "data/readers.h"
#include "rules/reward.h"
#include "rules/slots.h"
#include "testdb.h"

namespace versario {
namespace {

class SlotsTest : public DbTest {};

// The game row is made once and then reused. A second call before play finds the row, and a later
// call must not put the stored language back to a default, which the "pl" check after the third
// call shows.
TEST_F(SlotsTest, FirstStartRowIsAddedOnce) {
    EXPECT_EQ(countGameRows(db()), 0);
    ensureFirstStartRow(db());
    ensureFirstStartRow(db());  // the welcome screen again, before play was ever pressed
    EXPECT_EQ(countGameRows(db()), 1);

    storeLanguage(db(), Lang::pl);
    ensureFirstStartRow(db());
    EXPECT_EQ(countGameRows(db()), 1);
    EXPECT_EQ(readGame(db()).language, "pl");
    storeLanguage(db(), Lang::fr);
    EXPECT_EQ(readGame(db()).language, "fr");
}

TEST_F(SlotsTest, StoreLanguageOnAFileWithoutGameRow) {
    // No game row exists yet, so a plain update would match nothing and lose the choice. The call
    // has to add the row itself, and just one.
    storeLanguage(db(), Lang::de);
    GameRow g = readGame(db());
    EXPECT_TRUE(g.exists);
    EXPECT_EQ(g.language, "de");
    EXPECT_EQ(countGameRows(db()), 1);
}

TEST_F(SlotsTest, SlotsAndSelection) {
    ensureFirstStartRow(db());
    // A slot is listed even without a career, so the result is indexed by slot number minus one:
    // slots[1] below is slot 2.
    for (const auto& s : readSlots(db())) EXPECT_FALSE(s.hasCareer) << s.slot;
    addCareerRow(db(), 2, "Middle \"Quoted\" O'Name");
    auto slots = readSlots(db());
    EXPECT_EQ(slots[0].slot, 1);
    EXPECT_FALSE(slots[0].hasCareer);
    EXPECT_TRUE(slots[1].hasCareer);
    EXPECT_EQ(slots[1].name, "Middle \"Quoted\" O'Name");
    EXPECT_FALSE(slots[2].hasCareer);

    selectSlot(db(), 2);
    EXPECT_EQ(currentSlot(db()), 2);
}

TEST_F(SlotsTest, RepairRowsForCareersFromBeforeLaterFeatures) {
    addCareerRow(db(), 1, "Old");    // lacks everything
    addCareerRow(db(), 3, "Newer");  // has the bail activity, prison row and pseudo-album
    // The NULL lets SQLite number the row itself, since id is the table's integer primary key.
    // Category 7 marks the bail activity.
    db().exec("INSERT INTO actions VALUES (3, NULL, 7, 'BAIL', 0, 0, 1, 0, 0, 1)");
    db().exec("INSERT INTO jail VALUES (3, 0, 0)");
    db().exec("INSERT INTO albums VALUES (3, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)");

    repairSlots(db());
    // Joins the columns with commas and ends each row with a semicolon, so one comparison checks
    // the values and the number of rows: a duplicate would show up as a second group after the
    // first semicolon.
    auto row = [&](const std::string& sql) {
        std::string out;
        db().query(sql, [&](SQLite::Statement& st) {
            for (int i = 0; i < st.getColumnCount(); ++i) out += (i ? "," : "") + st.getColumn(i).getString();
            out += ";";
        });
        return out;
    };
    // Slot 1: bail activity, prison row and pseudo-album with the menu's values, label 0.
    EXPECT_EQ(row("SELECT who, category, name, wp, take, gain1, gain2, used, selected FROM actions WHERE who = 1"),
              "1,7,BAIL,0,0,1,0,0,1;");
    EXPECT_EQ(row("SELECT * FROM jail WHERE who = 1"), "1,0,0;");
    EXPECT_EQ(row("SELECT * FROM albums WHERE who = 1"), "1,1,Single,1,1,1,1,0,0,0,0,0,0,0,0,0;");
    // The empty slot gets nothing; the complete career nothing more.
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE who = 2", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM jail WHERE who = 2", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM albums WHERE who = 2", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE who = 3", -1), 1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM albums WHERE who = 3", -1), 1);

    // The next menu load adds nothing.
    const std::string repaired = dumpDatabase(db());
    // Repair runs at each menu load, so it has to recognise its own rows. Comparing whole dumps
    // catches a duplicate in any table.
    repairSlots(db());
    EXPECT_EQ(dumpDatabase(db()), repaired);
}

TEST_F(SlotsTest, RepairKeepsAnExistingPrisonRow) {
    addCareerRow(db(), 2, "Half");
    // 700 differs from the 0 that a repair row carries, so replacing this row instead of keeping
    // it would show in the last check.
    db().exec("INSERT INTO jail VALUES (2, 700, 0)");
    repairSlots(db());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions WHERE who = 2 AND category = 7", -1), 1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM jail WHERE who = 2", -1), 1);
    EXPECT_EQ(db().scalarInt("SELECT cash FROM jail WHERE who = 2", -1), 700);
}

// Two careers claim slot 1, and the repair then leaves the slot alone: neither the bail activity
// nor the pseudo-album is added.
TEST_F(SlotsTest, RepairSkipsASlotWithTwoCareerRows) {
    addCareerRow(db(), 1, "A");
    addCareerRow(db(), 1, "B");
    repairSlots(db());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM actions", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM albums", -1), 0);
}

TEST_F(SlotsTest, RewardGoesToTheCurrentSlot) {
    ensureFirstStartRow(db());
    addCareerRow(db(), 1, "One");
    addCareerRow(db(), 2, "Two");
    selectSlot(db(), 2);
    // There is no WHERE here: both careers start from the same figures, so a reward paid to the
    // wrong one is visible.
    db().exec("UPDATE data SET cash = 40, weekpoints = 95");

    grantReward(db(), kRewardCash, 150);
    EXPECT_EQ(readData(db(), 2).cash, 190);
    EXPECT_EQ(readData(db(), 2).weekpoints, 95);
    // 95 becomes 105: the reward is a fixed 10 points and is not capped at 100.
    grantReward(db(), kRewardEnergy, 150);  // the amount plays no part for energy
    EXPECT_EQ(readData(db(), 2).weekpoints, 105);
    EXPECT_EQ(readData(db(), 2).cash, 190);
    // Kinds 0 and 3 are no known reward, and both must leave cash and energy alone.
    grantReward(db(), 0, 150);
    grantReward(db(), 3, 150);
    EXPECT_EQ(readData(db(), 2).cash, 190);
    EXPECT_EQ(readData(db(), 2).weekpoints, 105);
    // The other slot never moves.
    EXPECT_EQ(readData(db(), 1).cash, 40);
    EXPECT_EQ(readData(db(), 1).weekpoints, 95);
}

}  // namespace
}  // namespace versario
