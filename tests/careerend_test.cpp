// Ending a career and renaming the artist: the hall's summary and news under an id of its own,
// every row of the slot gone while the other slots keep theirs, the cover pictures of every album
// and song removed only once the end is written, and the three names stored exactly as typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/readers.h"
#include "rules/careerend.h"
#include "rules/newgame.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

constexpr const char* kCareerTables[] = {"data", "skills", "studio", "songs", "albums", "hot", "stats",
                                         "actions", "records", "news", "vehicles", "houses", "videos", "jail"};

class CareerEndTest : public DbTest {
protected:
    void SetUp() override {
        db().exec("INSERT INTO game (language, tutorial, who, id) VALUES ('en', 0, 1, 0)");
        for (int slot : {1, 2, 3}) start(slot, "Artist " + std::to_string(slot));
    }
    // A new career in slot, as the new-career form writes it (the counter goes up by one).
    void start(int slot, const std::string& name) {
        PinnedRng rng;
        NewCareerForm form;
        form.nickname = name;
        form.fullName = name + " Full";
        form.death = {2061, 17};
        ASSERT_EQ(NewGame(db(), slot, Lang::en, form, rng), NewGameResult::ok);
    }
    int64_t counter() { return db().scalarInt("SELECT id FROM game", -1); }
    int64_t song(int slot, int album, int released) {
        db().exec("INSERT INTO songs (who, title, album, released) VALUES (?, 'Song', ?, ?)", slot, album, released);
        return db().scalarInt("SELECT max(id) FROM songs", 0);
    }
    int64_t album(int slot, int released, int year) {
        const int64_t id = db().scalarInt("SELECT max(id) FROM albums", 1) + 1;
        db().exec("INSERT INTO albums (who, id, name, released, type, month, year) VALUES (?, ?, 'LP', ?, 2, 3, ?)", slot,
                  id, released, year);
        return id;
    }
    void news(int slot, const std::string& message) {
        db().exec("INSERT INTO news (who, message, month, year) VALUES (?, ?, 5, 2021)", slot, message);
    }
    int64_t rows(const char* table, int slot) {
        return db().scalarInt(std::string("SELECT count(*) FROM ") + table + " WHERE who = ?", -1, slot);
    }
    // Every row every slot but one holds, and the game row.
    std::string othersThan(int slot) {
        std::string out;
        for (const char* table : kCareerTables)
            db().query(std::string("SELECT * FROM ") + table + " WHERE who != ? ORDER BY rowid",
                       [&](SQLite::Statement& st) {
                           out += table;
                           for (int i = 0; i < st.getColumnCount(); ++i) out += "|" + st.getColumn(i).getString();
                           out += "\n";
                       },
                       slot);
        db().query("SELECT * FROM game", [&](SQLite::Statement& st) {
            for (int i = 0; i < st.getColumnCount(); ++i) out += "|" + st.getColumn(i).getString();
        });
        return out;
    }
    std::filesystem::path file(const std::string& name) { return testDb().dir() / name; }
    void touch(const std::string& name) { std::ofstream(file(name)) << "jpeg"; }
    std::string dir() { return testDb().dir().string(); }
    std::vector<std::string> newsOf(int64_t id) {
        std::vector<std::string> out;
        for (const HistoryNews& n : readHistoryNews(db(), static_cast<int>(id))) out.push_back(n.message);
        return out;
    }
};

