// What the screens show about their figures and states: a bare figure stands beside the picture of
// what it counts, with its text exactly as written; a page that goes on below says so at its foot
// until the finger reaches its end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "data/codes.h"
#include "platform/photopicker.h"
#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/theme.h"

namespace versario {
namespace {

class ScreenStatesTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        PinnedRng draws;
        NewCareerForm form;
        form.nickname = "Nova Kane";
        form.death = {2067, 17};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
    }
    int64_t addSong(const std::string& title, int released, int64_t views, int album = 1) {
        db().exec("INSERT INTO songs (who, title, album, released, views, views2, newviews, feat1, feat2, month, year, "
                  "album2) VALUES (1, ?, ?, ?, ?, ?, 5, 'Lil Vex', '-', 3, 2020, 0)",
                  title, album, released, views, views);
        return db().raw().getLastInsertRowid();
    }

    static void visit(Node& n, const std::function<void(Node&)>& f) {
        f(n);
        for (const auto& c : n.children()) visit(*c, f);
    }
    // The label on the top layer whose text begins with `start`.
    Label* labelStarting(const std::string& start) {
        Label* found = nullptr;
        visit(*stage().activeLayer(), [&](Node& n) {
            auto* l = dynamic_cast<Label*>(&n);
            if (!found && l && l->visible && l->text().rfind(start, 0) == 0) found = l;
        });
        return found;
    }
    // Whether the picture stands just before the label's first line, on its height.
    bool pictureBefore(const Label& label, const std::string& picture) {
        const Rect text = label.worldBounds();
        bool found = false;
        visit(*stage().activeLayer(), [&](Node& n) {
            auto* i = dynamic_cast<Image*>(&n);
            if (!i || i->picture != picture) return;
            const Rect r = i->worldBounds();
            const float mid = r.y + r.h / 2;
            if (r.x + r.w <= text.x + 0.5f && text.x - (r.x + r.w) < 8 && mid > text.y &&
                mid < text.y + label.lineHeight())
                found = true;
        });
        return found;
    }
    // How opaque the scroll cue's chevron is drawn (0 when the top layer has none).
    float cueOpacity() {
        float opacity = 0;
        visit(*stage().activeLayer(), [&](Node& n) {
            auto* i = dynamic_cast<Image*>(&n);
            if (!i || i->picture != "images/arrowright.png" || i->rotation != 90) return;
            float o = 1;
            for (Node* p = i; p; p = p->parent()) o *= p->visible ? p->opacity : 0;
            opacity = o;
        });
        return opacity;
    }
    // The label on the top layer with exactly this text.
    Label* labelOf(const std::string& text) {
        Label* found = nullptr;
        visit(*stage().activeLayer(), [&](Node& n) {
            auto* l = dynamic_cast<Label*>(&n);
            if (!found && l && l->text() == text) found = l;
        });
        return found;
    }
    // The colour of the first box under the control with this id (its body).
    Color bodyOf(const std::string& id) {
        Color body{};
        bool found = false;
        visit(*stage().activeLayer(), [&](Node& n) {
            if (found || n.id != id) return;
            visit(n, [&](Node& part) {
                auto* b = dynamic_cast<Box*>(&part);
                if (!found && b) body = b->color, found = true;
            });
        });
        return body;
    }
    ScrollView* firstScroll() {
        ScrollView* found = nullptr;
        visit(*stage().activeLayer(), [&](Node& n) {
            if (!found) found = dynamic_cast<ScrollView*>(&n);
        });
        return found;
    }
};

