// The activities and possessions screens through the headless stage: the category pager per
// career status, activities greyed when done and refused with the shake, the rewarded videos and
// the no-ads overlay, the arrest screen and its siren, the studio's upgrades and the shops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/common.h"
#include "data/readers.h"
#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

// Drives the real screens over a test database and checks three things against each other: what
// the labels say, what the database holds and what the ad and audio services were asked to do.
// Each test starts from SetUp, which lays down one career with known cash, energy and crime
// points. A test then changes rows by SQL, and does so before open(), so that the screen is built
// from them. Taps follow, and wait() lets queued work and animations run before anything is read.
// Node pointers come from the current screen's tree, so they are looked up again after a screen is
// rebuilt.
class ActivityScreensTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        career("en");
    }
    // Can be called again within a test: the game row is replaced, which switches the language,
    // while an existing career for player 1 is kept and only has its cash, energy and crime
    // figures reset.
    void career(const std::string& language) {
        db().exec("DELETE FROM game");
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES (?, 1, 1, 0)", language);
        if (db().scalarInt("SELECT count(*) FROM data WHERE who = 1", 0) == 0) {
            PinnedRng draws;
            NewCareerForm form;
            form.death = {2067, 17};
            ASSERT_EQ(NewGame(db(), 1, langFromCode(language), form, draws), NewGameResult::ok);
        }
        db().exec("UPDATE data SET cash = 1000, weekpoints = 100, crimePoints = 0, crimeLimit = 10 WHERE who = 1");
    }
    // Offers exactly these catalogue rows (1-based) this week.
    void offerOnly(std::vector<int> rows) {
        // A row number becomes an id by offset from the player's lowest one: with a lowest id of
        // 1, row 11 is id 1 + 11 - 1 = 11. This relies on the player's action ids having no gaps.
        const int64_t first = db().scalarInt("SELECT min(id) FROM actions WHERE who = 1", 0);
        // Clearing used as well as selected makes every row fresh, so an activity done earlier in
        // the test could be offered again.
        db().exec("UPDATE actions SET selected = 0, used = 0 WHERE who = 1");
        for (int row : rows)
            db().exec("UPDATE actions SET selected = 1 WHERE id = ?", static_cast<long long>(first + row - 1));
    }
    // Walks the tree depth first, parents before children, and collects the nodes that are a T or
    // derive from it. The pointers are borrowed from the tree and must not outlive it.
    template <class T>
    std::vector<T*> all(Node& root) {
        std::vector<T*> out;
        std::function<void(Node&)> visit = [&](Node& n) {
            if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
            for (const auto& c : n.children()) visit(*c);
        };
        visit(root);
        return out;
    }
    // Matches the whole text exactly and returns the first hit in tree order, or null. Callers
    // assert on null before they read the label's rotation or colour.
    Label* label(const std::string& text) {
        for (Label* l : all<Label>(*stage().current()))
            if (l->text() == text) return l;
        return nullptr;
    }
    // Null means that no usable control answers to the target, which is how the tests recognise a
    // greyed button. The reason given in why is dropped.
    Node* control(const std::string& target) {
        std::string why;
        return stage().findControl(target, why);
    }
    // The caption under the pager's picture after n steps.
    std::vector<std::string> captions(int steps, const char* arrow) {
        std::vector<std::string> out;
        for (int i = 0; i < steps; ++i) {
            tap(arrow);
            // Every known caption is tried after each tap, so a step that shows none or two of
            // them changes the length of the result and fails the comparison.
            for (const char* c : {"ADS", "EARN MONEY", "PERFORM", "SKILLS", "MARKETING", "SOCIAL MEDIA", "JAIL"})
                if (sees(c)) out.push_back(c);
        }
        return out;
    }
    // Reads the row afresh on each call, so an expectation sees what was stored, not what the
    // screen shows.
    DataRow data() { return readData(db(), 1); }
};

