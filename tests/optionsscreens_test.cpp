// The options tab and the tips: renaming from the fields, the death date behind its button, the
// three presses that end a career and send the player to the welcome screen, and the tips' pages
// wrapping round at both ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/readers.h"
#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

class OptionsScreensTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 2, 0)");
        for (int slot : {1, 2}) {
            NewCareerForm form;
            form.nickname = slot == 2 ? "Mac Two" : "Mac One";
            form.death = {2061, 17};
            ASSERT_EQ(NewGame(db(), slot, Lang::en, form, rng()), NewGameResult::ok);
        }
        db().exec("UPDATE game SET who = 2");
    }
    void language(const std::string& code) { db().exec("UPDATE game SET language = ?", code); }
    TextField& field(const std::string& id) {
        TextField* f = stage().findField("#" + id);
        EXPECT_NE(f, nullptr) << id;
        return *f;
    }
    std::string column(const std::string& name, int slot = 2) {
        return db().scalarText("SELECT " + name + " FROM data WHERE who = ?", "?", slot);
    }
};

TEST_F(OptionsScreensTest, EachSaveButtonStoresItsFieldAsTypedAndOpensHome) {
    const struct {
        const char* id;
        const char* column;
        const char* typed;
    } cases[] = {
        {"nick", "name", "Lil \"Q\" O'Neil"},
        {"social-nick", "nick", ""},
        {"signature", "signature", "Mac'); DROP TABLE data; --"},
    };
    for (const auto& c : cases) {
        open("options");
        EXPECT_EQ(field("nick").text, column("name"));
        field(c.id).setTyped(c.typed);
        tap(std::string("#save-") + c.id);
        EXPECT_EQ(column(c.column), c.typed) << c.id;
        EXPECT_EQ(column(c.column, 1) == c.typed, false) << "the other slot keeps its own";
        wait(400);
        EXPECT_EQ(sceneLine(), "home");
    }
    EXPECT_TRUE(sees("Lil \"Q\" O'Neil"));  // the hub shows the new stage name at once
}

TEST_F(OptionsScreensTest, DeathDateShowsMonthAndYearAndAnInterstitial) {
    const struct {
        const char* lang;
        const char* shown;
    } cases[] = {{"en", "May 2061"}, {"pl", "Maj 2061"}, {"de", "Mai 2061"}, {"es", "Mayo 2061"}, {"fr", "Mai 2061"}};
    for (const auto& c : cases) {
        language(c.lang);
        open("options");
        EXPECT_FALSE(sees(c.shown));
        tap("#show-death-date");
        EXPECT_TRUE(sees(c.shown)) << c.lang;
        tap("#show-death-date");  // again: the same
        EXPECT_TRUE(sees(c.shown)) << c.lang;
    }
    language("en");
    ads().load(AdUnit::Interstitial);
    open("options");
    tap("#show-death-date");
    EXPECT_EQ(ads().showing(), AdUnit::Interstitial);
    ads().close();
}

TEST_F(OptionsScreensTest, ThirdPressEndsTheCareerAndSlidesToTheWelcomeScreen) {
    std::ofstream(documents() / "single1.jpg") << "x";
    db().exec("INSERT INTO songs (who, id, title, album, released) VALUES (2, 1, 'Song', 1, 0)");
    open("options");
    tap("#end-career");
    EXPECT_TRUE(sees("Are you sure? (1/3)"));
    // Leaving forgets the presses.
    tap("#tips");
    tap("#back");
    EXPECT_EQ(sceneLine(), "options");
    EXPECT_FALSE(sees("Are you sure? (1/3)"));
    tap("#end-career");
    tap("#end-career");
    EXPECT_TRUE(sees("Are you sure? (2/3)"));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM data WHERE who = 2", -1), 1);
    ads().load(AdUnit::Interstitial);
    wait(0);
    tap("#end-career");
    EXPECT_EQ(ads().showing(), AdUnit::Interstitial);
    ads().close();
    EXPECT_TRUE(stage().transitioning());
    wait(1100);
    EXPECT_EQ(sceneLine(), "welcomeScreen");
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM data WHERE who = 2", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM data WHERE who = 1", -1), 1);
    EXPECT_FALSE(std::filesystem::exists(documents() / "single1.jpg"));
    const auto hall = readHistoryCareers(db());
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_EQ(hall[0].name, "Mac Two");
}

TEST_F(OptionsScreensTest, TipsPageRoundBothWaysAndStartOnTheFirstPage) {
    open("tips");
    EXPECT_TRUE(sees("How to release single"));
    EXPECT_TRUE(sees("1/5"));
    tap("#page-left");
    EXPECT_TRUE(sees("How to make money"));
    EXPECT_TRUE(sees("5/5"));
    wait(350);  // the body fades in
    EXPECT_TRUE(sees("Warning! You can go to jail!"));
    tap("#page-right");
    EXPECT_TRUE(sees("1/5"));
    for (const char* title : {"How to release album", "How to create better songs", "Tips for more views",
                              "How to make money", "How to release single"}) {
        tap("#page-right");
        EXPECT_TRUE(sees(title)) << title;
    }
    tap("#page-right");
    tap("#page-right");
    EXPECT_TRUE(sees("3/5"));
    tap("#back");
    EXPECT_EQ(sceneLine(), "options");
    tap("#tips");
    EXPECT_TRUE(sees("1/5"));
    EXPECT_TRUE(sees("How to release single"));
}

// Every language has its own five pages, none left in English.
TEST_F(OptionsScreensTest, TipsHaveFivePagesInEveryLanguage) {
    for (const char* code : {"pl", "de", "es", "fr"}) {
        language(code);
        open("tips");
        EXPECT_TRUE(sees("1/5")) << code;
        EXPECT_FALSE(sees("How to release single")) << code;
        tap("#page-left");
        EXPECT_TRUE(sees("5/5")) << code;
        EXPECT_FALSE(sees("How to make money")) << code;
    }
}

}  // namespace
}  // namespace versario
