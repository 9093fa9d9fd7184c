// The week screens through the headless stage: the statistics chart's labels, selector, scale and
// its strip over a long career; the news list; the wiki page alive and dead; the death overlay's
// texts, music and close.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/avatar.h"

namespace versario {
namespace {

// Drives the built week screens of a career and checks the texts, nodes and sounds they produce.
// SetUp puts an English career in slot 1. The tests then write rows straight into the database,
// open a screen and read its node tree back through all, bars and indexOf. Rows go in before the
// screen is opened, since the tests look for them right after opening. Node pointers from those
// helpers belong to the screen shown, so they are fetched again once a screen is reopened.
class WeekScreensTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        career(1, "en");
    }
    // Makes the slot current in the given language, creating its career only when the slot has
    // none. A second call for the same slot therefore just switches the language: its news, stats
    // and jail state stay, and the sex argument has no effect.
    void career(int slot, const std::string& language, Sex sex = Sex::man) {
        db().exec("DELETE FROM game");
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES (?, 1, ?, 0)", language, slot);
        if (db().scalarInt("SELECT count(*) FROM data WHERE who = ?", 0, slot) > 0) return;
        PinnedRng draws;
        NewCareerForm form;
        form.death = {2067, 17};
        form.sex = sex;
        ASSERT_EQ(NewGame(db(), slot, langFromCode(language), form, draws), NewGameResult::ok);
        // Clears the stats a new career starts with, so that the chart holds just the weeks a test
        // adds.
        db().exec("DELETE FROM stats WHERE who = ?", slot);
    }
    // Writes for slot 1 only. Money, views and popularity are fixed because the tests vary only
    // followers, which decide whether a week gets a bar, and sales, which set bar heights.
    void addStats(int week, int year, int64_t followers, double sales) {
        db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                  "VALUES (1, ?, ?, 10, ?, 100, ?, 0)",
                  week, year, followers, sales);
    }
    // Every node of a kind on the screen shown.
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        // The lambda calls itself, so it needs a named std::function captured by reference.
        // Parents are visited before their children and siblings in order, which lets callers rely
        // on positions such as the first ScrollView.
        std::function<void(Node&)> visit = [&](Node& n) {
            if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
            for (const auto& c : n.children()) visit(*c);
        };
        visit(*stage().current());
        return out;
    }
    // The bars of the chart strip: each bar is a group of its track, its bar (when not flat), its
    // value and its week label.
    std::vector<Node*> bars() {
        auto views = all<ScrollView>();
        EXPECT_EQ(views.size(), 1u);
        std::vector<Node*> out;
        // The expectation above does not end the function, so this keeps views[0] from being read
        // when there is no ScrollView.
        if (views.empty()) return out;
        for (const auto& strip : views[0]->content().children())
            for (const auto& bar : strip->children()) out.push_back(bar.get());
        return out;
    }
    // Position among the texts shown, used to compare order. A text that is not found gives the
    // number of texts, one past the last index.
    size_t indexOf(const std::string& text) {
        const auto t = texts();
        return static_cast<size_t>(std::find(t.begin(), t.end(), text) - t.begin());
    }
};

TEST_F(WeekScreensTest, StatsLabelsWeeksInRomanMonthsWithTheYearUnderWeekOne) {
    addStats(47, 2021, 5, 0);
    addStats(48, 2021, 0, 0);  // no follower gained: no bar
    addStats(1, 2022, 5, 0);
    addStats(5, 2022, 5, 0);
    open("stats");
    EXPECT_TRUE(sees("MONEY"));
    EXPECT_TRUE(sees("XII"));
    EXPECT_TRUE(sees("I"));
    EXPECT_TRUE(sees("2022"));
    EXPECT_TRUE(sees("II"));
    EXPECT_FALSE(sees("2021")) << "only week 1 carries its year";
    EXPECT_EQ(bars().size(), 3u);
}

