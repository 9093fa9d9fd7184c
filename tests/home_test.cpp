// The home hub: what its panels show for a career, the help overlay, and the next-week button,
// which plays exactly one week and lands on a fresh home.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "data/readers.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "rules/discography.h"
#include "rules/newgame.h"
#include "rules/weekadvance.h"
#include "stagefixture.h"

namespace versario {
namespace {

class HomeTest : public StageTest {
protected:
    void startCareer(Lang lang = Lang::en) {
        for (int v : {10, 9, 10, 9, 10}) rng().pushInt(v);  // crime limit, then skills with mean 9.5
        NewCareerForm form;
        form.death = {2040, 30};
        ASSERT_EQ(NewGame(db(), 1, lang, form, rng()), NewGameResult::ok);
    }
    void addStats(int week, int year, int money, int followers, int views) {
        db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                  "VALUES (1, ?, ?, ?, ?, ?, 0, 0)",
                  week, year, money, followers, views);
    }
    // The texts shown on the news button, title first.
    std::vector<std::string> newsLines() {
        std::vector<std::string> out;
        for (const auto& l : stage().visibleLines())
            if (l.control && l.control->id == "news") out.push_back(l.text);
        return out;
    }
    int statsRows() {
        int n = 0;
        db().query("SELECT COUNT(*) FROM stats WHERE who = 1", [&](SQLite::Statement& st) { n = st.getColumn(0).getInt(); });
        return n;
    }
};

TEST_F(HomeTest, NewCareerInItsFirstWeek) {
    startCareer();
    open("home");
    EXPECT_EQ(sceneLine(), "home");
    for (const char* text : {"January 2020", "Young Rapper", "@rapper", "0", "followers", "10", "OVR", "Lyrics",
                             "Confidence", "-", "LAST WEEK PROFIT"})
        EXPECT_TRUE(sees(text)) << text;
    // Week 48 of 2019 was never played: no figures, but a word on what brings them; and no news
    // yet, which the card says in place of the lines, with no faint bars that look like loading.
    EXPECT_FALSE(sees("0.00k"));
    EXPECT_TRUE(sees("Play the week to see what it earns"));
    EXPECT_EQ(newsLines(), (std::vector<std::string>{"LAST NEWS", "No news about you yet."}));
    // A free artist's status is not a lone dash: a word says all is well.
    EXPECT_TRUE(sees("No trouble"));
    for (const char* id : {"#help", "#news", "#look", "#statistics", "#wiki", "#next-week", "#tab-home"})
        EXPECT_TRUE(canTap(id)) << id;
}

TEST_F(HomeTest, LastWeeksProfitNewsAndStatus) {
    startCareer();
    addStats(48, 2024, 1234, 850, 1450000);
    db().exec("UPDATE data SET week = 1, year = 2025, jail = 2, out = 2031, outWeek = 14 WHERE who = 1");
    for (const char* m : {"first", "second", "third", "fourth"})
        db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, 1, 2025)", m);
    open("home");
    EXPECT_TRUE(sees("1.23k"));
    EXPECT_TRUE(sees("850"));
    EXPECT_TRUE(sees("1.45M"));
    EXPECT_TRUE(sees("IN PRISON"));
    EXPECT_TRUE(sees("until April 2031"));
    EXPECT_EQ(newsLines(), (std::vector<std::string>{"LAST NEWS", "fourth", "third", "second"}));

    db().exec("UPDATE data SET jail = 3, deathyear = 2024, deathWeek = 46 WHERE who = 1");
    open("home");
    EXPECT_TRUE(sees("DEAD"));
    EXPECT_TRUE(sees("since December 2024"));
}

Node* findId(Node& n, const std::string& id) {
    if (n.id == id) return &n;
    for (const auto& c : n.children())
        if (Node* f = findId(*c, id)) return f;
    return nullptr;
}

TEST_F(HomeTest, PopularityFillsItsShareOfTheBuzzBar) {
    startCareer();
    db().exec("UPDATE data SET popularity = 37.4 WHERE who = 1");
    open("home");
    Node* bar = findId(*stage().current(), "buzz-bar");
    Node* fill = findId(*stage().current(), "buzz-fill");
    ASSERT_TRUE(bar && fill);
    EXPECT_NEAR(fill->w / bar->w, 0.374, 1e-4);
    EXPECT_EQ(fill->x, bar->x);
}

