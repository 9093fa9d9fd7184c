// The fixed catalogues a new career writes: activities, vehicles and houses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/activities.h"
#include "data/houses.h"
#include "data/vehicles.h"

namespace versario {
namespace {

TEST(ActivityCatalogue, CategorySizesAndOrder) {
    int perCategory[kActivityCategoryCount + 1] = {};
    int last = 0;
    for (const auto& a : kActivities) {
        ASSERT_GE(a.category, 1);
        ASSERT_LE(a.category, kActivityCategoryCount);
        EXPECT_GE(a.category, last) << "categories are written in order";
        last = a.category;
        ++perCategory[a.category];
    }
    const int expected[] = {0, 4, 10, 20, 12, 4, 7, 1};
    for (int c = 1; c <= kActivityCategoryCount; ++c) EXPECT_EQ(perCategory[c], expected[c]) << "category " << c;
}

TEST(ActivityCatalogue, CrimesAndPerformanceBars) {
    // Rows 11 to 14 (1-based) are the only crimes; every performance needs a rating of 20 or more,
    // which is why the first week offers none.
    for (int i = 0; i < kActivityCount; ++i) {
        const auto& a = kActivities[i];
        if (a.category == kCategoryEarnMoney) {
            EXPECT_EQ(a.gain2 > 0, i >= 10 && i <= 13) << "row " << i + 1;
        }
        if (a.category == kCategoryPerform) {
            EXPECT_GE(a.gain2, 20) << "row " << i + 1;
        }
    }
    EXPECT_EQ(kActivities[12].take, 3);  // grand theft auto: three years
    EXPECT_EQ(kActivities[12].gain2, 5);
    EXPECT_EQ(kActivities[33].gain1, 7500);  // the boxing fight
    EXPECT_EQ(kActivities[33].gain2, 97);
    EXPECT_EQ(kActivities[46].gain1, 0.5);  // marketing gives half a point
}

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
    for (const auto& c : cases) EXPECT_EQ(activityName(kActivities[c.row - 1], c.lang), c.name) << "row " << c.row;

    // Every translated word has a row in every language.
    EXPECT_EQ(activityWords().size(), static_cast<size_t>(ActivityWord::bail) + 1);
    for (size_t i = 0; i < activityWords().size(); ++i)
        for (int l = 0; l < kLanguageCount; ++l) EXPECT_FALSE(activityWords().row(i)[l].empty());
}

TEST(ShopCatalogues, SizesPricesAndNames) {
    auto byPrice = [](const ShopItem& a, const ShopItem& b) { return a.price < b.price; };
    EXPECT_TRUE(std::is_sorted(kVehicles.begin(), kVehicles.end(), byPrice));
    EXPECT_TRUE(std::is_sorted(kHouses.begin(), kHouses.end(), byPrice));
    EXPECT_EQ(kVehicles.front().name, "Cruiser Bike");
    EXPECT_EQ(kVehicles.back().price, 5500000);
    EXPECT_EQ(kVehicles[30].name, "Yacht 1 ");  // with its trailing space
    EXPECT_EQ(kHouses[4].price, 219900);
    EXPECT_EQ(kHouses.back().name, "Castle");
    EXPECT_EQ(kHouses.back().price, 47000000);
    std::set<std::string_view> vehicleNames, houseNames;
    for (const auto& v : kVehicles) vehicleNames.insert(v.name);
    for (const auto& h : kHouses) houseNames.insert(h.name);
    EXPECT_EQ(vehicleNames.size(), kVehicles.size());
    EXPECT_EQ(houseNames.size(), kHouses.size());
}

}  // namespace
}  // namespace versario
