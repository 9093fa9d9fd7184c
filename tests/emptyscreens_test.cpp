// What a new career's list screens and overlays show before anything fills them: each its title
// and a sentence that says what would fill it and how, in every language; the feat requests say
// there is no request in each slot; the first weeks of the statistics spread across the chart.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/codes.h"
#include "rules/newgame.h"
#include "stagefixture.h"

namespace versario {
namespace {

class EmptyScreensTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        language(Lang::en);
        PinnedRng draws;
        NewCareerForm form;
        form.nickname = "Nova Kane";
        form.death = {2067, 17};
        ASSERT_EQ(NewGame(db(), 1, Lang::en, form, draws), NewGameResult::ok);
    }
    void language(Lang lang) {
        db().exec("DELETE FROM game");
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES (?, 1, 1, 0)", codeOf(lang));
    }
    // Every visible line of the screen in reading order, joined by spaces, so that a sentence
    // broken over lines reads whole.
    std::string shown() {
        std::string all;
        for (const std::string& line : texts()) all += line + " ";
        return all;
    }
};

TEST_F(EmptyScreensTest, EachEmptyListSaysWhatWouldFillItUnderItsTitle) {
    struct Case {
        const char* scene;
        const char* title;
        const char* note;  // empty for a screen that always has its rows
    };
    const Case cases[] = {
        {"top", "THE BEST SONGS", "Release a song and your most viewed songs will stand here."},
        {"videos", "MUSIC VIDEOS", "No music video yet. Shoot one for a released song from the music tab."},
        {"feat", "FEATURES", "No feature yet. Accept a feat request from the music tab to sing on another artist's song."},
        {"cert", "CERTIFICATIONS", "No certified single yet. A single goes gold once its views reach 75,000,000."},
        {"billboard", "HOT 100",
         "None of your songs is on the chart this week. Release songs and promote them to climb in."},
        {"allsongs", "ALL SONGS", "No song is out yet. Release one from the music tab."},
        {"albums", "Albums", "No album is out yet. Make one, fill it with songs and release it from the music tab."},
        {"singles", "Singles", "No single is out yet. Release a song without an album from the music tab."},
        {"history", "HALL OF CAREERS", "No finished careers yet. A career you end in options comes to rest here."},
        {"releasesingle", "SINGLE", "No singles to release. Make a song without an album and it will wait here."},
        {"releasealbum", "ALBUM", "No albums to release. Make an album, fill it with songs and it will wait here."},
        {"sta2", "ADD TO ALBUM", "No album is waiting for release. Make one with CREATE to add this single to it."},
        {"movesong", "MOVE SONG", "No songs are waiting for release. Record one with CREATE."},
        {"achievments", "WORLD RECORDS", ""},
    };
    for (const Case& c : cases) {
        open(c.scene);
        wait(400);
        const std::string all = shown();
        EXPECT_TRUE(sees(c.title)) << c.scene << ": " << all;
        EXPECT_NE(all.find(c.note), std::string::npos) << c.scene << ": " << all;
    }
    // In another language the same screens speak it: no English note is left.
    language(Lang::de);
    for (const Case& c : cases) {
        if (!*c.note) continue;
        open(c.scene);
        wait(400);
        const std::string all = shown();
        EXPECT_EQ(all.find(c.note), std::string::npos) << c.scene << ": " << all;
        EXPECT_GT(all.size(), std::string(c.title).size() + 20) << c.scene << " shows no note: " << all;
    }
}

TEST_F(EmptyScreensTest, FeatRequestSlotsWithoutARequestSaySo) {
    open("collab");
    const auto lines = texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No request yet"), 3) << shown();
    EXPECT_FALSE(canTap("#accept-1"));
}

TEST_F(EmptyScreensTest, TheFirstWeeksOfTheStatisticsSpreadAcrossTheChart) {
    for (int week = 5; week <= 7; ++week)
        db().exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                  "VALUES (1, ?, 2020, 100, 10, 50, 5, 1)",
                  week);
    open("stats");
    float left = 1e9f, right = -1e9f;
    int bars = 0;
    for (const auto& line : stage().visibleLines()) {
        if (line.text != "II") continue;  // weeks 5 to 7 are in February
        left = std::min(left, line.x);
        right = std::max(right, line.x);
        ++bars;
    }
    ASSERT_EQ(bars, 3);
    // Three weeks a tenth of the screen apart would fill a fifth of it.
    EXPECT_GT(right - left, 0.4f * stage().width());
}

}  // namespace
}  // namespace versario
