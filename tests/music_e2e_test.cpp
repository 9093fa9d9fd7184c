// Making music through the real binary: a song with two guests, an album of each type and a remix
// of a released single, recorded through the music tab and the creation menu; then a week is
// played, and the week treats each as what it is: the new songs and albums wait unreleased and
// earn nothing, the released single earns its views and loses power, the remix leaves it as it was.
#include <gtest/gtest.h>

#include <string>

#include "data/db.h"
#include "data/genres.h"
#include "e2e.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/slots.h"

namespace versario {
namespace {

struct SongRow {
    bool exists = false;
    std::string genre, feat1, feat2;
    int64_t album = 0, power = 0, views = 0, newviews = 0, released = -1;
    double feat1power = 0, feat2power = 0;
};

SongRow songRow(Db& db, const std::string& title) {
    SongRow s;
    db.query("SELECT genre, feat1, feat2, album, power, views, newviews, released, feat1power, feat2power FROM songs "
             "WHERE who = 1 AND title = ?",
             [&](SQLite::Statement& st) {
                 s.exists = true;
                 s.genre = st.getColumn(0).getString();
                 s.feat1 = st.getColumn(1).getString();
                 s.feat2 = st.getColumn(2).getString();
                 s.album = st.getColumn(3).getInt64();
                 s.power = st.getColumn(4).getInt64();
                 s.views = st.getColumn(5).getInt64();
                 s.newviews = st.getColumn(6).getInt64();
                 s.released = st.getColumn(7).getInt64();
                 s.feat1power = st.getColumn(8).getDouble();
                 s.feat2power = st.getColumn(9).getDouble();
             },
             title);
    return s;
}

TEST(MusicE2E, SongsAlbumsAndARemixThenAWeek) {
    TestDb t;
    {
        Db& db = t.db();
        ensureFirstStartRow(db);
        Rng rng(3);
        NewCareerForm form;
        form.death = {2090, 48};
        ASSERT_EQ(NewGame(db, 1, Lang::en, form, rng), NewGameResult::ok);
        db.exec("UPDATE data SET cash = 100000, popularity = 20 WHERE who = 1");
        // A single already out, with no guests: the remix chooser offers it.
        db.exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                "VALUES (1, NULL, 'Old Hit', 'Rap / Alternative Hip Hop', 1, 100, 0, 3.5, '-', 1, '-', 1, 20, 1, "
                "0, 1, 2020, 0, 4, 0, 1, 1, 0)");
        ASSERT_EQ(db.errorCount(), 0) << db.lastError();
    }
    t.close();