TEST_F(ActivityScreensTest, ThePagerStepsThroughTheCategoriesOfTheCareerStatusAndWraps) {
    // Each list is one step longer than its cycle, to prove the wrap. Status 0 has six categories
    // and seven steps, status 2 has five and six, status 3 has two and three.
    struct Case {
        int status;
        std::vector<std::string> right, left;
    } cases[] = {
        {0,
         {"EARN MONEY", "PERFORM", "SKILLS", "MARKETING", "SOCIAL MEDIA", "ADS", "EARN MONEY"},
         {"SOCIAL MEDIA", "MARKETING", "SKILLS", "PERFORM", "EARN MONEY", "ADS", "SOCIAL MEDIA"}},
        {2,
         {"SKILLS", "MARKETING", "SOCIAL MEDIA", "JAIL", "ADS", "SKILLS"},
         {"JAIL", "SOCIAL MEDIA", "MARKETING", "SKILLS", "ADS", "JAIL"}},
        {3, {"MARKETING", "ADS", "MARKETING"}, {"MARKETING", "ADS", "MARKETING"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The end date is moved a year past the row's own year and week, so the status under test
        // does not lie at its end when the screen opens.
        db().exec("UPDATE data SET jail = ?, out = year + 1, outWeek = week WHERE who = 1", c.status);
        open("actions");
        EXPECT_TRUE(sees("ADS")) << "the screen opens on the adverts";
        EXPECT_EQ(captions(static_cast<int>(c.right.size()), "#category-right"), c.right);
        // Opening again puts the pager back on the adverts, so the left-hand run starts from the
        // same place as the right-hand one.
        open("actions");
        EXPECT_EQ(captions(static_cast<int>(c.left.size()), "#category-left"), c.left);
    }
}

TEST_F(ActivityScreensTest, ADoneActivityIsGreyedAndTheHeaderFollows) {
    offerOnly({1, 2, 3, 4, 5, 11});  // the adverts, the fast-food job, drug dealing
    open("actions");
    tap("#category-right");
    EXPECT_TRUE(sees("JOB (FAST FOOD)"));
    EXPECT_TRUE(sees("+$130"));
    EXPECT_TRUE(sees("60"));
    // The job pays 130 and costs 60 energy: 1,000 + 130 = 1,130 and 100 - 60 = 40. Both header
    // figures must change without the screen being reopened.
    tap("JOB (FAST FOOD)");
    EXPECT_TRUE(sees("$1,130"));
    EXPECT_TRUE(sees("40"));
    EXPECT_FALSE(control("JOB (FAST FOOD)")) << "a done activity takes no touch";
    EXPECT_EQ(data().weekpoints, 40);

    // 40 energy left: drug dealing (20) goes, the second try is refused for the week.
    tap("DRUG DEALING");
    EXPECT_EQ(data().weekpoints, 20);
    EXPECT_EQ(data().crimePoints, 1);
    open("actions");
    tap("#category-right");
    EXPECT_FALSE(control("DRUG DEALING")) << "still greyed when the screen is built again";
    EXPECT_FALSE(control("JOB (FAST FOOD)"));
}

TEST_F(ActivityScreensTest, TooLittleEnergyShakesTheEnergyFigureAndWritesNothing) {
    offerOnly({1, 2, 3, 4, 5});
    // One less than the job's cost of 60, the nearest value that must still be refused.
    db().exec("UPDATE data SET weekpoints = 59 WHERE who = 1");
    open("actions");
    tap("#category-right");
    Label* energy = label("59");
    ASSERT_NE(energy, nullptr);
    // Taken after the screen is open, so that the comparison covers the refused tap and nothing
    // that opening may write.
    const std::string before = dumpDatabase(db());
    tap("JOB (FAST FOOD)");
    // Looks in the middle of the shake; the longer wait below lets it run on before the button is
    // checked.
    wait(100);
    EXPECT_NE(energy->rotation, 0) << "the figure wobbles";
    EXPECT_GT(energy->color.r, 0.6f) << "and turns red";
    EXPECT_EQ(dumpDatabase(db()), before);
    wait(400);
    EXPECT_TRUE(control("JOB (FAST FOOD)")) << "the button stays enabled";
}

TEST_F(ActivityScreensTest, AdvertsShowTheirVideoOrTheNoAdsOverlayAndAreUsedEitherWay) {
    db().exec("UPDATE data SET cash = 12345 WHERE who = 1");
    open("actions");
    EXPECT_TRUE(sees("FREE $1,284"));
    EXPECT_TRUE(sees("Watch ad"));
    // No rewarded video has been loaded yet, so the tap leads to the overlay, which lies on top of
    // the activities screen.
    tap("FREE $1,284");
    wait(250);
    EXPECT_EQ(sceneLine(), "actions > noads");
    EXPECT_TRUE(sees("No ads - try later"));
    tap("#back");
    wait(300);
    EXPECT_EQ(sceneLine(), "actions");
    EXPECT_FALSE(control("FREE $1,284")) << "used up although no video played";

    ads().load(AdUnit::Rewarded);
    wait(0);
    ASSERT_TRUE(ads().isLoaded(AdUnit::Rewarded));
    tap("#activity-1");  // a free-energy advert
    EXPECT_EQ(ads().showing(), AdUnit::Rewarded);
    // The stage holds the pending reward while the video runs; the player's row stays untouched
    // until the video grants it.
    EXPECT_EQ(stage().rewardType, 2);
    EXPECT_EQ(stage().rewardAmount, 0);
    EXPECT_EQ(data().weekpoints, 100) << "the energy comes with the video's reward";
}

TEST_F(ActivityScreensTest, AnArrestOpensTheArrestScreenWithItsSirenUntilContinue) {
    offerOnly({1, 2, 3, 4, 12});  // house burglary: three points, two years
    // 7 + 3 = 10 equals the crimeLimit set by career(), so reaching the limit is enough for an
    // arrest; it need not be passed.
    db().exec("UPDATE data SET crimePoints = 7 WHERE who = 1");
    open("actions");
    tap("#category-right");
    tap("HOUSE BURGLARY");
    wait(0);
    EXPECT_EQ(sceneLine(), "jail");
    for (const char* line : {"HANDS UP!", "The police caught you", "Sentence (years): 2", "You play as your team now",
                             "CONTINUE"})
        EXPECT_TRUE(sees(line)) << line;
    ASSERT_FALSE(audio().played.empty());
    // A copy, so the siren's channel is still at hand for the check that this very channel is
    // stopped.
    const auto siren = audio().played.back();
    EXPECT_EQ(siren.name, "caught");
    EXPECT_TRUE(siren.loop);
    // Pictures are looked up while drawing, so the check for missing ones means something only
    // after a render.
    render();
    EXPECT_TRUE(Canvas::missingPictures().empty());

    // The touch's beginning is enough: no release needed.
    Node* go = control("CONTINUE");
    ASSERT_NE(go, nullptr);
    const Rect r = go->worldBounds();
    stage().pointerDown({r.x + r.w / 2, r.y + r.h / 2});
    stage().tick(0);
    EXPECT_EQ(audio().stopped.back(), siren.channel);
    wait(600);
    EXPECT_EQ(sceneLine(), "home");
    EXPECT_TRUE(sees("IN PRISON"));
}

TEST_F(ActivityScreensTest, BailPaysTheScreenPriceAndOpensTheFreeArtistsPages) {
    db().exec("UPDATE data SET jail = 2, out = year + 1, outWeek = week, cash = 30000 WHERE who = 1");
    // This sum differs on purpose from the price on the screen: 30,000 - 23,000 = 7,000 shows that
    // the displayed price is charged and not this one.
    db().exec("UPDATE jail SET cash = 12345 WHERE who = 1");
    open("actions");
    // One step left from the adverts wraps to the last category, which is the jail page for this
    // status.
    tap("#category-left");
    EXPECT_TRUE(sees("JAIL"));
    EXPECT_TRUE(sees("BAIL"));
    EXPECT_TRUE(sees("$23,000"));
    tap("BAIL");
    EXPECT_EQ(data().jail, Career::free);
    EXPECT_EQ(data().cash, 7000);
    EXPECT_EQ(sceneLine(), "actions");
    EXPECT_TRUE(sees("$7,000"));
    tap("#category-right");
    EXPECT_TRUE(sees("EARN MONEY")) << "free again: the jobs are back";
}

TEST_F(ActivityScreensTest, TheStudioUpgradesWithItsPriceAndShakesTheCashWithout) {
    db().exec("UPDATE data SET cash = 19 WHERE who = 1");
    open("studio2");
    EXPECT_TRUE(sees("STUDIO: 0%"));
    EXPECT_TRUE(sees("No Microphone (0%)"));
    EXPECT_TRUE(sees("Upgrade for $20"));
    const std::string before = dumpDatabase(db());
    tap("#upgrade-micro");
    wait(100);
    Label* cash = label("$19");
    ASSERT_NE(cash, nullptr);
    EXPECT_NE(cash->rotation, 0);
    EXPECT_EQ(dumpDatabase(db()), before);

    // Exactly the price: the upgrade must go through and leave $0.
    db().exec("UPDATE data SET cash = 20 WHERE who = 1");
    ads().load(AdUnit::Interstitial);
    open("studio2");
    tap("#upgrade-micro");
    wait(0);
    EXPECT_EQ(audio().played.back().name, "cash");
    EXPECT_EQ(ads().showing(), AdUnit::Interstitial) << "an upgrade shows a loaded interstitial";
    // The advertisement covers the screen, so it has to go before the labels beneath can be read.
    ads().close();
    wait(0);
    // The microphone's 8% is spread over the five kinds of equipment, the other four still at 0: 8
    // / 5 = 1.6.
    EXPECT_TRUE(sees("STUDIO: 1.6%"));
    EXPECT_TRUE(sees("SMM-205 (8%)"));
    EXPECT_TRUE(sees("Upgrade for $65"));
    EXPECT_TRUE(sees("$0"));

    // The highest level of each kind; with nothing left to buy, none of the five upgrade buttons
    // may remain.
    db().exec("UPDATE studio SET micro = 13, monitors = 9, adapt = 8, soft = 8, laptop = 17 WHERE who = 1");
    open("studio2");
    EXPECT_TRUE(sees("STUDIO: 100%"));
    for (const char* id : {"#upgrade-micro", "#upgrade-monitors", "#upgrade-adapt", "#upgrade-soft", "#upgrade-laptop"})
        EXPECT_FALSE(control(id)) << id;
    tap("#back");
    wait(0);
    EXPECT_EQ(sceneLine(), "studio");
}

TEST_F(ActivityScreensTest, TheStudioTabShowsThePrestigeAndItsParts) {
    db().exec("UPDATE studio SET micro = 2, monitors = 2, adapt = 3, soft = 1, laptop = 4 WHERE who = 1");
    // The subquery picks the two lowest ids, since a plain SQLite build takes no LIMIT on the
    // UPDATE itself.
    db().exec("UPDATE vehicles SET bought = 1 WHERE who = 1 AND id IN (SELECT id FROM vehicles WHERE who = 1 "
              "ORDER BY id LIMIT 2)");
    db().exec("UPDATE houses SET bought = 1 WHERE who = 1 AND id = (SELECT min(id) FROM houses WHERE who = 1)");
    open("studio");
    // The prestige is consistent with the mean of its three parts: (14 + 5 + 6) / 3 = 8.33, shown
    // as 8%.
    for (const char* line : {"PRESTIGE - 8%", "Your studio: 14%", "Vehicles: 5%", "Properties: 6%", "YOUR STUDIO",
                             "VEHICLES", "PROPERTIES"})
        EXPECT_TRUE(sees(line)) << line;
    for (const char* way : {"#equipment", "#vehicles", "#properties"}) {
        // Each tap leaves the studio, so it is opened anew for the next button.
        open("studio");
        tap(way);
        wait(0);
        EXPECT_NE(sceneLine(), "studio") << way;
    }
}

TEST_F(ActivityScreensTest, TheShopsBuyAndSellInPlace) {
    db().exec("UPDATE data SET cash = 500 WHERE who = 1");
    open("vehicles");
    EXPECT_TRUE(sees("Cruiser Bike"));
    EXPECT_TRUE(sees("$440"));
    tap("#buy-2");  // the Faggio: $800
    wait(100);
    Label* cash = label("$500");
    ASSERT_NE(cash, nullptr);
    EXPECT_NE(cash->rotation, 0) << "too little cash shakes the figure at the foot";

    // 500 - 440 = 60 after buying. The resale price is 70% of 440, which is 308, so selling again
    // brings 60 + 308 = 368.
    tap("#buy-1");
    wait(0);
    EXPECT_EQ(audio().played.back().name, "cash");
    EXPECT_TRUE(sees("Sell ($308)"));
    EXPECT_TRUE(sees("$60"));
    EXPECT_TRUE(control("#sell-1"));
    tap("#sell-1");
    wait(0);
    EXPECT_TRUE(sees("$440"));
    EXPECT_TRUE(sees("$368"));
    EXPECT_EQ(data().cash, 368) << "132 poorer";
    EXPECT_TRUE(control("#buy-1"));

    open("houses");
    EXPECT_TRUE(sees("* - number of rooms"));
    EXPECT_TRUE(sees("1* house"));
    EXPECT_TRUE(sees("$35,000"));
    tap("#back");
    wait(0);
    EXPECT_EQ(sceneLine(), "studio");
}

TEST_F(ActivityScreensTest, EveryScreenDrawsItsPicturesInEveryLanguage) {
    for (const char* language : {"en", "pl", "de", "es", "fr"}) {
        career(language);
        for (const char* scene : {"actions", "studio", "studio2", "vehicles", "houses"}) {
            open(scene);
            render();
        }
        // The arrest screen is opened directly here, without a crime, so its sentence has to be
        // handed over as an argument.
        SceneArgs sentence;
        sentence.id = 1;
        open("jail", sentence);
        render();
    }
    EXPECT_TRUE(Canvas::missingPictures().empty());
}

TEST_F(ActivityScreensTest, AWriteTheFileRefusesIsToldAndLeavesEverythingAsItWas) {
    offerOnly({1, 2, 3, 4, 5});
    // Enough cash for the upgrade and the bike, so a refusal can come only from the write and not
    // from a lack of money.
    db().exec("UPDATE data SET cash = 100000 WHERE who = 1");
    const std::string before = dumpDatabase(db());
    allowDbErrors();
    db().exec("PRAGMA query_only = 1");  // every write is refused as by a file that cannot be written
    struct Case {
        const char* scene;
        // Tapped in order: the last one attempts the write, any before it only lead there.
        std::vector<const char*> taps;
    } cases[] = {
        {"actions", {"#category-right", "JOB (FAST FOOD)"}},
        {"studio2", {"#upgrade-micro"}},
        {"vehicles", {"#buy-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        for (const char* t : c.taps) tap(t);
        wait(0);
        ASSERT_TRUE(alerts().isOpen());
        EXPECT_EQ(alerts().current()->title, kCommon.get(Lang::en, common::kCannotSave));
        EXPECT_EQ(alerts().current()->message, kCommon.get(Lang::en, common::kStorageReadOnly));
        // The alert is dismissed before the next round, so that each scene has to raise its own.
        ASSERT_TRUE(alerts().press("OK"));
        wait(0);
    }
    db().exec("PRAGMA query_only = 0");
    EXPECT_EQ(dumpDatabase(db()), before);
    EXPECT_TRUE(control("#buy-1")) << "the shop stays as it was";
}

}  // namespace
}  // namespace versario
