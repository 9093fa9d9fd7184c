// The fixed catalogues a new career writes: activities, vehicles and houses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/activities.h"
#include "data/houses.h"
#include "data/vehicles.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

// Walks the catalogue once and counts the rows per category on the way, so the check of the order
// and the check of the sizes see the same rows.
TEST(ActivityCatalogue, CategorySizesAndOrder) {
    // Categories are numbered from 1, so the array has one slot more than there are categories and
    // slot 0 stays at zero.
    int perCategory[kActivityCategoryCount + 1] = {};
    int last = 0;
    for (const auto& a : kActivities) {
        // ASSERT rather than EXPECT, because the category is used as an index below: a value
        // outside 1 to kActivityCategoryCount has to end the test before it writes past the array.
        ASSERT_GE(a.category, 1);
        ASSERT_LE(a.category, kActivityCategoryCount);
        // Rows of one category stand next to each other, so an equal number passes and a step back
        // fails. Starting last at 0 lets the first row be of category 1.
        EXPECT_GE(a.category, last) << "categories are written in order";
        last = a.category;
        ++perCategory[a.category];
    }
    // The leading 0 fills the unused slot. The other sizes add up to 58 rows (4 + 10 + 20 + 12 + 4
    // + 7 + 1), as many as the written-out list in RowsAsACareerWritesThem has.
    const int expected[] = {0, 4, 10, 20, 12, 4, 7, 1};
    for (int c = 1; c <= kActivityCategoryCount; ++c) EXPECT_EQ(perCategory[c], expected[c]) << "category " << c;
}

TEST(ActivityCatalogue, CrimesAndPerformanceBars) {
    // Rows 11 to 14 (1-based) are the only crimes; every performance needs a rating of 20 or more,
    // which is why the first week offers none.
    for (int i = 0; i < kActivityCount; ++i) {
        const auto& a = kActivities[i];
        if (a.category == kCategoryEarnMoney) {
            // Comparing two truth values checks both directions: rows 11 to 14 must have a gain2
            // above 0 and the other money rows must not. Row 5 has gain2 0, so both sides are
            // false and it passes.
            EXPECT_EQ(a.gain2 > 0, i >= 10 && i <= 13) << "row " << i + 1;
        }
        if (a.category == kCategoryPerform) {
            // The lowest performance, row 15, needs exactly 20, so the comparison has to include
            // the limit.
            EXPECT_GE(a.gain2, 20) << "row " << i + 1;
        }
    }
    EXPECT_EQ(kActivities[12].take, 3);  // grand theft auto: three years
    EXPECT_EQ(kActivities[12].gain2, 5);
    EXPECT_EQ(kActivities[33].gain1, 7500);  // the boxing fight
    EXPECT_EQ(kActivities[33].gain2, 97);
    // Half a point needs gain1 to be a floating type; an integer would cut it to 0. The value 0.5
    // is exact in binary, so plain equality is enough.
    EXPECT_EQ(kActivities[46].gain1, 0.5);  // marketing gives half a point
}

// The cases mix translated words that keep an English part in brackets, such as TRABAJO (FAST
// FOOD), with names that stay English in another language, such as SNIPPET in French.
TEST(ActivityCatalogue, NamesKeepEnglishSuffixesAndEnglishOnlyNames) {
    struct Case {
        int row;  // 1-based
        Lang lang;
        const char* name;
    } cases[] = {
        {1, Lang::pl, "FREE"},
        {2, Lang::de, "FREE 10 ENERGY"},
        {5, Lang::en, "JOB (FAST FOOD)"},
        {5, Lang::pl, "PRACA (FAST FOOD)"},
        {5, Lang::es, "TRABAJO (FAST FOOD)"},
        {26, Lang::fr, "CONCERT (PRAGA)"},
        {34, Lang::de, "KAMPF (BOXING)"},
        {43, Lang::pl, "ŚPIEW"},
        {51, Lang::fr, "SNIPPET"},
        {52, Lang::es, "MAKING OF"},
        {55, Lang::pl, "LIVE"},
        {56, Lang::en, "PHOTO SHOOT"},
        {58, Lang::de, "KAUTION"},
    };
    // Row 5 in Polish reads kActivities[4] and must give PRACA (FAST FOOD). A row inserted into
    // the catalogue moves all cases after it, so their numbers have to move along.
    for (const auto& c : cases) EXPECT_EQ(activityName(kActivities[c.row - 1], c.lang), c.name) << "row " << c.row;

    // Every translated word has a row in every language.
    EXPECT_EQ(activityWords().size(), static_cast<size_t>(ActivityWord::bail) + 1);
    // Here a cell is checked for being filled, not for its wording; the wording is sampled by the
    // cases above.
    for (size_t i = 0; i < activityWords().size(); ++i)
        for (int l = 0; l < kLanguageCount; ++l) EXPECT_FALSE(activityWords().row(i)[l].empty());
}

