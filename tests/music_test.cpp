// The music tab's reads and album creation: the songs line with its featured artists, the label
// panel's contract counts and states, album ids over every slot and the album list's two orders,
// and the songs a remix can be made of.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rules/albumcreation.h"
#include "rules/labelcontract.h"
#include "rules/musictab.h"
#include "rules/remixchoices.h"
#include "testdb.h"

namespace versario {
namespace {

class MusicTest : public DbTest {
protected:
    void SetUp() override {
        for (int slot : {1, 2, 3}) {
            addCareerRow(db(), slot, "Artist " + std::to_string(slot));
            addSinglesAlbum(slot);
        }
    }
    void addSinglesAlbum(int slot) {
        db().exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, time, "
                  "firstWeek, firstMonth, promo, label) VALUES (?, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                  slot);
    }
    void addAlbum(int slot, int64_t id, const std::string& name, AlbumType type, int released, int year, int time,
                  int label) {
        db().exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, time, "
                  "firstWeek, firstMonth, promo, label) VALUES (?, ?, ?, ?, ?, 1, ?, 0, 0, 0, 0, ?, 0, 0, 0, ?)",
                  slot, id, name, released, codeValue(type), year, time, label);
    }
    struct Song {
        int slot = 1;
        std::string title = "Song";
        int64_t album = 1;
        std::string feat1 = "-", feat2 = "-";
        double quality = 20;
        std::string grade = "3";
        SongState state = SongState::unreleased;
        int label = 0;
    };
    SongId addSong(const Song& s) {
        db().exec("INSERT INTO songs (who, id, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (?, NULL, ?, 'Latin Trap', ?, 100, 0, 1.5, ?, 1, ?, 1, ?, ?, 0, 0, 0, 0, ?, 0, ?, 1, 0)",
                  s.slot, s.title, s.album, s.feat1, s.feat2, s.quality, codeValue(s.state), s.grade, s.label);
        return SongId{db().scalarInt("SELECT last_insert_rowid()", 0)};
    }
    void signWith(int slot, int label, int lp, int ep, int singles) {
        db().exec("UPDATE data SET label = ?, lp = ?, ep = ?, singles = ? WHERE who = ?", label, lp, ep, singles, slot);
    }
};

TEST(MusicTitles, FeaturedArtistsAsTheListShowsThem) {
    struct Case {
        const char* title;
        const char* feat1;
        const char* feat2;
        const char* shown;
    } cases[] = {
        {"Night Drive", "-", "-", "Night Drive"},
        {"Night Drive", "Lil Pesto", "-", "Night Drive (ft. Lil Pesto)"},
        {"Night Drive", "Lil Pesto", "MC Vento", "Night Drive (ft. Lil Pesto, MC Vento)"},
        // A second artist without a first is never shown.
        {"Night Drive", "-", "MC Vento", "Night Drive"},
        {"", "Lil Pesto", "-", " (ft. Lil Pesto)"},
        {"Dollar $ign, Pt. 2", "D'Angelo K", "$ilver", "Dollar $ign, Pt. 2 (ft. D'Angelo K, $ilver)"},
    };
    for (const auto& c : cases) EXPECT_EQ(titleWithFeatures(c.title, c.feat1, c.feat2), c.shown) << c.title;
}

TEST(MusicTitles, StudioQualityWithItsPercent) {
    EXPECT_EQ(qualityText(20), "20%");
    EXPECT_EQ(qualityText(1), "1%");
    EXPECT_EQ(qualityText(1.4), "1.4%");
    EXPECT_EQ(qualityText(1.2000000000000002), "1.2%");
    EXPECT_EQ(qualityText(140), "140%");
    // A damaged file's quality is shown held to a thousand per cent.
    EXPECT_EQ(qualityText(1e300), "1000%");
    EXPECT_EQ(qualityText(std::numeric_limits<double>::infinity()), "1000%");
    EXPECT_EQ(qualityText(std::nan("")), "0%");
}

TEST_F(MusicTest, TabListsTheSlotsUnreleasedSongsNewestFirst) {
    addSong({.title = "Old", .feat1 = "Lil Pesto", .quality = 1.4, .grade = "2"});
    addSong({.title = "Out", .state = SongState::released});
    addSong({.title = "Guest", .state = SongState::feature});
    addSong({.slot = 2, .title = "Other slot"});
    const SongId newest = addSong({.title = "New", .feat1 = "A", .feat2 = "B", .quality = 100, .grade = "7"});

    const MusicTabView v = readMusicTab(db(), 1, Lang::en);
    ASSERT_TRUE(v.exists);
    ASSERT_EQ(v.songs.size(), 2u);
    EXPECT_EQ(v.songs[0].id, newest);
    EXPECT_EQ(v.songs[0].title, "New (ft. A, B)");
    EXPECT_EQ(v.songs[0].quality, "100%");
    EXPECT_EQ(v.songs[0].grade, 7);
    EXPECT_EQ(v.songs[1].title, "Old (ft. Lil Pesto)");
    EXPECT_EQ(v.songs[1].quality, "1.4%");
    EXPECT_EQ(v.songs[1].grade, 2);
}

TEST_F(MusicTest, TabOfAnEmptySlotAndDamagedGrades) {
    EXPECT_TRUE(readMusicTab(db(), 1, Lang::en).songs.empty());
    EXPECT_FALSE(readMusicTab(db(), 0, Lang::en).exists);
    // A grade outside 1..7 (never written by the game) still names one of the seven pictures.
    addSong({.grade = "0"});
    addSong({.grade = "12"});
    const MusicTabView v = readMusicTab(db(), 1, Lang::en);
    ASSERT_EQ(v.songs.size(), 2u);
    EXPECT_EQ(v.songs[0].grade, 7);
    EXPECT_EQ(v.songs[1].grade, 1);
}

TEST_F(MusicTest, ContractCountsOnlyReleasesUnderTheCurrentLabel) {
    const int rico = 2, amy = 4;
    // Under Rico: an EP, an LP, a double LP (counts as an LP) and two singles.
    addAlbum(1, 2, "EP", AlbumType::ep, 1, 2020, 3, rico);
    addAlbum(1, 3, "LP", AlbumType::lp, 1, 2020, 2, rico);
    addAlbum(1, 4, "2LP", AlbumType::doubleLp, 1, 2021, 1, rico);
    addSong({.state = SongState::released, .label = rico});
    addSong({.state = SongState::released, .label = rico});
    // Not counted: an album track, work released under another label or independently, work not
    // out yet (label 0), and another slot's releases under the same label.
    addSong({.album = 3, .state = SongState::released, .label = rico});
    addAlbum(1, 5, "Amy LP", AlbumType::lp, 1, 2019, 9, amy);
    addSong({.state = SongState::released, .label = amy});
    addSong({.state = SongState::released, .label = 1});
    addAlbum(1, 6, "Unreleased EP", AlbumType::ep, 0, 0, 0, 0);
    addSong({});
    addAlbum(2, 7, "Other slot", AlbumType::lp, 1, 2020, 1, rico);
    addSong({.slot = 2, .state = SongState::released, .label = rico});

    const ContractCounts rc = contractCounts(db(), 1, rico);
    EXPECT_EQ(rc.lps, 2);
    EXPECT_EQ(rc.eps, 1);
    EXPECT_EQ(rc.singles, 2);
    const ContractCounts ac = contractCounts(db(), 1, amy);
    EXPECT_EQ(ac.lps, 1);
    EXPECT_EQ(ac.eps, 0);
    EXPECT_EQ(ac.singles, 1);
}

TEST_F(MusicTest, LabelPanelStates) {
    const int rico = 2;
    addAlbum(1, 2, "LP", AlbumType::lp, 1, 2020, 1, rico);
    addAlbum(1, 3, "EP", AlbumType::ep, 1, 2020, 1, rico);
    for (int i = 0; i < 3; ++i) addSong({.state = SongState::released, .label = rico});
    struct Case {
        int label, lp, ep, singles;
        bool shown, enabled, mark;
        const char* line;
    } cases[] = {
        {1, 0, 0, 0, false, true, false, ""},
        {rico, 2, 1, 5, true, false, false, "• LP: 1/2      • EP: 1/1      • Singles: 3/5"},
        {rico, 1, 2, 3, true, false, false, "• LP: 1/1      • EP: 1/2      • Singles: 3/3"},
        {rico, 1, 1, 4, true, false, false, "• LP: 1/1      • EP: 1/1      • Singles: 3/4"},
        {rico, 1, 1, 3, true, true, true, "• LP: 1/1      • EP: 1/1      • Singles: 3/3"},
        // Targets of nothing are met from the start.
        {rico, 0, 0, 0, true, true, true, "• LP: 1/0      • EP: 1/0      • Singles: 3/0"},
        // A value that names no label is taken as being independent.
        {99, 4, 4, 4, false, true, false, ""},
    };
    for (const auto& c : cases) {
        signWith(1, c.label, c.lp, c.ep, c.singles);
        const LabelPanel p = readLabelPanel(db(), 1, Lang::en);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(p.signedUp, c.shown);
        EXPECT_EQ(p.enabled, c.enabled);
        EXPECT_EQ(p.fulfilled, c.mark);
        EXPECT_EQ(p.contractLine, c.line);
        EXPECT_EQ(p.name, c.shown ? "Rico Label" : "Independent");
    }
}

TEST_F(MusicTest, LabelPanelInThePlayersLanguage) {
    EXPECT_EQ(readLabelPanel(db(), 1, Lang::de).name, "Unabhängig");
    signWith(1, 2, 2, 1, 5);
    EXPECT_EQ(readLabelPanel(db(), 1, Lang::es).contractLine, "• LP: 0/2      • EP: 0/1      • Sencillos: 0/5");
    EXPECT_EQ(readLabelPanel(db(), 1, Lang::pl).contractLine, "• LP: 0/2      • EP: 0/1      • Single: 0/5");
    EXPECT_EQ(readMusicTab(db(), 1, Lang::fr).label.name, "Rico Label");
}

TEST_F(MusicTest, AlbumIdsRunOverEverySlot) {
    // A new career's first album follows the singles.
    const auto first = createAlbum(db(), 1, AlbumType::ep, "First").id;
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, AlbumId{2});
    // After an album with id 9 in slot 2, slot 1 goes on from 10; two in a row are consecutive.
    addAlbum(2, 9, "Theirs", AlbumType::lp, 1, 2020, 4, 1);
    EXPECT_EQ(nextAlbumId(db()), AlbumId{10});
    EXPECT_EQ(createAlbum(db(), 1, AlbumType::lp, "Second").id, AlbumId{10});
    EXPECT_EQ(createAlbum(db(), 3, AlbumType::doubleLp, "Third").id, AlbumId{11});

