// The options tab and the tips: renaming from the fields, the death date behind its button, the
// three presses that end a career and send the player to the welcome screen, the sound switch,
// and the tips' pages wrapping round at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/activities.h"
#include "data/lang.h"
#include "data/readers.h"
#include "rules/newgame.h"
#include "stagefixture.h"
#include "ui/menubutton.h"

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

TEST_F(OptionsScreensTest, SoundSwitchSilencesEverySoundAtOnceAndIsKeptInTheSaveFile) {
    auto soundSwitch = [&] {
        std::string why;
        auto* b = dynamic_cast<Button*>(stage().findControl("#sound", why));
        EXPECT_NE(b, nullptr) << why;
        return b;
    };
    auto stored = [&] { return db().scalarText("SELECT sound FROM game", "?"); };
    open("options");
    ASSERT_TRUE(switchIsOn(*soundSwitch())) << "on by default";
    stage().audio().play("sad", 2, true);
    ASSERT_EQ(audio().played.size(), 1u);

    tap("#sound");
    EXPECT_FALSE(stage().soundOn());
    EXPECT_FALSE(switchIsOn(*soundSwitch()));
    EXPECT_EQ(stored(), "0");
    ASSERT_FALSE(audio().stopped.empty());
    EXPECT_EQ(audio().stopped.back(), -1) << "the loop still playing stops with every other sound";
    const size_t heard = audio().played.size();
    tap("#show-death-date");
    stage().audio().play("cash");
    EXPECT_EQ(audio().played.size(), heard) << "nothing is played while the sound is off";

    // Every screen built reads the switch from the file, as it reads the language.
    stage().setSoundOn(true);
    open("home");
    EXPECT_FALSE(stage().soundOn());
    open("options");
    EXPECT_FALSE(switchIsOn(*soundSwitch()));
    tap("#sound");
    EXPECT_TRUE(stage().soundOn());
    EXPECT_EQ(stored(), "1");
    tap("#show-death-date");
    ASSERT_EQ(audio().played.size(), heard + 1);
    EXPECT_EQ(audio().played.back().name, "click");

    // A file from before the switch has no value in it: its sound is on.
    db().exec("UPDATE game SET sound = NULL");
    stage().setSoundOn(false);
    open("home");
    EXPECT_TRUE(stage().soundOn());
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

const TextTable& table(std::string_view name) {
    for (const TextTable* t : TextTable::all())
        if (t->name() == name) return *t;
    throw std::runtime_error("no text table " + std::string(name));
}

std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// Whether a text reads as a button: a word in capitals ("SONG", "CRÉER").
bool isButtonName(const std::string& text) {
    for (const std::string& word : split(text, " ")) {
        const auto upper = std::count_if(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        const bool lower = std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (upper >= 2 && !lower) return true;
    }
    return false;
}

// The tips' button lines ("(CREATE > SONG > GUESTS)") name what the player taps, as it reads in
// that language: the first from the music tab, or a tab bar icon named by what it shows, each next
// one on the screen the one before opens. And every way to make money is under the category that
// lists its activities.
TEST_F(OptionsScreensTest, TipsNameTheButtonsAsTheyReadInEveryLanguage) {
    const struct {
        Lang lang;
        const char* code;
        const char* orWord;
        const char* calendarTab;  // the activities' tab: a calendar with a lightning bolt
        const char* headphonesTab;  // the studio's tab
    } languages[] = {
        {Lang::en, "en", " or ", "calendar tab", "headphones tab"},
        {Lang::pl, "pl", " lub ", "zakładka z kalendarzem", "zakładka ze słuchawkami"},
        {Lang::de, "de", " oder ", "Kalender-Tab", "Kopfhörer-Tab"},
        {Lang::es, "es", " o ", "pestaña del calendario", "pestaña de los auriculares"},
        {Lang::fr, "fr", " ou ", "onglet calendrier", "onglet casque"},
    };
    const TextTable& pages = table("tips");
    const TextTable& categories = table("actions");  // the category captions, in category order
    const auto categoryOf = [](ActivityWord word) {
        for (const CatalogueActivity& a : kActivities)
            if (a.word == word) return a.category;
        return 0;
    };
    // The ways to make money on the last page, in order, by one of their activities.
    const ActivityWord money[] = {ActivityWord::none, ActivityWord::job, ActivityWord::drugDealing,
                                  ActivityWord::concert, ActivityWord::interview};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.code);
        language(l.code);
        // On the activities screen only one category shows at a time: step through them.
        const auto reach = [&](const std::string& text) {
            for (int step = 0; step < 8 && !sees(text); ++step) {
                if (!canTap("#category-right")) break;
                tap("#category-right");
            }
            return sees(text);
        };
        for (size_t page = 0; page < 5; ++page) {
            std::vector<std::string> buttonLines;
            for (const std::string& line : split(pages.get(l.lang, 2 * page + 1), "\n")) {
                if (line.size() < 2 || line.front() != '(' || line.back() != ')') continue;
                const std::string inner = line.substr(1, line.size() - 2);
                const std::vector<std::string> steps = split(inner, " > ");
                if (steps[0] == l.calendarTab || steps[0] == l.headphonesTab) {
                    open("home");
                    tap(steps[0] == l.calendarTab ? "#tab-actions" : "#tab-studio");
                } else if (std::none_of(steps.begin(), steps.end(), isButtonName)) {
                    continue;  // a note, not buttons ("see the previous page")
                } else {
                    open("third");
                }
                wait(400);
                buttonLines.push_back(inner);
                for (size_t i = (steps[0] == l.calendarTab || steps[0] == l.headphonesTab) ? 1 : 0; i < steps.size();
                     ++i) {
                    std::vector<std::string> choices;
                    for (const std::string& part : split(steps[i], ", "))
                        for (const std::string& choice : split(part, l.orWord)) choices.push_back(choice);
                    for (const std::string& choice : choices) EXPECT_TRUE(reach(choice)) << line << ": " << choice;
                    if (i + 1 < steps.size() && canTap(choices[0])) {
                        tap(choices[0]);
                        wait(400);
                    }
                }
            }
            if (page != 4) continue;
            ASSERT_EQ(buttonLines.size(), std::size(money));
            for (size_t i = 1; i < std::size(money); ++i) {
                const std::string category = categories.get(l.lang, static_cast<size_t>(categoryOf(money[i]) - 1));
                EXPECT_EQ(buttonLines[i], std::string(l.calendarTab) + " > " + category) << i;
            }
        }
    }
}

}  // namespace
}  // namespace versario