    const CurrentRoster rap(1);
    const RosterRow& first = rap.row(2);
    const RosterRow& second = rap.row(3);
    const std::string guests = std::string(first.name) + ", " + std::string(second.name);
    const Played r = playScript(t.dir(),
                                kToMusicTabScript +
                                "scene\n"
                                // A song with two guests.
                                "tap CREATE\n"
                                "tap SONG\n"
                                "scene\n"
                                "type #title Duo\n"
                                "tap #feat1-right\n"
                                "tap #feat2-right\n"
                                "tap #feat2-right\n"
                                "tap #accept\n"
                                "wait 400\n"
                                "scene\n"
                                "dump\n"
                                // An EP, an LP and a double LP, one after another.
                                "tap CREATE\n"
                                "tap ALBUM\n"
                                "type #album-title Short One\n"
                                "tap #accept\n"
                                "tap #type-right\n"
                                "type #album-title Long One\n"
                                "tap #accept\n"
                                "tap #type-right\n"
                                "type #album-title Double One\n"
                                "tap #accept\n"
                                "expect Short One (-)\n"
                                "expect Double One (-)\n"
                                "tap #back\n"
                                // A remix of the single, with a guest in its free first slot.
                                "tap CREATE\n"
                                "tap REMIX\n"
                                "scene\n"
                                "tap Old Hit\n"
                                "wait 400\n"
                                "scene\n"
                                "tap #feat1-right\n"
                                "tap #accept\n"
                                "wait 400\n"
                                "scene\n"
                                "expect Old Hit (Remix) (ft. " + std::string(first.name) + ")\n"
                                // The week.
                                "tap #tab-home\n"
                                "tap #next-week\n"
                                "wait 900\n"
                                "scene\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The screens in turn, and between them the music tab's dump after the song: its line names
    // both guests (cut with "…" where the line is too long for the screen).
    EXPECT_EQ(r.out.rfind("third\nnewsong\nthird\n", 0), 0u) << r.out;
    EXPECT_TRUE(r.out.ends_with("\nremix\nnewsong\nthird\nhome\n")) << r.out;
    const std::string listed = "Duo (ft. " + guests + ")";
    const size_t at = r.out.find("\nDuo (ft. ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
    const std::string ellipsis = "…";
    if (line != listed) {
        ASSERT_TRUE(line.ends_with(ellipsis)) << line;
        EXPECT_EQ(listed.rfind(line.substr(0, line.size() - ellipsis.size()), 0), 0u) << line;
    }

    t.reopen();
    Db& db = t.db();
    // The song: unreleased on the singles, the guests' powers from their tiers, and untouched by
    // the week.
    const SongRow song = songRow(db, "Duo");
    ASSERT_TRUE(song.exists);
    EXPECT_EQ(song.released, 0);
    EXPECT_EQ(song.album, 1);
    EXPECT_EQ(song.feat1, first.name);
    EXPECT_EQ(song.feat2, second.name);
    EXPECT_DOUBLE_EQ(song.feat1power, featPower(first.tier));
    EXPECT_DOUBLE_EQ(song.feat2power, featPower(second.tier));
    EXPECT_EQ(song.power, 100);
    EXPECT_EQ(song.views, 0);
    EXPECT_EQ(song.newviews, 0);

    // The remix: a new, unreleased song in the single's genre, with the guest chosen; the week
    // gives it nothing. The single itself keeps its title and guests, earns views and loses power.
    const SongRow remix = songRow(db, "Old Hit (Remix)");
    ASSERT_TRUE(remix.exists);
    EXPECT_EQ(remix.released, 0);
    EXPECT_EQ(remix.genre, "Rap / Alternative Hip Hop");
    EXPECT_EQ(remix.feat1, first.name);
    EXPECT_EQ(remix.feat2, "-");
    EXPECT_EQ(remix.power, 100);
    EXPECT_EQ(remix.views, 0);
    const SongRow single = songRow(db, "Old Hit");
    ASSERT_TRUE(single.exists);
    EXPECT_EQ(single.released, 1);
    EXPECT_EQ(single.feat1, "-");
    EXPECT_EQ(single.feat2, "-");
    EXPECT_EQ(single.power, 98);
    EXPECT_GT(single.views, 0);

    // The albums: ids after the singles' in the order made, one of each type, waiting unreleased:
    // the week counts no weeks for them and sells nothing of them.
    std::string albums;
    db.query("SELECT id, name, type, released, time, sales FROM albums WHERE who = 1 AND id > 1 ORDER BY id",
             [&](SQLite::Statement& st) {
                 for (int i = 0; i < st.getColumnCount(); ++i) albums += st.getColumn(i).getString() + " ";
                 albums += "| ";
             });
    EXPECT_EQ(albums, "2 Short One 1 0 0 0 | 3 Long One 2 0 0 0 | 4 Double One 3 0 0 0 | ");

    // The costs: both guests of the song and the remix's guest, 10 energy for each recording; the
    // week then refills the energy and moves the calendar on.
    const int64_t cost = first.price + second.price + first.price;
    const int64_t earned = db.scalarInt("SELECT money FROM stats WHERE who = 1 AND week = 1", -1);
    EXPECT_EQ(earned, single.views * 3 / 100) << "the single's views at three cents, all the artist's";
    EXPECT_EQ(db.scalarInt("SELECT cash FROM data WHERE who = 1", 0), 100000 - cost + earned);
    EXPECT_EQ(db.scalarInt("SELECT weekpoints FROM data WHERE who = 1", 0), 100);
    EXPECT_EQ(db.scalarInt("SELECT week FROM data WHERE who = 1", 0), 2);
}

}  // namespace
}  // namespace versario
