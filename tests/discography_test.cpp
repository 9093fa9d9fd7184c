// What the career tab and its screens read: credits and guests, the popular songs and the latest
// album and single, the long lists in their orders, one album's rows, one single's upload texts,
// chart positions among the rivals, the best songs, certifications at their edges and the records.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "data/codes.h"
#include "rules/discography.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "rules/weekadvance.h"
#include "testdb.h"
#include "ui/covers.h"
#include "ui/format.h"

namespace versario {
namespace {

// One row for addSong to insert. The defaults describe a released single without guests, dated
// week 1 of 2020, so a test names only the fields it is about. The tests fill it with designated
// initializers, which C++ accepts only in declaration order: moving a field breaks the calls that
// name it together with its neighbours.
struct Song {
    std::string title = "Song";
    // 0 is a song still waiting, 1 the career's own released song, 2 a feature on another artist's
    // song.
    int released = 1;
    // Album 1 stands for the singles; a track of a real album carries that album's id.
    int album = 1;
    int64_t views2 = 0;
    int64_t newviews = 0;
    // "-" means no guest. A name in feat2 counts only when feat1 holds one too.
    std::string feat1 = "-", feat2 = "-";
    // The week is stored in the column named month, and it runs up to 48.
    int week = 1, year = 2020;
    int album2 = 0;
    int64_t views = 0;
};

// Every test starts with two careers, in slots 1 and 2, and no career in slot 3. The tests read
// mostly slot 1 and plant rows in slot 2 that would win a place if a query forgot its slot.
class DiscographyTest : public DbTest {
protected:
    // The asserts here are fatal: when a career cannot be made, googletest skips the test body, so
    // no test runs on a half-made file.
    void SetUp() override {
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 1, 1, 0)");
        for (int slot : {1, 2}) {
            PinnedRng rng;
            NewCareerForm form;
            form.nickname = slot == 1 ? "Lil Test" : "Other Slot";
            form.socialName = "liltest";
            form.death = {2067, 17};
            ASSERT_EQ(NewGame(db(), slot, Lang::en, form, rng), NewGameResult::ok);
        }
    }
    // Returns the rowid of the new song. The tests use that number both as a row for readSongsAt
    // and as the song's id, so it must be taken straight after the insert, on the same connection.
    int64_t addSong(const Song& s, int slot = 1) {
        db().exec("INSERT INTO songs (who, title, album, released, views, views2, newviews, feat1, feat2, month, year, "
                  "album2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  slot, s.title, s.album, s.released, s.views, s.views2, s.newviews, s.feat1, s.feat2, s.week, s.year,
                  s.album2);
        return db().raw().getLastInsertRowid();
    }
    // The caller picks the album's id, which songs and videos refer to; the rowid that
    // readAlbumRows returns is a separate number. time is the number of weeks the album has been
    // out, so a smaller one means a newer album.
    void addAlbum(int id, const std::string& name, int released, int time, int64_t sales = 0, int64_t firstWeek = 0,
                  int slot = 1) {
        db().exec("INSERT INTO albums (who, id, name, released, type, month, year, sales, time, firstWeek, firstMonth) "
                  "VALUES (?, ?, ?, ?, 1, 10, 2015, ?, ?, ?, 0)",
                  slot, id, name, released, sales, time, firstWeek);
    }
    // The id column holds the id of the song the video belongs to, so two videos of one song share
    // it and only their rowids tell them apart.
    void addVideo(int64_t song, const std::string& title, int64_t views, int album = 1, int slot = 1) {
        db().exec("INSERT INTO videos (who, id, title, feat1, feat2, views, year, album, director) "
                  "VALUES (?, ?, ?, '-', '-', ?, 2021, ?, 'Nadia Frame')",
                  slot, song, title, views, album);
    }
    std::vector<std::string> titles(const std::vector<SongItem>& songs) {
        std::vector<std::string> out;
        for (const auto& s : songs) out.push_back(s.title);
        return out;
    }
    // The list readers give rowids only; this loads the songs of slot 1 behind them, in the order
    // given, so that a test can compare an order by its titles.
    std::vector<std::string> songTitles(const std::vector<int64_t>& rows) { return titles(readSongsAt(db(), 1, rows)); }
};

TEST_F(DiscographyTest, CreditsAndGuestsNameEveryArtistInItsPlace) {
    struct Case {
        const char* what;
        SongState state;
        const char* feat1;
        const char* feat2;
        const char* credits;   // the popular songs
        const char* guests;    // after " ∙ "
        const char* title;     // the videos and certifications
        const char* artists;   // the HOT 100
    };
    // The same names give different texts. The credits of a feature put the other artist first,
    // while the chart line and the title take no state and so read the same for a feature as for
    // an own song. A second guest without a first one is ignored in all four.
    const Case cases[] = {
        {"own, no guest", SongState::released, "-", "-", "Me", "", "T", "Me"},
        {"own, one guest", SongState::released, "Ava", "-", "Me, Ava", "Ava", "T (ft. Ava)", "Me, Ava"},
        {"own, two guests", SongState::released, "Ava", "Bo", "Me, Ava, Bo", "Ava, Bo", "T (ft. Ava, Bo)",
         "Me, Ava, Bo"},
        {"own, only the second set", SongState::released, "-", "Bo", "Me", "", "T", "Me"},
        {"a feature names the other artist first", SongState::feature, "Ava", "-", "Ava, Me", "Ava", "T (ft. Ava)",
         "Me, Ava"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(songCredits(c.state, "Me", c.feat1, c.feat2), c.credits);
        EXPECT_EQ(guestsText(c.feat1, c.feat2), c.guests);
        EXPECT_EQ(titleWithGuests("T", c.feat1, c.feat2), c.title);
        EXPECT_EQ(chartArtists("Me", c.feat1, c.feat2), c.artists);
    }
    // Counts are written with blanks between the thousands, then the guests after the dot.
    EXPECT_EQ(withGuests(formatThousandsSpace(1234567), "Ava", "Bo"), "1 234 567 \u2219 Ava, Bo");
    // With the first guest unset the dot goes as well, not only the name.
    EXPECT_EQ(withGuests(formatThousandsSpace(999), "-", "Bo"), "999");
}

TEST_F(DiscographyTest, ANewCareerHasNothingToShow) {
    const CareerTab tab = readCareerTab(db(), 1);
    ASSERT_TRUE(tab.exists);
    EXPECT_EQ(tab.name, "Lil Test");
    EXPECT_TRUE(tab.popular.empty());
    EXPECT_FALSE(tab.lastAlbum);
    EXPECT_FALSE(tab.lastSingle);
    // The braces hold one type of list, so each of these readers has to return the same vector
    // type for this loop to compile.
    for (auto rows : {readAlbumRows(db(), 1), readSingleRows(db(), 1), readSongRows(db(), 1), readFeatureRows(db(), 1),
                      readVideoRows(db(), 1), readCertifiedRows(db(), 1)})
        EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(readChart(db(), 1).empty()) << "a new career's chart holds only rivals";
    EXPECT_TRUE(readBestSongs(db(), 1).empty());
    // SetUp starts no career in slot 3, and a slot without a career must say so, which is
    // different from a career with empty lists.
    EXPECT_FALSE(readCareerTab(db(), 3).exists);
}

TEST_F(DiscographyTest, PopularSongsAreLastWeeksMostViewedAtMostFiveWithTheirCredits) {
    // 9 against 10 and 100: whole numbers in numeric text order are in plain order.
    addSong({.title = "Nine", .newviews = 9});
    addSong({.title = "Hundred", .newviews = 100, .feat1 = "Ava", .feat2 = "Bo"});
    addSong({.title = "Ten", .newviews = 10});
    // 5000 is the highest figure in the slot, so this song would lead the list if the released
    // state were not looked at. The 90000 in slot 2 does the same for the slot.
    addSong({.title = "Waiting", .released = 0, .newviews = 5000});
    addSong({.title = "Guest spot", .released = 2, .newviews = 50, .feat1 = "Big Star"});
    addSong({.title = "Other slot", .newviews = 90000}, 2);
    CareerTab tab = readCareerTab(db(), 1);
    ASSERT_EQ(tab.popular.size(), 4u) << "only released songs and features, only the slot's";
    std::vector<std::string> got;
    for (const auto& p : tab.popular) got.push_back(p.song.title + " / " + p.credits);
    EXPECT_EQ(got, (std::vector<std::string>{"Hundred / Lil Test, Ava, Bo", "Guest spot / Big Star, Lil Test",
                                             "Ten / Lil Test", "Nine / Lil Test"}));
    // Four songs already qualify and three more make seven, so the list has to be cut to five.
    for (int i = 0; i < 3; ++i) addSong({.title = "More", .newviews = 1});
    EXPECT_EQ(readCareerTab(db(), 1).popular.size(), 5u);
}

TEST_F(DiscographyTest, TheLatestSingleMayBeAFeatureAndTheLatestAlbumHasTheFewestWeeksOut) {
    addSong({.title = "Old single", .week = 40, .year = 2020});
    addSong({.title = "New single", .week = 3, .year = 2021});
    // Its date, week 9 of 2021, is later than that of any single here, so it would be picked if
    // album tracks counted as singles.
    addSong({.title = "Album track", .album = 5, .week = 9, .year = 2021});
    const int64_t feature = addSong({.title = "On their song", .released = 2, .feat1 = "Big Star", .week = 7, .year = 2021});
    // Plain text order would put "11" before "9" and pick the wrong album, hence these two
    // numbers.
    addAlbum(5, "Eleven weeks", 1, 11);
    addAlbum(6, "Nine weeks", 1, 9);
    // Zero weeks out would make this the newest album, as it would the next one in slot 2; the
    // first is kept out by its released state, the other by its slot.
    addAlbum(7, "Not out yet", 0, 0);
    addAlbum(8, "Other slot", 1, 0, 0, 0, 2);
    const CareerTab tab = readCareerTab(db(), 1);
    ASSERT_TRUE(tab.lastSingle);
    EXPECT_EQ(tab.lastSingle->id, SongId{feature});
    EXPECT_EQ(tab.lastSingle->state, SongState::feature);
    ASSERT_TRUE(tab.lastAlbum);
    EXPECT_EQ(tab.lastAlbum->name, "Nine weeks") << "9 weeks out is newer than 11, in plain order";
}

TEST_F(DiscographyTest, ListsReadTheirRowsInTheirOrders) {
    addSong({.title = "S2020", .week = 5, .year = 2020});
    addSong({.title = "S2021a", .week = 2, .year = 2021});
    addSong({.title = "S2021b", .week = 30, .year = 2021});
    addSong({.title = "Track", .album = 4, .week = 1, .year = 2019});
    addSong({.title = "F2", .released = 2, .feat1 = "X", .week = 8, .year = 2022});
    // Week 48 of 2021 comes before week 8 of 2022: the year is compared first. F2 is inserted
    // before F1, so insertion order cannot pass for date order.
    addSong({.title = "F1", .released = 2, .feat1 = "Y", .week = 48, .year = 2021});
    addSong({.title = "Unreleased", .released = 0});
    EXPECT_EQ(songTitles(readSingleRows(db(), 1)), (std::vector<std::string>{"S2021b", "S2021a", "S2020"}))
        << "singles newest first, features left out";
    EXPECT_EQ(songTitles(readSongRows(db(), 1)), (std::vector<std::string>{"Track", "S2020", "S2021a", "S2021b"}))
        << "every released song oldest first";
    EXPECT_EQ(songTitles(readFeatureRows(db(), 1)), (std::vector<std::string>{"F1", "F2"}));

    // Sorted as plain text these would read 100, 20, 9. The expected order is 9, 20, 100.
    addAlbum(4, "A100", 1, 100);
    addAlbum(9, "A9", 1, 9);
    addAlbum(10, "A20", 1, 20);
    addAlbum(11, "Waiting", 0, 0);
    std::vector<std::string> albums;
    for (const auto& a : readAlbumsAt(db(), 1, readAlbumRows(db(), 1))) albums.push_back(a.name);
    EXPECT_EQ(albums, (std::vector<std::string>{"A9", "A20", "A100"}));

    addVideo(1, "V9", 9);
    addVideo(1, "V1500", 1500);
    // This video belongs to an album and still takes its place among the others: the video list
    // does not split by album.
    addVideo(2, "V200", 200, 4);
    addVideo(2, "Elsewhere", 5000, 1, 2);
    std::vector<std::string> videos;
    for (const auto& v : readVideosAt(db(), 1, readVideoRows(db(), 1))) videos.push_back(v.title);
    EXPECT_EQ(videos, (std::vector<std::string>{"V1500", "V200", "V9"})) << "two videos of one song are two cards";

    // A row gone between the two reads is left out; another slot's row is never read.
    std::vector<int64_t> rows = readSingleRows(db(), 1);
    db().exec("DELETE FROM songs WHERE title = 'S2021a'");
    // The list was read before the delete and now also holds a rowid of slot 2. readSongsAt must
    // skip both without disturbing the order of the rest.
    rows.push_back(addSong({.title = "Elsewhere"}, 2));
    EXPECT_EQ(songTitles(rows), (std::vector<std::string>{"S2021b", "S2020"}));
}

// The lists ordered by a figure the week rewrites (views, weeks out) sort it in memory: the order
// must be SQLite's numeric text order exactly, for ties, negative figures (a longer text) and, once
// a damaged row holds no whole number, for whatever the column then holds.
TEST_F(DiscographyTest, FiguresSortedInMemoryKeepTheNumericTextOrder) {
    auto sqlRows = [&](const std::string& sql) {
        std::vector<int64_t> out;
        db().query(sql, [&](SQLite::Statement& st) { out.push_back(st.getColumn(0).getInt64()); });
        return out;
    };
    auto idsOf = [](const std::vector<SongItem>& songs) {
        std::vector<int64_t> out;
        for (const auto& s : songs) out.push_back(static_cast<int64_t>(s.id));
        return out;
    };
    int n = 0;
    for (int64_t v : {7LL, -5LL, 12LL, 7LL, 0LL, 100LL, -5LL, 99LL}) {
        ++n;
        addVideo(n, "V" + std::to_string(n), v);
        addAlbum(100 + n, "A" + std::to_string(n), 1, static_cast<int>(v));
        addSong({.title = "S" + std::to_string(n), .views2 = v * 1000, .newviews = v});
        addSong({.title = "Gold" + std::to_string(n), .views2 = kGoldViews + v * 1000, .newviews = v});
    }
    const char* damage[][4] = {
        {},
        {"UPDATE videos SET views = 'many' WHERE title = 'V2'", "UPDATE videos SET views = NULL WHERE title = 'V5'",
         "UPDATE albums SET time = 2.5 WHERE name = 'A3'",
         "UPDATE songs SET views2 = NULL, newviews = 'x' WHERE title = 'S4'"},
        // A certified single with an empty album or views, a state and an album that are no whole numbers.
        {"UPDATE songs SET album = NULL WHERE title = 'Gold1'", "UPDATE songs SET views2 = NULL WHERE title = 'Gold2'",
         "UPDATE songs SET released = 1.5 WHERE title = 'Gold3'", "UPDATE songs SET album = 'one' WHERE title = 'Gold4'"},
        {"UPDATE songs SET released = NULL WHERE title = 'Gold5'"},
    };
    for (const auto& changes : damage) {
        const bool damaged = changes[0] != nullptr;
        SCOPED_TRACE(damaged ? changes[0] : "whole numbers");
        for (const char* sql : changes)
            if (sql) db().exec(sql);
        // As a damaged file is found when it is opened: with no orders worked out before.
        if (damaged) rememberSongOrders(db(), 1, std::nullopt);
        EXPECT_EQ(readCertifiedRows(db(), 1),
                  sqlRows("SELECT id FROM songs WHERE who = 1 AND released = 1 AND album = 1 AND views2 >= 75000000 "
                          "ORDER BY length(views2) DESC, views2 DESC, id"));
        EXPECT_EQ(readVideoRows(db(), 1),
                  sqlRows("SELECT rowid FROM videos WHERE who = 1 ORDER BY length(views) DESC, views DESC, rowid"));
        EXPECT_EQ(readAlbumRows(db(), 1), sqlRows("SELECT rowid FROM albums WHERE who = 1 AND released = 1 AND "
                                                  "id > 1 ORDER BY length(time), time, rowid"));
        EXPECT_EQ(idsOf(readBestSongs(db(), 1)),
                  sqlRows("SELECT id FROM songs WHERE who = 1 AND released = 1 ORDER BY length(views2) DESC, "
                          "views2 DESC, id LIMIT 13"));
        std::vector<int64_t> popular;
        for (const auto& p : readCareerTab(db(), 1).popular) popular.push_back(static_cast<int64_t>(p.song.id));
        EXPECT_EQ(popular, sqlRows("SELECT id FROM songs WHERE who = 1 AND released IN (1, 2) ORDER BY "
                                   "length(newviews) DESC, newviews DESC, id LIMIT 5"));
    }
}

// The week works out the orders of the lists sorted by the figures it rewrites (the popular songs,
// the best songs, the certified singles) and the career tab's latest album, and the connection
// keeps them; they must be the orders the songs and albums themselves give, and follow every
// change that could move a song into or out of one of them (or be forgotten where they cannot: a
// song gone from a full top list, any change to which album is out longest).
TEST_F(DiscographyTest, TheOrdersTheWeekKeepsAreTheSongsOwnOrders) {
    struct Lists {
        std::vector<int64_t> popular, best, certified;
        std::string record;
        int64_t lastAlbum = 0;  // its id
        bool operator==(const Lists&) const = default;
    };
    auto listsOf = [](Db& on) {
        Lists l;
        const CareerTab tab = readCareerTab(on, 1);
        if (tab.lastAlbum) l.lastAlbum = static_cast<int64_t>(tab.lastAlbum->id);
        for (const auto& p : tab.popular) l.popular.push_back(static_cast<int64_t>(p.song.id));
        for (const auto& s : readBestSongs(on, 1)) l.best.push_back(static_cast<int64_t>(s.id));
        l.certified = readCertifiedRows(on, 1);
        l.record = readRecords(on, 1)[0].mineHolder;
        return l;
    };
    auto lists = [&] { return listsOf(db()); };
    auto stored = [&] { return keepsSongOrders(db(), 1); };
    // The lists as read from every song, on another connection made to forget what it worked out.
    Db other(db().path());
    auto scanned = [&] {
        rememberSongOrders(other, 1, std::nullopt);
        return listsOf(other);
    };
    auto playWeek = [&] {
        Rng rng(11);
        ASSERT_TRUE(showBlackScreen(db(), 1, Lang::en, rng).ok());
    };
    // Singles about the gold line, album tracks, features, a song waiting, figures with equal and
    // negative values (their text is longer), and a video whose views count for its song.
    int n = 0;
    for (const int64_t v : {74'999'990LL, 75'000'000LL, 90'000'000LL, -5LL, 90'000'000LL, 3LL, 0LL, 120'000'000LL}) {
        ++n;
        const int state = n % 4 == 0 ? 2 : 1;
        const int album = n % 3 == 0 ? 2 : 1;
        addSong({.title = "S" + std::to_string(n), .released = state, .album = album, .views2 = v, .newviews = v});
    }
    const int64_t waiting = addSong({.title = "Waiting", .released = 0});
    addVideo(3, "Video", 0);
    // Albums out 9 and 10 weeks, one whose -1 ages to 0 (its text grows shorter, so the week moves
    // it to the front), one waiting, and another slot's newest.
    addAlbum(2, "Nine weeks", 1, 9);
    addAlbum(3, "Ten weeks", 1, 10);
    addAlbum(4, "Minus one", 1, -1);
    addAlbum(5, "Waiting album", 0, 0);
    addAlbum(6, "Elsewhere", 1, 0, 0, 0, 2);
    db().exec("UPDATE songs SET power = 10 * (id % 7), luck = 1, feat1power = 1, feat2power = 1, quality = 1");
    db().exec("UPDATE videos SET power = 40, luck = 1, feat1power = 1, feat2power = 1, quality = 1, dir = 1");
    playWeek();
    ASSERT_TRUE(stored());
    EXPECT_EQ(lists(), scanned());
    EXPECT_FALSE(lists().certified.empty());
    // What a worker reads on a connection of its own, and the changes the shared one counts.
    const std::optional<SongOrders> read = readSongOrders(other, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(idsOf(read->popular), lists().popular);
    EXPECT_EQ(idsOf(read->best), lists().best);
    EXPECT_EQ(idsOf(read->certified), lists().certified);
    ASSERT_TRUE(read->lastAlbum);
    ASSERT_EQ(read->lastAlbum->size(), 1u);
    EXPECT_EQ(lists().lastAlbum, 4);
    EXPECT_EQ(db().scalarInt("SELECT id FROM albums WHERE rowid = ?", 0, read->lastAlbum->front()), 4);
    // The same a page of two songs at a time, as the page reads them beside its frames.
    SongOrdersInSlices sliced(other, 1, 2);
    int steps = 1;
    while (!sliced.step()) ++steps;
    EXPECT_GT(steps, 3);
    ASSERT_TRUE(sliced.result());
    EXPECT_EQ(idsOf(sliced.result()->popular), idsOf(read->popular));
    EXPECT_EQ(idsOf(sliced.result()->best), idsOf(read->best));
    EXPECT_EQ(idsOf(sliced.result()->certified), idsOf(read->certified));
    EXPECT_EQ(sliced.result()->lastAlbum, read->lastAlbum);
    const uint64_t seen = songChangesSeen(db());
    db().exec("UPDATE songs SET title = 'Renamed first' WHERE id = ?", static_cast<long long>(lists().best.front()));
    EXPECT_EQ(songChangesSeen(db()), seen);
    db().exec("UPDATE songs SET album = 2 WHERE id = ?", static_cast<long long>(lists().best.back()));
    EXPECT_EQ(songChangesSeen(db()), seen + 1);

    struct Change {
        const char* what;
        std::string sql;
        bool kept;  // all three lists still kept after it
    };
    const std::string first = std::to_string(lists().best.front());
    const Change changes[] = {
        {"a song recorded", "INSERT INTO songs (who, title, album, released) VALUES (1, 'New', 1, 0)", true},
        {"a song renamed", "UPDATE songs SET title = 'Renamed' WHERE id = " + first, true},
        {"a waiting song moved", "UPDATE songs SET album = 2 WHERE id = " + std::to_string(waiting), true},
        {"a song of another slot released", "INSERT INTO songs (who, title, album, released) VALUES (2, 'B', 1, 1)",
         true},
        {"a single released", "UPDATE songs SET released = 1 WHERE id = " + std::to_string(waiting), true},
        {"a feature accepted",
         "INSERT INTO songs (who, title, album, released, views2, newviews) VALUES (1, 'F', 1, 2, 0, 999999999)", true},
        {"a single put on an album", "UPDATE songs SET album = 2 WHERE id = " + first, true},
        {"a song moved to another slot", "UPDATE songs SET who = 2 WHERE id = " + first, false},
        {"the least popular song deleted",
         "DELETE FROM songs WHERE id = (SELECT id FROM songs WHERE who = 1 AND released = 1 "
         "ORDER BY length(newviews), newviews, id DESC LIMIT 1)",
         true},
        {"the most popular song deleted",
         "DELETE FROM songs WHERE id = (SELECT id FROM songs WHERE who = 1 AND released IN (1, 2) "
         "ORDER BY length(newviews) DESC, newviews DESC, id LIMIT 1)",
         false},
        {"an album renamed", "UPDATE albums SET name = 'Renamed' WHERE who = 1 AND id = 2", true},
        {"an album sold", "UPDATE albums SET sales = sales + 5 WHERE who = 1 AND id = 3", true},
        {"an album released", "UPDATE albums SET released = 1, time = 0 WHERE who = 1 AND id = 5", false},
        {"the latest album deleted",
         "DELETE FROM albums WHERE rowid = (SELECT rowid FROM albums WHERE who = 1 AND released = 1 AND id > 1 "
         "ORDER BY length(time), time, rowid LIMIT 1)",
         false},
        {"an album made", "INSERT INTO albums (who, id, name, released, time) VALUES (1, 9, 'New', 1, 0)", false},
        {"the latest album moved to another slot", "UPDATE albums SET who = 2 WHERE who = 1 AND id = 9", false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        playWeek();
        ASSERT_TRUE(stored());
        db().exec(c.sql);
        EXPECT_EQ(stored(), c.kept);
        EXPECT_EQ(lists(), scanned());
        EXPECT_TRUE(stored());  // worked out again from the songs, once
    }

    // The kept orders are what the lists read: a change behind the connection's back (another
    // connection's, which only the week makes) is not seen until the next week.
    playWeek();
    const Lists before = lists();
    other.exec("UPDATE songs SET views2 = 0, newviews = 0");
    EXPECT_EQ(lists(), before);
    EXPECT_NE(scanned(), before);
    playWeek();
    EXPECT_EQ(lists(), scanned());

    // A state that is not a whole number: the week keeps nothing (SQL leaves the song out of the
    // lists, the week would score it), and the lists read the songs.
    db().exec("UPDATE songs SET released = 1.5 WHERE title = 'S2'");
    playWeek();
    EXPECT_FALSE(stored());
    EXPECT_EQ(lists(), scanned());
    EXPECT_EQ(other.errorCount(), 0);
}

TEST_F(DiscographyTest, AnAlbumPageCountsItsTracksAndVideos) {
    addAlbum(5, "Nine and two", 1, 3, 1234567, 999);
    for (int i = 0; i < 8; ++i) addSong({.title = "T" + std::to_string(i), .album = 5});
    // Found through album2 although its own album is the singles' one, which makes nine tracks out
    // of eight.
    addSong({.title = "Single too", .album = 1, .album2 = 5});  // a single that also stands on the album
    addSong({.title = "Elsewhere", .album = 6});
    // Videos are counted by their own album column, not by their song's: song 4 has one clip on
    // album 5 and one on album 6, and only the first belongs to this page.
    addVideo(3, "Clip one", 10, 5);
    addVideo(4, "Clip two", 20, 5);
    addVideo(4, "Other album", 20, 6);
    const AlbumPage page = readAlbumPage(db(), 1, AlbumId{5});
    ASSERT_TRUE(page.exists);
    EXPECT_EQ(page.album.sales, 1234567);
    EXPECT_EQ(page.album.firstWeek, 999);
    EXPECT_EQ(page.trackRows.size(), 9u);
    EXPECT_EQ(page.videoRows.size(), 2u);
    EXPECT_EQ(page.rowCount(), 11u);
    EXPECT_EQ(songTitles(page.trackRows).back(), "Single too");
    EXPECT_FALSE(readAlbumPage(db(), 1, AlbumId{77}).exists);
    EXPECT_FALSE(readAlbumPage(db(), 2, AlbumId{5}).exists) << "another slot's album";
}

TEST_F(DiscographyTest, ASingleReadsAsAnAudioUpload) {
    struct Case {
        const char* what;
        Song song;
        const char* titleLine;
        const char* featLine;
        const char* hashtags;
        const char* by;
    };
    // The hashtags drop the blanks inside a name, so "B o" becomes #Bo. For a feature the two
    // sides swap: the other artist is the uploader and comes first, and the career stands as the
    // guest.
    const Case cases[] = {
        {"own, no guest", {.title = "Night Drive"}, "Lil Test - Night Drive (Audio)", "", "#LilTest", "Lil Test"},
        {"own, one guest", {.title = "Night Drive", .feat1 = "Ava Moon"}, "Lil Test - Night Drive (Audio)",
         " \u2219 feat. Ava Moon", "#LilTest #AvaMoon", "Lil Test"},
        {"own, two guests", {.title = "Night Drive", .feat1 = "Ava Moon", .feat2 = "B o"},
         "Lil Test - Night Drive (Audio)", " \u2219 feat. Ava Moon, B o", "#LilTest #AvaMoon #Bo", "Lil Test"},
        {"a feature", {.title = "Their Song", .released = 2, .feat1 = "Big Star"}, "Big Star - Their Song (Audio)",
         " \u2219 feat. Lil Test", "#BigStar #LilTest", "Big Star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t id = addSong(c.song);
        const SinglePage page = readSinglePage(db(), 1, SongId{id});
        ASSERT_TRUE(page.exists);
        EXPECT_EQ(page.titleLine(), c.titleLine);
        EXPECT_EQ(page.featLine(), c.featLine);
        EXPECT_EQ(page.hashtags(), c.hashtags);
        // The caller supplies the month's name, while the year comes from the song, here the
        // default 2020.
        EXPECT_EQ(page.description("January"), "Published on January 2020\n\nListen to the single '" + c.song.title +
                                                     "'. Out Now!\n\n" + c.hashtags + "\nOfficial audio by " + c.by +
                                                     ".");
    }
    EXPECT_FALSE(readSinglePage(db(), 1, SongId{999}).exists);

    // The played stretch is drawn anew at each opening, from 10 to 40 percent.
    Rng rng(3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int p = drawPlayedPercent(rng);
        EXPECT_GE(p, 10);
        EXPECT_LE(p, 40);
        seen.insert(p);
    }
    // There are 31 possible values from 10 to 40. More than twenty different ones in 200 draws
    // shows that the draw uses the range and does not stick to a few values; the fixed seed makes
    // the result repeatable.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(DiscographyTest, ChartPositionsCountTheRivalsRows) {
    const int64_t third = addSong({.title = "Third", .feat1 = "Ava"});
    const int64_t tied = addSong({.title = "Tied"});
    const int64_t gone = 9999;
    // The rivals' scores start at 0 for a new career; give the chart real scores.
    for (int i = 1; i <= 100; ++i) db().exec("UPDATE hot SET score = ? WHERE who = 1 AND id = ?", 3'000'000 - 2 * i, -i);
    db().exec("UPDATE hot SET score = 9000000 WHERE who = 1 AND id IN (-1, -2)");
    db().exec("INSERT INTO hot (who, id, score) VALUES (1, ?, 8000000)", third);
    db().exec("INSERT INTO hot (who, id, score) VALUES (1, ?, 2999981)", gone);  // its song no longer exists
    // The same score as the entry whose song is gone, which is expected to stand first. That entry
    // shows no panel yet still takes a place, so Tied comes twelfth: three places, seven rivals,
    // the missing song, then this one.
    db().exec("INSERT INTO hot (who, id, score) VALUES (1, ?, 2999981)", tied);
    db().exec("INSERT INTO hot (who, id, score) VALUES (2, ?, 99000000)", third);  // another slot's chart
    const std::vector<ChartEntry> chart = readChart(db(), 1);
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_EQ(chart[0].position, 3) << "behind two rivals, though the first panel";
    EXPECT_EQ(chart[0].artists, "Lil Test, Ava");
    // -3..-9 score 2999994..2999982, then the missing song's entry, then ours.
    EXPECT_EQ(chart[1].position, 3 + 7 + 2);
    EXPECT_EQ(chart[1].song.title, "Tied");

    // Only the first hundred rows are the chart.
    db().exec("UPDATE hot SET score = 1 WHERE who = 1 AND id = ?", tied);
    ASSERT_EQ(readChart(db(), 1).size(), 1u);
}

TEST_F(DiscographyTest, BestSongsAreTheThirteenMostViewedReleasedSongs) {
    // The views run from 100 to 1500, so S1 and S2 are the two that fall outside the thirteen. The
    // feature and the unreleased song below have far more views and would lead the list if they
    // were let in.
    for (int i = 1; i <= 15; ++i) addSong({.title = "S" + std::to_string(i), .views2 = i * 100});
    addSong({.title = "Feature", .released = 2, .views2 = 1'000'000});
    addSong({.title = "Unreleased", .released = 0, .views2 = 1'000'000});
    const auto best = readBestSongs(db(), 1);
    ASSERT_EQ(best.size(), kBestSongs);
    EXPECT_EQ(best.front().title, "S15");
    EXPECT_EQ(best.back().title, "S3");
}

TEST_F(DiscographyTest, CertificationsAtTheirEdges) {
    struct Case {
        int64_t views;
        CertLevel level;
        // Counts only for platinum; the other levels expect 0.
        int multiple;
    };
    // A unit is 150 views: gold starts at 500,000 units, platinum at one million, diamond at ten
    // million. The multiple is the millions rounded to one decimal and then cut to a whole number,
    // so 1.94 gives 1.9 and 1, while 1.95 gives 2.0 and 2. The level goes by the exact figure:
    // 1,499,999,999 views round to 10.0 and are still platinum.
    const Case cases[] = {
        {0, CertLevel::none, 0},
        {74'999'999, CertLevel::none, 0},
        {75'000'000, CertLevel::gold, 0},
        {149'999'999, CertLevel::gold, 0},
        {150'000'000, CertLevel::platinum, 1},
        {291'000'000, CertLevel::platinum, 1},    // 1,940,000 units
        {292'499'999, CertLevel::platinum, 1},    // just under 1.95 million units
        {292'500'000, CertLevel::platinum, 2},    // 1.95 million units round to 2.0
        {294'000'000, CertLevel::platinum, 2},    // 1,960,000 units
        {299'000'000, CertLevel::platinum, 2},    // 1,993,333 units
        {1'494'000'000, CertLevel::platinum, 10},  // 9,960,000 units
        {1'499'999'999, CertLevel::platinum, 10},
        {1'500'000'000, CertLevel::diamond, 0},
        {90'000'000'000, CertLevel::diamond, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.views);
        const Certification got = certify(c.views);
        EXPECT_EQ(got.level, c.level);
        EXPECT_EQ(got.multiple, c.multiple);
    }
    // Listed: released singles from gold on, most viewed first; never album tracks or features.
    addSong({.title = "Just under", .views2 = 74'999'999});
    addSong({.title = "Gold", .views2 = 75'000'000});
    addSong({.title = "Diamond", .views2 = 1'500'000'000});
    addSong({.title = "Album track", .album = 5, .views2 = 9'000'000'000});
    addSong({.title = "Feature", .released = 2, .views2 = 9'000'000'000});
    addSong({.title = "Waiting", .released = 0, .views2 = 9'000'000'000});
    EXPECT_EQ(songTitles(readCertifiedRows(db(), 1)), (std::vector<std::string>{"Diamond", "Gold"}));
}

TEST_F(DiscographyTest, RecordsOfANewCareerAndOfAGreatOne) {
    db().exec("UPDATE data SET followers = 321 WHERE who = 1");
    auto fresh = readRecords(db(), 1);
    const std::vector<double> world = {6.77e9, 143e6, 66e6, 3.37e6, 27, 219e6};
    for (size_t i = 0; i < kRecordCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fresh[i].world, world[i]);
        EXPECT_FALSE(fresh[i].worldHolder.empty());
    }
    EXPECT_EQ(formatCompact(fresh[0].world, 2, 'K'), "6.77B");
    EXPECT_EQ(formatCompact(fresh[1].world, 2, 'K'), "143.00M");
    // A record with nothing to measure is absent, which differs from a record that stands at zero:
    // the first, third and fourth have no figure here, the second and fifth show 0.
    EXPECT_FALSE(fresh[0].mine);
    EXPECT_EQ(fresh[0].mineHolder, "-");
    EXPECT_EQ(fresh[1].mine, 0.0);
    EXPECT_EQ(fresh[1].mineAfter, " ");
    EXPECT_EQ(fresh[1].mineHolder, "'-'");
    EXPECT_FALSE(fresh[2].mine);
    EXPECT_EQ(fresh[2].mineHolder, "-");
    EXPECT_FALSE(fresh[3].mine);
    EXPECT_EQ(fresh[4].mine, 0.0);
    EXPECT_TRUE(fresh[4].plain);
    EXPECT_EQ(fresh[4].mineHolder, "Lil Test");
    EXPECT_EQ(fresh[5].mine, 321.0);
    EXPECT_EQ(fresh[5].mineHolder, "@liltest");
    EXPECT_EQ(fresh[5].worldHolder.front(), '@');

    // Figures beyond the world's, and an unreleased album that would beat every released one.
    addSong({.title = "Small", .views2 = 999});
    addSong({.title = "Huge", .views2 = 12'345'678'901});
    addSong({.title = "Feature", .released = 2, .views2 = 99'000'000'000});
    // Nine has the better first week and Big the better sales, so the two records must be looked
    // up separately and may name different albums.
    addAlbum(5, "Nine", 1, 3, 9, 900);
    addAlbum(6, "Big", 1, 4, 70'000'000, 80);
    addAlbum(7, "Unreleased", 0, 0, 900'000'000, 900'000'000);
    // These figures are read as stored in the records row, title included; they are not worked out
    // from the songs, whose views differ.
    db().exec("UPDATE records SET views = 150000000, viewst = 'Huge', on100 = 31 WHERE who = 1");
    auto great = readRecords(db(), 1);
    EXPECT_EQ(great[0].mine, 12'345'678'901.0);
    EXPECT_EQ(great[0].mineHolder, "'Huge'");
    EXPECT_EQ(formatCompact(great[0].mine, 2, 'K'), "12.35B");
    EXPECT_EQ(great[1].mine, 150'000'000.0);
    EXPECT_EQ(great[1].mineHolder, "'Huge'");
    EXPECT_EQ(great[2].mine, 70'000'000.0);
    EXPECT_EQ(great[2].mineHolder, "'Big'");
    EXPECT_EQ(great[3].mine, 900.0) << "a first week of 900 beats 80";
    EXPECT_EQ(great[3].mineHolder, "'Nine'");
    EXPECT_EQ(great[4].mine, 31.0);
}

TEST_F(DiscographyTest, VideoTitleSizesGoByBytes) {
    struct Case {
        std::string title;
        TitleSize size;
    };
    // Both sides of each limit: up to 24 bytes is large, 25 to 40 medium, and from 41 on small.
    const Case cases[] = {
        {std::string(24, 'a'), TitleSize::large},
        {std::string(25, 'a'), TitleSize::medium},
        {std::string(40, 'a'), TitleSize::medium},
        {std::string(41, 'a'), TitleSize::small},
        // Twelve letters of two bytes each are 24 bytes; thirteen are 26.
        {"ŻŻŻŻŻŻŻŻŻŻŻŻ", TitleSize::large},
        {"ŻŻŻŻŻŻŻŻŻŻŻŻŻ", TitleSize::medium},
        {titleWithGuests("Night Drive", "Ava Moon", "Bo"), TitleSize::medium},  // 28 bytes
    };
    for (const Case& c : cases) EXPECT_EQ(videoTitleSize(c.title), c.size) << c.title;
}

TEST_F(DiscographyTest, CoversAreTheFilesInTheDocumentsFolderOrTheStandIn) {
    const std::string docs = testDb().dir().string();
    // Each stream is a temporary that closes at the end of its statement, so both files are on
    // disk before the first check. They hold no real picture: only their being there matters.
    for (const char* file : {"single5.jpg", "album7.jpg"}) std::ofstream(testDb().dir() / file) << "jpeg";
    const std::string single5 = std::filesystem::absolute(testDb().dir() / "single5.jpg").string();
    const std::string album7 = std::filesystem::absolute(testDb().dir() / "album7.jpg").string();
    EXPECT_EQ(songCoverPicture(docs, SongId{5}, kSinglesAlbum), single5);
    EXPECT_EQ(songCoverPicture(docs, SongId{5}, AlbumId{7}), album7) << "a track shows its album's cover";
    EXPECT_EQ(songCoverPicture(docs, SongId{6}, kSinglesAlbum), kStandInCover);
    // single5.jpg exists, but a song on an album looks only for the album's cover and does not
    // fall back to its own.
    EXPECT_EQ(songCoverPicture(docs, SongId{5}, AlbumId{8}), kStandInCover);
    EXPECT_EQ(albumCoverPicture(docs, AlbumId{7}), album7);
    EXPECT_EQ(albumCoverPicture(docs, AlbumId{5}), kStandInCover) << "single5.jpg is no album's cover";
}

}  // namespace
}  // namespace versario
