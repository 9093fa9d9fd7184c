// The genres and their guest-artist rosters: every count, price range and tier the game's balance
// rests on, the artists shared by two genres, and the lookups song creation and editing use.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "data/genres.h"
#include "ui/text.h"

namespace versario {
namespace {

// Pins the roster tables from several sides, so that a change to a single row shows up in at least
// one total, range or order. The expected figures stand in a table indexed by genre number minus
// one, and one walker hands each artist row to the tests that tally over all genres. The later
// tests go through a roster object that holds one genre at a time and counts positions from 1. The
// last one loads the fonts and needs SDL_ttf started first.
struct TierRule {
    int tier;
    int64_t from, to;           // every row of the tier, over all genres, costs from..to
    int perGenre[kGenreCount];  // how many artists of the tier each genre lists
};

// The columns add up to the roster sizes tested below (147, 126, 56 and 20), so adding or moving
// an artist means changing both. Tiers 5 and 6 share the price 40,000; between other neighbours
// there is a gap.
constexpr TierRule kTierRules[] = {
    {1, 110, 850, {10, 4, 4, 0}},          {2, 1'000, 4'900, {15, 13, 10, 0}},
    {3, 5'000, 9'800, {7, 9, 4, 0}},       {4, 10'000, 19'000, {13, 13, 7, 1}},
    {5, 22'000, 40'000, {9, 12, 9, 3}},    {6, 40'000, 67'000, {24, 16, 4, 4}},
    {7, 70'000, 98'000, {13, 9, 2, 1}},    {8, 100'000, 146'000, {17, 13, 6, 1}},
    {9, 150'000, 195'000, {12, 16, 1, 2}}, {10, 200'000, 245'000, {5, 5, 3, 1}},
    {11, 250'000, 290'000, {6, 5, 0, 3}},  {12, 300'000, 345'000, {5, 4, 2, 1}},
    {13, 350'000, 390'000, {3, 1, 0, 0}},  {14, 400'000, 430'000, {2, 1, 0, 2}},
    {15, 450'000, 470'000, {2, 4, 3, 1}},  {16, 520'000, 570'000, {3, 1, 1, 0}},
    {17, 650'000, 650'000, {1, 0, 0, 0}},
};

// Every artist row of every genre, with its genre number.
template <class F>
void forEachArtist(F f) {
    for (int g = 1; g <= kGenreCount; ++g) {
        const auto& roster = genreAt(g).roster;
        // Starts at 1 because index 0 is the empty choice, which would otherwise be counted as an
        // artist.
        for (size_t i = 1; i < roster.size(); ++i) f(g, roster[i]);
    }
}

TEST(Genres, NamesAndOrderAreTheStoredTexts) {
    const std::string_view names[] = {"Rap / Alternative Hip Hop", "Trap / Mumble Rap", "Emo Rap / Punk Rap",
                                      "Latin Trap"};
    for (int g = 1; g <= kGenreCount; ++g) {
        EXPECT_EQ(genreAt(g).name, names[g - 1]);
        EXPECT_EQ(genreNumber(names[g - 1]), g);
    }
    // The lookup is exact: no case folding, no trimming; a damaged number reads as genre 1.
    for (std::string_view other : {"latin trap", "Latin Trap ", "", "Rap"})
        EXPECT_EQ(genreNumber(other), 0) << other;
    // 0 is also what genreNumber gives for an unknown text, so feeding its result straight to
    // genreAt ends at genre 1.
    EXPECT_EQ(genreAt(0).name, names[0]);
    EXPECT_EQ(genreAt(5).name, names[0]);
}

TEST(Genres, RosterSizesAndTheEmptyChoice) {
    const size_t artists[] = {147, 126, 56, 20};
    size_t total = 0;
    for (int g = 1; g <= kGenreCount; ++g) {
        const auto& roster = genreAt(g).roster;
        // One row more than the artists, for the empty choice: genre 1 has 147 + 1 = 148 rows.
        ASSERT_EQ(roster.size(), artists[g - 1] + 1) << "genre " << g;
        total += roster.size() - 1;
        EXPECT_EQ(roster[0].name, kNoFeat);
        EXPECT_EQ(roster[0].price, 0);
        // Latin Trap's empty choice has tier 1, not 0, which is why its featPower is 1.1 further
        // down.
        EXPECT_EQ(roster[0].tier, g == kLatinTrap ? 1 : 0) << "genre " << g;
        for (size_t i = 1; i < roster.size(); ++i)
            EXPECT_NE(roster[i].name, kNoFeat) << "genre " << g << " row " << i + 1;
    }
    // Counts rows, not people: an artist listed in two genres counts twice here.
    EXPECT_EQ(total, 349u);
}

TEST(Genres, EveryTierHasItsCountPerGenreAndItsPriceRange) {
    std::map<int, std::array<int, kGenreCount>> counts;
    std::map<int, std::pair<int64_t, int64_t>> seen;  // cheapest and dearest row of each tier
    forEachArtist([&](int g, const RosterRow& r) {
        // A tier seen for the first time starts with zeros for all genres, since the map
        // value-initialises the array.
        ++counts[r.tier][static_cast<size_t>(g - 1)];
        auto [it, fresh] = seen.try_emplace(r.tier, r.price, r.price);
        it->second.first = std::min(it->second.first, r.price);
        it->second.second = std::max(it->second.second, r.price);
    });
    // Must come before the loop, whose counts[rule.tier] would insert a missing tier and hide the
    // gap. A tier beyond the table is caught only here.
    EXPECT_EQ(counts.size(), std::size(kTierRules)) << "a row has a tier outside 1..17";
    for (const TierRule& rule : kTierRules) {
        SCOPED_TRACE("tier " + std::to_string(rule.tier));
        for (int g = 0; g < kGenreCount; ++g)
            EXPECT_EQ(counts[rule.tier][static_cast<size_t>(g)], rule.perGenre[g]) << "genre " << g + 1;
        // Both ends must be met exactly by some row, so narrowing a tier's prices fails as well as
        // widening them.
        EXPECT_EQ(seen[rule.tier].first, rule.from);
        EXPECT_EQ(seen[rule.tier].second, rule.to);
    }
}

TEST(Genres, RowsAreCheapestFirstAndTiersRiseWithThePrice) {
    for (int g = 1; g <= kGenreCount; ++g) {
        const auto& roster = genreAt(g).roster;
        // Starts at 2 so that the first artist is not compared with the empty choice. Equal
        // neighbours are allowed.
        for (size_t i = 2; i < roster.size(); ++i) {
            EXPECT_LE(roster[i - 1].price, roster[i].price) << "genre " << g << " row " << i + 1;
            EXPECT_LE(roster[i - 1].tier, roster[i].tier) << "genre " << g << " row " << i + 1;
        }
    }
    struct Ends {
        int64_t cheapest, dearest;
        int dearestTier;
    } ends[] = {{110, 650'000, 17}, {200, 520'000, 16}, {350, 535'000, 16}, {14'000, 450'000, 15}};
    for (int g = 1; g <= kGenreCount; ++g) {
        const auto& roster = genreAt(g).roster;
        EXPECT_EQ(roster[1].price, ends[g - 1].cheapest) << "genre " << g;
        EXPECT_EQ(roster.back().price, ends[g - 1].dearest) << "genre " << g;
        EXPECT_EQ(roster.back().tier, ends[g - 1].dearestTier) << "genre " << g;
    }
    EXPECT_EQ(genreAt(kLatinTrap).roster[1].tier, 4);
}

TEST(Genres, APriceOfFortyThousandIsTierFiveOnceInTrapAndTierSixTwiceInRap) {
    // The price alone cannot give the tier at 40,000, so the tier has to be stored with the row.
    // Comparing whole maps also rules out such a row in genres 3 and 4.
    std::map<std::pair<int, int>, int> at40k;  // (genre, tier) -> rows
    forEachArtist([&](int g, const RosterRow& r) {
        if (r.price == 40'000) ++at40k[{g, r.tier}];
    });
    const std::map<std::pair<int, int>, int> expected = {{{1, 6}, 2}, {{2, 5}, 1}};
    EXPECT_EQ(at40k, expected);
}

TEST(Genres, ArtistsInTwoGenresCostTheSameAndHaveTheSameTier) {
    // Holds views and pointers into the rosters, not copies of the rows.
    std::map<std::string_view, std::vector<std::pair<int, const RosterRow*>>> byName;
    forEachArtist([&](int g, const RosterRow& r) { byName[r.name].push_back({g, &r}); });
    int shared = 0;
    for (const auto& [name, rows] : byName) {
        ASSERT_LE(rows.size(), 2u) << name;
        if (rows.size() < 2) continue;
        ++shared;
        EXPECT_NE(rows[0].first, rows[1].first) << name << " stands twice in one genre";
        EXPECT_EQ(rows[0].second->price, rows[1].second->price) << name;
        EXPECT_EQ(rows[0].second->tier, rows[1].second->tier) << name;
    }
    EXPECT_EQ(shared, 36);
    // 349 rows less the 36 second listings leave 313 different names.
    EXPECT_EQ(byName.size(), 349u - 36u);
}

TEST(Genres, RowLookupFindsEveryStoredNameAtItsOwnPosition) {
    // One object serves all genres in turn, so names left over from the previous genre would show
    // up as wrong positions.
    CurrentRoster current;
    for (int g = 1; g <= kGenreCount; ++g) {
        current.ChangeGenre(g);
        ASSERT_EQ(current.genre(), g);
        ASSERT_EQ(current.size(), static_cast<int>(genreAt(g).roster.size()));
        // Positions run from 1 to size() inclusive. The round trip holds only while names are
        // unique within a genre.
        for (int pos = 1; pos <= current.size(); ++pos)
            EXPECT_EQ(current.positionOf(current.row(pos).name), pos)
                << "genre " << g << " " << current.row(pos).name;
        EXPECT_EQ(current.positionOf("-"), 1);
        // 0 means not found and cannot be mistaken for a row, as positions begin at 1.
        EXPECT_EQ(current.positionOf("Nobody Of That Name"), 0);
        EXPECT_EQ(&current.row(0), &current.row(1)) << "a stray position reads as the empty choice";
        EXPECT_EQ(&current.row(current.size() + 1), &current.row(1));
    }
    // Names with the punctuation players' songs carry are found as they are, and only in their genre.
    struct Case {
        int genre;
        char mark;
    } marks[] = {{1, '\''}, {1, ','}, {2, '$'}, {2, '8'}, {3, '$'}, {3, '1'}};
    for (const Case& c : marks) {
        current.ChangeGenre(c.genre);
        bool found = false;
        for (int pos = 2; pos <= current.size(); ++pos)
            found |= current.row(pos).name.find(c.mark) != std::string_view::npos;
        EXPECT_TRUE(found) << "genre " << c.genre << " has no name with " << c.mark;
    }
    current.ChangeGenre(kLatinTrap);
    // Accents count: the name is found with its é and not without it. Above 1 means a real artist,
    // past the empty choice.
    EXPECT_GT(current.positionOf("Nené Fuego"), 1);
    EXPECT_EQ(current.positionOf("Nene Fuego"), 0);
    current.ChangeGenre(1);
    EXPECT_EQ(current.positionOf("Nené Fuego"), 0);
}

TEST(Genres, FeatPowerOfTheEmptyChoiceAndTheDearestArtist) {
    CurrentRoster current(1);
    EXPECT_DOUBLE_EQ(featPower(current.row(1).tier), 1.0);
    // The last row is the dearest because rosters are sorted by price; in genre 1 it is tier 17.
    EXPECT_DOUBLE_EQ(featPower(current.row(current.size()).tier), 2.7);
    for (int g = 1; g <= kGenreCount; ++g) {
        current.ChangeGenre(g);
        EXPECT_DOUBLE_EQ(featPower(current.row(1).tier), g == kLatinTrap ? 1.1 : 1.0) << "genre " << g;
    }
    forEachArtist([](int g, const RosterRow& r) {
        // The tiny margin absorbs floating-point rounding at the two ends, tiers 1 and 17.
        EXPECT_GE(featPower(r.tier), 1.1 - 1e-9) << g << " " << r.name;
        EXPECT_LE(featPower(r.tier), 2.7 + 1e-9) << g << " " << r.name;
    });
}

TEST(Genres, EveryNameRendersWithTheBundledFonts) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        // Lives in an inner block so that the fonts are closed before TTF_Quit shuts the library
        // down.
        Fonts fonts(std::string(VERSARIO_SOURCE_ASSETS) + "/fonts");
        ASSERT_TRUE(fonts.ok()) << fonts.error();
        for (const Genre& genre : kGenres) {
            // Checks whole code points, not bytes, so a letter such as é is looked up once as one
            // character.
            for (char32_t cp : decodeUtf8(genre.name))
                EXPECT_TRUE(fonts.covers(Face::Bold, cp)) << genre.name;
            for (const RosterRow& r : genre.roster)
                for (char32_t cp : decodeUtf8(r.name)) EXPECT_TRUE(fonts.covers(Face::Bold, cp)) << r.name;
        }
    }
    TTF_Quit();
}

}  // namespace
}  // namespace versario
