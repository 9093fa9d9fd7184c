// The stage: opening with keep and discard, overlays, transitions and timers on the clock, touch
// routing, and the queries the headless driver relies on.
#include <chrono>
#include <thread>

#include "stagefixture.h"
#include "ui/listscreen.h"
#include "ui/widgets.h"

namespace versario {
namespace {

int gBuilds = 0;

// A tiny scene that counts its builds and shows its name and a counter button.
class Probe : public Scene {
public:
    Probe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        ++gBuilds;
        addBackground(*this);
        label = &add<Label>(name(), Face::Bold, 14, theme::kText);
        label->at(10, 10);
        auto& b = addWideButton(*this, 10, 100, 200, 40, "COUNT");
        b.onTap = [this] { label->setText(std::to_string(++taps)); };
        auto& off = addWideButton(*this, 10, 160, 200, 40, "OFF");
        off.enabled = false;
        auto& list = add<ScrollView>(ScrollView::Axis::Vertical, 10, 220, 200, 100);
        for (int i = 0; i < 10; ++i) {
            auto& row = addWideButton(list.content(), 0, i * 50.f, 200, 44, "ROW " + std::to_string(i));
            row.onTap = [this, i] { label->setText("row " + std::to_string(i)); };
        }
    }
    Label* label = nullptr;
    int taps = 0;
};

const bool kProbes = [] {
    for (const char* n : {"probe-a", "probe-b"})
        registerScene(n, [n](Stage& s, const SceneArgs& a) {
            SceneArgs args = a;
            args.text = n;
            return std::make_unique<Probe>(s, args);
        });
    registerScene("probe-overlay", [](Stage& s, const SceneArgs& a) {
        SceneArgs args = a;
        args.text = "probe-overlay";
        return std::make_unique<Probe>(s, args);
    });
    return true;
}();

class StageBehaviour : public StageTest {};

TEST_F(StageBehaviour, DiscardRebuildsAndKeepShowsTheScreenAsItWas) {
    gBuilds = 0;
    open("probe-a");
    tap("COUNT");
    EXPECT_TRUE(sees("1"));
    stage().open("probe-b", {}, Leave::Keep);
    stage().open("probe-a");  // comes back to the kept screen
    EXPECT_EQ(gBuilds, 2);
    EXPECT_TRUE(sees("1"));
    stage().open("probe-b");  // probe-a discarded this time
    stage().open("probe-a");
    EXPECT_EQ(gBuilds, 4);
    EXPECT_TRUE(sees("probe-a"));
    EXPECT_FALSE(sees("1"));
}

TEST_F(StageBehaviour, TransitionsRunOnTheClock) {
    open("probe-a");
    stage().open("probe-b", {}, Leave::Discard, {Effect::SlideFromRight, 300});
    EXPECT_TRUE(stage().transitioning());
    EXPECT_FLOAT_EQ(stage().current()->x, stage().width());
    wait(150);
    EXPECT_GT(stage().current()->x, 0);
    EXPECT_LT(stage().current()->x, stage().width());
    wait(160);
    EXPECT_FALSE(stage().transitioning());
    EXPECT_FLOAT_EQ(stage().current()->x, 0);
    EXPECT_EQ(sceneLine(), "probe-b");
    EXPECT_FALSE(sees("probe-a"));  // the old screen is gone after the slide
}

// A finger that comes down while the next screen slides or fades in lands it and presses what it
// aimed at there, whenever in the entrance it comes; the screen going out takes nothing.
TEST_F(StageBehaviour, ATouchDuringAnEntranceReachesTheScreenComingIn) {
    struct Case {
        Transition t;
        double into;
    };
    const Case cases[] = {
        {{Effect::SlideFromRight, 300}, 0},   {{Effect::SlideFromRight, 300}, 50},
        {{Effect::SlideFromRight, 300}, 150}, {{Effect::SlideFromRight, 300}, 290},
        {{Effect::SlideUp, 200}, 100},        {{Effect::Fade, 500}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << static_cast<int>(c.t.effect) << ", " << c.into << " ms in");
        open("probe-a");
        auto* leaving = static_cast<Probe*>(stage().current());
        stage().open("probe-b", {}, Leave::Keep, c.t);  // kept, to count what it took
        auto* coming = static_cast<Probe*>(stage().current());
        if (c.into > 0) wait(c.into);
        ASSERT_TRUE(stage().transitioning());
        stage().pointerDown({50, 120});  // where COUNT rests
        EXPECT_FALSE(stage().transitioning());
        EXPECT_FLOAT_EQ(coming->x, 0);
        EXPECT_FLOAT_EQ(coming->y, 0);
        EXPECT_FLOAT_EQ(coming->opacity, 1);
        stage().pointerUp({50, 120});
        EXPECT_EQ(coming->taps, 1);
        EXPECT_EQ(leaving->taps, 0);
        EXPECT_EQ(sceneLine(), "probe-b");
    }
}

// A screen of pictures, one of them greyed and one hidden, for preparing them ahead of drawing.
class PicturesProbe : public Scene {
public:
    PicturesProbe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        addBackground(*this);
        add<Image>("images/record.png", 10, 10, 40, 40);
        add<Image>("images/back.png", 60, 10, 40, 40).greyscale = true;
        auto& inner = add<Node>(0, 80, 200, 100);
        inner.add<Image>("images/accept.png", 10, 0, 40, 40);
        add<Image>("images/song.png", 110, 10, 40, 40).visible = false;
    }
};
const bool kPicturesProbe = registerScene(
    "probe-pictures", [](Stage& s, const SceneArgs& a) { return std::make_unique<PicturesProbe>(s, a); });