TEST_F(CareerEndTest, EndingWritesTheSummaryAndNewsAndEmptiesOnlyThatSlot) {
    db().exec("UPDATE data SET cash = 4321, followers = 77, year = 2034, birth = 2002, jail = 3, deathreason = 'Age' "
              "WHERE who = 2");
    song(2, 1, 1);
    song(2, 1, 1);
    song(2, 1, 0);  // unreleased: not counted
    song(2, 1, 2);  // a feature on another artist's song: not counted
    const int64_t lp = album(2, 1, 2030);
    song(2, static_cast<int>(lp), 1);  // on the album: not a single
    album(2, 0, 0);                    // unreleased
    song(1, 1, 1);                     // another slot's
    news(2, "First news");
    news(2, "Second news");
    news(1, "Slot one news");
    db().exec("INSERT INTO videos (who, id, title) VALUES (2, 1, 'Clip')");
    const std::string others = othersThan(2);
    const int64_t counterBefore = counter();

    const EndedCareer ended = endCareer(db(), 2, dir());
    ASSERT_TRUE(ended.written);
    EXPECT_EQ(ended.historyId, counterBefore);

    const auto career = readHistoryCareer(db(), static_cast<int>(ended.historyId));
    ASSERT_TRUE(career);
    EXPECT_EQ(career->name, "Artist 2");
    EXPECT_EQ(career->fullname, "Artist 2 Full");
    EXPECT_EQ(career->cash, 4321);
    EXPECT_EQ(career->followers, 77);
    EXPECT_EQ(career->year, 2034);
    EXPECT_EQ(career->age, 32);
    EXPECT_EQ(career->deathyear, 2061);
    EXPECT_EQ(career->deathWeek, 17);
    EXPECT_EQ(career->deathreason, "Age");
    EXPECT_EQ(career->jail, Career::dead);
    EXPECT_EQ(career->singles, 2);
    EXPECT_EQ(career->albums, 1);
    EXPECT_EQ(newsOf(ended.historyId), (std::vector<std::string>{"Second news", "First news"}));

    for (const char* table : kCareerTables) EXPECT_EQ(rows(table, 2), 0) << table;
    EXPECT_EQ(othersThan(2), others);  // the other slots and game untouched
    EXPECT_EQ(counter(), counterBefore);
}

// The counter names the career started last; a second career ended before any new one starts must
// not take the first one's page.
TEST_F(CareerEndTest, HistoryIdIsTheCounterUnlessTheHallHoldsIt) {
    struct Case {
        int64_t counter;
        std::vector<int64_t> hall;
        int64_t expected;
    };
    const Case cases[] = {
        {5, {}, 5},
        {5, {1, 2, 4}, 5},
        {5, {5}, 6},
        {5, {9, 5, 3}, 10},
        {0, {0}, 1},
    };
    for (const Case& c : cases) {
        db().exec("DELETE FROM dataHistory");
        db().exec("UPDATE game SET id = ?", c.counter);
        for (int64_t id : c.hall) db().exec("INSERT INTO dataHistory (id, name) VALUES (?, 'Old')", id);
        EXPECT_EQ(historyIdForEndedCareer(db()), c.expected) << "counter " << c.counter;
    }
}

TEST_F(CareerEndTest, TwoCareersEndedInARowEachKeepTheirOwnPageAndNews) {
    news(2, "News of two");
    news(1, "News of one");
    const EndedCareer two = endCareer(db(), 2, dir());
    const EndedCareer one = endCareer(db(), 1, dir());
    ASSERT_TRUE(two.written);
    ASSERT_TRUE(one.written);
    EXPECT_NE(two.historyId, one.historyId);
    EXPECT_EQ(readHistoryCareer(db(), static_cast<int>(two.historyId))->name, "Artist 2");
    EXPECT_EQ(readHistoryCareer(db(), static_cast<int>(one.historyId))->name, "Artist 1");
    EXPECT_EQ(newsOf(two.historyId), std::vector<std::string>{"News of two"});
    EXPECT_EQ(newsOf(one.historyId), std::vector<std::string>{"News of one"});
    EXPECT_EQ(rows("data", 3), 1);

    // The next career's counter is the id the second one was given: it too gets a page of its own.
    start(2, "Third");
    EXPECT_EQ(counter(), one.historyId);
    const EndedCareer three = endCareer(db(), 2, dir());
    EXPECT_EQ(three.historyId, one.historyId + 1);
    EXPECT_EQ(readHistoryCareer(db(), static_cast<int>(three.historyId))->name, "Third");
    EXPECT_EQ(readHistoryCareer(db(), static_cast<int>(one.historyId))->name, "Artist 1");
    EXPECT_EQ(readHistoryCareers(db()).size(), 3u);
}