    // The row as stored: the slot, the title as typed, unreleased, the type, and nothing else yet.
    std::string row;
    db().query("SELECT * FROM albums WHERE id = 10", [&](SQLite::Statement& st) {
        for (int i = 0; i < st.getColumnCount(); ++i) row += st.getColumn(i).getString() + "|";
    });
    EXPECT_EQ(row, "1|10|Second|0|2|0|0|0|0|0|0|0|0|0|0|0|");
}

TEST_F(MusicTest, AlbumIdOfAFileWithoutAnyAlbumStaysAboveTheSingles) {
    db().exec("DELETE FROM albums");
    EXPECT_EQ(createAlbum(db(), 1, AlbumType::ep, "Alone").id, AlbumId{2});
}

TEST_F(MusicTest, AlbumTitlesAreStoredAsTyped) {
    struct Case {
        std::string title;
        bool stored;
    } cases[] = {
        {"", false},
        {"   ", true},
        {"Ça va, 'Dollar$' \"Remix\" ; DROP TABLE albums", true},
        {"Untitled", true},
    };
    for (const auto& c : cases) {
        const int64_t before = db().scalarInt("SELECT COUNT(*) FROM albums", -1);
        const auto id = createAlbum(db(), 1, AlbumType::ep, c.title).id;
        EXPECT_EQ(id.has_value(), c.stored) << "[" << c.title << "]";
        EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM albums", -1), before + (c.stored ? 1 : 0));
        if (id) {
            EXPECT_EQ(db().scalarText("SELECT name FROM albums WHERE id = ?", "?", static_cast<int64_t>(*id)), c.title);
        }
    }
}

