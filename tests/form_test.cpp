// The form kit: a panel's rows stacked without overlap and held inside it, a field too narrow for
// its text, a picker row that steps with wrap-around and reports, the cost line's flash, and the deny shake, also when it is
// begun again mid-swing.
#include <algorithm>

#include "stagefixture.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/textfit.h"

namespace versario {
namespace {

class FormProbe : public Scene {
public:
    FormProbe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        addBackground(*this);
        Column col(*this);
        panel = &add<FormPanel>(stage(), col.left(), 0, col.width());
        panel->heading("THE SONG", "images/star.png");
        title = &panel->field("TITLE", "Untitled", "title");
        genre = &panel->picker("GENRE", "genre", {"Rap", "Trap", "Drill"}, 0);
        panel->picker("STUDIO", "studio", {"Home", "Rented"}, 0);
        feat = &panel->fixed("A LABEL LONG ENOUGH TO WRAP ONTO A SECOND LINE", "Big Name", "feat");
        genre->onChange = [this](size_t i) { reported.push_back(i); };
        cost = &add<CostLine>(stage(), "COST: $", 0, w / 2, 0, 200);
        col.add(*panel).add(*cost).place();
    }
    FormPanel* panel = nullptr;
    TextField* title = nullptr;
    ArrowPicker* genre = nullptr;
    Label* feat = nullptr;
    CostLine* cost = nullptr;
    std::vector<size_t> reported;
};
const bool kFormProbe =
    registerScene("form-probe", [](Stage& s, const SceneArgs& a) { return std::make_unique<FormProbe>(s, a); });

class FormKit : public StageTest {
protected:
    FormProbe& probe() {
        open("form-probe");
        return static_cast<FormProbe&>(*stage().current());
    }
};

TEST_F(FormKit, APanelHoldsItsRowsOneBelowTheOther) {
    FormProbe& p = probe();
    // Each row's nodes (label, frame, picker...) start below the last row's end; the panel
    // reaches past the last of them by its padding.
    float lowest = 0;
    for (const auto& c : p.panel->children()) lowest = std::max(lowest, c->y + c->h);
    EXPECT_GE(p.panel->h, lowest + p.panel->style().padBottom - 0.01f);
    const float titleBottom = p.title->parent()->y + p.title->h;
    EXPECT_GE(p.genre->y, titleBottom);
    EXPECT_GE(p.feat->y, p.genre->y + p.genre->h);
    // The wrapped label beside the fixed value keeps the row tall enough for both lines.
    EXPECT_GE(p.panel->h, p.feat->y + p.feat->h);
    // The column put the cost line below the panel, with the panel inside the screen's column.
    EXPECT_GE(p.cost->y - p.cost->h / 2, p.panel->y + p.panel->h);
    EXPECT_LE(p.panel->x + p.panel->w, p.w - theme::kMargin + 0.01f);
    EXPECT_TRUE(sees("Untitled"));
    EXPECT_TRUE(sees("Big Name"));
}

TEST_F(FormKit, AFieldTooNarrowForItsTextShowsItsStartAtRestAndItsEndWhileTyping) {
    FormProbe& p = probe();
    EXPECT_EQ(p.title->shownText(), "Untitled") << "a text that fits is shown whole";
    const std::string name = "Maximilian Alexander Featherstonehaugh the Third of Westminster";
    p.title->setTyped(name);
    wait(0);
    const std::string rest = p.title->shownText();
    ASSERT_GT(rest.size(), 3u);
    EXPECT_EQ(rest.substr(rest.size() - 3), "\xE2\x80\xA6") << rest;
    EXPECT_EQ(name.rfind(rest.substr(0, rest.size() - 3), 0), 0u) << "the start of the name: " << rest;
    EXPECT_LE(textWidth(rest, p.title->face, p.title->size), p.title->w - 12);
    tap("#title");
    EXPECT_EQ(p.title->shownText(), name) << "while typing the whole text, its end at the caret";
    EXPECT_TRUE(sees(name)) << "the driver reads the whole text either way";
}

TEST_F(FormKit, EveryControlOfAPanelIsAFingersSizeAndNoTwoTouchAreasOverlap) {
    probe();
    render();
    std::vector<std::pair<std::string, Rect>> areas;
    for (const char* id : {"title", "genre-left", "genre-right", "studio-left", "studio-right"}) {
        std::string why;
        Node* control = stage().findControl(std::string("#") + id, why);
        ASSERT_NE(control, nullptr) << why;
        areas.emplace_back(id, control->worldBounds());
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_GE(areas[i].second.w, theme::kTouch) << areas[i].first;
        EXPECT_GE(areas[i].second.h, theme::kTouch) << areas[i].first;
        for (size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_TRUE(areas[i].second.intersect(areas[j].second).empty()) << areas[i].first << " " << areas[j].first;
    }
}

TEST_F(FormKit, APickerRowStepsWithWrapAroundAndReports) {
    FormProbe& p = probe();
    tap("#genre-left");
    EXPECT_EQ(p.genre->value(), "Drill");
    EXPECT_TRUE(sees("Drill"));
    // The new value fades in from faint, and is readable from the press on.
    EXPECT_GT(p.genre->label().opacity, 0.f);
    EXPECT_LT(p.genre->label().opacity, 1.f);
    wait(320);
    EXPECT_FLOAT_EQ(p.genre->label().opacity, 1);
    tap("#genre-right");
    EXPECT_EQ(p.genre->value(), "Rap");
    tap("#genre-right");
    EXPECT_EQ(p.genre->value(), "Trap");
    EXPECT_EQ(p.reported, (std::vector<size_t>{2, 0, 1}));
    // Shown without a press (a reset) it says nothing; a new list starts where it is told.
    p.genre->select(2);
    p.genre->setValues({"-", "Guest"}, 1);
    EXPECT_EQ(p.genre->value(), "Guest");
    EXPECT_TRUE(sees("Guest"));
    EXPECT_EQ(p.reported.size(), 3u);
}

TEST_F(FormKit, TheCostLineFlashesWhenItsFigureChanges) {
    FormProbe& p = probe();
    const Color rest = p.cost->text().color;
    p.cost->show(0);  // the same cost: no flash
    EXPECT_EQ(p.cost->text().color, rest);
    p.cost->show(150);
    EXPECT_TRUE(sees("COST: $150"));
    EXPECT_EQ(p.cost->text().color, theme::kMoney);
    wait(250);
    const Color mid = p.cost->text().color;
    EXPECT_NE(mid, theme::kMoney);
    EXPECT_NE(mid, rest);
    wait(300);
    EXPECT_EQ(p.cost->text().color, rest);
    // Large costs are written whole, without separators.
    p.cost->show(1234567);
    EXPECT_TRUE(sees("COST: $1234567"));
}

TEST_F(FormKit, TheDenyShakeBegunAgainMidSwingStillEndsInTheFiguresColour) {
    FormProbe& p = probe();
    Label& figure = *p.feat;
    const Color own = figure.color;
    denyShake(stage(), figure);
    wait(150);  // reddish now
    denyShake(stage(), figure);
    wait(100);
    EXPECT_NEAR(figure.rotation, 5, 0.5);
    wait(400);
    EXPECT_EQ(figure.color, own);
    EXPECT_NEAR(figure.rotation, 0, 1e-3);

    // The cost line shaken in the middle of its flash comes back to its resting colour.
    const Color rest = p.cost->text().color;
    p.cost->show(40);
    wait(100);
    p.cost->deny();
    wait(150);
    EXPECT_NEAR(p.cost->text().color.r, theme::kDeny.r, 0.05);
    wait(400);
    EXPECT_EQ(p.cost->text().color, rest);
}

}  // namespace
}  // namespace versario
