// The layout column: the spare height of a tall screen shared by weight (and by no one on the
// smallest screen), the theme's gap between parts, limits, springs, and parts that never overlap.
#include <gtest/gtest.h>

#include <vector>

#include "ui/layout.h"
#include "ui/node.h"

namespace versario {
namespace {

// Three parts of 100 with the theme's gaps: 316 units, which is what a 320-unit area holds.
struct Stack {
    Node a{0, 0, 100, 100}, b{0, 0, 100, 100}, c{0, 0, 100, 100};
};

TEST(Column, SharesTheSpareHeightByWeightAndNothingWhenThePartsFill) {
    struct Case {
        const char* what;
        float height;       // of the area
        float wa, wb;       // weights of a and b
        float capA;         // most a may grow
        float ha, hb, hc;   // heights after place()
    };
    const float full = 300 + 2 * theme::kGap;
    const Case cases[] = {
        {"parts that fill the area keep their sizes", full, 1, 3, Column::kNoLimit, 100, 100, 100},
        {"weights 1 and 3 take a quarter and three quarters", full + 200, 1, 3, Column::kNoLimit, 150, 250, 100},
        {"a part at its limit leaves the rest to the others", full + 200, 1, 1, 20, 120, 280, 100},
        {"no weights: every part keeps its size", full + 200, 0, 0, Column::kNoLimit, 100, 100, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Stack s;
        Column col(0, 10, 320, 10 + k.height);
        col.add(s.a, k.wa, k.capA).add(s.b, k.wb).add(s.c);
        const float end = col.place();
        EXPECT_FLOAT_EQ(s.a.h, k.ha);
        EXPECT_FLOAT_EQ(s.b.h, k.hb);
        EXPECT_FLOAT_EQ(s.c.h, k.hc);
        // Stacked from the top with the theme's gap between every two parts.
        EXPECT_FLOAT_EQ(s.a.y, 10);
        EXPECT_FLOAT_EQ(s.b.y, s.a.y + s.a.h + theme::kGap);
        EXPECT_FLOAT_EQ(s.c.y, s.b.y + s.b.h + theme::kGap);
        EXPECT_FLOAT_EQ(end, s.c.y + s.c.h);
    }
}

TEST(Column, GapsAndSpringsTakeTheirShareAndFillsAreBuiltAtTheirSize) {
    Stack s;
    Rect chart;
    Column col(8, 0, 300, 600);
    // A spring over the first part, a given gap that grows, and a fill that grows most.
    col.spring(1).add(s.a).gap(20, 1).fill(100, 2, [&](Rect r) { chart = r; }).add(s.b);
    EXPECT_FLOAT_EQ(col.used(), 100 + 20 + 100 + theme::kGap + 100);
    col.place();
    const float spare = 600 - col.used();
    EXPECT_FLOAT_EQ(s.a.y, spare / 4);
    EXPECT_FLOAT_EQ(chart.y, s.a.y + 100 + 20 + spare / 4);
    EXPECT_FLOAT_EQ(chart.h, 100 + spare / 2);
    EXPECT_FLOAT_EQ(chart.x, 8);
    EXPECT_FLOAT_EQ(chart.w, 300);
    EXPECT_FLOAT_EQ(s.b.y, chart.y + chart.h + theme::kGap);
    EXPECT_FLOAT_EQ(s.b.y + s.b.h, 600);
    EXPECT_FLOAT_EQ(col.box(1).y, chart.y);

    // Springs above and below centre what is between them.
    Stack t;
    Column centred(0, 0, 300, 500);
    centred.spring().add(t.a).spring().place();
    EXPECT_FLOAT_EQ(t.a.y, 200);
    // A centred node is placed by its middle.
    t.b.centred();
    Column byMiddle(0, 40, 300, 500);
    byMiddle.add(t.b).place();
    EXPECT_FLOAT_EQ(t.b.y, 90);
}

TEST(Column, PartsNeverOverlapWhenTheyDoNotFit) {
    for (float height : {330.f, 300.f, 100.f}) {
        SCOPED_TRACE(height);
        Stack s;
        Column col(0, 0, 320, height);
        col.add(s.a).gap(30).add(s.b).add(s.c, 1);
        col.place();
        const Node* parts[] = {&s.a, &s.b, &s.c};
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(parts[i]->h, 100);
        for (int i = 1; i < 3; ++i) EXPECT_GE(parts[i]->y, parts[i - 1]->y + parts[i - 1]->h);
        // The gaps give up at most half of themselves.
        EXPECT_GE(s.b.y - 100, 15);
        EXPECT_GE(s.c.y - s.b.y - 100, theme::kGap / 2);
        // Where squeezing the gaps is enough the parts stay inside the area.
        if (height >= 300 + 15 + theme::kGap / 2) {
            EXPECT_LE(s.c.y + s.c.h, height + 0.01f);
        }
    }
}

TEST(Column, RoominessRunsFromTheSmallestScreenToATallOne) {
    EXPECT_FLOAT_EQ(roominess(480), 0);
    EXPECT_FLOAT_EQ(roominess(400), 0);
    EXPECT_FLOAT_EQ(roominess(590), 0.5f);
    EXPECT_FLOAT_EQ(roominess(780), 1);
    EXPECT_FLOAT_EQ(between(28, 36, 0.5f), 32);
}

}  // namespace
}  // namespace versario