std::vector<std::string> textsOf(const std::vector<AlbumListLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

TEST_F(MusicTest, AlbumListInItsTwoOrders) {
    // Made in this order; released ones 10, 2 and 1 weeks ago (time 10 sorts after 2 as a number,
    // before it as a text).
    addAlbum(1, 2, "Oldest out", AlbumType::lp, 1, 2019, 10, 1);
    addAlbum(1, 3, "Not yet", AlbumType::ep, 0, 0, 0, 0);
    addAlbum(1, 4, "Middle", AlbumType::ep, 1, 2020, 2, 1);
    addAlbum(1, 5, "Also not yet", AlbumType::doubleLp, 0, 0, 0, 0);
    addAlbum(1, 6, "Newest out", AlbumType::lp, 1, 2021, 1, 1);
    addAlbum(2, 7, "Other slot", AlbumType::lp, 1, 2021, 1, 1);

    EXPECT_EQ(textsOf(readAlbumList(db(), 1, AlbumListOrder::newestReleaseFirst)),
              (std::vector<std::string>{"Newest out (2021)", "Middle (2020)", "Oldest out (2019)", "Not yet (-)",
                                        "Also not yet (-)"}));
    EXPECT_EQ(textsOf(readAlbumList(db(), 1, AlbumListOrder::creationOrder)),
              (std::vector<std::string>{"Oldest out (2019)", "Not yet (-)", "Middle (2020)", "Also not yet (-)",
                                        "Newest out (2021)"}));
    // The singles never show; a slot with nothing else shows nothing.
    EXPECT_TRUE(readAlbumList(db(), 3, AlbumListOrder::newestReleaseFirst).empty());
}

TEST_F(MusicTest, RemixChoices) {
    addAlbum(1, 2, "Night Drive", AlbumType::ep, 1, 2031, 3, 1);
    addAlbum(1, 3, "Next one", AlbumType::lp, 0, 0, 0, 0);
    const SongId single = addSong({.title = "Solo", .state = SongState::released});
    addSong({.title = "Full", .feat1 = "A", .feat2 = "B", .state = SongState::released});
    const SongId track = addSong({.title = "Track", .album = 2, .feat1 = "A", .state = SongState::released});
    addSong({.title = "Guest spot", .state = SongState::feature});
    addSong({.title = "Not out", .album = 3});
    // A released remix with a slot still empty comes back, its name with one more " (Remix)".
    const SongId remix = addSong({.title = "Solo (Remix)", .feat1 = "A", .state = SongState::released});
    // An album row missing (a damaged file): the title once more.
    const SongId lost = addSong({.title = "Lost", .album = 40, .state = SongState::released});
    addSong({.slot = 2, .title = "Other slot", .state = SongState::released});

    const auto choices = readRemixChoices(db(), 1);
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].id, lost);
    EXPECT_EQ(choices[0].subline, "Lost");
    EXPECT_EQ(choices[1].id, remix);
    EXPECT_EQ(choices[1].title, "Solo (Remix)");
    EXPECT_EQ(choices[1].subline, "Solo (Remix)");
    EXPECT_EQ(choices[2].id, track);
    EXPECT_EQ(choices[2].title, "Track");
    EXPECT_EQ(choices[2].subline, "Night Drive (2031)");
    EXPECT_EQ(choices[3].id, single);
    EXPECT_EQ(choices[3].subline, "Solo");

    // A song released since the chooser was last read is there the next time.
    db().exec("UPDATE songs SET released = 1 WHERE title = 'Not out'");
    const auto again = readRemixChoices(db(), 1);
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[2].title, "Not out");
    EXPECT_EQ(again[2].subline, "Not out") << "its album has no year yet";
}

}  // namespace
}  // namespace versario