// With no time to spare each call decodes one picture the next frame draws and says whether more
// are left; once all are in, drawing decodes nothing, and a hidden picture is not decoded at all.
TEST_F(StageBehaviour, PicturesAreDecodedAheadOfDrawingAShareAtATime) {
    open("probe-a");
    render();  // the canvas knows the frame's scale
    stage().open("probe-pictures");
    const std::pair<const char*, bool> shown[] = {
        {"images/record.png", false}, {"images/back.png", true}, {"images/accept.png", false}};
    for (const auto& [name, grey] : shown) EXPECT_FALSE(canvas().hasPicture(name, grey)) << name;
    int calls = 1;
    while (!stage().preparePictures(canvas(), 0) && calls < 10) ++calls;
    EXPECT_EQ(calls, 3) << "one picture a call, then all in";
    for (const auto& [name, grey] : shown) EXPECT_TRUE(canvas().hasPicture(name, grey)) << name;
    EXPECT_FALSE(canvas().hasPicture("images/back.png", false)) << "the grey copy is the one drawn";
    EXPECT_FALSE(canvas().hasPicture("images/song.png")) << "hidden, not drawn";
    EXPECT_TRUE(stage().preparePictures(canvas(), 0));
    // A generous share takes them all in one call.
    stage().open("probe-chooser");
    EXPECT_TRUE(stage().preparePictures(canvas(), 1e6));
    EXPECT_TRUE(canvas().hasPicture("images/song.png"));
}

TEST_F(StageBehaviour, OverlaysAreModalAndCloseBackToTheScreen) {
    open("probe-a");
    stage().openOverlay("probe-overlay", {}, {Effect::Fade, 250});
    EXPECT_EQ(sceneLine(), "probe-a > probe-overlay");
    wait(250);
    tap("COUNT");  // goes to the overlay, not to the screen beneath
    auto* under = static_cast<Probe*>(stage().current());
    EXPECT_EQ(under->taps, 0);
    stage().closeOverlay({Effect::SlideDown, 200});
    EXPECT_EQ(sceneLine(), "probe-a");
    wait(200);
    tap("COUNT");
    EXPECT_EQ(under->taps, 1);
}

