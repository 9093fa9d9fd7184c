// Text fitting: a cut text is the longest beginning that fits, ends in "…" and never in a space;
// a fitted label never breaks a word inside and keeps to its lines; sizes land on half units.
#include <gtest/gtest.h>

#include <algorithm>

#include "stagefixture.h"
#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario {
namespace {

// The stage fixture's world is what lays the labels out (its canvas and scale 2).
class TextFitTest : public StageTest {
protected:
    // The text without its final "…", which must be there.
    static std::string beforeEllipsis(const std::string& cut) {
        const std::string dots = "…";
        EXPECT_TRUE(cut.ends_with(dots)) << cut;
        return cut.ends_with(dots) ? cut.substr(0, cut.size() - dots.size()) : cut;
    }
};

TEST_F(TextFitTest, ACutTextIsTheLongestBeginningThatFitsAndEndsInAnEllipsis) {
    struct Case {
        const char* what;
        std::string text;
        float width;
    };
    const std::vector<Case> cases = {
        {"a long stage name", "Lil Quote O'Neil the Third of Łódź and Kraków", 120},
        {"a cut that falls after a space", "Aaaaaaaaaaaa Bbbbbbbbbbbbbbbbbbbbbbbbbbb", 0},
        {"a handle without a space", std::string(80, 'W'), 90},
        {"no room even for a letter", "Wide", 1},
    };
    for (const Case& c : cases) {
        float width = c.width;
        // Just wider than the first word and its space: the cut must not keep the space.
        if (width == 0) width = textWidth("Aaaaaaaaaaaa …", Face::Bold, 14) + 1;
        Label label(c.text, Face::Bold, 14, theme::kText);
        ellipsize(label, width);
        const std::string kept = beforeEllipsis(label.text());
        EXPECT_TRUE(c.text.starts_with(kept)) << c.what;
        EXPECT_FALSE(kept.ends_with(' ')) << c.what;
        if (!kept.empty()) {
            EXPECT_LE(label.w, width) << c.what;
        }
        // One more letter would not fit.
        const std::u32string all = decodeUtf8(c.text), head = decodeUtf8(kept);
        if (head.size() < all.size() && all[head.size()] != U' ') {
            EXPECT_GT(textWidth(encodeUtf8(all.substr(0, head.size() + 1)) + "…", Face::Bold, 14), width) << c.what;
        }
        EXPECT_EQ(ellipsized(c.text, Face::Bold, 14, width), label.text()) << c.what;
    }
    // A text that fits is left whole.
    EXPECT_EQ(ellipsized("Short", Face::Bold, 14, 200), "Short");
}

TEST_F(TextFitTest, LinesAndHeightAreKeptToByCuttingTheEnd) {
    const std::string text = "Feat requests and new rappers arrive every single week of the year, said the news";
    Label lines(text, Face::Text, 12, theme::kText, Align::Left, 90);
    ASSERT_GT(lines.lineCount(), 2u);
    limitLines(lines, 2);
    EXPECT_EQ(lines.lineCount(), 2u);
    EXPECT_TRUE(text.starts_with(beforeEllipsis(lines.text())));

    Label tall(text, Face::Text, 12, theme::kText, Align::Left, 90);
    const float twoLines = textHeight("a\nb", Face::Text, 12, 0);
    limitHeight(tall, twoLines);
    EXPECT_LE(tall.h, twoLines);
    EXPECT_EQ(tall.text(), lines.text());
}

TEST_F(TextFitTest, AFittedLabelNeverBreaksAWordInside) {
    // Words that fit the width at a smaller size: wrapped between them, nothing cut.
    Label name("Grandmaster Flashdance Supreme", Face::Bold, 18, theme::kText);
    fitLabel(name, 110, 15, 10);
    EXPECT_EQ(name.text(), "Grandmaster Flashdance Supreme");
    EXPECT_GT(name.lineCount(), 1u);
    EXPECT_LE(widestWord(name.text(), Face::Bold, name.size), 110);
    EXPECT_GE(name.size, 10);

    // One word too long even at the smallest size: one line at that size, cut.
    Label handle("@" + std::string(60, 'm'), Face::Bold, 18, theme::kText);
    fitLabel(handle, 110, 15, 10);
    EXPECT_EQ(handle.lineCount(), 1u);
    EXPECT_EQ(handle.size, 10);
    EXPECT_LE(handle.w, 110);
    beforeEllipsis(handle.text());

    // Within two lines: a name too long for them is cut on the second.
    Label slot("The Notorious Rapper With A Name Far Too Long For Any Save Slot Card", Face::Bold, 18, theme::kText);
    fitLabelWithin(slot, 120, 15, 13, 2);
    EXPECT_LE(slot.lineCount(), 2u);
    EXPECT_GE(slot.size, 13);
    beforeEllipsis(slot.text());
}

TEST_F(TextFitTest, AWrapThatNeedsTooManyLinesFallsBackToOneLine) {
    Label fits("Two Words", Face::Bold, 17, theme::kText);
    EXPECT_TRUE(wrapInLines(fits, textWidth("Words", Face::Bold, 15) + 1, 2, 15, 12, 1));
    EXPECT_EQ(fits.lineCount(), 2u);
    EXPECT_EQ(fits.size, 15);

    Label many("one two three four five six seven", Face::Bold, 17, theme::kText);
    EXPECT_FALSE(wrapInLines(many, 40, 2, 15, 12, 1));
    EXPECT_EQ(many.wrap, 0);
    EXPECT_EQ(many.lineCount(), 1u);
    EXPECT_EQ(many.size, 12);
}

// A centred text is wrapped in even lines: as many as the greedy wrap takes, none wider than the
// wrap, every break between words, and no paragraph left with a lone word on its last line while the line
// above it has room to share. Every width from narrow to wide is tried over the notes the
// screens centre, so the widths where the greedy wrap leaves a lone word are among them.
TEST_F(TextFitTest, ACentredTextBreaksInEvenLinesWithNoLoneLastWord) {
    const std::vector<std::string> notes = {
        "None of your songs is on the chart this week.",
        "Release a song and your best songs will stand here.",
        "No albums yet.\nMake one in the music tab with CREATE.",
        "The first certification comes at 75,000,000.",
        "Finished careers join the hall, the best first, and stay here.",
    };
    auto words = [](const std::string& line) { return std::count(line.begin(), line.end(), ' ') + 1; };
    int loneGreedy = 0;
    for (const std::string& text : notes) {
        for (float width = 70; width <= 300; width += 3) {
            SCOPED_TRACE(text + " at " + std::to_string(width));
            if (widestWord(text, Face::Text, 13) > width) continue;  // a word is broken whatever the wrap
            const Label greedy(text, Face::Text, 13, theme::kText, Align::Left, width);
            const Label even(text, Face::Text, 13, theme::kText, Align::Center, width);
            ASSERT_EQ(even.lineCount(), greedy.lineCount());
            std::string joined;
            for (size_t i = 0; i < even.lineCount(); ++i) {
                EXPECT_LE(even.lineWidth(i), width + 0.01f);
                joined += (i ? " " : "") + even.lineText(i);
            }
            // The same words in the same order: no word was cut.
            std::string flat = text;
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            EXPECT_EQ(joined, flat);
            // The last line of the last paragraph keeps a lone word only where the word above it
            // could not join it within the width.
            const size_t last = even.lineCount() - 1;
            if (last == 0 || text.find(even.lineText(last - 1) + "\n") != std::string::npos) continue;
            if (words(greedy.lineText(last)) == 1) ++loneGreedy;
            if (words(even.lineText(last)) == 1) {
                const std::string& above = even.lineText(last - 1);
                const size_t cut = above.rfind(' ');
                if (cut == std::string::npos) continue;  // too narrow for two words a line
                EXPECT_GT(textWidth(above.substr(cut + 1) + " " + even.lineText(last), Face::Text, 13), width)
                    << even.lineText(last);
            }
        }
    }
    // The greedy wrap would have left a lone word at some of these widths.
    EXPECT_GT(loneGreedy, 0);
}

TEST(TextFitSizes, AProportionalSizeLandsOnAHalfUnitAndNeverUnderTheSmallest) {
    struct Case {
        float size, natural, room, minSize, expected;
    };
    for (const Case& c : std::vector<Case>{
             {16, 100, 120, 10, 16},   // fits: unchanged
             {16, 200, 120, 8, 9.5f},  // 9.6 down to the half unit
             {16, 400, 120, 10, 10},   // 4.8 held at the smallest
             {15, 150, 149, 9, 14.5f}, // a hair too wide: half a unit smaller
         })
        EXPECT_EQ(sizeForWidth(c.size, c.natural, c.room, c.minSize), c.expected) << c.natural << " in " << c.room;
}

}  // namespace
}  // namespace versario
