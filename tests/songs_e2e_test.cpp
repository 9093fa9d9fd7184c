// Songs recorded through the real binary: a song with two guests and one with a single guest from
// the music tab's creation menu, a refused second guest without a first, a remix of the released
// one filling its empty slot, and the week advance playing the released songs only.
#include <gtest/gtest.h>

#include <string>

#include "data/db.h"
#include "e2e.h"

namespace versario {
namespace {

// Plays one career through the real program by tap scripts and checks two things after each run:
// the scene names the script printed and the rows left in data.db. The runs share a single
// temporary directory, so each starts from the save the previous one wrote, and their order
// matters. Between runs the test edits that database directly to set cash and to mark songs
// released. Song rows are read back by title into a plain struct whose defaults differ from what a
// recorded song holds.
struct SongSeen {
    std::string title, genre, feat1, feat2;
    int64_t views = -1, power = -1, released = -1;
    double feat1power = 0, feat2power = 0, quality = 0;
};

SongSeen songTitled(Db& db, const std::string& title) {
    SongSeen s;
    // The columns are read by position below, so the SELECT list and the getColumn indexes must
    // change together. When no row matches, the callback leaves the defaults: released stays -1,
    // and a check for 0 then fails instead of passing by accident.
    db.query(
        "SELECT title, genre, feat1, feat2, views, power, released, feat1power, feat2power, quality FROM "
        "songs "
        "WHERE who = 1 AND title = ?",
        [&](SQLite::Statement& st) {
            s.title = st.getColumn(0).getString();
            s.genre = st.getColumn(1).getString();
            s.feat1 = st.getColumn(2).getString();
            s.feat2 = st.getColumn(3).getString();
            s.views = st.getColumn(4).getInt64();
            s.power = st.getColumn(5).getInt64();
            s.released = st.getColumn(6).getInt64();
            s.feat1power = st.getColumn(7).getDouble();
            s.feat2power = st.getColumn(8).getDouble();
            s.quality = st.getColumn(9).getDouble();
        },
        title);
    return s;
}

void setCareer(const std::filesystem::path& docs, const std::string& sql) {
    Db db((docs / "data.db").string());
    // Test-only: the statements are literals of this file.
    db.exec(sql);
    // ASSERT_EQ returns from the function it stands in, so this helper has to return void, and a
    // failure here ends the helper but not the calling test.
    ASSERT_EQ(db.errorCount(), 0) << db.lastError();
}

TEST(SongsE2E, RecordTwoSongsRemixTheReleasedOneAndPlayAWeek) {
    TempDir docs;
    // This run has to come first: it creates the career, and the UPDATE below needs its row with
    // who = 1.
    Played r = playScript(docs.path(),
                          kNewCareerScript + "wait 400\n"
                          "scene\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // A fixed 5000 makes the cash left after recording exact.
    setCareer(docs.path(), "UPDATE data SET cash = 5000 WHERE who = 1");

    const std::string toNewSong =
        kToMusicTabScript +
        "tap CREATE\n"
        "tap SONG\n";
    r = playScript(docs.path(), toNewSong +
                                    "scene\n"
                                    "type #title Neon Rain\n"
                                    "tap #genre-right\n"
                                    "expect Trap / Mumble Rap\n"
                                    "tap #feat2-right\n"
                                    "tap #accept\n"
                                    "wait 100\n"
                                    "scene\n"  // a second guest without a first: nothing happens
                                    "tap #feat1-right\n"
                                    "tap #feat2-right\n"
                                    "expect Lil Pocketlint\n"
                                    "expect Yung Gravel\n"
                                    "tap #studio-right\n"
                                    "wait 600\n"
                                    "expect COST: $700\n"
                                    "tap #accept\n"
                                    "wait 400\n"
                                    "scene\n"
                                    // back on the music tab
                                    "tap CREATE\n"
                                    "tap SONG\n"
                                    "type #title Low Tide\n"
                                    "tap #genre-right\n"
                                    "tap #feat1-right\n"
                                    "tap #accept\n"
                                    "wait 400\n"
                                    "scene\n"
                                    "expect Low Tide (ft. Lil Pocketlint)\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // One line for each "scene" step: the opened form, the same form after the refused accept,
    // then the music tab after each of the two recordings.
    EXPECT_EQ(r.out, "newsong\nnewsong\nthird\nthird\n");
    {
        // The block closes this connection before the database is edited and the program runs on
        // it again.
        Db db((docs.path() / "data.db").string());
        const SongSeen a = songTitled(db, "Neon Rain");
        EXPECT_EQ(a.genre, "Trap / Mumble Rap");
        EXPECT_EQ(a.feat1, "Lil Pocketlint");
        EXPECT_EQ(a.feat2, "Yung Gravel");
        EXPECT_DOUBLE_EQ(a.feat1power, 1.1);
        EXPECT_DOUBLE_EQ(a.feat2power, 1.1);
        EXPECT_DOUBLE_EQ(a.quality, 20);
        EXPECT_EQ(a.released, 0);
        // Neon Rain cost 700 and Low Tide 200, leaving 4100; the refused accept took nothing.
        EXPECT_EQ(db.scalarInt("SELECT cash FROM data WHERE who = 1", -1), 5000 - 700 - 200);
        EXPECT_EQ(db.scalarInt("SELECT weekpoints FROM data WHERE who = 1", -1), 80);
    }

    // Both come out (as the release screen will do), then the single-guest one is remixed.
    setCareer(docs.path(), "UPDATE songs SET released = 1, label = 1 WHERE who = 1");
    r = playScript(docs.path(),
                   kToMusicTabScript +
                   "tap CREATE\n"
                   "tap REMIX\n"
                   "expect-no Neon Rain\n"  // both guest slots are taken
                   "tap Low Tide\n"
                   "wait 400\n"
                   "scene\n"
                   "expect Low Tide (Remix)\n"
                   "expect Lil Pocketlint\n"
                   "tap #feat2-right\n"
                   "tap #feat2-right\n"
                   "tap #feat2-right\n"
                   "expect COST: $600\n"
                   "tap #accept\n"
                   "wait 400\n"
                   "scene\n"

                   "tap #tab-home\n"
                   "wait 400\n"
                   "tap #next-week\n"
                   "wait 900\n"
                   "scene\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // The remix form, the music tab once it is accepted, and the home tab after the week has
    // advanced.
    EXPECT_EQ(r.out, "newsong\nthird\nhome\n");

    Db db((docs.path() / "data.db").string());
    // The stored title carries "(Remix)" but not the guests; "(ft. ...)" shows up in the list
    // only, which is why "Low Tide" alone finds the first song.
    const SongSeen remix = songTitled(db, "Low Tide (Remix)");
    EXPECT_EQ(remix.feat1, "Lil Pocketlint");
    // Three steps of the second slot end here, where one step gave Yung Gravel for the first song.
    EXPECT_EQ(remix.feat2, "lil bandaid");
    // The script never touched the genre for the remix, so it came from the remixed song.
    EXPECT_EQ(remix.genre, "Trap / Mumble Rap");
    EXPECT_EQ(remix.released, 0);
    // The week: released songs are played and lose power; the unreleased remix waits untouched.
    for (const char* title : {"Neon Rain", "Low Tide"}) EXPECT_EQ(songTitled(db, title).power, 98) << title;
    // Zero also proves the row was found, since a missing one would give -1.
    EXPECT_EQ(remix.views, 0);
    EXPECT_EQ(remix.power, 100);
    // An empty guest slot is stored as "-", so the remix became a row of its own.
    EXPECT_EQ(songTitled(db, "Low Tide").feat2, "-") << "the remixed song is left as it was";
}

}  // namespace
}  // namespace versario