// The sort check holds the middle of both lists and the first and last entries hold their ends, so
// an item put in at the wrong place by price fails here.
TEST(ShopCatalogues, SizesPricesAndNames) {
    // Compares by price alone. is_sorted accepts neighbours of equal price, so two items may cost
    // the same.
    auto byPrice = [](const ShopItem& a, const ShopItem& b) { return a.price < b.price; };
    EXPECT_TRUE(std::is_sorted(kVehicles.begin(), kVehicles.end(), byPrice));
    EXPECT_TRUE(std::is_sorted(kHouses.begin(), kHouses.end(), byPrice));
    EXPECT_EQ(kVehicles.front().name, "Cruiser Bike");
    EXPECT_EQ(kVehicles.back().price, 5500000);
    // The comparison is exact, so trimming the name in the catalogue fails here and again in the
    // written-out list below.
    EXPECT_EQ(kVehicles[30].name, "Yacht 1 ");  // with its trailing space
    EXPECT_EQ(kHouses[4].price, 219900);
    EXPECT_EQ(kHouses.back().name, "Castle");
    EXPECT_EQ(kHouses.back().price, 47000000);
    // A set keeps one copy of equal names, so a set as large as its catalogue means that no two
    // items share a name.
    std::set<std::string_view> vehicleNames, houseNames;
    for (const auto& v : kVehicles) vehicleNames.insert(v.name);
    for (const auto& h : kHouses) houseNames.insert(h.name);
    EXPECT_EQ(vehicleNames.size(), kVehicles.size());
    EXPECT_EQ(houseNames.size(), kHouses.size());
}

