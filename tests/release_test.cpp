// Putting music out: releasing singles and albums under contracts, promotion prices and luck,
// music videos, feature requests and signing with a record label, as rules over a save file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/directors.h"
#include "data/featroster.h"
#include "data/labels.h"
#include "data/promotiers.h"
#include "data/readers.h"
#include "rules/featrequests.h"
#include "rules/labelsigning.h"
#include "rules/musicvideo.h"
#include "rules/promotion.h"
#include "rules/release.h"
#include "rules/rng.h"
#include "testdb.h"

namespace versario {
namespace {

// Label 2 is the contract partner in most of the label cases. As the tests below pin it, it asks
// for a rating of 23 and 15,000 views, grants 2 LPs, 1 EP and 5 singles, and advances 200 for a
// single, 400 for an EP and 500 for an LP.
constexpr int kRico = 2;

// Two careers, so a rule that forgets the slot touches the other one and shows here.
class ReleaseTest : public DbTest {
protected:
    // Both slots get skills averaging 50 and an album 1 named 'Single', which is where songs that
    // belong to no real album are filed. The date and the cash of 1000 go to slot 1 alone, so slot
    // 2 keeps a balance of 0 that a later test compares against.
    void SetUp() override {
        for (int slot : {1, 2}) {
            addCareerRow(db(), slot, slot == 1 ? "Kay Test" : "Other Slot");
            db().exec("INSERT INTO skills VALUES (?, 40, 60, 50, 50)", slot);
            db().exec("INSERT INTO albums VALUES (?, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)", slot);
        }
        // The third week of March 2031.
        setData("week = 11, year = 2031, cash = 1000");
    }
    // The assignments are pasted into the statement so that one call can set several columns at
    // once; only the slot number is bound as a parameter.
    void setData(const std::string& assignments, int slot = 1) {
        // Test-only: the assignments are literals written in this file.
        db().exec("UPDATE data SET " + assignments + " WHERE who = ?", slot);
    }
    // Writes the contract straight into the career row, past the rating and view checks of
    // signLabel, so a release test can start under a label without earning it. The arguments run
    // LP, EP, singles, the same order as the case tables use.
    void signWith(int label, int lp, int ep, int singles) {
        db().exec("UPDATE data SET label = ?, lp = ?, ep = ?, singles = ? WHERE who = 1", label, lp, ep, singles);
    }
    // The fallback of -1 keeps a read that finds nothing from passing for a legitimate 0, which
    // many of these checks expect.
    int64_t dataInt(const std::string& column) {
        return db().scalarInt("SELECT " + column + " FROM data WHERE who = 1", -1);
    }
    int64_t songInt(int64_t id, const std::string& column) {
        return db().scalarInt("SELECT " + column + " FROM songs WHERE id = ?", -1, static_cast<long long>(id));
    }
    double songReal(int64_t id, const std::string& column) {
        return db().scalar("SELECT " + column + " FROM songs WHERE id = ?", -1, static_cast<long long>(id));
    }
    // A song of slot 1; released ones carry their own stamps (week 3 of 2030, label label).
    int64_t addSong(const std::string& title, int64_t album, int released = 0, int label = 0, int64_t album2 = 0,
                    double luck = 1.5, int power = 100) {
        // The released value is stored as given: 0 is waiting, 1 is out, 2 is a guest feature. Any
        // non-zero value also gets the stamp week 3 of 2030, which differs from the fixture's week
        // 11 of 2031, so a test can tell a kept stamp from a fresh one. An album2 of 0 means the
        // song stands on no second album.
        db().exec("INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                  "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                  "VALUES (1, ?, 'Rap', ?, ?, 0, ?, '-', 1, '-', 1, 20, ?, 0, ?, ?, 0, 3, 0, ?, 1, ?)",
                  title, static_cast<long long>(album), power, luck, released, released ? 3 : 0,
                  released ? 2030 : 0, label, static_cast<long long>(album2));
        // The row id is read on the same connection directly after the insert; another insert in
        // between would make it name the wrong song.
        return db().raw().getLastInsertRowid();
    }
    // An album of slot 1 with n songs of its own.
    int64_t addAlbum(AlbumType type, int songs, int released = 0, int label = 0) {
        // Ids continue from the highest in the table, whichever slot owns it. SetUp leaves album 1
        // in place, so the first album added in a test is number 2.
        const int64_t id = db().scalarInt("SELECT max(id) FROM albums", 1) + 1;
        db().exec("INSERT INTO albums VALUES (1, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?)",
                  static_cast<long long>(id), "Album " + std::to_string(id), released, codeValue(type), label);
        // The tracks take the album's released flag and label, so an album added as released looks
        // as if it had come out whole. Their album column holds the new id and not 1, which keeps
        // them out of the count of singles. Tests that need particular tracks pass 0 and add their
        // own.
        for (int i = 0; i < songs; ++i) addSong("Track " + std::to_string(i + 1), id, released, label);
        return id;
    }
    int64_t newsCount() { return db().scalarInt("SELECT COUNT(*) FROM news WHERE who = 1", -1); }
    // News is picked by descending id, so this is the message inserted last, whatever week it
    // carries.
    std::string lastNews() {
        return db().scalarText("SELECT message FROM news WHERE who = 1 ORDER BY id DESC LIMIT 1", "");
    }
    // Draws are scripted: a test pushes the numbers a rule will ask for, in the order it asks, and
    // the rule takes them instead of random ones.
    PinnedRng rng{true};
};

// --- releases ----------------------------------------------------------------------------------

TEST_F(ReleaseTest, ContractQuotasRefuseOnlyAFullKind) {
    // One enum covers singles and the three album types, so a single table can drive both
    // releaseSingle and releaseAlbum.
    enum Kind { single, ep, lp, doubleLp };
    struct Case {
        const char* what;
        Kind kind;
        int label;
        int lp, ep, singles;  // the contract's totals
        int releasedLps, releasedEps, releasedSingles;
        ReleaseOutcome expected;
        const char* message;
    } cases[] = {
        {"single, open quota", single, kRico, 2, 1, 5, 0, 0, 4, ReleaseOutcome::released, ""},
        {"single, full quota", single, kRico, 2, 1, 5, 0, 0, 5, ReleaseOutcome::contractFull,
         "Error: Singles (contract full)"},
        {"EP, open quota", ep, kRico, 2, 1, 5, 0, 0, 0, ReleaseOutcome::released, ""},
        {"EP, full quota", ep, kRico, 2, 1, 5, 0, 1, 0, ReleaseOutcome::contractFull, "Error: EP (contract full)"},
        {"LP, open quota", lp, kRico, 2, 1, 5, 1, 0, 0, ReleaseOutcome::released, ""},
        {"LP, full quota", lp, kRico, 2, 1, 5, 2, 0, 0, ReleaseOutcome::contractFull, "Error: LP (contract full)"},
        {"2LP, open quota", doubleLp, kRico, 2, 1, 5, 1, 0, 0, ReleaseOutcome::released, ""},
        {"2LP, full LP quota", doubleLp, kRico, 2, 1, 5, 2, 0, 0, ReleaseOutcome::contractFull,
         "Error: LP (contract full)"},
        {"albums beside full singles", lp, kRico, 2, 1, 5, 0, 0, 5, ReleaseOutcome::released, ""},
        {"independent never checks", single, kIndependentLabel, 0, 0, 0, 0, 0, 9, ReleaseOutcome::released, ""},
    };
    // Each case starts from no songs, only the two 'Single' albums and 1000 in cash, because an
    // accepted release in an earlier case has used quota and paid an advance. News is left to pile
    // up, which is why the count is taken afresh before each release.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM songs");
        db().exec("DELETE FROM albums WHERE id > 1");
        signWith(c.label, c.lp, c.ep, c.singles);
        setData("cash = 1000");
        // Earlier releases are planted as rows, because the quota is counted from what is released
        // under the label. With 4 Rico singles and the one under another label the total is 5, so
        // the open-quota case would be refused if the foreign single were counted.
        for (int i = 0; i < c.releasedSingles; ++i) addSong("Old", 1, 1, c.label);
        // LPs and 2LPs alternate, so two earlier releases are one of each. Against a quota of 2
        // LPs that is full, which proves that both types draw on the same LP quota.
        for (int i = 0; i < c.releasedLps; ++i) addAlbum(i % 2 ? AlbumType::doubleLp : AlbumType::lp, 8, 1, c.label);
        for (int i = 0; i < c.releasedEps; ++i) addAlbum(AlbumType::ep, 2, 1, c.label);
        // Releases under another label never count.
        addSong("Elsewhere", 1, 1, c.label == kRico ? 3 : kRico);
        const int64_t before = newsCount();

        ReleaseResult r;
        // One draw is queued for the choice of the news text.
        rng.pushInt(0);
        bool releasedNow = false;
        // The candidate is added only now, unreleased, so it plays no part in the counts planted
        // above.
        if (c.kind == single) {
            const int64_t song = addSong("New", 1);
            r = releaseSingle(db(), 1, SongId{song}, Lang::en, rng);
            releasedNow = songInt(song, "released") == 1;
        } else {
            const AlbumType type = c.kind == ep ? AlbumType::ep : c.kind == lp ? AlbumType::lp : AlbumType::doubleLp;
            // The type's minimum track count is used so that a refusal can only come from the
            // contract, not from an album that is too short.
            const int64_t album = addAlbum(type, albumTypeRange(type).minTracks);
            r = releaseAlbum(db(), 1, AlbumId{album}, Lang::en, rng);
            releasedNow = db().scalarInt("SELECT released FROM albums WHERE id = ?", -1, static_cast<long long>(album)) == 1;
        }
        EXPECT_EQ(r.outcome, c.expected);
        EXPECT_EQ(releasedNow, c.expected == ReleaseOutcome::released);
        // The text is built from the kind in the result, not from the type requested: a 2LP
        // refused for want of quota reports LP. The untouched cash shows that no advance was paid.
        if (c.expected == ReleaseOutcome::contractFull) {
            EXPECT_EQ(contractFullText(r.kind), c.message);
            EXPECT_EQ(newsCount(), before) << "a refused release writes nothing";
            EXPECT_EQ(dataInt("cash"), 1000);
        }
        // A refused release may leave its queued number undrawn; a fresh generator stops it from
        // reaching the next case.
        rng = PinnedRng(true);
    }
}

// Both ends of every type's range, and the contract checked before the track count.
TEST_F(ReleaseTest, TrackRangesAtTheirEdges) {
    // Each type is tried one track below its range, at both ends and one above. The ranges meet
    // without a gap: 7 tracks are still an EP and 8 already an LP, 29 are an LP and 30 a 2LP.
    struct Case {
        AlbumType type;
        int tracks;
        bool accepted;
    } cases[] = {
        {AlbumType::ep, 1, false},       {AlbumType::ep, 2, true},        {AlbumType::ep, 7, true},
        {AlbumType::ep, 8, false},       {AlbumType::lp, 7, false},       {AlbumType::lp, 8, true},
        {AlbumType::lp, 29, true},       {AlbumType::lp, 30, false},      {AlbumType::doubleLp, 29, false},
        {AlbumType::doubleLp, 30, true}, {AlbumType::doubleLp, 50, true}, {AlbumType::doubleLp, 51, false},
    };
    // The career is not signed with a label here, so the albums released by earlier cases use up
    // no quota and nothing has to be deleted between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(albumTypeLine(c.type) + " with " + std::to_string(c.tracks));
        rng.pushInt(0);
        const int64_t album = addAlbum(c.type, c.tracks);
        const ReleaseResult r = releaseAlbum(db(), 1, AlbumId{album}, Lang::en, rng);
        EXPECT_EQ(r.outcome, c.accepted ? ReleaseOutcome::released : ReleaseOutcome::trackCount);
        rng = PinnedRng(true);
    }
    EXPECT_EQ(albumTypeLine(AlbumType::ep), "EP (2-7\u266a)");
    EXPECT_EQ(albumTypeLine(AlbumType::doubleLp), "2LP (30-50\u266a)");

