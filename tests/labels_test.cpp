// The label catalogue: its rows, label 1's special place, and views beyond 32 bits.
#include <gtest/gtest.h>

#include "data/labels.h"

namespace versario {
namespace {

// Every record company, written out again from the catalogue: a slipped share, quota or advance
// in any row shows here.
TEST(Labels, RowsAsCatalogued) {
    // The columns follow the rows below: three advances, the artist's share and studio quality,
    // the release quotas, then the required rating and views. Views are 64-bit because from label
    // 18 on, at 3'200'000'000, they no longer fit a signed 32-bit int.
    struct Case {
        int number;
        std::string_view name;
        int64_t lp, ep, single;
        int share, studio, lps, eps, singles, ovr;
        int64_t views;
    } cases[] = {
        {2, "Rico Label", 500, 400, 200, 45, 14, 2, 1, 5, 23, 15'000},
        {3, "517 Studio", 2'400, 1'750, 600, 30, 17, 3, 1, 6, 30, 50'000},
        {4, "Amy Records", 6'700, 2'200, 1'400, 30, 20, 3, 1, 4, 39, 200'000},
        {5, "Yung Cash Records", 10'000, 5'500, 2'300, 10, 45, 4, 2, 4, 45, 500'000},
        {6, "Coast Music", 18'000, 8'900, 3'250, 35, 30, 2, 2, 3, 56, 1'000'000},
        {7, "Homiez 4 Life", 30'000, 17'000, 4'900, 11, 50, 3, 1, 6, 68, 3'500'000},
        {8, "M.G. Entertainment", 45'000, 26'500, 6'500, 10, 60, 6, 3, 11, 71, 5'000'000},
        {9, "Sweet House Records", 65'000, 38'000, 9'000, 26, 45, 3, 2, 8, 77, 10'000'000},
        {10, "Good Money Records", 90'000, 55'000, 14'500, 13, 70, 4, 3, 6, 82, 25'000'000},
        {11, "Yoffa Records", 125'000, 80'000, 19'000, 9, 80, 1, 1, 5, 84, 50'000'000},
        {12, "Lucky Horse Inc.", 200'000, 120'000, 27'500, 14, 80, 9, 3, 8, 88, 100'000'000},
        {13, "Rapstars Music", 300'000, 185'000, 35'000, 22, 90, 1, 1, 4, 90, 250'000'000},
        {14, "Tolvex Records", 500'000, 240'000, 50'000, 18, 95, 1, 1, 4, 92, 450'000'000},
        {15, "101 Music", 600'000, 280'000, 75'000, 12, 100, 4, 3, 5, 95, 650'000'000},
        {16, "Bighead Records", 750'000, 350'000, 95'000, 16, 100, 2, 1, 5, 97, 900'000'000},
        {17, "Inter Records", 900'000, 525'000, 155'000, 13, 100, 6, 1, 3, 98, 1'400'000'000},
        {18, "VLY Records", 1'500'000, 700'000, 260'000, 14, 100, 3, 3, 5, 99, 3'200'000'000},
        {19, "Stretch Records", 2'800'000, 1'100'000, 450'000, 11, 100, 4, 3, 3, 99, 5'000'000'000},
        {20, "Gold Sound", 4'500'000, 2'500'000, 800'000, 8, 110, 2, 1, 6, 99, 8'500'000'000},
        {21, "2k Music", 7'500'000, 3'900'000, 1'500'000, 10, 120, 5, 2, 3, 99, 14'000'000'000},
        {22, "Diamond Records", 10'000'000, 6'500'000, 2'850'000, 12, 140, 2, 1, 4, 99, 20'000'000'000},
    };
    for (const auto& c : cases) {
        const RecordLabel* l = findLabel(c.number);
        // ASSERT rather than EXPECT, because the lines below dereference the pointer; a missing
        // label ends the test here and names its number.
        ASSERT_NE(l, nullptr) << c.number;
        EXPECT_EQ(l->name, c.name);
        // Asking in Polish would reveal a translation applied to the wrong label, since these
        // names must be the same as in the catalogue.
        EXPECT_EQ(labelName(c.number, Lang::pl), c.name) << "only label 1 is translated";
        EXPECT_EQ(l->lpAdvance, c.lp) << c.name;
        EXPECT_EQ(l->epAdvance, c.ep) << c.name;
        EXPECT_EQ(l->singleAdvance, c.single) << c.name;
        EXPECT_EQ(l->artistShare, c.share) << c.name;
        EXPECT_EQ(l->studioQuality, c.studio) << c.name;
        EXPECT_EQ(l->lps, c.lps) << c.name;
        EXPECT_EQ(l->eps, c.eps) << c.name;
        EXPECT_EQ(l->singles, c.singles) << c.name;
        EXPECT_EQ(l->ovrRequired, c.ovr) << c.name;
        EXPECT_EQ(l->viewsRequired, c.views) << c.name;
    }
}

// Requirements climb with the label number: a slipped digit in the table breaks this.
TEST(Labels, RequirementsNeverFallAndViewsExceed32Bits) {
    // Starts at 2 so that each label has a predecessor; label 1, with its zero requirements, is
    // the first one compared against. The pointers are used unchecked, so every number from 1 to
    // kLabelCount must be in the catalogue.
    for (int n = 2; n <= kLabelCount; ++n) {
        // Equal ratings are allowed because labels 18 to 22 all require 99. Views and LP advances
        // must strictly rise.
        EXPECT_GE(findLabel(n)->ovrRequired, findLabel(n - 1)->ovrRequired) << n;
        EXPECT_GT(findLabel(n)->viewsRequired, findLabel(n - 1)->viewsRequired) << n;
        EXPECT_GT(findLabel(n)->lpAdvance, findLabel(n - 1)->lpAdvance) << n;
    }
    // One view below label 22's requirement. If the requirement were cut to 32 unsigned bits,
    // 20'000'000'000 would become 2'820'130'816, and the first check below would fail.
    const int64_t justShort = 19'999'999'999;
    EXPECT_LT(justShort, findLabel(22)->viewsRequired);
    // The exact figure is enough: the requirement is met at equality, not only above it.
    EXPECT_GE(int64_t{20'000'000'000}, findLabel(22)->viewsRequired);
}

TEST(Labels, IndependentIsFreeAndTranslated) {
    const RecordLabel* l = findLabel(kIndependentLabel);
    ASSERT_NE(l, nullptr);
    // One check covers three advances: as long as none is negative, a sum of 0 means that each is
    // 0. The quota and rating check below works the same way.
    EXPECT_EQ(l->lpAdvance + l->epAdvance + l->singleAdvance, 0);
    EXPECT_EQ(l->artistShare, 100);
    EXPECT_EQ(l->studioQuality, 0);
    EXPECT_EQ(l->lps + l->eps + l->singles + l->ovrRequired, 0);
    EXPECT_EQ(l->viewsRequired, 0);
    // The translated names come from labelName, which takes the language, and not from the name
    // field that the catalogue test reads.
    EXPECT_EQ(labelName(1, Lang::en), "Independent");
    EXPECT_EQ(labelName(1, Lang::pl), "Niezależny");
    EXPECT_EQ(labelName(1, Lang::de), "Unabhängig");
    EXPECT_EQ(labelName(1, Lang::es), "Independiente");
    EXPECT_EQ(labelName(1, Lang::fr), "Indépendant");
}

TEST(Labels, NumbersOutsideTheCatalogue) {
    EXPECT_EQ(findLabel(0), nullptr);
    // One past the last label, 22; together with 0 this pins both ends of the valid range.
    EXPECT_EQ(findLabel(23), nullptr);
    EXPECT_EQ(findLabel(-1), nullptr);
    // An unknown number gives an empty name, so callers get text they can print without checking
    // the number first.
    EXPECT_EQ(labelName(0, Lang::en), "");
    // Without a label the artist keeps the full 100 percent, the same share as label 1. Label 11
    // shows that a catalogued number returns its own share, 9.
    EXPECT_EQ(artistShareOf(0), 100);
    EXPECT_EQ(artistShareOf(11), 9);
}

}  // namespace
}  // namespace versario