// Every list and page that writes a song's views bare sets the views picture before the figure,
// and the figure's text stays as the lists write it.
TEST_F(ScreenStatesTest, ViewsStandBesideThePictureOfViews) {
    const int64_t single = addSong("Thunder", 1, 1234567);
    db().exec("INSERT INTO albums (who, id, name, released, type, month, year, sales, time, firstWeek, firstMonth) "
              "VALUES (1, 40, 'Night Tape', 1, 2, 3, 2020, 10, 2, 1, 1)");
    addSong("Tape Song", 1, 1234567, 40);
    addSong("Guest Verse", 2, 1234567);
    struct Case {
        const char* scene;
        bool overlay;
        SceneArgs args;
        const char* figure;
    };
    const Case cases[] = {
        {"settings", false, {}, "1 234 567 \u2219 Nova Kane"},
        {"allsongs", true, {}, "1 234 567 \u2219 Lil Vex"},
        {"top", true, {}, "1 234 567 \u2219 Lil Vex"},
        {"feat", true, {}, "1 234 567 \u2219 Lil Vex, Nova Kane"},
        {"album", true, {.album = AlbumId{40}}, "1 234 567 \u2219 Lil Vex"},
        {"single", true, {.song = SongId{single}}, "1 234 567 \u2219 feat. Lil Vex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open("settings");
        if (c.overlay) stage().openOverlay(c.scene, c.args);
        wait(400);
        render();
        Label* figure = labelStarting(c.figure);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->text().rfind(c.figure, 0), 0u);
        EXPECT_TRUE(pictureBefore(*figure, "images/views.png"));
        while (stage().topOverlay()) stage().closeOverlay();
    }
}

// The career tab's seven buttons run below the fold on a small phone: the foot shows the cue
// while the page goes on, and drops it once the finger has reached the end. The help overlay's
// list does the same; a list that fits shows none.
TEST_F(ScreenStatesTest, APageThatGoesOnBelowSaysSoUntilItsEnd) {
    for (const char* overlay : {"", "help1"}) {
        SCOPED_TRACE(overlay);
        open("settings");
        if (*overlay) stage().openOverlay(overlay);
        wait(400);
        EXPECT_EQ(cueOpacity(), 1);
        ScrollView* page = firstScroll();
        ASSERT_NE(page, nullptr);
        page->scrollTo(page->contentLength());
        wait(40);
        EXPECT_EQ(cueOpacity(), 0);
        page->scrollTo(0);
        wait(40);
        EXPECT_EQ(cueOpacity(), 1);
        while (stage().topOverlay()) stage().closeOverlay();
    }
    addSong("Only Song", 1, 10);
    open("settings");
    stage().openOverlay("allsongs");
    wait(400);
    EXPECT_EQ(cueOpacity(), 0);
}

// Every activity shows its energy cost over its name: the adverts their 0, a job its cost.
TEST_F(ScreenStatesTest, EveryActivityShowsItsEnergyCost) {
    open("actions");
    EXPECT_TRUE(sees("0"));
    tap("#category-right");
    EXPECT_TRUE(sees("60"));
}

// The photo chooser names its folder only on a desktop, in small type under a plain sentence, and
// offers dropping a file only where there is a window to drop it on; a phone's chooser and the
// page's show no path at all.
TEST_F(ScreenStatesTest, OnlyADesktopNamesTheFolderOrOffersADrop) {
    class BrowserPicker : public FolderPicker {
    public:
        bool hasSystemChooser() const override { return true; }
    };
    const std::string folder = (documents() / "holiday photos").string();
    std::filesystem::create_directories(folder);
    FolderPicker desktop(folder);
    FolderPicker phone(folder);
    phone.desktop = false;
    BrowserPicker page;
    db().exec("INSERT INTO songs (who, title, album, released) VALUES (1, 'Lone Single', 1, 0)");
    struct Case {
        const char* name;
        PhotoPicker* picker;
        bool onDesktop;
    } cases[] = {{"desktop", &desktop, true}, {"phone", &phone, false}, {"page", &page, false}};
    PhotoPicker* before = stage().services().picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage().services().picker = c.picker;
        open("createcover");
        tap("Lone Single");
        ASSERT_TRUE(c.picker->isOpen());
        render();
        bool pathShown = false;
        std::string shown;
        for (const std::string& t : texts()) {
            shown += t + "\n";
            if (t.find('/') != std::string::npos || t.find("holiday photos") != std::string::npos) pathShown = true;
        }
        EXPECT_EQ(pathShown, c.onDesktop) << shown;
        EXPECT_EQ(sees("Or drop a picture onto the window."), c.onDesktop) << shown;
        if (c.onDesktop) {
            Label* sentence = labelOf("Your pictures, from this folder:");
            Label* path = labelOf(folder);
            ASSERT_NE(sentence, nullptr);
            ASSERT_NE(path, nullptr);
            EXPECT_LT(path->size, sentence->size);
            EXPECT_GE(path->worldBounds().y, sentence->worldBounds().y + sentence->h - 0.5f);
        }
        c.picker->cancel();
        wait(900);
    }
    stage().services().picker = before;
}