    // An EP with a single track under a full EP quota is refused for the contract.
    signWith(kRico, 2, 1, 5);
    // The released EP uses up the single EP of the contract. The next one has 1 track where 2 are
    // needed, so both checks would refuse it, and the answer tells which of them ran first.
    addAlbum(AlbumType::ep, 2, 1, kRico);
    const int64_t thin = addAlbum(AlbumType::ep, 1);
    EXPECT_EQ(releaseAlbum(db(), 1, AlbumId{thin}, Lang::en, rng).outcome, ReleaseOutcome::contractFull);
}

TEST_F(ReleaseTest, AlbumReleaseStampsItsSongsAndLiftsItsReleasedSingles) {
    signWith(kRico, 2, 1, 5);
    // The album starts empty and gets one song of its own and one older single through album2. An
    // EP needs 2 tracks, so the release can only succeed if both kinds are counted.
    const int64_t album = addAlbum(AlbumType::ep, 0);
    const int64_t own = addSong("Own", album);
    // A single released earlier under Independent, added to the album as its second album.
    const int64_t single = addSong("Old Single", 1, 1, kIndependentLabel, album, 1.5, 60);
    // This single has the same power and label as the one on the album but no second album, so it
    // shows that the lift reaches only songs standing on the released album.
    const int64_t elsewhere = addSong("Elsewhere", 1, 1, kIndependentLabel, 0, 1.5, 60);
    const std::string before = dumpDatabase(db());

    // English has four album texts, numbered from 0, so 3 picks the last one, which is the
    // sentence compared further down.
    rng.pushInt(3);
    const ReleaseResult r = releaseAlbum(db(), 1, AlbumId{album}, Lang::en, rng);
    ASSERT_EQ(r.outcome, ReleaseOutcome::released);
    EXPECT_EQ(db().scalarInt("SELECT released FROM albums WHERE id = ?", -1, static_cast<long long>(album)), 1);
    // The month column holds the week number: the career is in week 11, which falls in March, and
    // 11 is what gets stored.
    EXPECT_EQ(db().scalarInt("SELECT month FROM albums WHERE id = ?", -1, static_cast<long long>(album)), 11);
    EXPECT_EQ(db().scalarInt("SELECT label FROM albums WHERE id = ?", -1, static_cast<long long>(album)), kRico);
    // The album's own song: released with the album's stamps.
    EXPECT_EQ(songInt(own, "released"), 1);
    // The album's own songs take the date and label of the release, and their power of 100 is left
    // as it was. Only a song that was already out gains 20, here from 60 to 80.
    EXPECT_EQ(songInt(own, "month"), 11);
    EXPECT_EQ(songInt(own, "year"), 2031);
    EXPECT_EQ(songInt(own, "label"), kRico);
    EXPECT_EQ(songInt(own, "power"), 100);
    // The single standing on it: 20 more power, its own date and label kept.
    EXPECT_EQ(songInt(single, "power"), 80);
    EXPECT_EQ(songInt(single, "month"), 3);
    EXPECT_EQ(songInt(single, "year"), 2030);
    EXPECT_EQ(songInt(single, "label"), kIndependentLabel);
    EXPECT_EQ(songInt(elsewhere, "power"), 60);
    // The starting 1000 plus Rico's advance for an EP.
    EXPECT_EQ(dataInt("cash"), 1000 + 400);
    EXPECT_EQ(lastNews(), "Kay Test drops new EP: Album " + std::to_string(album));
    EXPECT_EQ(db().scalarInt("SELECT month FROM news WHERE who = 1", -1), 11);
    // Slot 2 is untouched.
    EXPECT_EQ(db().scalarInt("SELECT cash FROM data WHERE who = 2", -1), 0);
    EXPECT_NE(dumpDatabase(db()), before);

    // Released albums leave the candidates; a second press changes nothing.
    EXPECT_TRUE(readAlbumCandidates(db(), 1).empty());
    // Comparing whole database dumps catches a write to any table, such as a second advance or
    // news item, that a check of single columns would miss.
    const std::string after = dumpDatabase(db());
    EXPECT_EQ(releaseAlbum(db(), 1, AlbumId{album}, Lang::en, rng).outcome, ReleaseOutcome::notAvailable);
    EXPECT_EQ(dumpDatabase(db()), after);
}

