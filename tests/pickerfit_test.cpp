// An arrow picker with a smallest size keeps a long value inside itself: set smaller first, on a
// second line when even the smallest size is too wide, and cut with an ellipsis when the lines
// would not fit in the pill; a picker without one leaves its type alone.
#include "stagefixture.h"
#include "ui/widgets.h"

namespace versario {
namespace {

const char* const kValues[] = {"Rap", "Lyle 'Lyricist' Dunbar",
                               "A Title Typed Far Too Long To Fit On One Line Anywhere"};

class PickerFitProbe : public Scene {
  public:
    PickerFitProbe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        ArrowPickerStyle fitting;
        fitting.size = 15;
        fitting.minSize = 10;
        const std::vector<std::string> values(std::begin(kValues), std::end(kValues));
        fit = &add<ArrowPicker>(stage(), "fit", values, 0, 20, 40, 200, 34, fitting);
        plain = &add<ArrowPicker>(stage(), "plain", values, 2, 20, 100, 200, 34);
        ArrowPickerStyle alike = fitting;
        alike.oneSize = true;
        oneSize = &add<ArrowPicker>(stage(), "alike", values, 0, 20, 160, 200, 34, alike);
    }
    ArrowPicker* fit = nullptr;
    ArrowPicker* plain = nullptr;
    ArrowPicker* oneSize = nullptr;
};
const bool kPickerFitProbe = registerScene(
    "picker-fit-probe", [](Stage& s, const SceneArgs& a) { return std::make_unique<PickerFitProbe>(s, a); });

class PickerFit : public StageTest {};

TEST_F(PickerFit, LongValuesShrinkThenWrapInsideThePicker) {
    open("picker-fit-probe");
    auto& p = static_cast<PickerFitProbe&>(*stage().current());
    struct Expect {
        bool full;   // at the picker's own size
        bool lines;  // on more than one line
        bool cut;    // ends in an ellipsis
    } expected[] = {{true, false, false}, {false, false, false}, {false, true, true}};
    for (size_t i = 0; i < std::size(kValues); ++i) {
        SCOPED_TRACE(kValues[i]);
        p.fit->select(i);
        render();
        const Label& l = p.fit->label();
        EXPECT_EQ(l.size == 15, expected[i].full);
        EXPECT_GE(l.size, 10);
        EXPECT_EQ(l.lineCount() > 1, expected[i].lines);
        EXPECT_TRUE(sees(l.lineText(0)));
        const std::string shown = l.text();
        const std::string ellipsis = "\xE2\x80\xA6";
        const bool cut = shown.size() > ellipsis.size() && shown.ends_with(ellipsis);
        EXPECT_EQ(cut, expected[i].cut) << shown;
        const std::string kept = cut ? shown.substr(0, shown.size() - ellipsis.size()) : shown;
        EXPECT_TRUE(std::string(kValues[i]).starts_with(kept)) << shown;
        // Every line stays between the arrows and inside the pill.
        for (size_t line = 0; line < l.lineCount(); ++line)
            EXPECT_LE(Label(l.lineText(line), l.face, l.size, l.color).w, l.w) << l.lineText(line);
        EXPECT_GE(l.y, 0);
        EXPECT_LE(l.y + l.h, p.fit->h + 0.01f);
    }
    // Coming back to a short value gives it the full size again.
    p.fit->step(1);
    EXPECT_EQ(p.fit->label().size, 15);
    EXPECT_EQ(p.plain->label().size, 15) << "a picker without a smallest size keeps its type";
}

// A fixed list set at one size: every value at the size the widest needs (never under the least),
// each on one line; the one too long even then is cut, the others are whole.
TEST_F(PickerFit, AOneSizeListSetsEveryValueAtTheSameSizeOnOneLine) {
    open("picker-fit-probe");
    auto& p = static_cast<PickerFitProbe&>(*stage().current());
    const std::string ellipsis = "\xE2\x80\xA6";
    float size = 0;
    for (size_t i = 0; i < std::size(kValues); ++i) {
        SCOPED_TRACE(kValues[i]);
        p.oneSize->select(i);
        render();
        const Label& l = p.oneSize->label();
        if (i == 0) size = l.size;
        EXPECT_EQ(l.size, size) << "one size for the whole list";
        EXPECT_GE(l.size, 10);
        EXPECT_EQ(l.lineCount(), 1u);
        EXPECT_LE(Label(l.text(), l.face, l.size, l.color).w, l.w);
        EXPECT_EQ(l.text().ends_with(ellipsis), i == 2) << l.text();
    }
    EXPECT_LT(size, 15) << "the long values need a smaller size than the list's own";
}

}  // namespace
}  // namespace versario