TEST_F(HomeTest, TextsFollowTheLanguage) {
    startCareer(Lang::de);
    db().exec("UPDATE data SET jail = 2, out = 2031, outWeek = 14 WHERE who = 1");
    open("home");
    for (const char* text : {"Januar 2020", "Follower", "Texte", "Selbstvertrauen", "OVR", "IM GEFÄNGNIS",
                             "bis April 2031", "GEWINN DER LETZTEN WOCHE", "NEUESTE NACHRICHTEN"})
        EXPECT_TRUE(sees(text)) << text;
}

TEST_F(HomeTest, NextWeekPlaysOneWeekAndLandsOnAFreshHome) {
    startCareer();
    db().exec("UPDATE data SET week = 4 WHERE who = 1");
    db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
              "VALUES (1, 4, 2020, 0, 0, 0, 0, 0)");
    const int rowsBefore = statsRows();
    open("home");
    tap("#next-week");
    EXPECT_EQ(sceneLine(), "loading");
    wait(300);
    EXPECT_EQ(readData(db(), 1).week, 4) << "the week is played 320 ms after the press";
    wait(40);
    EXPECT_EQ(readData(db(), 1).week, 5);
    EXPECT_EQ(sceneLine(), "loading");
    wait(200);  // 540 ms after the press the fresh home is sliding in
    EXPECT_EQ(sceneLine(), "home");
    wait(2000);
    EXPECT_TRUE(sees("February 2020"));
    EXPECT_EQ(readData(db(), 1).week, 5) << "one press plays one week";
    EXPECT_EQ(statsRows(), rowsBefore + 1);
    EXPECT_EQ(db().errorCount(), 0);
}

TEST_F(HomeTest, AWeekThatCannotBeSavedIsReportedAndLeavesTheCareerAsItWas) {
    allowDbErrors();
    startCareer();
    db().exec("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON stats BEGIN SELECT RAISE(ABORT, 'database or disk is "
              "full'); END");
    open("home");
    tap("#next-week");
    wait(340);
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "The week was not played");
    EXPECT_EQ(readData(db(), 1).week, 1);
    alerts().press("OK");
    wait(1000);
    EXPECT_EQ(sceneLine(), "home");
    EXPECT_TRUE(sees("January 2020"));
    // Once there is room again the same week is played.
    db().exec("DROP TRIGGER full_disk");
    tap("#next-week");
    wait(1000);
    EXPECT_EQ(readData(db(), 1).week, 2);
}

// Where there are no threads, home reads the career's list orders a page of songs at a time beside
// its frames (at once headless, with no share of a frame to keep to), before the player can reach
// the career tab; a song recorded in between keeps them from being taken, and they are read once.
void addReleasedSongs(Db& db, int count) {
    db.transaction([&] {
        for (int i = 0; i < count; ++i)
            db.exec("INSERT INTO songs (who, title, album, released, views2, newviews) VALUES (1, 'S', 1, 1, ?, ?)", i,
                    i % 97);
        return true;
    });
}

TEST_F(HomeTest, WithoutThreadsHomeReadsTheListOrdersBesideItsFrames) {
    startCareer();
    addReleasedSongs(db(), 9000);
    EXPECT_FALSE(keepsSongOrders(db(), 1));
    open("home");
    EXPECT_TRUE(keepsSongOrders(db(), 1)) << "headless reads them at once";
}

TEST_F(HomeTest, InThePageTheListOrdersAreReadAPageOfSongsAFrame) {
    startCareer();
    addReleasedSongs(db(), 9000);
    stage().services().sliceBudgetMs = 0.001;  // one page a frame
    open("home");
    EXPECT_TRUE(stage().backgroundBusy()) << "the songs are read over several frames";
    EXPECT_FALSE(keepsSongOrders(db(), 1));
    // A song recorded in between: what was read is not taken, and the lists read their own.
    db().exec("INSERT INTO songs (who, title, album, released) VALUES (1, 'New', 1, 1)");
    for (int frame = 0; frame < 20 && stage().backgroundBusy(); ++frame) wait(1000.0 / 30);
    EXPECT_FALSE(stage().backgroundBusy());
    EXPECT_FALSE(keepsSongOrders(db(), 1)) << "a song changed while they were read";
}