TEST_F(StageBehaviour, TimersFireInOrderAndDieWithTheirNode) {
    open("probe-a");
    std::vector<int> fired;
    stage().clock().after(200, [&] { fired.push_back(2); });
    stage().clock().after(100, [&] { fired.push_back(1); });
    stage().clock().after(100, [&] { fired.push_back(3); }, stage().current());  // owned by probe-a
    stage().open("probe-b");
    stage().flush();
    wait(250);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

// The driver moves the clock frame by frame (1000/30 ms a step); the sum of those steps must
// still reach a timer due at exactly the time waited, however the wait is split up.
TEST_F(StageBehaviour, FrameByFrameWaitsReachATimerDueAtTheirSum) {
    open("probe-a");
    bool fired = false;
    stage().clock().after(500, [&] { fired = true; });
    auto framed = [&](double ms) {
        for (; ms > 0; ms -= 1000.0 / 30) stage().clock().advance(std::min(1000.0 / 30, ms));
    };
    framed(320);
    framed(179);
    EXPECT_FALSE(fired);
    framed(1);
    EXPECT_TRUE(fired);
    bool second = false;
    stage().clock().after(500, [&] { second = true; });
    framed(320);
    framed(180);
    EXPECT_TRUE(second);
}

TEST_F(StageBehaviour, TweensLoopAndSwingBackAndForth) {
    open("probe-a");
    Node& n = *stage().current()->children().front();
    TweenSpec swing;
    swing.prop = TweenProp::Scale;
    swing.to[0] = 2;
    swing.to[1] = 3;
    swing.ms = 1000;
    swing.ease = Ease::Linear;
    swing.repeat = Repeat::Yoyo;
    stage().clock().tween(n, swing);
    stage().clock().advance(500);
    EXPECT_NEAR(n.scaleX, 1.5f, 1e-3);
    EXPECT_NEAR(n.scaleY, 2.0f, 1e-3);
    stage().clock().advance(1000);  // 1.5 s: half-way back
    EXPECT_NEAR(n.scaleX, 1.5f, 1e-3);
    stage().clock().advance(500);
    EXPECT_NEAR(n.scaleX, 1.0f, 1e-3);
}

TEST_F(StageBehaviour, DisabledControlsAndScrolledListsForTheDriver) {
    open("probe-a");
    std::string why;
    EXPECT_EQ(stage().findControl("OFF", why), nullptr);
    EXPECT_NE(why.find("disabled"), std::string::npos);
    EXPECT_EQ(stage().findControl("NOTHING", why), nullptr);
    // A row below the fold is visible to nobody, but a tap scrolls to it as a player would.
    EXPECT_FALSE(sees("ROW 9"));
    tap("ROW 9");
    EXPECT_TRUE(sees("row 9"));
    EXPECT_TRUE(sees("ROW 9"));
}

TEST_F(StageBehaviour, TouchesPressOnReleaseAndDragsScrollInsteadOfTapping) {
    open("probe-a");
    auto* probe = static_cast<Probe*>(stage().current());
    stage().pointerDown({50, 120});
    EXPECT_EQ(probe->taps, 0);
    stage().pointerUp({50, 120});
    EXPECT_EQ(probe->taps, 1);
    // A drag over the list scrolls it and taps nothing.
    stage().pointerDown({50, 300});
    stage().pointerMove({50, 280});
    stage().pointerMove({50, 240});
    stage().pointerUp({50, 240});
    EXPECT_TRUE(probe->label->text() == "1");
    EXPECT_FALSE(sees("ROW 0") && sees("ROW 1") && !sees("ROW 2"));
}

TEST_F(StageBehaviour, UnknownScenesFailLoudlyInTests) {
    EXPECT_THROW(stage().open("no-such-scene"), std::runtime_error);
}

TEST_F(StageBehaviour, DenyShakeTurnsRedAndBack) {
    open("probe-a");
    auto* probe = static_cast<Probe*>(stage().current());
    const Color before = probe->label->color;
    denyShake(stage(), *probe->label);
    wait(100);
    EXPECT_NEAR(probe->label->rotation, 5, 0.5);
    wait(110);
    EXPECT_NEAR(probe->label->color.r, theme::kDeny.r, 0.02);
    wait(250);
    EXPECT_NEAR(probe->label->rotation, 0, 1e-3);
    EXPECT_EQ(probe->label->color, before);
}

}  // namespace
}  // namespace versario