// A figure that stayed at nothing in every week played says so in place of tracks labelled 0; a
// figure with something to show draws its bars.
TEST_F(ScreenStatesTest, AChartOfNothingSaysSo) {
    for (int week : {1, 2, 3})
        db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                  "VALUES (1, ?, 2020, 120, 5, 0, 0, 0)",
                  week);
    db().exec("UPDATE data SET week = 4 WHERE who = 1");
    open("stats");
    wait(100);
    std::string shown;
    for (const std::string& t : texts()) shown += t + "|";
    EXPECT_TRUE(sees("120")) << shown;
    EXPECT_FALSE(sees("No money earned in these weeks yet."));
    tap("#figure-left");
    wait(100);
    Label* note = labelOf("No sales yet. Release an album and its sales show here.");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(sees(note->lineText(0)));
    for (const std::string& line : texts()) EXPECT_NE(line, "0");
}

// The header bar stands where the game puts one: the date on the left, the cash and the energy on
// the right on four tabs; the video director shows only the cash and the energy; the studio and
// options tabs wear none.
TEST_F(ScreenStatesTest, TheHeaderBarStandsWhereTheGamePutsOne) {
    db().exec("UPDATE data SET cash = 4321, weekpoints = 77 WHERE who = 1");
    const int64_t song = addSong("Old Hit", 1, 10);
    struct Case {
        const char* scene;
        SceneArgs args;
        bool date, figures;
    } cases[] = {{"home", {}, true, true},     {"settings", {}, true, true},
                 {"third", {}, true, true},    {"actions", {}, true, true},
                 {"studio", {}, false, false}, {"options", {}, false, false},
                 {"video2", {.song = SongId{song}}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c.scene, c.args);
        EXPECT_EQ(sees("January 2020"), c.date);
        EXPECT_EQ(sees("$4,321"), c.figures);
        EXPECT_EQ(sees("77"), c.figures);
    }
}

// Ending a career asks on the button itself: from the first press its second line is the question
// with the count, and the button is the one that answers it.
TEST_F(ScreenStatesTest, TheEndCareerButtonAsksOnItself) {
    open("options");
    tap("#end-career");
    bool onTheButton = false;
    for (const auto& line : stage().visibleLines())
        if (line.text == "Are you sure? (1/3)") onTheButton = line.control && line.control->id == "end-career";
    EXPECT_TRUE(onTheButton);
    EXPECT_FALSE(sees("Move it to the hall and free the slot"));
}

// The song form sets the genre whole, at the size of the album's value under it.
TEST_F(ScreenStatesTest, TheGenreReadsWholeAtItsNeighboursSize) {
    open("newsong");
    Label* genre = labelOf("Rap / Alternative Hip Hop");
    Label* album = labelOf("-");
    ASSERT_NE(genre, nullptr);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(genre->size, album->size);
}

