// The career tab and its screens through the headless stage: what a new career shows, the popular
// rows and the latest single, the full lists kept under the tab, an album's page, the single's
// upload page, the videos' cards, the HOT 100 positions, the certifications and the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/codes.h"
#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

// Gives each test a fresh English career for Nova Kane and helpers that write songs, albums and
// videos straight into the tables. A test adds its rows first, then opens a screen, lets it settle
// and checks the texts, controls or pictures shown. Screens are read through the top layer, so
// what the helpers find depends on which scene is open at that moment.
class DiscographyScreensTest : public StageTest {
protected:
    // The expected texts depend on these values: the nickname turns up as "#NovaKane" and in the
    // features caption, the social name as "@novakane", and 4321 followers as "4.32K" among the
    // records.
    void SetUp() override {
        StageTest::SetUp();
        language(Lang::en);
        PinnedRng draws;
        NewCareerForm form;
        form.nickname = "Nova Kane";
        form.socialName = "novakane";
        form.death = {2067, 17};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
        db().exec("UPDATE data SET followers = 4321 WHERE who = 1");
    }
    // Clears the whole table before inserting, so exactly one settings row remains however often a
    // test switches language. A test opens a screen after the switch to see the new texts.
    void language(Lang lang) {
        db().exec("DELETE FROM game");
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES (?, 1, 1, 0)", codeOf(lang));
    }
    // The defaults make a plain single: album 1 and no album2. An album track has its album's id
    // in album, while a single that also stands on an album keeps album 1 and names the other in
    // album2. The week goes into the month column, and views2 fills both view columns.
    int64_t addSong(const std::string& title, int released, int64_t views2, const std::string& feat1 = "-",
                    const std::string& feat2 = "-", int album = 1, int week = 1, int year = 2020, int album2 = 0,
                    int64_t newviews = 0) {
        db().exec("INSERT INTO songs (who, title, album, released, views, views2, newviews, feat1, feat2, month, year, "
                  "album2) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  title, album, released, views2, views2, newviews, feat1, feat2, week, year, album2);
        return db().raw().getLastInsertRowid();
    }
    void addAlbum(int id, const std::string& name, int64_t sales, int64_t firstWeek, int64_t firstMonth, int week = 10,
                  int year = 2015) {
        db().exec("INSERT INTO albums (who, id, name, released, type, month, year, sales, time, firstWeek, firstMonth) "
                  "VALUES (1, ?, ?, 1, 2, ?, ?, ?, 2, ?, ?)",
                  id, name, week, year, sales, firstWeek, firstMonth);
    }
    // The first argument is the song's row id and becomes the video's id, so the song has to be
    // added first.
    void addVideo(int64_t song, const std::string& title, int64_t views, int album, const std::string& feat1 = "-") {
        db().exec("INSERT INTO videos (who, id, title, feat1, feat2, views, year, album, director) "
                  "VALUES (1, ?, ?, ?, '-', ?, 2021, ?, 'Nadia Frame')",
                  song, title, feat1, views, album);
    }
    void settle() { wait(400); }
    // The pictures shown on the top layer.
    std::vector<std::string> pictures() {
        std::vector<std::string> out;
        // A std::function rather than auto, because the lambda calls itself by name.
        std::function<void(Node&)> visit = [&](Node& n) {
            if (auto* i = dynamic_cast<Image*>(&n)) out.push_back(i->picture);
            for (const auto& c : n.children()) visit(*c);
        };
        if (Node* layer = stage().activeLayer()) visit(*layer);
        return out;
    }
    // Scrolls the first scrolling view of the top layer to its end, as a finger would.
    void scrollToEnd() {
        std::function<ScrollView*(Node&)> find = [&](Node& n) -> ScrollView* {
            if (auto* s = dynamic_cast<ScrollView*>(&n)) return s;
            for (const auto& c : n.children())
                if (ScrollView* s = find(*c)) return s;
            return nullptr;
        };
        ScrollView* view = stage().activeLayer() ? find(*stage().activeLayer()) : nullptr;
        // With no layer or no scrolling view this ends the helper, not the test that called it.
        ASSERT_NE(view, nullptr);
        // Twenty steps of 400 cover up to 8000 units; a list longer than that would not reach its
        // end.
        for (int i = 0; i < 20; ++i) {
            view->scrollBy(400);
            wait(40);
        }
    }
    // Compares endings only, as a picture may be held under a full path. The size test comes first
    // because the unsigned subtraction would wrap round for a path shorter than the ending.
    bool showsPicture(const std::string& end) {
        for (const std::string& p : pictures())
            if (p.size() >= end.size() && p.compare(p.size() - end.size(), end.size(), end) == 0) return true;
        return false;
    }
};

TEST_F(DiscographyScreensTest, ANewCareerShowsTheHeadingsAndEveryWayButNoRows) {
    open("settings");
    for (const char* text : {"Popular", "Last Album", "Last Single", "ALBUMS", "SINGLES", "ALL SONGS", "THE BEST SONGS",
                             "MUSIC VIDEOS", "FEATURNING NOVA KANE", "HOT 100", "CERTIFICATIONS", "WORLD RECORDS"})
        EXPECT_TRUE(sees(text) || canTap(text)) << text;
    // The headings stand even with nothing to list, but without an album or a single there is
    // nothing to tap.
    EXPECT_FALSE(canTap("#last-album"));
    EXPECT_FALSE(canTap("#last-single"));
    // Popular rows are numbered from 1, so a missing "1" means there are no rows.
    EXPECT_FALSE(sees("1"));
}

TEST_F(DiscographyScreensTest, PopularRowsAndTheLatestSingleThatIsAFeature) {
    addSong("Mine", 1, 1234567, "Ava", "-", 1, 4, 2021, 0, 500);
    // Week 9 is later than weeks 4 and 2, which makes this feature the latest single. With
    // released at 2, Big Star leads and Nova Kane becomes the guest, in the popular row and on the
    // single's page alike.
    addSong("Their Hit", 2, 80, "Big Star", "-", 1, 9, 2021, 0, 400);
    addSong("Older", 1, 10, "-", "-", 1, 2, 2021, 0, 300);
    open("settings");
    EXPECT_TRUE(sees("1 234 567 \u2219 Nova Kane, Ava"));
    EXPECT_TRUE(sees("80 \u2219 Big Star, Nova Kane"));
    EXPECT_TRUE(sees("10 \u2219 Nova Kane"));
    EXPECT_TRUE(sees("3"));
    EXPECT_FALSE(sees("4")) << "three released songs, three rows";
    tap("#last-single");
    settle();
    EXPECT_EQ(sceneLine(), "settings > single");
    EXPECT_TRUE(sees("Big Star - Their Hit (Audio)"));
    EXPECT_TRUE(sees("80 \u2219 feat. Nova Kane"));
    EXPECT_TRUE(sees("Official audio by Big Star."));
    // Spaces are dropped from names to form the tags, so "Big Star" becomes "#BigStar".
    EXPECT_TRUE(sees("#BigStar #NovaKane"));
    // Week 9 of 2021 is shown as March.
    EXPECT_TRUE(sees("Published on March 2021"));
    tap("#back");
    settle();
    EXPECT_EQ(sceneLine(), "settings");
}

TEST_F(DiscographyScreensTest, FullListsKeepTheTabAndAnAlbumShowsItsRowsAndSales) {
    addAlbum(5, "Nine Lives", 1234567, 999, 999999);
    for (int i = 1; i <= 8; ++i) addSong("Track " + std::to_string(i), 1, 100 * i, "-", "-", 5);
    // Stays a single on album 1 but is listed with album 5 through album2.
    addSong("Also a single", 1, 1234, "Ava", "Bo", 1, 3, 2015, 5);
    // A "-" in feat1 hides the guests altogether, even though feat2 holds "Bo".
    addSong("No guests shown", 1, 5, "-", "Bo", 5);
    // Songs 1 and 2 are the first two tracks added above; the 5 at the end puts the clips on the
    // album's page.
    addVideo(1, "Clip", 1500, 5);
    addVideo(2, "Clip two", 2, 5);
    open("settings");
    const Scene* tab = stage().current();
    tap("#albums");
    EXPECT_EQ(sceneLine(), "albums");
    tap("Nine Lives");
    settle();
    EXPECT_EQ(sceneLine(), "albums > album");
    // The 12 is eight tracks, the two songs after them and two videos. Compact figures stay in
    // thousands below a million, so 999,999 rounds to "1000.0K" and not to "1.0M".
    for (const char* text : {"March 2015", "Nine Lives", "\u266a 12 \u2219 Sales: 1.2M", "First week: 999",
                             "First month: 1000.0K", "1", "Track 1 (Audio)", "100"})
        EXPECT_TRUE(sees(text)) << text;
    scrollToEnd();
    for (const char* text : {"10", "No guests shown (Audio)", "5", "Also a single (Audio)", "1 234 \u2219 Ava, Bo",
                             "\u2022", "Clip (Official Music Video)", "1 500", "Clip two (Official Music Video)"})
        EXPECT_TRUE(sees(text)) << text;
    tap("#back");
    settle();
    EXPECT_EQ(sceneLine(), "albums");
    tap("#back");
    EXPECT_EQ(sceneLine(), "settings");
    // Comparing pointers proves that the same scene object came back, not a rebuilt one with equal
    // content.
    EXPECT_EQ(stage().current(), tab) << "the tab was kept as it was";
}

TEST_F(DiscographyScreensTest, VideoCardsShowCompactViewsTheDirectorAndTheAlbumsCover) {
    const int64_t single = addSong("Single", 1, 0);
    const int64_t onAlbum = addSong("On album too", 1, 0, "-", "-", 1, 1, 2020, 7);
    addVideo(single, "Zero", 0, 1);
    addVideo(single, "Thousands", 1500, 1, "Ava");
    addVideo(onAlbum, "Millions", 2500000, 7);
    // The cover is found by the album's id in the file name, here 7, so the file must be in place
    // before the screen opens.
    std::filesystem::copy_file(std::filesystem::path(VERSARIO_SOURCE_ASSETS) / "images/nophoto.jpg",
                               documents() / "album7.jpg");
    open("videos");
    for (const char* text : {"0 views", "1.5K views", "2.5M views", "Thousands (ft. Ava)", "Dir. by Nadia Frame", "2021"})
        EXPECT_TRUE(sees(text)) << text;
    EXPECT_TRUE(showsPicture("/album7.jpg")) << "a single that stands on an album shows the album's cover";
    EXPECT_TRUE(showsPicture("images/nophoto.jpg"));
    // Drawing has to come first, since a picture that cannot be loaded only shows up as missing
    // once it is drawn.
    render();
    EXPECT_TRUE(Canvas::missingPictures().empty());
}

TEST_F(DiscographyScreensTest, HotHundredPositionsCertificationsAndRecords) {
    // The four view counts probe the certification levels: 299 million shows double platinum, 75
    // million gold and 1.5 billion diamond, while 74,999,999 is one view short of gold and must
    // not be listed.
    const int64_t song = addSong("Charting", 1, 299'000'000, "Ava", "Bo");
    addSong("Gold one", 1, 75'000'000);
    addSong("Diamond one", 1, 1'500'000'000);
    addSong("Not yet", 1, 74'999'999);
    // Chart rows with negative ids are already there and get distinct scores from 2,999,999 down
    // to 2,999,900. Two are then raised to 9,000,000, so the player's 8,000,000 comes third.
    for (int i = 1; i <= 100; ++i) db().exec("UPDATE hot SET score = ? WHERE who = 1 AND id = ?", 3'000'000 - i, -i);
    db().exec("UPDATE hot SET score = 9000000 WHERE who = 1 AND id IN (-1, -2)");
    db().exec("INSERT INTO hot (who, id, score) VALUES (1, ?, 8000000)", song);
    open("settings");
    tap("HOT 100");
    settle();
    EXPECT_EQ(sceneLine(), "settings > billboard");
    EXPECT_TRUE(sees("3"));
    EXPECT_TRUE(sees("Nova Kane, Ava, Bo"));
    // Only the player's own entry is listed, with its chart position as the number, so the two
    // leaders do not appear.
    EXPECT_FALSE(sees("1"));

    language(Lang::pl);
    open("cert");
    EXPECT_TRUE(sees("DIAMENT"));
    EXPECT_TRUE(sees("2x PLATYNA"));
    EXPECT_TRUE(sees("ZŁOTO"));
    EXPECT_TRUE(sees("Charting (ft. Ava, Bo)"));
    EXPECT_FALSE(sees("Not yet"));

    language(Lang::en);
    open("achievments");
    // Records use two decimals where the album page uses one: 1,500,000,000 views read "1.50B",
    // credited to the player's most viewed song.
    for (const char* text : {"VIEWS", "1.50B", "'Diamond one'", "6.77B", "'Despacito'", "'-'", "143.00M", "-", "66.00M"})
        EXPECT_TRUE(sees(text)) << text;
    scrollToEnd();
    for (const char* text : {"3.37M", "0", "Nova Kane", "27", "4.32K", "@novakane", "219.00M"})
        EXPECT_TRUE(sees(text)) << text;
}

}  // namespace
}  // namespace versario