namespace versario {
namespace {

// A screen that opens an overlay while it is built (as the home hub does in the death week).
class OpensOverlay : public Scene {
public:
    OpensOverlay(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override { stage().openOverlay("probe-overlay"); }
};
const bool kOpensOverlay = registerScene(
    "opens-overlay", [](Stage& s, const SceneArgs& a) { return std::make_unique<OpensOverlay>(s, a); });

TEST_F(StageBehaviour, AScreenMayOpenAnOverlayWhileItIsBuilt) {
    open("probe-a");
    stage().openOverlay("probe-overlay");
    stage().open("opens-overlay");
    EXPECT_EQ(sceneLine(), "opens-overlay > probe-overlay");
    stage().open("probe-b");
    EXPECT_EQ(sceneLine(), "probe-b");
}

}  // namespace
}  // namespace versario

namespace versario {
namespace {

class FieldProbe : public Scene {
public:
    FieldProbe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        auto& f = add<TextField>(10, 10, 200, 36, "Jan");
        f.id = "name";
    }
};
const bool kFieldProbe =
    registerScene("probe-field", [](Stage& s, const SceneArgs& a) { return std::make_unique<FieldProbe>(s, a); });

TEST_F(StageBehaviour, TypingGoesToTheFocusedFieldAndRefusesEmoji) {
    open("probe-field");
    auto* field = stage().findField("#1");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(stage().findField("#name"), field);
    stage().textInput("x");  // nothing has the focus yet
    EXPECT_EQ(field->text, "Jan");
    tap("#name");
    stage().textEditing("ó");  // an input method composing
    EXPECT_EQ(field->composing, "ó");
    EXPECT_EQ(field->text, "Jan");
    stage().textInput(" Kowalski 😀!");
    EXPECT_EQ(field->text, "Jan Kowalski !");
    EXPECT_TRUE(field->composing.empty());
    stage().backspace();
    stage().backspace();
    EXPECT_EQ(field->text, "Jan Kowalski");
    ASSERT_TRUE(stage().focusedFieldBox().has_value());
    stage().submitText();
    EXPECT_FALSE(stage().focusedFieldBox().has_value());
    render();
}

// A field half scrolled out of its list, for the boxes a browser page opens the keyboard over.
class FieldsProbe : public Scene {
public:
    FieldsProbe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        add<TextField>(10, 10, 200, 36, "Jan");
        auto& list = add<ScrollView>(ScrollView::Axis::Vertical, 10, 100, 200, 50);
        list.content().add<TextField>(0, 30, 200, 40, "Nowak");
    }
};
const bool kFieldsProbe =
    registerScene("probe-fields", [](Stage& s, const SceneArgs& a) { return std::make_unique<FieldsProbe>(s, a); });

TEST_F(StageBehaviour, FieldBoxesAreTheSeenPartsOfTheFieldsThatTakeTouches) {
    open("probe-fields");
    render();
    auto boxes = stage().fieldBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0].y, 10);
    EXPECT_FLOAT_EQ(boxes[0].h, 36);
    EXPECT_FLOAT_EQ(boxes[1].y, 130);
    EXPECT_FLOAT_EQ(boxes[1].h, 20);  // cut by the list's lower edge
    EXPECT_EQ(stage().focusedFieldText(), "");
    TextField* second = stage().findField("#2");
    ASSERT_NE(second, nullptr);
    stage().tap(*second);
    EXPECT_EQ(stage().focusedFieldText(), "Nowak");
    // While the form slides in its fields are given where it comes to rest, and the slide goes on.
    open("probe-a");
    stage().open("probe-fields", {}, Leave::Discard, {Effect::SlideFromRight, 300});
    wait(100);
    const float slidAt = stage().current()->x;
    ASSERT_GT(slidAt, 0);
    const auto sliding = stage().fieldBoxes();
    ASSERT_EQ(sliding.size(), 2u);
    EXPECT_FLOAT_EQ(sliding[0].x, boxes[0].x);
    EXPECT_FLOAT_EQ(sliding[1].y, boxes[1].y);
    EXPECT_FLOAT_EQ(stage().current()->x, slidAt);
    EXPECT_TRUE(stage().transitioning());
    // Under an overlay the screen's fields take no touches.
    wait(300);
    stage().openOverlay("probe-overlay");
    EXPECT_TRUE(stage().fieldBoxes().empty());
}

}  // namespace
}  // namespace versario

