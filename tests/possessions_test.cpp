// Vehicles and houses: sell prices (with the vehicles whose product falls just below a whole
// number), buying with exactly the price, selling back, refusals that write nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/houses.h"
#include "data/readers.h"
#include "data/vehicles.h"
#include "rules/newgame.h"
#include "rules/possessions.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

// Trades vehicles and houses on a database where slots 1 and 2 each hold a fresh career. Prices
// and ownership are read back through readPossessions, while buyPossession and sellPossession do
// the trading, and their result codes are checked against the cash and the bought flag. The cash
// helpers touch slot 1 only, so slot 2 serves as the source of rows that slot 1 does not own.
class PossessionsTest : public DbTest {
protected:
    void SetUp() override {
        Rng rng(9);
        ASSERT_EQ(NewGame(db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
        ASSERT_EQ(NewGame(db(), 2, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);
    }
    void setCash(int64_t cash) { db().exec("UPDATE data SET cash = ? WHERE who = 1", static_cast<long long>(cash)); }
    int64_t cash() { return readData(db(), 1).cash; }
    // The reference points into the view passed in, so a caller with a temporary view must read
    // the field within the same expression, as the calls below do. An unknown name throws and so
    // fails the test.
    const PossessionRow& item(const PossessionsView& v, const std::string& name) {
        for (const auto& r : v.items)
            if (r.name == name) return r;
        throw std::runtime_error("no item " + name);
    }
};

TEST_F(PossessionsTest, VehiclesSellAt70PerCentExceptEightADollarBelow) {
    const std::map<std::string, int64_t> below = {
        {"Sonic (2012)", 3674},       {"Patriot (2017)", 7699},     {"Camaro (2017)", 15399},
        {"Ranger (2020)", 28699},     {"Aventador (2020)", 499099}, {"Mini Yacht (2009)", 513099},
        {"Veyron (2008)", 969499},    {"Yacht 4", 3849999},
    };
    const PossessionsView v = readPossessions(db(), 1, Possession::vehicle);
    ASSERT_EQ(v.items.size(), kVehicles.size());
    int exceptions = 0;
    for (const PossessionRow& r : v.items) {
        // Whole-number division drops the fraction, so this is the exact 70 per cent rounded down:
        // 440 gives 308. Yacht 4 at 5500000 gives 3850000, and the table expects 3849999.
        const int64_t exact = r.price * 7 / 10;
        const auto it = below.find(r.name);
        if (it != below.end()) {
            EXPECT_EQ(r.sellPrice, it->second) << r.name;
            EXPECT_EQ(r.sellPrice, exact - 1) << r.name;
            ++exceptions;
        } else {
            EXPECT_EQ(r.sellPrice, exact) << r.name;
        }
    }
    // Counting the matches catches a name in the table that no vehicle carries, which the loop
    // alone would pass over.
    EXPECT_EQ(exceptions, 8);

    const PossessionsView houses = readPossessions(db(), 1, Possession::house);
    ASSERT_EQ(houses.items.size(), kHouses.size());
    for (const PossessionRow& r : houses.items) EXPECT_EQ(r.sellPrice, r.price * 9 / 10) << r.name;
    EXPECT_EQ(item(houses, "Castle").picture, "images/house13.png");
    EXPECT_EQ(item(v, "Cruiser Bike").picture, "images/veh2.png");
}

TEST_F(PossessionsTest, BuyingWithExactlyThePriceAndSellingBack) {
    struct Case {
        Possession kind;
        const char* name;
        int64_t price, sell;
    } cases[] = {
        {Possession::vehicle, "Cruiser Bike", 440, 308},
        {Possession::vehicle, "Yacht 4", 5500000, 3849999},
        {Possession::house, "1* house", 35000, 31500},
        {Possession::house, "Castle", 47000000, 42300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t id = item(readPossessions(db(), 1, c.kind), c.name).id;

        // The dump is taken after the cash is set, one dollar short, so any difference found
        // afterwards comes from the refused purchase.
        setCash(c.price - 1);
        const std::string before = dumpDatabase(db());
        EXPECT_EQ(buyPossession(db(), 1, c.kind, id), PossessionResult::notEnoughCash);
        EXPECT_EQ(dumpDatabase(db()), before);

        setCash(c.price);
        EXPECT_EQ(buyPossession(db(), 1, c.kind, id), PossessionResult::done);
        EXPECT_EQ(cash(), 0);
        EXPECT_TRUE(item(readPossessions(db(), 1, c.kind), c.name).bought);
        // The cash is 0 here, so this also fixes which refusal wins: an item already owned is
        // unavailable, not too dear.
        EXPECT_EQ(buyPossession(db(), 1, c.kind, id), PossessionResult::unavailable) << "owned already";

        // The sale starts from no cash, so the cash afterwards is the sell price itself, 308 for
        // the Cruiser Bike.
        EXPECT_EQ(sellPossession(db(), 1, c.kind, id), PossessionResult::done);
        EXPECT_EQ(cash(), c.sell);
        EXPECT_EQ(c.price - cash(), c.price - c.sell) << "poorer by what the sale keeps back";
        EXPECT_FALSE(item(readPossessions(db(), 1, c.kind), c.name).bought);
        EXPECT_EQ(sellPossession(db(), 1, c.kind, id), PossessionResult::unavailable) << "nothing left to sell";
        EXPECT_EQ(cash(), c.sell);
    }
    EXPECT_EQ(440 - 308, 132);
}

TEST_F(PossessionsTest, AnotherSlotsItemIsNotForSaleHere) {
    const int64_t theirs = readPossessions(db(), 2, Possession::house).items.front().id;
    setCash(100000000);
    EXPECT_EQ(buyPossession(db(), 1, Possession::house, theirs), PossessionResult::unavailable);
    // SetUp starts no career in slot 3, which is reported before the question of whose house it
    // is.
    EXPECT_EQ(buyPossession(db(), 3, Possession::house, theirs), PossessionResult::noCareer);
    // Marking the house as bought in slot 2 leaves its owner as the reason for the refusal, not
    // that it is unsold.
    db().exec("UPDATE houses SET bought = 1 WHERE id = ?", static_cast<long long>(theirs));
    EXPECT_EQ(sellPossession(db(), 1, Possession::house, theirs), PossessionResult::unavailable);
    EXPECT_EQ(cash(), 100000000);
}

}  // namespace
}  // namespace versario