TEST_F(CareerEndTest, EveryAlbumAndSongCoverOfTheSlotIsRemoved) {
    const int64_t released = album(2, 1, 2030);
    const int64_t unreleased = album(2, 0, 0);
    const int64_t single = song(2, 1, 1);
    const int64_t draft = song(2, 1, 0);
    const int64_t moved = song(2, static_cast<int>(unreleased), 0);  // a single later moved onto an album
    const int64_t otherAlbum = album(1, 0, 0);
    const int64_t otherSong = song(1, 1, 0);
    const std::vector<std::string> gone = {
        "album" + std::to_string(released) + ".jpg", "album" + std::to_string(unreleased) + ".jpg",
        "single" + std::to_string(single) + ".jpg", "single" + std::to_string(draft) + ".jpg",
        "single" + std::to_string(moved) + ".jpg"};
    const std::vector<std::string> kept = {"album" + std::to_string(otherAlbum) + ".jpg",
                                           "single" + std::to_string(otherSong) + ".jpg", "album1.jpg", "photo.jpg"};
    for (const auto& name : gone) touch(name);
    for (const auto& name : kept) touch(name);

    ASSERT_TRUE(endCareer(db(), 2, dir()).written);
    for (const auto& name : gone) EXPECT_FALSE(std::filesystem::exists(file(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(file(name))) << name;
    // Missing files are no fault, and another slot's end removes its own.
    ASSERT_TRUE(endCareer(db(), 1, dir()).written);
    EXPECT_FALSE(std::filesystem::exists(file(kept[0])));
    EXPECT_FALSE(std::filesystem::exists(file(kept[1])));
}

// A failed end keeps the career whole, its pictures included, and writes nothing to the hall.
TEST_F(CareerEndTest, FailedEndKeepsCareerAndCovers) {
    allowDbErrors();
    const int64_t single = song(2, 1, 0);
    touch("single" + std::to_string(single) + ".jpg");
    news(2, "Kept");
    db().exec("DROP TABLE videos");  // the last deletes fail

    const EndedCareer ended = endCareer(db(), 2, dir());
    EXPECT_FALSE(ended.written);
    EXPECT_EQ(rows("data", 2), 1);
    EXPECT_EQ(rows("news", 2), 1);
    EXPECT_EQ(rows("songs", 2), 1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM dataHistory", -1), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM newsHistory", -1), 0);
    EXPECT_TRUE(std::filesystem::exists(file("single" + std::to_string(single) + ".jpg")));
}

TEST_F(CareerEndTest, EndingAnEmptySlotWritesNothing) {
    ASSERT_TRUE(endCareer(db(), 2, dir()).written);
    EXPECT_FALSE(endCareer(db(), 2, dir()).written);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM dataHistory", -1), 1);
}

TEST_F(CareerEndTest, NamesAreStoredExactlyAsTypedInTheirSlotOnly) {
    const char* columns[] = {"name", "nick", "signature"};
    const ArtistName fields[] = {ArtistName::stage, ArtistName::social, ArtistName::signature};
    const std::string texts[] = {"Lil \"Big\" O'Neil", "", "'; DROP TABLE data; --", "  Łódź Żółć  ", "%s {0} \\n"};
    for (int f = 0; f < 3; ++f) {
        const std::string before = db().scalarText(std::string("SELECT ") + columns[f] + " FROM data WHERE who = 1", "?");
        for (const std::string& text : texts) {
            ASSERT_TRUE(renameArtist(db(), 2, fields[f], text));
            EXPECT_EQ(db().scalarText(std::string("SELECT ") + columns[f] + " FROM data WHERE who = 2", "?"), text)
                << columns[f];
            EXPECT_EQ(db().scalarText(std::string("SELECT ") + columns[f] + " FROM data WHERE who = 1", "?"), before);
        }
    }
    const OptionsView view = readOptionsView(db(), 2);
    EXPECT_TRUE(view.found);
    EXPECT_EQ(view.name, texts[4]);
    EXPECT_EQ(view.nick, texts[4]);
    EXPECT_EQ(view.signature, texts[4]);
    EXPECT_EQ(view.deathYear, 2061);
    EXPECT_EQ(view.deathWeek, 17);
    // An empty stage name goes into the hall as it is.
    renameArtist(db(), 2, ArtistName::stage, "");
    EXPECT_EQ(readHistoryCareer(db(), static_cast<int>(endCareer(db(), 2, dir()).historyId))->name, "");
}

}  // namespace
}  // namespace versario