namespace versario {
namespace {

// A chooser list as the music screens will use it: heading picture, rows, back.
class ChooserProbe : public Scene {
public:
    ChooserProbe(Stage& s, const SceneArgs& a) : Scene(s, a) {}
    void build() override {
        addBackground(*this);
        list = addChooserList(*this, "images/song.png", [this] { stage().open("probe-a"); });
        for (int i = 1; i <= 12; ++i)
            addChooserRow(list, "SONG " + std::to_string(i), i % 2 ? "single" : "",
                          [this, i] { chosen = i; });
        addChooserRow(list, "LOCKED", "", [this] { chosen = -1; }).enabled = false;
    }
    ChooserList list;
    int chosen = 0;
};
const bool kChooserProbe = registerScene(
    "probe-chooser", [](Stage& s, const SceneArgs& a) { return std::make_unique<ChooserProbe>(s, a); });

TEST_F(StageBehaviour, ChooserListScrollsItsRowsAndGoesBack) {
    open("probe-chooser");
    auto& probe = *static_cast<ChooserProbe*>(stage().current());
    EXPECT_TRUE(sees("SONG 1"));
    EXPECT_FALSE(sees("SONG 12"));  // below the fold
    probe.list.list->scrollToRow(11);
    wait(0);
    tap("SONG 12");
    EXPECT_EQ(probe.chosen, 12);
    EXPECT_TRUE(sees("SONG 12"));
    // A row disabled as it was added is made disabled.
    EXPECT_TRUE(sees("LOCKED"));
    EXPECT_FALSE(canTap("LOCKED"));
    render();
    EXPECT_TRUE(Canvas::missingPictures().empty());
    tap("#back");
    EXPECT_EQ(sceneLine(), "probe-a");
}

TEST_F(StageBehaviour, NoAdsOverlayClosesBackToTheScreen) {
    open("probe-a");
    stage().openOverlay("noads");
    EXPECT_EQ(sceneLine(), "probe-a > noads");
    EXPECT_TRUE(sees("No ads - try later"));
    tap("#back");
    EXPECT_EQ(sceneLine(), "probe-a");
}

// Work in slices (the week in the page, which has no threads) takes a few milliseconds of each
// frame: some slices at once, then more at every frame until the last, and done once after it; a
// second piece of work first finishes the one still running.
TEST_F(StageBehaviour, WorkInSlicesTakesAShareOfEachFrame) {
    stage().services().sliceBudgetMs = Stage::kSliceBudgetMs;  // as in the page
    int ran = 0, done = 0;
    const auto slowSlices = [&ran](int count) {
        return [&ran, count] {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            return ++ran == count;
        };
    };
    stage().runInSlices(slowSlices(20), [&] { ++done; });
    EXPECT_GE(ran, 1);
    EXPECT_LT(ran, 20) << "not all of it in the frame it began";
    EXPECT_TRUE(stage().backgroundBusy());
    int frames = 0;
    while (ran < 20 && frames < 100) {
        const int before = ran;
        stage().tick(1000.0 / 60);
        EXPECT_GT(ran, before) << "every frame takes its share";
        EXPECT_LE(ran - before, static_cast<int>(Stage::kSliceBudgetMs / 3) + 1);
        ++frames;
    }
    EXPECT_EQ(ran, 20);
    EXPECT_EQ(done, 1);
    EXPECT_GE(frames, 2);
    // The frame of the last slice has had its share: what waits for the work opens at the next.
    EXPECT_TRUE(stage().backgroundBusy());
    stage().tick(1000.0 / 60);
    EXPECT_FALSE(stage().backgroundBusy());

    ran = 0;
    int secondDone = 0;
    stage().runInSlices(slowSlices(20), [&] { ++done; });
    stage().runInSlices([] { return true; }, [&] {
        EXPECT_EQ(ran, 20) << "the first work ended before the second began";
        ++secondDone;
    });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(secondDone, 1);
    stage().tick(0);
    EXPECT_FALSE(stage().backgroundBusy());

    // Headless every slice runs at once: what a script sees after a wait is the clock's alone.
    stage().services().sliceBudgetMs = 0;
    ran = 0;
    stage().runInSlices(slowSlices(20), [&] { ++done; });
    EXPECT_EQ(ran, 20);
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(stage().backgroundBusy());
}

}  // namespace
}  // namespace versario