// The advance depends on both the label and the kind of release, and a 2LP is paid like an LP.
// Single rows name an album type only to fill the column; it is not read for them.
TEST_F(ReleaseTest, AdvancesByKindAndLabel) {
    struct Case {
        const char* what;
        int label;
        AlbumType type;
        bool single;
        int64_t advance;
    } cases[] = {
        {"independent single", kIndependentLabel, AlbumType::ep, true, 0},
        {"independent LP", kIndependentLabel, AlbumType::lp, false, 0},
        {"Rico single", kRico, AlbumType::ep, true, 200},
        {"Rico EP", kRico, AlbumType::ep, false, 400},
        {"Rico LP", kRico, AlbumType::lp, false, 500},
        {"Rico 2LP pays an LP's", kRico, AlbumType::doubleLp, false, 500},
        {"Diamond single", 22, AlbumType::ep, true, 2'850'000},
        {"Diamond 2LP", 22, AlbumType::doubleLp, false, 10'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Totals of 9 leave room for the releases that pile up across the cases, so no quota gets
        // in the way. The cash is set back to 1000 each time because the check adds one advance to
        // that figure.
        signWith(c.label, 9, 9, 9);
        setData("cash = 1000");
        rng.pushInt(0);
        // The song or album is created inside the call's arguments and so exists before the
        // release function starts looking for it.
        const ReleaseResult r =
            c.single ? releaseSingle(db(), 1, SongId{addSong("S", 1)}, Lang::en, rng)
                     : releaseAlbum(db(), 1, AlbumId{addAlbum(c.type, albumTypeRange(c.type).minTracks)}, Lang::en, rng);
        ASSERT_EQ(r.outcome, ReleaseOutcome::released);
        EXPECT_EQ(r.advance, c.advance);
        EXPECT_EQ(dataInt("cash"), 1000 + c.advance);
        rng = PinnedRng(true);
    }
}

TEST_F(ReleaseTest, SingleReleaseStampsTheWeekAndPostsTheLanguagesNews) {
    const int64_t first = addSong("Alpha", 1);
    const int64_t second = addSong("Beta", 1);
    // This song belongs to an album that is not out yet, so it must not be offered as a single:
    // the candidates are unreleased songs filed under album 1.
    addSong("On An Album", addAlbum(AlbumType::ep, 0));
    const auto candidates = readSingleCandidates(db(), 1);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].title, "Alpha");
    EXPECT_EQ(candidates[1].title, "Beta");

    // Spanish has three templates: the draw runs over those only.
    rng.pushInt(2);
    const ReleaseResult r = releaseSingle(db(), 1, SongId{second}, Lang::es, rng);
    ASSERT_EQ(r.outcome, ReleaseOutcome::released);
    EXPECT_EQ(songInt(second, "released"), 1);
    EXPECT_EQ(songInt(second, "month"), 11) << "the week number, not the month";
    EXPECT_EQ(songInt(second, "year"), 2031);
    EXPECT_EQ(songInt(second, "label"), kIndependentLabel);
    // Releasing the second candidate must leave the first one waiting, so the id decides and not
    // the place in the list.
    EXPECT_EQ(songInt(first, "released"), 0);
    EXPECT_EQ(lastNews(), r.news);
    EXPECT_NE(r.news.find("Beta"), std::string::npos);
    EXPECT_NE(r.news.find("Kay Test"), std::string::npos);

    // The numbers of texts differ by language, so the draw has to be bounded by the count of the
    // chosen language: index 4 exists for English singles but not for Spanish ones.
    struct Count {
        Lang lang;
        int singles, albums;
    } counts[] = {{Lang::en, 5, 4}, {Lang::pl, 5, 4}, {Lang::de, 5, 4}, {Lang::es, 3, 2}, {Lang::fr, 3, 2}};
    for (const Count& c : counts) {
        EXPECT_EQ(singleNewsCount(c.lang), c.singles);
        EXPECT_EQ(albumNewsCount(c.lang), c.albums);
        // Each text is filled with marker words, so a translation that drops the artist or the
        // title fails here with its text shown.
        for (int i = 0; i < c.singles; ++i) {
            const std::string text = singleNews(c.lang, i, "NAME", "TITLE");
            EXPECT_NE(text.find("NAME"), std::string::npos) << text;
            EXPECT_NE(text.find("TITLE"), std::string::npos) << text;
        }
        for (int i = 0; i < c.albums; ++i) {
            const std::string text = albumNews(c.lang, i, "NAME", "ALBUM", "LP");
            EXPECT_NE(text.find("NAME"), std::string::npos) << text;
            EXPECT_NE(text.find("ALBUM"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(singleNews(Lang::en, 4, "Kay", "Hit"), "Kay's Hit, listen now");
    EXPECT_EQ(albumNews(Lang::en, 1, "Kay", "Nights", "2LP"), "Kay releases Nights 2LP");
}

TEST_F(ReleaseTest, TrackListsNameGuestsOnlyAfterAFirst) {
    const int64_t album = addAlbum(AlbumType::ep, 0);
    addSong("Solo", album);
    const int64_t duo = addSong("Duo", album);
    const int64_t odd = addSong("Odd", album);
    // A dash in feat1 means no guest at all. The duo has both names and prints both, while the odd
    // song has a name only in feat2 and must print none.
    db().exec("UPDATE songs SET feat1 = 'Ann', feat2 = 'Bo' WHERE id = ?", static_cast<long long>(duo));
    db().exec("UPDATE songs SET feat1 = '-', feat2 = 'Bo' WHERE id = ?", static_cast<long long>(odd));
    // A released single joins the list through album2 and takes the next number. Its feat2 is
    // still a dash, so only the first guest appears.
    const int64_t single = addSong("Loose", 1, 1, 1, album);
    db().exec("UPDATE songs SET feat1 = 'Cy' WHERE id = ?", static_cast<long long>(single));
    const auto albums = readAlbumCandidates(db(), 1);
    ASSERT_EQ(albums.size(), 1u);
    EXPECT_EQ(trackListText(albums[0].tracks), "\n1. Solo\n2. Duo (ft. Ann, Bo)\n3. Odd\n4. Loose (ft. Cy)");
}

// --- promotion ---------------------------------------------------------------------------------

TEST_F(ReleaseTest, PromotionPricesPerOwnSongAndLiftsOnlyThose) {
    // Twelve own songs at 350 each in the cheapest tier make 4200, exactly the cash set below. The
    // single standing on the album must not be counted, or the price would rise to 4550 and no
    // tier would be within reach.
    const int64_t album = addAlbum(AlbumType::lp, 12, 1, 1);
    // A released single standing on the album too: not counted, not lifted.
    const int64_t extra = addSong("Extra", 1, 1, 1, album, 2.0);
    setData("cash = 4200");
    PromoOffer offer = readPromoOffer(db(), 1, PromoTarget::of(AlbumId{album}));
    ASSERT_TRUE(offer.exists);
    EXPECT_EQ(offer.songs, 12);
    ASSERT_EQ(offer.tiers.size(), 1u) << "only what the cash reaches";
    EXPECT_EQ(offer.tiers[0].price, 4200);
    // Tier indexes start at 0, so 5 is the dearest of the six: 285,000 for each of 12 songs is
    // 3,420,000.
    EXPECT_EQ(promoPrice(5, 12), 3'420'000);

    ASSERT_EQ(promote(db(), 1, PromoTarget::of(AlbumId{album}), 0), PromoOutcome::promoted);
    EXPECT_EQ(dataInt("cash"), 0);
    // The cheapest tier multiplies the luck of the album's own songs by 1.1, taking 1.5 to 1.65.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT luck FROM songs WHERE album = ? LIMIT 1", 0, static_cast<long long>(album)),
                     1.5 * 1.1);
    EXPECT_DOUBLE_EQ(songReal(extra, "luck"), 2.0);
    EXPECT_EQ(songInt(extra, "promo"), 0);
    EXPECT_EQ(db().scalarInt("SELECT promo FROM albums WHERE id = ?", -1, static_cast<long long>(album)), 1);
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM songs WHERE promo = 1", -1), 0)
        << "an album's promotion marks the album only";

    // Promoted once: the list shows it promoted and a second purchase is refused.
    setData("cash = 999999999");
    EXPECT_FALSE(readPromoOffer(db(), 1, PromoTarget::of(AlbumId{album})).exists);
    EXPECT_EQ(promote(db(), 1, PromoTarget::of(AlbumId{album}), 0), PromoOutcome::notAvailable);
    // The single on it is promoted on its own.
    ASSERT_EQ(promote(db(), 1, PromoTarget::of(SongId{extra}), 5), PromoOutcome::promoted);
    EXPECT_DOUBLE_EQ(songReal(extra, "luck"), 20.0);
    EXPECT_EQ(dataInt("cash"), 999'999'999 - 285'000);

    const auto list = readPromoList(db(), 1);
    ASSERT_EQ(list.size(), 2u) << "the album and the single; the album's tracks are not listed";
    EXPECT_EQ(list[0].target.kind, PromoTarget::Kind::album);
    EXPECT_TRUE(list[0].promoted);
    EXPECT_EQ(list[1].name, "Extra");
    EXPECT_TRUE(list[1].promoted);
}

TEST_F(ReleaseTest, PromotionOfAnAlbumOfSecondAlbumSongsIsFree) {
    // The album has no songs of its own, only two singles attached through album2. The price is
    // per own song, so it is 0 in each tier and all six are offered even with no cash.
    const int64_t album = addAlbum(AlbumType::ep, 0, 1, 1);
    const int64_t a = addSong("A", 1, 1, 1, album, 1.25);
    addSong("B", 1, 1, 1, album, 1.25);
    setData("cash = 0");
    const PromoOffer offer = readPromoOffer(db(), 1, PromoTarget::of(AlbumId{album}));
    ASSERT_EQ(offer.tiers.size(), 6u);
    for (const PromoPrice& p : offer.tiers) EXPECT_EQ(p.price, 0);
    // Even the top tier changes no luck here, since the attached singles are not lifted by an
    // album's promotion. The album is still marked and cannot be promoted again.
    ASSERT_EQ(promote(db(), 1, PromoTarget::of(AlbumId{album}), 5), PromoOutcome::promoted);
    EXPECT_DOUBLE_EQ(songReal(a, "luck"), 1.25);
    EXPECT_EQ(db().scalarInt("SELECT promo FROM albums WHERE id = ?", -1, static_cast<long long>(album)), 1);
}

TEST_F(ReleaseTest, PromotionRefusals) {
    const int64_t single = addSong("Single", 1, 1, 1);
    const int64_t unreleased = addSong("Draft", 1);
    const int64_t feature = addSong("Guest Spot", 1, 2);
    // One dollar short of the cheapest tier for one song, 350. The offer still exists but has no
    // tiers, which is a different answer from a song that cannot be promoted.
    setData("cash = 349");
    const PromoOffer offer = readPromoOffer(db(), 1, PromoTarget::of(SongId{single}));
    EXPECT_TRUE(offer.exists);
    EXPECT_TRUE(offer.tiers.empty()) << "no money for promotion";
    EXPECT_EQ(promote(db(), 1, PromoTarget::of(SongId{single}), 0), PromoOutcome::notEnoughCash);
    // The cash is too low here as well, yet the answer is notAvailable: whether the target can be
    // promoted is decided before the price is compared. The same holds for tier 6, one past the
    // last index, and for the wrong slot.
    for (int64_t id : {unreleased, feature})
        EXPECT_EQ(promote(db(), 1, PromoTarget::of(SongId{id}), 0), PromoOutcome::notAvailable);
    EXPECT_EQ(promote(db(), 1, PromoTarget::of(SongId{single}), 6), PromoOutcome::notAvailable);
    EXPECT_EQ(promote(db(), 2, PromoTarget::of(SongId{single}), 0), PromoOutcome::notAvailable)
        << "another slot's song";
    EXPECT_EQ(dataInt("cash"), 349);
    ASSERT_EQ(readPromoList(db(), 1).size(), 1u);
}

// --- music videos ------------------------------------------------------------------------------

TEST_F(ReleaseTest, VideoCopiesTheSongAndHalvesItsLuck) {
    const int64_t album = addAlbum(AlbumType::ep, 2, 1, 1);
    // The clip is filed under album 1 and stands on the EP through album2. Its luck of 2.4 and
    // power of 60 are chosen so that the copied, halved and raised values all differ.
    const int64_t song = addSong("Clip", 1, 1, 1, album, 2.4, 60);
    db().exec("UPDATE songs SET feat1 = 'Ann', feat1power = 1.3 WHERE id = ?", static_cast<long long>(song));
    // Exactly the fee of the first director and the energy of one shoot, so both must end at 0 and
    // both limits include the exact amount.
    setData("cash = 150, weekpoints = 40");

    ASSERT_EQ(shootVideo(db(), 1, SongId{song}, 0), VideoOutcome::shot);
    EXPECT_EQ(dataInt("cash"), 0);
    EXPECT_EQ(dataInt("weekpoints"), 0);
    // The video takes the song's luck as it was, 2.4, and the song keeps half. Halving before
    // copying would store 1.2 in both.
    EXPECT_DOUBLE_EQ(songReal(song, "luck"), 1.2);
    // The checks sit in a callback that runs once per row, so an empty table would pass them
    // unnoticed; the flag turns that into a failure.
    bool found = false;
    db().query("SELECT who, id, title, power, luck, feat1, feat1power, feat2, feat2power, quality, views, year, dir, "
               "album, director FROM videos",
               [&](SQLite::Statement& st) {
                   found = true;
                   EXPECT_EQ(st.getColumn(0).getInt(), 1);
                   EXPECT_EQ(st.getColumn(1).getInt64(), song);
                   EXPECT_EQ(st.getColumn(2).getString(), "Clip");
                   // The video's power is the song's 60 plus 20.
                   EXPECT_EQ(st.getColumn(3).getInt(), 80);
                   EXPECT_DOUBLE_EQ(st.getColumn(4).getDouble(), 2.4);
                   EXPECT_EQ(st.getColumn(5).getString(), "Ann");
                   EXPECT_DOUBLE_EQ(st.getColumn(6).getDouble(), 1.3);
                   EXPECT_EQ(st.getColumn(7).getString(), "-");
                   EXPECT_DOUBLE_EQ(st.getColumn(8).getDouble(), 1);
                   EXPECT_DOUBLE_EQ(st.getColumn(9).getDouble(), 20);
                   EXPECT_EQ(st.getColumn(10).getInt(), 0);
                   EXPECT_EQ(st.getColumn(11).getInt(), 2031);
                   EXPECT_DOUBLE_EQ(st.getColumn(12).getDouble(), 1.02);
                   // A song on a second album lists its video under that album, not under the
                   // album 1 it is filed in.
                   EXPECT_EQ(st.getColumn(13).getInt64(), album) << "listed with the album it stands on";
                   EXPECT_EQ(st.getColumn(14).getString(), kDirectors[0].name);
               });
    EXPECT_TRUE(found);
    EXPECT_EQ(lastNews(), "Clip - Official music video");

    // A second video copies the halved luck and halves it again; a plain single keeps album 1.
    setData("cash = 100000000, weekpoints = 100");
    // A song may be filmed more than once. This video copies 1.2 and leaves the song with 0.6, so
    // each further video starts from less luck.
    ASSERT_EQ(shootVideo(db(), 1, SongId{song}, 15), VideoOutcome::shot);
    // Both videos carry the id of the song, so the newest has to be found by rowid.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT luck FROM videos ORDER BY rowid DESC LIMIT 1", 0), 1.2);
    EXPECT_DOUBLE_EQ(songReal(song, "luck"), 0.6);
    const int64_t plain = addSong("Plain", 1, 1, 1);
    ASSERT_EQ(shootVideo(db(), 1, SongId{plain}, 3), VideoOutcome::shot);
    EXPECT_EQ(db().scalarInt("SELECT album FROM videos ORDER BY rowid DESC LIMIT 1", -1), 1);
}

// The first case lacks both the fee and the energy and must name the fee, which fixes the order of
// the checks. At 150 the fee is met and 39 energy points, one short of 40, become the reason.
TEST_F(ReleaseTest, VideoRefusesTheFeeBeforeTheEnergy) {
    const int64_t song = addSong("Clip", 1, 1, 1);
    const int64_t feature = addSong("Guest", 1, 2);
    struct Case {
        int64_t cash;
        int energy;
        int director;
        VideoOutcome expected;
    } cases[] = {
        {149, 0, 0, VideoOutcome::notEnoughCash},
        {149, 100, 0, VideoOutcome::notEnoughCash},
        {150, 39, 0, VideoOutcome::notEnoughEnergy},
        {7'249'999, 100, 15, VideoOutcome::notEnoughCash},
    };
    // Each case writes its own cash and energy; the checks after the loop confirm that no refusal
    // left a video or touched the song's luck.
    for (const Case& c : cases) {
        db().exec("UPDATE data SET cash = ?, weekpoints = ? WHERE who = 1", static_cast<long long>(c.cash), c.energy);
        EXPECT_EQ(shootVideo(db(), 1, SongId{song}, c.director), c.expected) << c.cash << " / " << c.energy;
    }
    // Money and energy are now ample for the first director, so the feature is refused for what it
    // is. Director 16 is one past the last index used, 15.
    setData("cash = 100000, weekpoints = 100");
    EXPECT_EQ(shootVideo(db(), 1, SongId{feature}, 0), VideoOutcome::notAvailable);
    EXPECT_EQ(shootVideo(db(), 1, SongId{song}, 16), VideoOutcome::notAvailable);
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM videos", -1), 0);
    EXPECT_DOUBLE_EQ(songReal(song, "luck"), 1.5);
}

TEST_F(ReleaseTest, VideoSongsNewestReleaseFirst) {
    const int64_t older = addSong("Older", 1, 1, 1);
    const int64_t newer = addSong("Newer", 1, 1, 1);
    const int64_t latest = addSong("Latest", 1, 1, 1);
    addSong("Guest", 1, 2);
    addSong("Draft", 1);
    // The year is compared before the week: week 40 of 2029 is older than week 2 of 2030. Within
    // 2030, week 12 comes ahead of week 2. The feature and the draft do not appear.
    db().exec("UPDATE songs SET year = 2029, month = 40 WHERE id = ?", static_cast<long long>(older));
    db().exec("UPDATE songs SET year = 2030, month = 2 WHERE id = ?", static_cast<long long>(newer));
    db().exec("UPDATE songs SET year = 2030, month = 12 WHERE id = ?", static_cast<long long>(latest));
    const auto songs = readVideoSongs(db(), 1);
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[0].title, "Latest");
    EXPECT_EQ(songs[1].title, "Newer");
    EXPECT_EQ(songs[2].title, "Older");
}

// --- feature requests --------------------------------------------------------------------------

TEST_F(ReleaseTest, OpenRequestsByRatingAndPopularity) {
    // A rounded rating of 14 and popularity 6 reach rows 1 to 10, not row 11 (rating 17).
    for (int row = 1; row <= 10; ++row) EXPECT_TRUE(isOpenRequest(row, 14, 6)) << row;
    // Rating and popularity must both be met: row 11 wants 17 and 8, so 14 and 6 fail, as do 17
    // and 7.9. Rows 0 and 313 are outside the roster and stay closed however good the career is.
    EXPECT_FALSE(isOpenRequest(11, 14, 6));
    EXPECT_FALSE(isOpenRequest(11, 17, 7.9)) << "popularity 8 is needed too";
    EXPECT_TRUE(isOpenRequest(11, 17, 8));
    EXPECT_FALSE(isOpenRequest(0, 99, 100));
    EXPECT_FALSE(isOpenRequest(313, 99, 100));

    // Skills 13, 14, 14, 15 average 14 (the rounding counts): rows 10 and 10 and 11 drawn.
    db().exec("UPDATE skills SET lyrics = 13, flow = 14, singing = 14, selfconfidence = 15 WHERE who = 1");
    // Slots 1 and 3 hold the same artist, which is allowed, and each is judged separately. Row 11
    // is drawn but out of reach, so the slot keeps its number while being shown as closed.
    setData("popularity = 6, collab1 = 10, collab2 = 11, collab3 = 10");
    FeatRequests r = readFeatRequests(db(), 1);
    EXPECT_TRUE(r.slots[0].open);
    EXPECT_EQ(r.slots[0].name, featArtist(10).name);
    EXPECT_FALSE(r.slots[1].open);
    EXPECT_EQ(r.slots[1].row, 11) << "an unmet request stays drawn";
    EXPECT_TRUE(r.slots[2].open);
    // A new career's first week holds no requests.
    setData("collab1 = 0, collab2 = 0, collab3 = 0");
    r = readFeatRequests(db(), 1);
    for (const FeatRequest& q : r.slots) EXPECT_FALSE(q.open);
}

// Popularity moves in tenths: a figure that landed a hair below 4 (4.1 - 0.1 in binary fractions),
// also one stored so by an older version, opens what 4 opens; 3.9 does not.
TEST_F(ReleaseTest, PopularityReachesARequirementAtItsTenth) {
    // Skills of 10 average to the rating passed directly to isOpenRequest, so the direct call and
    // the one through the save file must agree.
    db().exec("UPDATE skills SET lyrics = 10, flow = 10, singing = 10, selfconfidence = 10 WHERE who = 1");
    const struct {
        // In doubles 4.1 - 0.1 gives 3.9999999999999996, which must count as 4. The margin has to
        // stay small: 3.95 would become 4.0 if rounded to a tenth, and it must not open the
        // request.
        double popularity;
        bool open;
    } cases[] = {{4.1 - 0.1, true}, {4.0, true}, {3.9, false}, {3.95, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popularity);
        EXPECT_EQ(isOpenRequest(1, 10, c.popularity), c.open) << "row 1 needs popularity 4";
        // Storing the figure and reading it back covers the path a real save takes, not just the
        // comparison itself.
        db().exec("UPDATE data SET popularity = ?, collab1 = 1, collab2 = 0, collab3 = 0 WHERE who = 1",
                  c.popularity);
        EXPECT_EQ(readFeatRequests(db(), 1).slots[0].open, c.open);
    }
}

TEST_F(ReleaseTest, AcceptingARequestAddsTheFeatureSong) {
    // Row 46 is a tier 5 artist (rating 43, popularity 20).
    db().exec("UPDATE skills SET lyrics = 40, flow = 40, singing = 50, selfconfidence = 50 WHERE who = 1");
    // The skills above average 45, enough for the artist's 43, and the popularity of 20 is met
    // exactly. The same artist sits in two slots to show that accepting one empties that slot and
    // not each slot with row 46.
    setData("popularity = 20, weekpoints = 25, collab1 = 46, collab2 = 46, collab3 = 0");
    ASSERT_EQ(featArtist(46).tier, 5);
    // The band of 97 draws from 1000 to 2020; 2000 gives luck 45 x 0.05 x 20 = 45.
    rng.pushInt(97);
    rng.pushInt(2000);
    // Requests are numbered from 1 here, so 2 means collab2, while the slots array read below
    // starts at 0.
    const FeatResult r = acceptFeatRequest(db(), 1, 2, std::string(kFeatUntitled), rng);
    ASSERT_EQ(r.outcome, FeatOutcome::accepted);
    EXPECT_DOUBLE_EQ(r.luck, 45);
    EXPECT_EQ(dataInt("weekpoints"), 15);
    EXPECT_EQ(dataInt("collab1"), 46) << "the other slot with the same artist stays open";
    EXPECT_EQ(dataInt("collab2"), 0);
    EXPECT_TRUE(readFeatRequests(db(), 1).slots[0].open);

    // The row is compared column by column because a feature differs from an own song in several
    // places: released is 2, the genre is a dash, the label is 0, and the host artist stands in
    // feat1. The quality of 100 follows from tier 5, and the date is the current week and year.
    const int64_t id = static_cast<int64_t>(r.id);
    bool found = false;
    db().query("SELECT who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, feat2power, "
               "quality, released, views, month, year, promo, grade, views2, label, type, album2 FROM songs "
               "WHERE id = ?",
               [&](SQLite::Statement& st) {
                   found = true;
                   EXPECT_EQ(st.getColumn(0).getInt(), 1);
                   EXPECT_EQ(st.getColumn(1).getString(), "Untitiled");
                   EXPECT_EQ(st.getColumn(2).getString(), "-");
                   EXPECT_EQ(st.getColumn(3).getInt(), 1);
                   EXPECT_EQ(st.getColumn(4).getInt(), 100);
                   EXPECT_EQ(st.getColumn(5).getInt(), 0);
                   EXPECT_DOUBLE_EQ(st.getColumn(6).getDouble(), 45);
                   EXPECT_EQ(st.getColumn(7).getString(), featArtist(46).name);
                   EXPECT_DOUBLE_EQ(st.getColumn(8).getDouble(), 1.5);
                   EXPECT_EQ(st.getColumn(9).getString(), "-");
                   EXPECT_DOUBLE_EQ(st.getColumn(10).getDouble(), 1);
                   EXPECT_EQ(st.getColumn(11).getInt(), 100);
                   EXPECT_EQ(st.getColumn(12).getInt(), 2);
                   EXPECT_EQ(st.getColumn(13).getInt(), 0);
                   EXPECT_EQ(st.getColumn(14).getInt(), 11);
                   EXPECT_EQ(st.getColumn(15).getInt(), 2031);
                   EXPECT_EQ(st.getColumn(16).getInt(), 0);
                   EXPECT_EQ(st.getColumn(17).getInt(), 1);
                   EXPECT_EQ(st.getColumn(18).getInt(), 0);
                   EXPECT_EQ(st.getColumn(19).getInt(), 0);
                   EXPECT_EQ(st.getColumn(20).getInt(), 1);
                   EXPECT_EQ(st.getColumn(21).getInt(), 0);
               },
               static_cast<long long>(id));
    EXPECT_TRUE(found);

    // A feature is never a candidate for release, promotion or a video.
    EXPECT_TRUE(readSingleCandidates(db(), 1).empty());
    EXPECT_TRUE(readPromoList(db(), 1).empty());
    EXPECT_TRUE(readVideoSongs(db(), 1).empty());

    // The emptied slot cannot be accepted twice.
    const std::string before = dumpDatabase(db());
    EXPECT_EQ(acceptFeatRequest(db(), 1, 2, "Again", rng).outcome, FeatOutcome::notOpen);
    EXPECT_EQ(dumpDatabase(db()), before);
}

TEST_F(ReleaseTest, AcceptingNeedsTenEnergyPoints) {
    // One point under the cost of 10, with rating and popularity high enough for row 1, so energy
    // is the only obstacle.
    setData("popularity = 20, weekpoints = 9, collab1 = 1");
    const std::string before = dumpDatabase(db());
    EXPECT_EQ(acceptFeatRequest(db(), 1, 1, "Title", rng).outcome, FeatOutcome::notEnoughEnergy);
    // Slot 3 has no open request and slot 0 does not exist. Both answer notOpen although the
    // energy is short too, so the slot is checked first.
    EXPECT_EQ(acceptFeatRequest(db(), 1, 3, "Title", rng).outcome, FeatOutcome::notOpen);
    EXPECT_EQ(acceptFeatRequest(db(), 1, 0, "Title", rng).outcome, FeatOutcome::notOpen);
    EXPECT_EQ(dumpDatabase(db()), before) << "a refusal draws and writes nothing";
    setData("weekpoints = 10");
    // The first number selects the lowest band and the second, 10, becomes a factor of 0.10.
    rng.pushInt(1);
    rng.pushInt(10);
    const FeatResult r = acceptFeatRequest(db(), 1, 1, "Title", rng);
    ASSERT_EQ(r.outcome, FeatOutcome::accepted);
    EXPECT_EQ(dataInt("weekpoints"), 0);
    // Skills 40, 60, 50, 50: 50 x 0.05 x 0.10 = 0.25; a tier 1 feature has quality 60.
    EXPECT_DOUBLE_EQ(r.luck, 0.25);
    EXPECT_EQ(songInt(static_cast<int64_t>(r.id), "quality"), 60);
}

TEST(FeatQuality, ByTier) {
    // Entry 0 belongs to tier 1. Quality climbs to 100 at tier 5, stays there through tier 12 and
    // rises by 10 per tier from 13 to 16.
    const int expected[] = {60, 75, 85, 95, 100, 100, 100, 100, 100, 100, 100, 100, 110, 120, 130, 140};
    for (int tier = 1; tier <= 16; ++tier) EXPECT_EQ(featQuality(tier), expected[tier - 1]) << tier;
}

// --- record labels -----------------------------------------------------------------------------

TEST_F(ReleaseTest, SigningCountsEarlierReleasesIntoTheTotals) {
    // Two singles and an EP released under Rico in an earlier contract, one LP under another label.
    addSong("Old 1", 1, 1, kRico);
    addSong("Old 2", 1, 1, kRico);
    addAlbum(AlbumType::ep, 2, 1, kRico);
    addAlbum(AlbumType::lp, 8, 1, 3);
    db().exec("UPDATE skills SET lyrics = 23, flow = 23, singing = 23, selfconfidence = 23 WHERE who = 1");
    db().exec("UPDATE songs SET views2 = 2000 WHERE who = 1");  // 12 released songs: 24,000 views

    // The views add up over releases under both labels, while the totals look at Rico alone: 5 + 2
    // singles, 1 + 1 EPs and 2 + 0 LPs. Since quotas compare the totals with everything ever
    // released under the label, leaving out the earlier ones would shorten the new contract.
    const LabelOffer o = readLabelOffer(db(), 1, kRico);
    ASSERT_TRUE(o.canSign());
    EXPECT_EQ(o.views, 24'000);
    EXPECT_EQ(o.totals.singles, 7);
    EXPECT_EQ(o.totals.eps, 2);
    EXPECT_EQ(o.totals.lps, 2);
    ASSERT_EQ(signLabel(db(), 1, kRico), SignOutcome::signedUp);
    EXPECT_EQ(dataInt("label"), kRico);
    EXPECT_EQ(dataInt("singles"), 7);
    EXPECT_EQ(dataInt("ep"), 2);
    EXPECT_EQ(dataInt("lp"), 2);
    EXPECT_EQ(db().scalarInt("SELECT label FROM data WHERE who = 2", -1), 1);

    // Signing Independent sets the totals to what was released while independent.
    addSong("Indie", 1, 1, kIndependentLabel);
    // Independent adds no allowance of its own, so only the one single released under it is
    // counted and the LP total drops to 0. That does no harm, because releases without a label
    // skip the quota check.
    ASSERT_EQ(signLabel(db(), 1, kIndependentLabel), SignOutcome::signedUp);
    EXPECT_EQ(dataInt("label"), kIndependentLabel);
    EXPECT_EQ(dataInt("singles"), 1);
    EXPECT_EQ(dataInt("lp"), 0);
}

TEST_F(ReleaseTest, SigningRequirementsAtTheirEdges) {
    const int64_t song = addSong("Views", 1, 1, 1);
    // Features count for nothing.
    const int64_t feature = addSong("Guest", 1, 2);
    // The feature alone has enough views for the highest requirement tested. If it were counted,
    // the exact view totals compared below would be wrong and the cases one view short would pass.
    db().exec("UPDATE songs SET views2 = 5000000000000 WHERE id = ?", static_cast<long long>(feature));
    // Each limit is tried exactly and one view below. The skill average is rounded before it is
    // compared, so 98.75 passes for 99. The views go far beyond 32 bits, which makes 64-bit
    // storage and sums necessary.
    struct Case {
        int label;
        int skills[4];
        int64_t views;
        bool rating, viewsMet;
    } cases[] = {
        {kRico, {23, 23, 23, 23}, 15'000, true, true},
        {kRico, {22, 23, 23, 23}, 15'000, true, true},   // 22.75 rounds to 23
        {kRico, {22, 22, 23, 23}, 15'000, true, true},   // 22.5 rounds half up
        {kRico, {22, 22, 22, 23}, 15'000, false, true},  // 22.25
        {kRico, {23, 23, 23, 23}, 14'999, true, false},
        {11, {84, 84, 84, 84}, 49'999'999, true, false},
        {11, {84, 84, 84, 84}, 50'000'000, true, true},
        {22, {99, 99, 99, 99}, 19'999'999'999, true, false},
        {22, {99, 99, 99, 99}, 20'000'000'000, true, true},
        {22, {99, 99, 99, 98}, 40'000'000'000, true, true},
        {kIndependentLabel, {1, 1, 1, 1}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.label) + " at " + std::to_string(c.views));
        db().exec("UPDATE skills SET lyrics = ?, flow = ?, singing = ?, selfconfidence = ? WHERE who = 1", c.skills[0],
                  c.skills[1], c.skills[2], c.skills[3]);
        db().exec("UPDATE songs SET views2 = ? WHERE id = ?", static_cast<long long>(c.views),
                  static_cast<long long>(song));
        // A case that succeeds leaves the career signed; going back to Independent lets the last
        // check tell a refused signing, which keeps the old label, from an accepted one.
        signWith(kIndependentLabel, 0, 0, 0);
        const LabelOffer o = readLabelOffer(db(), 1, c.label);
        EXPECT_EQ(o.views, c.views);
        EXPECT_EQ(o.ratingMet, c.rating);
        EXPECT_EQ(o.viewsMet, c.viewsMet);
        // The offer shown to the player and the signing itself must reach the same verdict, and
        // one requirement without the other is not enough.
        const SignOutcome s = signLabel(db(), 1, c.label);
        EXPECT_EQ(s, c.rating && c.viewsMet ? SignOutcome::signedUp : SignOutcome::requirementsNotMet);
        EXPECT_EQ(dataInt("label"), s == SignOutcome::signedUp ? c.label : kIndependentLabel);
    }
    // Labels 0 and 23 do not exist and are reported as such, not as unmet requirements.
    EXPECT_EQ(signLabel(db(), 1, 23), SignOutcome::notAvailable);
    EXPECT_EQ(signLabel(db(), 1, 0), SignOutcome::notAvailable);
}

}  // namespace
}  // namespace versario