TEST_F(WeekScreensTest, StatsFigureSelectorWrapsAndTheTallestSalesBarIsExactlyFull) {
    const double sales[] = {0.5, 1234.75, 123.4567, 12.5};
    for (int i = 0; i < 4; ++i) addStats(10 + i, 2022, 3, sales[i]);
    open("stats");
    // The chart opens on money, the first figure, so one step left wraps to sales, the last.
    tap("#figure-left");
    wait(300);  // the new name fades in
    EXPECT_TRUE(sees("SALES"));
    EXPECT_TRUE(sees("1.2K")) << "the bar's value, one decimal and K";
    auto shown = bars();
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i) {
        std::vector<Box*> boxes;
        // Keeps only the boxes, in child order: the track first, then the bar if there is one. The
        // value and week label are skipped.
        for (const auto& c : shown[i]->children())
            if (auto* b = dynamic_cast<Box*>(c.get())) boxes.push_back(b);
        ASSERT_FALSE(boxes.empty());
        const Box& track = *boxes[0];
        if (boxes.size() == 1) {  // a flat bar (0.5 of 1234.75 is less than a pixel): only its track
            EXPECT_NE(i, 1u);
            continue;
        }
        const Box& bar = *boxes[1];
        EXPECT_LE(bar.h, track.h + 0.001f) << "week " << i << " rises above the chart";
        EXPECT_GE(bar.y, track.y - 0.001f);
        if (i == 1) EXPECT_FLOAT_EQ(bar.h, track.h) << "the largest value fills the whole height";
        else EXPECT_LT(bar.h, track.h);
    }
    tap("#figure-right");
    wait(300);
    EXPECT_TRUE(sees("MONEY"));
    // Two steps left from money go to sales and then to streams.
    tap("#figure-left");
    tap("#figure-left");
    wait(300);
    EXPECT_TRUE(sees("STREAMS"));
}

TEST_F(WeekScreensTest, StatsOfTwentyYearsHoldOnlyTheBarsNearTheView) {
    // From week 1 of 2020 to week 2 of 2040.
    db().transaction([&] {
        // The last step, i = 961, gives week 961 % 48 + 1 = 2 of year 2020 + 961 / 48 = 2040.
        // Followers run from 1 to 7, never 0, so each of the 962 weeks is due a bar and the limit
        // of 16 really tests the strip.
        for (int i = 0; i < 962; ++i) addStats(i % 48 + 1, 2020 + i / 48, 1 + i % 7, i * 0.25);
        return true;
    });
    open("stats");
    EXPECT_LE(bars().size(), 16u);
    EXPECT_TRUE(sees("2040")) << "the newest weeks are in view at the right";
    EXPECT_FALSE(sees("2020"));
    // The bars near the new position are there only after the wait, so bars and texts are read
    // again afterwards.
    all<ScrollView>()[0]->scrollTo(0);
    wait(40);
    EXPECT_TRUE(sees("2020")) << "scrolled to the first week";
    EXPECT_FALSE(sees("2040"));
    EXPECT_LE(bars().size(), 16u);
    tap("#figure-right");
    EXPECT_TRUE(sees("2040")) << "a new figure is drawn from the newest week";
}

TEST_F(WeekScreensTest, StatsStandTheNewestWeekAtTheRightEdgeHoweverFewWeeksThereAre) {
    for (int weeks : {1, 3, 12, 300}) {
        SCOPED_TRACE(weeks);
        db().exec("DELETE FROM stats");
        db().transaction([&] {
            for (int i = 0; i < weeks; ++i) addStats(i % 48 + 1, 2020 + i / 48, 2, 1);
            return true;
        });
        open("stats");
        render();
        const Rect view = all<ScrollView>()[0]->worldBounds();
        float newest = 0, oldest = 1e9f;
        for (Node* bar : bars()) {
            newest = std::max(newest, bar->worldBounds().x + bar->worldBounds().w);
            oldest = std::min(oldest, bar->worldBounds().x);
        }
        EXPECT_NEAR(newest, view.x + view.w, 0.5f);
        // With fewer than six weeks the bars must all fit inside the view. Longer careers may run
        // off to the left, so the bound of -1e9 lets any position pass.
        EXPECT_GE(oldest, weeks < 6 ? view.x : -1e9f);
    }
}

TEST_F(WeekScreensTest, StatsOfANewCareerIsEmpty) {
    open("stats");
    EXPECT_TRUE(bars().empty());
}

TEST_F(WeekScreensTest, NewsListNewestFirstWithMonthsInTheCurrentLanguage) {
    // The month column holds a week number, here written as text: week 9 falls in month (9 - 1) /
    // 4 + 1 = 3, March, and week 48 below in December.
    db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, 'old one', '9', 2021)");
    db().exec("INSERT INTO news (who, id, message, month, year) VALUES "
              "(1, NULL, 'Zwolniony z więzienia', 48, 2021)");
    db().exec("INSERT INTO news (who, id, message, month, year) VALUES (2, NULL, 'not mine', 1, 2021)");
    open("news");
    EXPECT_TRUE(sees("NEWS"));
    EXPECT_TRUE(sees("March 2021"));
    EXPECT_TRUE(sees("December 2021"));
    EXPECT_FALSE(sees("not mine"));
    EXPECT_LT(indexOf("Zwolniony z więzienia"), indexOf("old one"));
    // The career already exists, so only the language changes and both news items remain.
    career(1, "pl");
    open("news");
    EXPECT_TRUE(sees("Marzec 2021"));
    EXPECT_TRUE(sees("old one")) << "news keep the language they were written in";
    EXPECT_TRUE(sees("NEWS"));
}

