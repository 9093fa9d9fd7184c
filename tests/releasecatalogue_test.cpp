// The fixed tables of putting music out: the feat-request roster, the directors and the
// promotion tiers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/directors.h"
#include "data/featroster.h"
#include "data/genres.h"
#include "data/promotiers.h"

namespace versario {
namespace {

// The expected values are written out here and not taken from the table, so changing a row in the
// data fails this test until the literals follow. Row 0 holds the placeholder "-", and real
// requests start at row 1.
TEST(FeatRoster, FirstRowsAreTheRapRosterWithTheirRequirements) {
    // The size counts the placeholder, so 312 is the last valid row and 313 the first number past
    // the end.
    ASSERT_EQ(kFeatRoster.size(), 313u);
    EXPECT_EQ(kFeatRoster[0].name, "-");
    EXPECT_EQ(kFeatRoster[0].tier, 0);
    // Addresses are compared, not contents: a number too high or below zero must give row 0
    // itself, never a read outside the table.
    EXPECT_EQ(&featArtist(0), &featArtist(313)) << "a number outside the roster is no request";
    EXPECT_EQ(&featArtist(-4), &kFeatRoster[0]);
    // Rows 1 to 51 as grouped: rows, rating, popularity, tier.
    struct Group {
        // Both ends are included, so {4, 7} covers four rows and the next group starts at 8. Rows
        // 24 to 27 ask for the same 24 and 12 but are split in two because the tier rises from 2
        // to 3 at row 26.
        int from, to, rating, popularity, tier;
    } groups[] = {
        {1, 3, 10, 4, 1},     {4, 7, 12, 5, 1},     {8, 10, 14, 6, 1},    {11, 17, 17, 8, 2},
        {18, 23, 20, 10, 2},  {24, 25, 24, 12, 2},  {26, 27, 24, 12, 3},  {28, 32, 28, 14, 3},
        {33, 38, 33, 15, 4},  {39, 42, 37, 16, 4},  {43, 45, 40, 18, 4},  {46, 50, 43, 20, 5},
        {51, 51, 47, 24, 5},
    };
    for (const Group& g : groups)
        for (int row = g.from; row <= g.to; ++row) {
            const FeatArtist& a = featArtist(row);
            EXPECT_EQ(a.ratingRequired, g.rating) << row;
            EXPECT_EQ(a.popularityRequired, g.popularity) << row;
            EXPECT_EQ(a.tier, g.tier) << row;
            // The rap roster's artist at the same position, with the same tier there.
            EXPECT_EQ(a.name, kRapRoster[static_cast<size_t>(row)].name) << row;
            EXPECT_EQ(a.tier, kRapRoster[static_cast<size_t>(row)].tier) << row;
        }
}

TEST(FeatRoster, RequirementsAndTiersNeverFallAndStayInRange) {
    std::set<std::string_view> names;
    for (int row = 1; row <= kFeatRosterRows; ++row) {
        const FeatArtist& a = featArtist(row);
        EXPECT_GE(a.tier, 1) << row;
        EXPECT_LE(a.tier, 16) << row;
        EXPECT_FALSE(a.name.empty()) << row;
        // insert reports false for a name already in the set, so a duplicate fails at its second
        // row.
        EXPECT_TRUE(names.insert(a.name).second) << "two rows are named " << a.name;
        EXPECT_LE(a.ratingRequired, 100) << row;
        EXPECT_LE(a.popularityRequired, 100) << row;
        // Row 1 starts the sequence: the row before it is the placeholder, not an artist to
        // compare with.
        if (row == 1) continue;
        const FeatArtist& before = featArtist(row - 1);
        // Equal neighbours are allowed: rows 1 to 3 all ask for 10, then row 4 asks for 12.
        EXPECT_GE(a.ratingRequired, before.ratingRequired) << row;
        EXPECT_GE(a.popularityRequired, before.popularityRequired) << row;
        EXPECT_GE(a.tier, before.tier) << row;
    }
    // Tiers never fall, so the last row holds the highest one. The upper bound in the loop alone
    // would accept a roster that stopped at a lower tier.
    EXPECT_EQ(featArtist(kFeatRosterRows).tier, 16) << "the richest tier is reached";
}

TEST(Directors, FeesAndGainsAsTheScreenShowsThem) {
    // Entry i here and in gains belongs to director i. The loop runs to the table's size, so a
    // director added there needs an entry in both lists.
    const int64_t fees[] = {150,     640,     2800,    5850,      16500,     39000,     78500,     125000,
                            275000,  465000,  775000,  1450000,   1855000,   2575000,   4100000,   7250000};
    const long gains[] = {2, 5, 11, 19, 28, 45, 68, 94, 135, 180, 215, 265, 295, 320, 380, 470};
    std::set<std::string_view> names;
    for (size_t i = 0; i < kDirectors.size(); ++i) {
        EXPECT_EQ(kDirectors[i].fee, fees[i]) << i;
        EXPECT_EQ(directorGainPercent(kDirectors[i]), gains[i]) << i;
        EXPECT_TRUE(names.insert(kDirectors[i].name).second) << kDirectors[i].name;
        EXPECT_NE(kDirectors[i].name.find(' '), std::string_view::npos) << "a given and a family name";
    }
    // This factor matches the last gain above: (5.7 - 1) * 100 = 470 percent.
    EXPECT_DOUBLE_EQ(kDirectors[15].factor, 5.7);
}

TEST(PromoTiers, PricesAndFactors) {
    const int64_t prices[] = {350, 1600, 5800, 18500, 65000, 285000};
    const double factors[] = {1.1, 1.3, 1.6, 2, 5, 10};
    for (size_t i = 0; i < kPromoTiers.size(); ++i) {
        EXPECT_EQ(kPromoTiers[i].pricePerSong, prices[i]);
        EXPECT_DOUBLE_EQ(kPromoTiers[i].luckFactor, factors[i]);
    }
    // Checking the first and the last name ties the order of the names to the order of the prices.
    EXPECT_EQ(kPromoTiers[0].name, "PICO PROMO");
    EXPECT_EQ(kPromoTiers[5].name, "PETA PROMO");
}

}  // namespace
}  // namespace versario
