// The appearance editor's rules: wrap-around stepping and saving the nine look values.
#include <gtest/gtest.h>

#include "data/readers.h"
#include "rules/looks.h"
#include "testdb.h"

namespace versario {
namespace {

TEST(Looks, StepWrapsAtBothEnds) {
    struct Case {
        int value, delta, count, expected;
    } cases[] = {
        {1, -1, 15, 15},  // skin colour 1, left arrow
        {23, 1, 23, 1},   // clothes 23, right arrow
        {5, 1, 7, 6},     {5, -1, 7, 4},   {7, 1, 7, 1},
        {0, 1, 10, 1},    // a damaged value is brought back into range
        {99, -1, 32, 2},  {-3, 1, 12, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepLook(c.value, c.delta, c.count), c.expected) << c.value << "+" << c.delta << " of " << c.count;
}

TEST(Looks, EveryOptionHasItsCountAndCyclesBack) {
    const int counts[] = {15, 23, 19, 32, 12, 32, 10, 10, 7};
    for (int i = 0; i < kLookOptionCount; ++i) {
        const auto option = static_cast<LookOption>(i);
        EXPECT_EQ(lookCount(option), counts[i]);
        Looks l;
        for (int n = 0; n < lookCount(option); ++n) l.step(option, 1);
        EXPECT_EQ(l, Looks{}) << "a full round of option " << i << " comes back to 1 and moves nothing else";
        l.step(option, -1);
        EXPECT_EQ(l[option], lookCount(option));
    }
}

class SaveLooksTest : public DbTest {};

TEST_F(SaveLooksTest, WritesTheNineValuesOfTheSlotOnly) {
    addCareerRow(db(), 1, "One");
    addCareerRow(db(), 2, "Two");
    db().exec("UPDATE data SET sex = 2 WHERE who = 1");
    Looks l;
    l.faceCol = 15;
    l.top = 23;
    l.hair = 19;
    l.hairCol = 32;
    l.eyeb = 12;
    l.eyebCol = 31;
    l.eyes = 10;
    l.mouth = 9;
    l.beard = 7;  // a woman's beard value goes back as it came
    ASSERT_TRUE(saveLooks(db(), 1, l));
    const DataRow one = readData(db(), 1);
    EXPECT_EQ(looksOf(one), l);
    EXPECT_EQ(one.name, "One");
    EXPECT_EQ(one.sex, Sex::woman);
    EXPECT_EQ(looksOf(readData(db(), 2)), Looks{});
    EXPECT_FALSE(saveLooks(db(), 3, l)) << "no career in slot 3";
}

}  // namespace
}  // namespace versario