// The rows a new career writes, against the catalogue written out once more, row by row: every
// name (English), energy cost, take and gain of the activities; every name, picture and price of
// the vehicles and houses. A slipped digit, a swapped row or a changed letter shows here.
TEST(CareerCatalogues, RowsAsACareerWritesThem) {
    TestDb t;
    t.db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 0, 1, 0)");
    // A fixed seed gives the same draws on every run, so a failure can be repeated.
    Rng rng(1);
    // Without a career there are no rows to compare, so the test ends here if NewGame refuses.
    ASSERT_EQ(NewGame(t.db(), 1, Lang::en, NewCareerForm{}, rng), NewGameResult::ok);

    struct Activity {
        int category;
        std::string name;
        int wp, take;
        double gain1;
        int gain2;
        // The defaulted comparison takes every member, the double included, without a tolerance.
        // That works because the gains are whole numbers or 0.5, which SQLite stores and gives
        // back unchanged.
        bool operator==(const Activity&) const = default;
    };
    // The position in this list is the row's identity. Rows 2 to 4 are equal, and so are several
    // LYRICS, FLOW and SINGING rows, so they can't be told apart by name.
    const std::vector<Activity> activities = {
        {1, "FREE", 0, 1, 2, 2},
        {1, "FREE 10 ENERGY", 10, 2, 0, 2},
        {1, "FREE 10 ENERGY", 10, 2, 0, 2},
        {1, "FREE 10 ENERGY", 10, 2, 0, 2},
        {2, "JOB (FAST FOOD)", 60, 0, 130, 0},
        {2, "JOB (PIZZERIA)", 50, 0, 80, 0},
        {2, "JOB (MECHANIC)", 80, 0, 165, 0},
        {2, "BEGGING", 40, 0, 35, 0},
        {2, "CARS WASHING", 20, 0, 35, 0},
        {2, "SELL YOUR BEATS", 25, 0, 65, 0},
        {2, "DRUG DEALING", 20, 1, 90, 1},
        {2, "HOUSE BURGLARY", 50, 2, 160, 3},
        {2, "GRAND THEFT AUTO", 60, 3, 300, 5},
        {2, "PICKPOCKET", 20, 1, 85, 2},
        {3, "CONCERT (CLUB)", 45, 0, 150, 20},
        {3, "CONCERT (FESTIVAL)", 45, 0, 250, 28},
        {3, "CONCERT (LAS VEGAS)", 50, 0, 900, 50},
        {3, "CONCERT (TORONTO)", 50, 0, 900, 50},
        {3, "CONCERT (CALIFORNIA)", 50, 0, 900, 50},
        {3, "CONCERT (WASHINGTON)", 50, 0, 950, 55},
        {3, "CONCERT (MOSCOW)", 60, 0, 2200, 75},
        {3, "CONCERT (WARSAW)", 60, 0, 2200, 75},
        {3, "CONCERT (MANCHESTER)", 60, 0, 2200, 75},
        {3, "CONCERT (DUBLIN)", 60, 0, 2200, 75},
        {3, "CONCERT (BERLIN)", 60, 0, 2200, 75},
        {3, "CONCERT (PRAGA)", 60, 0, 2200, 75},
        {3, "CONCERT (AMSTERDAM)", 60, 0, 2200, 75},
        {3, "CONCERT (TOKYO)", 75, 0, 5500, 96},
        {3, "CONCERT (PARIS)", 75, 0, 5500, 96},
        {3, "CONCERT (LONDON)", 75, 0, 5500, 96},
        {3, "CONCERT (MADRID)", 75, 0, 5500, 96},
        {3, "INTERVIEW (RADIO)", 40, 0, 550, 45},
        {3, "INTERVIEW (TV)", 50, 0, 1050, 60},
        {3, "FIGHT (BOXING)", 100, 0, 7500, 97},
        {4, "LYRICS", 10, 0, 1, 1},
        {4, "LYRICS", 10, 0, 1, 1},
        {4, "LYRICS", 20, 0, 2, 1},
        {4, "LYRICS", 10, 0, 1, 1},
        {4, "FLOW", 10, 0, 1, 2},
        {4, "FLOW", 10, 0, 1, 2},
        {4, "FLOW", 20, 0, 2, 2},
        {4, "FLOW", 10, 0, 1, 2},
        {4, "SINGING", 20, 0, 2, 3},
        {4, "SINGING", 10, 0, 1, 3},
        {4, "SINGING", 10, 0, 1, 3},
        {4, "SINGING", 10, 0, 1, 3},
        {5, "POST ON MUSIC FORUM", 10, 0, 0.5, 2},
        {5, "SEND EMAILS", 10, 0, 0.5, 2},
        {5, "POSTERS", 20, 0, 1, 2},
        {5, "SHOW MUSIC TO YOUR FRIENDS", 10, 0, 0.5, 2},
        {6, "SNIPPET", 10, 0, 3, 4},
        {6, "MAKING OF", 10, 0, 3, 3},
        {6, "SELFIE", 5, 0, 2, 3},
        {6, "FUNNY MOMENTS", 10, 0, 3, 3},
        {6, "LIVE", 15, 0, 4, 3},
        {6, "PHOTO SHOOT", 15, 0, 4, 3},
        {6, "FOOD PHOTO", 5, 0, 2, 2},
        {7, "BAIL", 0, 0, 1, 0},
    };
    std::vector<Activity> written;
    // ORDER BY id brings the rows into the order they are compared in; without it SQLite promises
    // no order. The slot must be the one handed to NewGame above.
    t.db().query("SELECT category, name, wp, take, gain1, gain2 FROM actions WHERE who = 1 ORDER BY id",
                 [&](SQLite::Statement& st) {
                     // Columns are read by position, so this order has to follow both the SELECT
                     // list and the members of Activity.
                     written.push_back({st.getColumn(0).getInt(), st.getColumn(1).getString(), st.getColumn(2).getInt(),
                                        st.getColumn(3).getInt(), st.getColumn(4).getDouble(),
                                        st.getColumn(5).getInt()});
                 });
    // The loop below indexes both lists with one counter, so different lengths must stop the test
    // first.
    ASSERT_EQ(written.size(), activities.size());
    for (size_t i = 0; i < activities.size(); ++i) {
        const Activity& a = activities[i];
        // The struct has no printer for gtest, so the message writes out the fields itself. The
        // category is compared but not printed.
        EXPECT_TRUE(written[i] == a) << "row " << i + 1 << ": " << written[i].name << " " << written[i].wp << " "
                                     << written[i].take << " " << written[i].gain1 << " " << written[i].gain2
                                     << ", expected " << a.name << " " << a.wp << " " << a.take << " " << a.gain1
                                     << " " << a.gain2;
    }

    // One shape serves vehicles and houses, since both tables are read by the same three columns.
    struct Item {
        std::string name;
        int cat;
        int64_t price;
        bool operator==(const Item&) const = default;
    };
    const std::vector<Item> vehicles = {
        {"Cruiser Bike", 2, 440},
        {"Faggio", 4, 800},
        {"Sable (1997)", 17, 2300},
        {"Triathlon Bike", 2, 2400},
        {"Jet Ski 1", 3, 3500},
        {"Impala (2008)", 17, 4500},
        {"Ninja (2020)", 1, 5000},
        {"Sonic (2012)", 10, 5250},
        {"Impala (2016)", 17, 7800},
        {"Jet Ski 2", 3, 8400},
        {"Patriot (2017)", 13, 11000},
        {"Monster (2019)", 1, 13000},
        {"Impreza (2018)", 12, 16000},
        {"Jet Ski 3", 3, 17500},
        {"Camaro (2017)", 8, 22000},
        {"Challenger (2020)", 8, 37000},
        {"Ranger (2020)", 15, 41000},
        {"Mustang (2019)", 8, 47000},
        {"Charger (2016)", 16, 55000},
        {"Escalade (2018)", 5, 73000},
        {"Cayman (2016)", 11, 94000},
        {"570S (2017)", 11, 152000},
        {"i8 (2020)", 14, 154000},
        {"G-Class (2017)", 5, 189000},
        {"488 Spider (2018)", 11, 275000},
        {"Aventador (2017)", 11, 449000},
        {"Mini Yacht (2007)", 6, 580000},
        {"Aventador (2020)", 11, 713000},
        {"Mini Yacht (2009)", 6, 733000},
        {"Senna (2019)", 11, 999000},
        {"Yacht 1 ", 9, 1250000},
        {"Veyron (2008)", 11, 1385000},
        {"P1 (2015)", 11, 1600000},
        {"Private Jet 1", 7, 1950000},
        {"Yacht 2", 9, 1980000},
        {"Yacht 3", 9, 3755000},
        {"Private Jet 2", 7, 4755000},
        {"Yacht 4", 9, 5500000},
    };
    const std::vector<Item> houses = {
        {"1* house", 1, 35000},
        {"2* house", 1, 57000},
        {"3* flat", 3, 89000},
        {"5* flat", 3, 132000},
        {"4* house", 2, 219900},
        {"5* house", 2, 455000},
        {"4* town house", 10, 825000},
        {"3* villa", 6, 1955000},
        {"4* villa", 9, 3350000},
        {"5* farm", 5, 8250000},
        {"7* town house", 11, 11500000},
        {"6* apartment", 7, 15000000},
        {"4* penthouse", 8, 21500000},
        {"9* town house", 12, 29000000},
        {"Castle", 13, 47000000},
    };
    // Both queries must select name, cat and price in that order, because the columns are taken by
    // position.
    auto read = [&](const char* sql) {
        std::vector<Item> out;
        t.db().query(sql, [&](SQLite::Statement& st) {
            out.push_back({st.getColumn(0).getString(), st.getColumn(1).getInt(), st.getColumn(2).getInt64()});
        });
        return out;
    };
    const auto writtenVehicles = read("SELECT name, cat, price FROM vehicles WHERE who = 1 ORDER BY id");
    const auto writtenHouses = read("SELECT name, cat, price FROM houses WHERE who = 1 ORDER BY id");
    // As with the activities, equal lengths are needed before the loops index both lists.
    ASSERT_EQ(writtenVehicles.size(), vehicles.size());
    ASSERT_EQ(writtenHouses.size(), houses.size());
    for (size_t i = 0; i < vehicles.size(); ++i)
        EXPECT_TRUE(writtenVehicles[i] == vehicles[i])
            << "vehicle " << i + 1 << ": '" << writtenVehicles[i].name << "' " << writtenVehicles[i].cat << " "
            << writtenVehicles[i].price << ", expected '" << vehicles[i].name << "' " << vehicles[i].cat << " "
            << vehicles[i].price;
    for (size_t i = 0; i < houses.size(); ++i)
        EXPECT_TRUE(writtenHouses[i] == houses[i])
            << "house " << i + 1 << ": '" << writtenHouses[i].name << "' " << writtenHouses[i].cat << " "
            << writtenHouses[i].price << ", expected '" << houses[i].name << "' " << houses[i].cat << " "
            << houses[i].price;
    // Checked last, so that it takes in the insert, the statements NewGame ran and the three
    // reads.
    EXPECT_EQ(t.db().errorCount(), 0);
}

}  // namespace
}  // namespace versario