// In the window the week is played on a worker with a connection of its own while the next-week
// screen animates: it writes exactly what the same week played at once writes, home opens only
// once it is done, and a week that fails there is rolled back whole and told on the event thread.
TEST_F(HomeTest, OnAWorkerTheWeekWritesTheSameAndHomeWaitsForIt) {
    allowDbErrors();  // the refused week below
    startCareer();
    db().exec("UPDATE data SET popularity = 40, followers = 90000 WHERE who = 1");
    for (int i = 0; i < 300; ++i)
        db().exec("INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (1, ?, 'Trap', 1, 90, 0, 1.2, '-', 1, '-', 1, 50, 1, 0, 1, 2020, 0, '4', 0, 1, 1, 0)",
                  "Track " + std::to_string(i));
    // The same career, played at once with the same draws, is what the worker must write.
    TempDir other;
    std::filesystem::copy_file(documents() / "data.db", other.path() / "data.db");
    PinnedRng sameDraws = rng();
    Db expected((other.path() / "data.db").string());
    ASSERT_TRUE(showBlackScreen(expected, 1, Lang::en, sameDraws).ok());

    stage().services().backgroundThreads = true;
    auto playUntilHome = [&] {
        for (int frame = 0; frame < 600 && sceneLine() != "home"; ++frame) {
            wait(1000.0 / 30);
            if (sceneLine() == "home") {
                EXPECT_FALSE(stage().backgroundBusy()) << "home opened before the week ended";
            }
            if (stage().backgroundBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(sceneLine(), "home");
        wait(500);  // it has slid in
    };
    // Home first works the career's list orders out on a worker, and the connection keeps them.
    EXPECT_FALSE(keepsSongOrders(db(), 1));
    open("home");
    for (int frame = 0; frame < 600 && (stage().backgroundBusy() || !keepsSongOrders(db(), 1)); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        wait(1000.0 / 30);
    }
    EXPECT_TRUE(keepsSongOrders(db(), 1));
    tap("#next-week");
    playUntilHome();
    EXPECT_FALSE(alerts().isOpen());
    EXPECT_EQ(dumpDatabase(db()), dumpDatabase(expected));
    EXPECT_TRUE(keepsSongOrders(db(), 1));  // the week's own, handed over from its worker

    // A refusal the worker's connection meets too (a trigger in the file, not on one connection).
    db().exec("CREATE TRIGGER full_disk BEFORE INSERT ON stats BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = dumpDatabase(db());
    tap("#next-week");
    playUntilHome();
    ASSERT_TRUE(alerts().isOpen());
    EXPECT_EQ(alerts().current()->title, "The week was not played");
    EXPECT_EQ(dumpDatabase(db()), before);
    alerts().press("OK");
}

// A stage name of 10,000 letters (a paste) is shown cut with "…" on the card and in the news, and
// stays stored exactly as typed. How fast it builds is measured in bench/frame_bench.
TEST_F(HomeTest, AVeryLongNameIsShownCutAndKeptWhole) {
    startCareer();
    std::string name;
    for (int i = 0; i < 1000; ++i) name += "Lil Rapper"[i % 10] == ' ' ? "Ś" : "Ab";
    name = name + std::string(10000 - name.size(), 'x');
    db().exec("UPDATE data SET name = ? WHERE who = 1", name);
    db().exec("INSERT INTO news (who, id, message, month, year) VALUES (1, NULL, ?, 1, 2020)", name + " signs");
    open("home");
    ASSERT_EQ(sceneLine(), "home");
    bool cardCut = false, newsCut = false;
    for (const auto& l : stage().visibleLines()) {
        EXPECT_LT(l.text.size(), 4 * kMaxShownCodePoints + 4);
        const bool cut = l.text.size() > 3 && name.rfind(l.text.substr(0, l.text.size() - 3), 0) == 0 &&
                         l.text.ends_with("…");
        if (cut && l.control && l.control->id == "news") newsCut = true;
        else if (cut) cardCut = true;
    }
    EXPECT_TRUE(cardCut);
    EXPECT_TRUE(newsCut);
    render();
    EXPECT_EQ(readData(db(), 1).name, name);
}

// A career whose row lacks its key figures is said to be damaged, in the player's language, and is
// neither played nor shown as a death; the back button leads to the slot menu.
TEST_F(HomeTest, ADamagedCareerIsToldAndNotPlayed) {
    startCareer(Lang::fr);
    db().exec("UPDATE data SET week = NULL, year = NULL, birth = NULL, deathyear = NULL, deathWeek = NULL WHERE who = 1");
    const std::string before = dumpDatabase(db());
    open("home");
    wait(400);
    EXPECT_EQ(sceneLine(), "home") << "no death overlay";
    std::string shown;
    for (const std::string& line : texts()) shown += line + " ";
    EXPECT_NE(shown.find("certaines de ses valeurs manquent"), std::string::npos) << shown;
    EXPECT_FALSE(canTap("#next-week"));
    render("/tmp/versario-home-damaged.png");
    tap("#back");
    wait(400);
    EXPECT_EQ(sceneLine(), "menu");
    EXPECT_EQ(dumpDatabase(db()), before);
}

TEST_F(HomeTest, HelpOverlayIsEnglishAndClosesAsSoonAsTouched) {
    startCareer(Lang::pl);
    open("home");
    tap("#help");
    wait(300);
    EXPECT_EQ(sceneLine(), "home > help1");
    for (const char* text : {"Buzz (fame) level", "Social Media profile", "@rapperofficial", "7,591,064",
                             "IN PRISON", "until February 2025"})
        EXPECT_TRUE(sees(text)) << text;
    // The rest is further down the scrolling column.
    for (const auto& child : stage().topOverlay()->children())
        if (auto* list = dynamic_cast<ScrollView*>(child.get())) list->scrollTo(list->contentLength());
    for (const char* text : {"News about your rapper, click to see all news", "Fitting room", "Wikipedia",
                             "Your rapper's page", "Next week"})
        EXPECT_TRUE(sees(text)) << text;
    // A touch that begins on the back button closes it, before any release.
    std::string why;
    Node* back = stage().findControl("#back", why);
    ASSERT_NE(back, nullptr) << why;
    stage().visibleLines();  // places every node
    const Rect r = back->worldBounds();
    stage().pointerDown({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(sceneLine(), "home");
    wait(300);
    stage().pointerUp({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(sceneLine(), "home");
}

// The help overlay's profile card shows a sample artist drawn as every portrait is, not an
// empty white square: the face, hair and top layers of one sex's folder.
TEST_F(HomeTest, HelpOverlayShowsASampleArtistOnItsProfileCard) {
    startCareer();
    open("home");
    tap("#help");
    wait(300);
    ASSERT_EQ(sceneLine(), "home > help1");
    std::vector<std::string> layers;
    std::function<void(const Node&)> walk = [&](const Node& node) {
        if (const auto* image = dynamic_cast<const Image*>(&node); image && image->picture.rfind("m/", 0) == 0)
            layers.push_back(image->picture);
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*stage().topOverlay());
    auto has = [&](const std::string& prefix) {
        return std::any_of(layers.begin(), layers.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    for (const char* layer : {"m/face", "m/h", "m/t", "m/e"}) EXPECT_TRUE(has(layer)) << layer;
}

TEST_F(HomeTest, DeathWeekOpensTheDeathOverlayEachTimeTheHomeIsBuilt) {
    if (!sceneRegistry().count("death")) GTEST_SKIP() << "the death overlay is not built yet";
    startCareer();
    db().exec("UPDATE data SET week = 30, year = 2040 WHERE who = 1");
    for (int visit = 0; visit < 3; ++visit) {
        open("home");
        wait(300);
        EXPECT_EQ(sceneLine(), "home > death") << visit;
    }
    db().exec("UPDATE data SET week = 31 WHERE who = 1");
    open("home");
    wait(300);
    EXPECT_EQ(sceneLine(), "home");
}

// The header's cash figure and its colour: green money, and a debt that keeps its text but is red.
TEST_F(HomeTest, CashIsGreenAndADebtIsRed) {
    startCareer();
    const struct {
        int64_t cash;
        const char* text;
        Color colour;
    } cases[] = {{1234, "$1,234", theme::kMoney}, {0, "$0", theme::kMoney}, {-1234, "$-1,234", theme::kDeny}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        db().exec("UPDATE data SET cash = ? WHERE who = 1", c.cash);
        open("home");
        const Label* shown = nullptr;
        std::function<void(const Node&)> find = [&](const Node& n) {
            if (auto* l = dynamic_cast<const Label*>(&n); l && l->text() == c.text) shown = l;
            for (const auto& ch : n.children()) find(*ch);
        };
        find(*stage().current());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->color, c.colour);
    }
}

}  // namespace
}  // namespace versario