// On the dialog's blue every button stands out of it: the one that is not the main answer is
// lighter than the dialog, not darker, and its word reads at better than 4.5:1.
TEST_F(ScreenStatesTest, TheExitDialogsNoReads) {
    auto luminance = [](Color c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    // The dialog as the game draws it itself (in the page).
    stage().services().alertsDrawnByStage = true;
    open("home");
    alerts().show({"EXIT", "Are you sure?", {"NO", "YES"}}, [](int) {});
    wait(0);
    Box* dialog = nullptr;
    Box* noBody = nullptr;
    Label* noWord = nullptr;
    visit(*stage().activeLayer(), [&](Node& n) {
        if (auto* b = dynamic_cast<Box*>(&n); b && b->color == theme::kDialog) dialog = b;
        if (auto* l = dynamic_cast<Label*>(&n); l && l->text() == "NO") {
            noWord = l;
            for (const auto& c : l->parent()->children())
                if (auto* b = dynamic_cast<Box*>(c.get()); b && !noBody) noBody = b;
        }
    });
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(noBody, nullptr);
    ASSERT_NE(noWord, nullptr);
    EXPECT_GT(luminance(noBody->color), luminance(dialog->color));
    const float hi = luminance(noWord->color), lo = luminance(noBody->color);
    EXPECT_GE((hi + 0.05f) / (lo + 0.05f), 4.5f);
}

bool sameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// With the cash for one thing and not the next, the one it pays reads in the money green on a
// green button, the one it does not in the warning tone on a muted one; pressing that one still
// shakes the cash figure and buys nothing.
TEST_F(ScreenStatesTest, WhatTheCashCannotPayLooksSoAndStillShakes) {
    struct Case {
        const char* scene;
        int64_t cash;
        const char* payable;     // the price text of what the cash pays, and its button
        const char* payableId;
        const char* tooDear;     // and of what it does not
        const char* tooDearId;
        const char* cashFigure;  // the figure a refusal shakes
    };
    const Case cases[] = {
        {"vehicles", 500, "$440", "buy-1", "$800", "buy-2", "$500"},
        {"studio2", 50, "Upgrade for $20", "upgrade-micro", "Upgrade for $90", "upgrade-monitors", "$50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        db().exec("UPDATE data SET cash = ? WHERE who = 1", c.cash);
        open(c.scene);
        wait(400);
        Label* payable = labelOf(c.payable);
        Label* tooDear = labelOf(c.tooDear);
        ASSERT_NE(payable, nullptr);
        ASSERT_NE(tooDear, nullptr);
        EXPECT_FALSE(sameColour(payable->color, theme::kWarning));
        EXPECT_TRUE(sameColour(tooDear->color, theme::kWarning));
        EXPECT_TRUE(sameColour(bodyOf(c.payableId), theme::kBuy));
        EXPECT_FALSE(sameColour(bodyOf(c.tooDearId), theme::kBuy));

        tap(std::string("#") + c.tooDearId);
        Label* cash = labelOf(c.cashFigure);
        ASSERT_NE(cash, nullptr);
        wait(100);
        EXPECT_NE(cash->rotation, 0);
        wait(500);
        EXPECT_EQ(db().scalarInt("SELECT cash FROM data WHERE who = 1", -1), c.cash);
        EXPECT_EQ(sceneLine(), c.scene);
    }

    // The running costs of the forms: the director's fee, and the song's cost as the studio moves
    // from the artist's own (free) to a rented one the cash does not cover, and back.
    db().exec("UPDATE data SET cash = 200 WHERE who = 1");
    const int64_t song = addSong("Old Hit", 1, 10);
    open("video2", {.song = SongId{song}});
    ASSERT_NE(labelOf("$150"), nullptr);
    EXPECT_FALSE(sameColour(labelOf("$150")->color, theme::kWarning));
    tap("#director-right");
    ASSERT_NE(labelOf("$640"), nullptr);
    EXPECT_TRUE(sameColour(labelOf("$640")->color, theme::kWarning));

    open("newsong");
    auto costColour = [&] {
        Label* cost = labelStarting("COST: $");
        return cost ? cost->color : Color{};
    };
    EXPECT_FALSE(sameColour(costColour(), theme::kWarning));
    tap("#studio-left");
    wait(600);
    EXPECT_TRUE(sameColour(costColour(), theme::kWarning)) << labelStarting("COST: $")->text();
    tap("#studio-right");
    wait(600);
    EXPECT_FALSE(sameColour(costColour(), theme::kWarning));
}

}  // namespace
}  // namespace versario