TEST_F(WeekScreensTest, WikiAliveInColourAndDeadInGreyWithTheDeathDate) {
    db().exec("UPDATE data SET week = 9, year = 2031, birth = 2001, cash = 1000 WHERE who = 1");
    open("wiki");
    EXPECT_TRUE(sees("YOUNG RAPPER"));
    EXPECT_TRUE(sees("Young Rapper (March 2031)"));
    EXPECT_TRUE(sees("2001 (30)"));
    EXPECT_TRUE(sees("0 / 0"));
    EXPECT_TRUE(sees("-"));
    EXPECT_TRUE(sees("$1,000"));
    EXPECT_TRUE(sees("@rapper"));
    EXPECT_FALSE(sees("Death date"));
    auto layers = all<Image>();
    ASSERT_GE(layers.size(), 7u) << "seven layers for a man";
    for (Image* layer : layers) EXPECT_FALSE(layer->greyscale) << layer->picture;

    // Jail 3 marks the artist as dead. The current week 20 and the death week 17 set in career
    // both fall in May.
    db().exec("UPDATE data SET jail = 3, week = 20, year = 2067 WHERE who = 1");
    open("wiki");
    EXPECT_TRUE(sees("Death date"));
    EXPECT_TRUE(sees("2067, May"));
    EXPECT_TRUE(sees("Young Rapper (May 2067)"));
    size_t portrait = 0;
    for (Image* layer : all<Image>()) {
        // Portrait layers are told from other images by a picture path that starts with "m/"; only
        // these must turn grey.
        if (layer->picture.rfind("m/", 0) != 0) continue;
        ++portrait;
        EXPECT_TRUE(layer->greyscale) << layer->picture;
    }
    EXPECT_EQ(portrait, 7u);
    render();
    EXPECT_TRUE(Canvas::missingPictures().empty());

    career(1, "de");
    open("wiki");
    EXPECT_TRUE(sees("Todesdatum"));
    EXPECT_TRUE(sees("2067, Mai"));
    EXPECT_TRUE(sees("Net worth")) << "English in every language";
}

TEST_F(WeekScreensTest, DeathOverlayPlaysSadMusicAndFadesAwayOnContinue) {
    open("news");
    stage().openOverlay("death", {}, {Effect::Fade, 250});
    // Longer than the 250 fade, so the overlay has fully appeared before its texts are read.
    wait(300);
    EXPECT_EQ(sceneLine(), "news > death");
    EXPECT_TRUE(sees("IT'S OVER"));
    EXPECT_TRUE(sees("John Rap is dead"));
    EXPECT_TRUE(sees("The career can go on after death,"));
    EXPECT_TRUE(sees("or you can end it in the options."));
    ASSERT_EQ(audio().played.size(), 1u);
    EXPECT_EQ(audio().played[0].name, "sad");
    EXPECT_EQ(audio().played[0].channel, 2);
    EXPECT_TRUE(audio().played[0].loop);
    EXPECT_TRUE(audio().stopped.empty());
    render();
    EXPECT_TRUE(Canvas::missingPictures().empty());

    tap("CONTINUE");
    // The music on channel 2 stops, and the overlay leaves the scene line, at the tap itself,
    // without waiting for the fade to end.
    EXPECT_EQ(audio().stopped, std::deque<int>{2});
    EXPECT_EQ(sceneLine(), "news");
    EXPECT_FALSE(canTap("CONTINUE")) << "a closing overlay takes no more touches";
    wait(1600);
    render();
    // Nothing but the tap's click played after the music.
    ASSERT_EQ(audio().played.size(), 2u);
    EXPECT_EQ(audio().played[1].name, "click");
}

TEST_F(WeekScreensTest, BackButtonsReturnToAFreshHome) {
    for (const char* screen : {"news", "stats", "wiki"}) {
        open(screen);
        tap("#back");
        wait(50);
        EXPECT_EQ(sceneLine(), "home") << screen;
    }
}

TEST_F(WeekScreensTest, DeathOverlayInFrenchForAWoman) {
    // Without this, career would find the man made in SetUp and return early, and the text would
    // not take the feminine "morte".
    db().exec("DELETE FROM data");
    career(1, "fr", Sex::woman);
    stage().openOverlay("death");
    EXPECT_TRUE(sees("C'EST FINI"));
    EXPECT_TRUE(sees("John Rap est morte"));
    EXPECT_TRUE(sees("CONTINUER"));
}

}  // namespace
}  // namespace versario
