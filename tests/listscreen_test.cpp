// The list screen: rows are made only near the view and follow it as it scrolls, heights of texts
// that wrap are corrected without moving what is on the screen, a row far down can be tapped once
// scrolled to, the empty note, and the back button's target.
#include <gtest/gtest.h>

#include <string>

#include "stagefixture.h"
#include "ui/listscreen.h"
#include "ui/widgets.h"

namespace versario {
namespace {

// args.id rows; mode 1 gives every third row a long text that wraps over several lines while the
// list guesses one line for every row.
class ListProbe : public Scene {
public:
    ListProbe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        addBackground(*this);
        ListScreen spec;
        spec.title = "PROBE LIST";
        spec.heading = "images/news.png";
        spec.count = static_cast<size_t>(args().id);
        const bool wrapping = args().mode == 1;
        spec.row = [this, wrapping](Node& row, size_t i) {
            std::string text = "ROW " + std::to_string(i + 1);
            if (wrapping && i % 3 == 0) text += " with a long tail of words that needs three or four lines to fit";
            auto& b = row.add<Button>(0, 0, row.w, 0);
            auto& body = b.add<Box>(0, 0, row.w, 0, theme::kPanelLight, 12);
            auto& label = b.add<Label>(text, Face::Bold, 15, theme::kText, Align::Center, row.w - 16);
            label.at(8, 8);
            row.h = b.h = body.h = label.h + 16;
            b.onTap = [this, i] { chosen = static_cast<int>(i); };
        };
        spec.rowHeight = [](size_t) { return 34.f; };
        spec.emptyPicture = "images/news.png";
        spec.emptyText = "Nothing in this list.";
        spec.back = "probe-list-back";
        list = &addListScreen(*this, std::move(spec));
    }
    ListView* list = nullptr;
    int chosen = -1;
};
const bool kListProbe =
    registerScene("probe-list", [](Stage& s, const SceneArgs& a) { return std::make_unique<ListProbe>(s, a); });

class BackTarget : public Scene {
public:
    BackTarget(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override { addBackground(*this); }
};
const bool kBackTarget = registerScene("probe-list-back",
                                       [](Stage& s, const SceneArgs& a) { return std::make_unique<BackTarget>(s, a); });

class ListScreenTest : public StageTest {
protected:
    ListProbe& probe() { return *static_cast<ListProbe*>(stage().current()); }
    ListView& list() { return *probe().list; }
    // A finger dragging the list up by dy content units, a few units a frame, then let go.
    void drag(float dy) {
        const float x = stage().width() / 2, y0 = stage().height() / 2 + 60;
        stage().pointerDown({x, y0});
        for (float moved = 0; moved < dy;) {
            moved = std::min(dy, moved + 12);
            stage().pointerMove({x, y0 - moved});
            stage().tick(1000.0 / 30);
        }
        stage().pointerUp({x, y0 - dy});
        wait(3000);  // the fling runs out
    }
    // The made rows stand one under the other, a gap apart, none overlapping the next.
    void expectRowsInOrder() {
        Node* previous = nullptr;
        size_t previousIndex = 0;
        for (size_t i = 0; i < list().count(); ++i) {
            Node* row = list().row(i);
            if (!row) continue;
            if (previous && previousIndex + 1 == i) {
                EXPECT_FLOAT_EQ(row->y, previous->y + previous->h + 8) << "row " << i;
            }
            previous = row;
            previousIndex = i;
        }
    }
};

TEST_F(ListScreenTest, TenThousandRowsMakeOnlyThoseNearTheView) {
    open("probe-list", SceneArgs{10000});
    EXPECT_TRUE(sees("PROBE LIST"));
    EXPECT_TRUE(sees("ROW 1"));
    EXPECT_FALSE(sees("ROW 100"));
    EXPECT_LT(list().madeRows(), 40u);
    EXPECT_NE(list().row(0), nullptr);
    EXPECT_EQ(list().row(9999), nullptr);
    // Its length is the whole list's: it scrolls to the last row.
    list().scrollToRow(9999);
    wait(0);
    EXPECT_TRUE(sees("ROW 10000"));
    EXPECT_EQ(list().row(0), nullptr) << "rows far behind are dropped";
    EXPECT_LT(list().madeRows(), 40u);
}

TEST_F(ListScreenTest, RowsAppearAsTheFingerScrollsAndARowFarDownTakesTheTap) {
    open("probe-list", SceneArgs{10000});
    for (int i = 0; i < 6; ++i) drag(300);
    const float offset = list().offset();
    EXPECT_GT(offset, 1500.f);
    // Whatever is in view now is made and readable, and a tap on it reaches its row.
    size_t first = 0;
    while (first < list().count() && list().rowTop(first) + 34 < offset) ++first;
    const std::string target = "ROW " + std::to_string(first + 3);
    ASSERT_TRUE(sees(target)) << target;
    EXPECT_FALSE(sees("ROW 1"));
    tap(target);
    EXPECT_EQ(probe().chosen, static_cast<int>(first + 2));
    EXPECT_LT(list().madeRows(), 40u);
    expectRowsInOrder();
}

TEST_F(ListScreenTest, WrappedRowsTakeTheirMeasuredHeightWithoutMovingTheRowInView) {
    open("probe-list", SceneArgs{3000, "", 1});
    expectRowsInOrder();
    // Scrolled to a row whose neighbours above were only guessed, the list makes them, learns
    // their real heights and keeps the row where the scroll put it.
    list().scrollToRow(1501);
    wait(0);
    Node* anchor = list().row(1501);
    ASSERT_NE(anchor, nullptr);
    const float shown = anchor->y - list().offset();
    EXPECT_NEAR(shown, 0, 0.5f);
    // Scrolled back up a little at a time, the rows coming into view were made (and measured)
    // before they come in: row 1502 moves exactly as far as the list scrolls.
    for (int step = 1; step <= 4; ++step) {
        list().scrollBy(-100);
        wait(0);
        ASSERT_EQ(list().row(1501), anchor);
        EXPECT_NEAR(anchor->y - list().offset(), shown + 100.f * static_cast<float>(step), 0.5f) << step;
    }
    expectRowsInOrder();
    EXPECT_GT(list().row(1500)->h, 50.f) << "a wrapped row is as tall as its lines";
    // Back at the top, the first row stands where it started.
    list().scrollTo(0);
    wait(0);
    EXPECT_TRUE(sees("ROW 2"));
    expectRowsInOrder();
}

TEST_F(ListScreenTest, EmptyListShowsItsNoteAndBackOpensTheTarget) {
    open("probe-list", SceneArgs{0});
    EXPECT_TRUE(sees("Nothing in this list."));
    render();
    EXPECT_TRUE(Canvas::missingPictures().empty());
    tap("#back");
    EXPECT_EQ(sceneLine(), "probe-list-back");
    // A list with rows has no note.
    open("probe-list", SceneArgs{5});
    EXPECT_FALSE(sees("Nothing in this list."));
}

}  // namespace
}  // namespace versario
