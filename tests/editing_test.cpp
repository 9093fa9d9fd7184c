// Changing unreleased work: the edit form's running cost, refusals and feat powers, the lists the
// tools offer, renaming, deleting with the three-tap counter, moving songs and adding released
// singles to albums, and the cover names every screen finds its pictures by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rules/albumcreation.h"
#include "rules/covers.h"
#include "rules/discography.h"
#include "rules/editing.h"
#include "testdb.h"

namespace versario {
namespace {

namespace fs = std::filesystem;

// Checks the editing rules directly against a database, without the game's screens. The fixture
// writes two careers by SQL; a test adds songs and albums, calls the rule functions for slot 1 and
// reads the rows, cash, energy or cover files back. Song edits go in two steps: a SongEdit is
// built from the stored song and its pickers are moved, then saveSongEdit checks it against the
// database as it is at that moment. Slot 2 is there to show that another career's work is neither
// listed nor changed.
constexpr const char* kRap = "Rap / Alternative Hip Hop";
// The genre text stored with a song decides which roster its edit form uses. The tests pair kRap
// with genre index 1 and kLatin with index 4 when they ask artistOfTier for a guest, and the two
// must stay matched or pointAt will not find the name.
constexpr const char* kLatin = "Latin Trap";

// The first artist of a genre's roster with that tier.
const RosterRow& artistOfTier(int genre, int tier) {
    // Starts at index 1, so entry 0 is never a match; it serves only as the fallback at the end.
    for (size_t i = 1; i < genreAt(genre).roster.size(); ++i)
        if (genreAt(genre).roster[i].tier == tier) return genreAt(genre).roster[i];
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // the function goes on. Returning entry 0 keeps the reference valid, and the calling test
    // fails anyway.
    ADD_FAILURE() << "genre " << genre << " has no tier " << tier;
    return genreAt(genre).roster[0];
}

// Steps an edit's picker to the row named name.
void pointAt(SongEdit& e, int slot, std::string_view name) {
    // A position of 0 or less counts as not found. The ASSERTs here leave only this helper: the
    // calling test carries on with the picker where it was, and is still marked as failed.
    const int target = e.roster().positionOf(name);
    ASSERT_GT(target, 0) << name;
    // moveFeat takes a number of steps, not a position: from position 1 to position 5 it is given
    // 4. A slot that already held a guest when the form was opened ignores the steps.
    e.moveFeat(slot, target - e.feat(slot).position);
    ASSERT_EQ(e.featName(slot), name);
}

// The columns of a songs row that the tests compare. The zero and empty defaults are also what the
// fixture's song() returns when no row has the id, so a vanished song shows up as a wrong value,
// not as an error.
struct Song {
    std::string title, feat1, feat2;
    double feat1power = 0, feat2power = 0, luck = 0, quality = 0;
    int64_t album = 0, grade = 0, type = 0, album2 = 0, released = 0;
    std::string genre;
};

// Gives each test a database with two careers and short helpers to fill and read it. The helpers
// that write rows return the new id, and the rule functions are then called with that id wrapped
// in SongId or AlbumId. cash() and energy() read slot 1 only.
class EditingTest : public DbTest {
  protected:
    void SetUp() override {
        for (int slot : {1, 2}) {
            addCareerRow(db(), slot, slot == 1 ? "Kay Test" : "Other Slot");
            // Both slots get their own album 1, the row that stands for singles, so an album id
            // means something only together with its slot. The fourth value marks the row as
            // released.
            db().exec("INSERT INTO albums VALUES (?, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)", slot);
        }
        // Round figures that the tests subtract from: a save that costs 5 energy must leave 95.
        // Slot 2 keeps what addCareerRow gave it.
        db().exec("UPDATE data SET cash = 1000000, weekpoints = 100 WHERE who = 1");
    }
    // The defaults make an unreleased single of slot 1 without guests: album 1 is the singles row
    // and a dash is an empty guest slot. Type 2 with album2 set makes a single that is also an
    // extra track of that album. The tests use released 0 for unreleased work, 1 for released
    // work, and 2 for a song that is not offered as an addable single.
    int64_t addSong(const std::string& title, int64_t album = 1, int released = 0, const std::string& genre = kRap,
                    const std::string& feat1 = "-", double p1 = 1, const std::string& feat2 = "-", double p2 = 1,
                    int slot = 1, int type = 1, int64_t album2 = 0) {
        // Luck 2.57, quality 50 and grade 4 are fixed here because tests check that an edit leaves
        // them as recorded; the year 2031 is checked in the list of addable singles.
        db().exec(
            "INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
            "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
            "VALUES (?, ?, ?, ?, 100, 0, 2.57, ?, ?, ?, ?, 50, ?, 0, 3, 2031, 0, 4, 0, 0, ?, ?)",
            slot, title, genre, album, feat1, p1, feat2, p2, released, type, album2);
        // Must directly follow the insert on the same connection, as another insert in between
        // would change the answer.
        return db().raw().getLastInsertRowid();
    }
    int64_t addAlbum(const std::string& name, int released = 0, int slot = 1) {
        // The maximum runs over both slots, so albums added here never share an id across careers.
        // With only the two singles rows present the first album gets 2, and once the album with
        // the highest id is deleted that id is handed out again.
        const int64_t id = db().scalarInt("SELECT MAX(id) FROM albums", 1) + 1;
        db().exec("INSERT INTO albums VALUES (?, ?, ?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)", slot, id, name,
                  released);
        return id;
    }
    Song song(int64_t id) {
        Song s;
        // Looks a song up by id alone, whatever its slot. The column numbers in the callback
        // follow the order of this SELECT, so a new column belongs at the end of both.
        db().query(
            "SELECT title, feat1, feat2, feat1power, feat2power, luck, quality, album, grade, type, album2, "
            "released, genre FROM songs WHERE id = ?",
            [&](SQLite::Statement& st) {
                s.title = st.getColumn(0).getString();
                s.feat1 = st.getColumn(1).getString();
                s.feat2 = st.getColumn(2).getString();
                s.feat1power = st.getColumn(3).getDouble();
                s.feat2power = st.getColumn(4).getDouble();
                s.luck = st.getColumn(5).getDouble();
                s.quality = st.getColumn(6).getDouble();
                s.album = st.getColumn(7).getInt64();
                s.grade = st.getColumn(8).getInt64();
                s.type = st.getColumn(9).getInt64();
                s.album2 = st.getColumn(10).getInt64();
                s.released = st.getColumn(11).getInt64();
                s.genre = st.getColumn(12).getString();
            },
            id);
        return s;
    }
    // The fallback -1 is an amount no test expects, so a missing career row cannot pass for an
    // empty purse.
    int64_t cash() { return db().scalarInt("SELECT cash FROM data WHERE who = 1", -1); }
    int64_t energy() { return db().scalarInt("SELECT weekpoints FROM data WHERE who = 1", -1); }
    // A song that cannot be edited marks the test as failed, but EXPECT does not stop it. value_or
    // then supplies an empty song, so that the empty optional is never dereferenced.
    SongEdit edit(int64_t id) {
        auto s = readEditableSong(db(), 1, SongId{id});
        EXPECT_TRUE(s.has_value());
        return SongEdit(s.value_or(EditableSong{}));
    }
    std::string documents() { return testDbDir().string(); }
    const fs::path& testDbDir() { return testDb().dir(); }
    // The content is no real picture: the cover rules tested here go by whether a file of that
    // name exists. The temporary stream closes at once, so the file can be checked or removed on
    // the next line.
    void touch(const std::string& name) { std::ofstream(testDbDir() / name) << "jpeg"; }
    bool exists(const std::string& name) { return fs::exists(testDbDir() / name); }
};

// The lower limit of what an edit costs: with both guest slots left empty the price is 0, yet the
// save still takes 5 energy. Luck, quality and grade must come back as inserted, so saving does
// not record the song anew.
TEST_F(EditingTest, SavingUnchangedCostsFiveEnergyAndNoMoneyAndKeepsTheRecording) {
    const int64_t id = addSong("Night Drive");
    SongEdit e = edit(id);
    EXPECT_FALSE(e.feat(1).preset);
    EXPECT_FALSE(e.feat(2).preset);
    EXPECT_EQ(e.cost(), 0);
    const EditResult r = saveSongEdit(db(), 1, e, "Night Drive");
    ASSERT_EQ(r.outcome, EditOutcome::saved);
    EXPECT_EQ(cash(), 1000000);
    EXPECT_EQ(energy(), 95);
    const Song s = song(id);
    EXPECT_EQ(s.title, "Night Drive");
    EXPECT_DOUBLE_EQ(s.luck, 2.57);
    EXPECT_DOUBLE_EQ(s.quality, 50);
    EXPECT_EQ(s.grade, 4);
    EXPECT_EQ(s.genre, kRap);
}

TEST_F(EditingTest, GuestsAddedLaterPayTheirPriceAndRaiseThePowerButNotTheGrade) {
    const int64_t id = addSong("Two Guests");
    SongEdit e = edit(id);
    // Tiers are chosen for the powers they give: one plus a tenth of the tier, so tier 3 becomes
    // 1.3 and tier 17 becomes 2.7 in the checks after the save.
    const RosterRow& first = artistOfTier(1, 3);
    const RosterRow& second = artistOfTier(1, 17);
    pointAt(e, 1, first.name);
    pointAt(e, 2, second.name);
    EXPECT_EQ(e.cost(), first.price + second.price);
    // The pickers wrap around at both ends.
    e.moveFeat(1, -(e.feat(1).position - 1));
    // One step left from position 1 must land on the last row, whose position equals the roster's
    // size, so positions count from 1.
    e.moveFeat(1, -1);
    EXPECT_EQ(e.feat(1).position, e.roster().size());
    // The wrap check left the picker on the last row; without this step the save would store and
    // charge for a different guest.
    pointAt(e, 1, first.name);

    const EditResult r = saveSongEdit(db(), 1, e, "Two Guests (Deluxe)");
    ASSERT_EQ(r.outcome, EditOutcome::saved);
    const Song s = song(id);
    EXPECT_EQ(s.title, "Two Guests (Deluxe)");
    EXPECT_EQ(s.feat1, first.name);
    EXPECT_DOUBLE_EQ(s.feat1power, 1.3);
    EXPECT_EQ(s.feat2, second.name);
    EXPECT_DOUBLE_EQ(s.feat2power, 2.7);
    EXPECT_EQ(s.grade, 4) << "the rating stays as recorded";
    EXPECT_EQ(cash(), 1000000 - first.price - second.price);
    EXPECT_EQ(energy(), 95);
}

// The rows pin the order of the checks: cash first, then energy, then the choice of guests. Where
// two reasons apply at once, the expected outcome is the earlier one, as with no energy and too
// little cash. The last row sits exactly on both limits and must be saved.
TEST_F(EditingTest, RefusalsComeInOrderAndChangeNothing) {
    const RosterRow& dear = artistOfTier(1, 17);
    const RosterRow& cheap = artistOfTier(1, 1);
    struct Case {
        const char* what;
        int64_t cash;
        int energy;
        std::string feat1, feat2;  // where the pickers stand
        EditOutcome expected;
    } cases[] = {
        {"cost above the cash", dear.price - 1, 100, std::string(dear.name), "-", EditOutcome::notEnoughCash},
        {"cash before energy", dear.price - 1, 0, std::string(dear.name), "-", EditOutcome::notEnoughCash},
        {"fewer than 5 energy", 1000000, 4, "-", "-", EditOutcome::notEnoughEnergy},
        {"energy before the guests", 1000000, 4, "-", std::string(cheap.name), EditOutcome::notEnoughEnergy},
        {"a second guest without a first", 1000000, 100, "-", std::string(cheap.name),
         EditOutcome::featuresRefused},
        {"one artist twice", 1000000, 100, std::string(cheap.name), std::string(cheap.name),
         EditOutcome::featuresRefused},
        {"cost equal to the cash, exactly 5 energy", dear.price, 5, std::string(dear.name), "-", EditOutcome::saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a single fresh song and its own cash and energy, so nothing spent
        // or renamed in an earlier case carries over.
        db().exec("DELETE FROM songs");
        const int64_t id = addSong("Before");
        db().exec("UPDATE data SET cash = ?, weekpoints = ? WHERE who = 1", c.cash, c.energy);
        SongEdit e = edit(id);
        if (c.feat1 != "-") pointAt(e, 1, c.feat1);
        if (c.feat2 != "-") pointAt(e, 2, c.feat2);
        EXPECT_EQ(saveSongEdit(db(), 1, e, "After").outcome, c.expected);
        const bool saved = c.expected == EditOutcome::saved;
        EXPECT_EQ(song(id).title, saved ? "After" : "Before");
        // A refusal must leave the amounts as the case set them. After a save the price comes from
        // the form itself, which is 0 with both pickers empty, and the energy falls by
        // kEditEnergy.
        EXPECT_EQ(cash(), saved ? c.cash - e.cost() : c.cash);
        EXPECT_EQ(energy(), saved ? c.energy - kEditEnergy : c.energy);
    }
}

// A guest stored with the song is fixed in the form, and an empty slot becomes a picker. Saving
// writes the powers afresh from the roster: a kept guest of tier 6 stored with 1.0 ends with 1.6.
// The stored power survives only where the roster lacks the name. An untouched empty slot gives
// 1.0 in the Rap case and 1.1 in the Latin Trap case.
TEST_F(EditingTest, FixedNamesTakeTheirRosterPowerAndOnlyEmptySlotsArePickers) {
    const RosterRow& kept = artistOfTier(1, 6);
    const RosterRow& latinKept = artistOfTier(4, 5);
    const RosterRow& added = artistOfTier(1, 2);
    struct Case {
        const char* what;
        std::string genre, feat1, feat2;
        double storedPower1, storedPower2;
        std::string pick2;  // what the FEAT 2 picker is moved to ("" when it is fixed or left)
        // Expected after a save. The refused case has zeros here that are never compared, because
        // the loop moves on once its outcome is checked.
        double power1, power2;
        EditOutcome outcome;
    } cases[] = {
        {"a kept first guest gets its roster power, not the stored one", kRap, std::string(kept.name), "-", 1.0, 1.0,
         std::string(added.name), 1.6, 1.2, EditOutcome::saved},
        {"a name the roster lacks keeps the stored power", kRap, "Somebody Unlisted", "-", 1.9, 1.0, "", 1.9, 1.0,
         EditOutcome::saved},
        {"both slots held: only the title changes", kRap, std::string(kept.name), std::string(added.name), 1.0, 1.0,
         "", 1.6, 1.2, EditOutcome::saved},
        {"Latin Trap's empty slot has tier 1", kLatin, std::string(latinKept.name), "-", 1.5, 1.0, "", 1.5, 1.1,
         EditOutcome::saved},
        {"the kept artist cannot be picked again", kRap, std::string(kept.name), "-", 1.6, 1.0,
         std::string(kept.name), 0, 0, EditOutcome::featuresRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Songs and spending pile up over the cases, unlike in the refusal test. Four of the five
        // cases save, taking 20 of the 100 energy, so none fails for want of it.
        const int64_t id = addSong("Kept", 1, 0, c.genre, c.feat1, c.storedPower1, c.feat2, c.storedPower2);
        SongEdit e = edit(id);
        EXPECT_TRUE(e.feat(1).preset);
        EXPECT_EQ(e.feat(2).preset, c.feat2 != "-");
        // A fixed slot does not move.
        e.moveFeat(1, 3);
        EXPECT_EQ(e.featName(1), c.feat1);
        if (!c.pick2.empty()) pointAt(e, 2, c.pick2);
        const EditResult r = saveSongEdit(db(), 1, e, "Kept Again");
        ASSERT_EQ(r.outcome, c.outcome);
        if (c.outcome != EditOutcome::saved) continue;
        const Song s = song(id);
        EXPECT_EQ(s.title, "Kept Again");
        EXPECT_EQ(s.feat1, c.feat1);
        EXPECT_DOUBLE_EQ(s.feat1power, c.power1);
        // An empty pick2 means the second slot was not moved, so the name stored at the start must
        // still be there, be it a guest or the dash.
        EXPECT_EQ(s.feat2, c.pick2.empty() ? c.feat2 : c.pick2);
        EXPECT_DOUBLE_EQ(s.feat2power, c.power2);
    }
}

TEST_F(EditingTest, EmptyNamesAreStoredAsTyped) {
    const int64_t song = addSong("Has A Title");
    ASSERT_EQ(saveSongEdit(db(), 1, edit(song), "").outcome, EditOutcome::saved);
    // The local id named song hides the fixture's method, so the call goes through this.
    EXPECT_EQ(this->song(song).title, "");

    const int64_t album = addAlbum("Working Title");
    EXPECT_TRUE(renameAlbum(db(), 1, AlbumId{album}, ""));
    EXPECT_EQ(db().scalarText("SELECT name FROM albums WHERE id = ?", "?", album), "");
    // Spaces at both ends must be stored too: names are neither trimmed nor refused.
    EXPECT_TRUE(renameAlbum(db(), 1, AlbumId{album}, "  Blue Period "));
    EXPECT_EQ(db().scalarText("SELECT name FROM albums WHERE id = ?", "?", album), "  Blue Period ");
}

TEST_F(EditingTest, ReleasedWorkAndOtherSlotsAreNeverChanged) {
    const int64_t released = addSong("Out Already", 1, 1);
    const int64_t other = addSong("Not Mine", 1, 0, kRap, "-", 1, "-", 1, 2);
    const int64_t outAlbum = addAlbum("Out Album", 1);
    const int64_t otherAlbum = addAlbum("Their Album", 0, 2);
    EXPECT_FALSE(readEditableSong(db(), 1, SongId{released}));
    EXPECT_FALSE(readEditableSong(db(), 1, SongId{other}));
    // A stale form of a song released since.
    const int64_t mine = addSong("Mine");
    SongEdit e = edit(mine);
    // The form was read while the song could still be edited. Releasing the row behind its back
    // shows that saveSongEdit looks at the database again and does not trust what the form was
    // built from.
    db().exec("UPDATE songs SET released = 1 WHERE id = ?", mine);
    EXPECT_EQ(saveSongEdit(db(), 1, e, "Changed").outcome, EditOutcome::failed);
    EXPECT_EQ(energy(), 100) << "a failed save spends nothing";
    EXPECT_FALSE(renameAlbum(db(), 1, AlbumId{outAlbum}, "x"));
    EXPECT_FALSE(renameAlbum(db(), 1, AlbumId{otherAlbum}, "x"));
    // Slot 1 owns the singles row, but it stands for loose songs, so renaming and deleting it are
    // refused.
    EXPECT_FALSE(renameAlbum(db(), 1, kSinglesAlbum, "x"));
    EXPECT_FALSE(deleteSong(db(), 1, documents(), SongId{released}));
    EXPECT_FALSE(deleteSong(db(), 1, documents(), SongId{other}));
    EXPECT_FALSE(deleteAlbum(db(), 1, documents(), AlbumId{outAlbum}));
    EXPECT_FALSE(deleteAlbum(db(), 1, documents(), AlbumId{otherAlbum}));
    EXPECT_FALSE(deleteAlbum(db(), 1, documents(), kSinglesAlbum));
    EXPECT_FALSE(moveSong(db(), 1, SongId{released}, kSinglesAlbum));
    // The song is out by now and the album belongs to slot 2; either would be a reason to refuse.
    EXPECT_FALSE(moveSong(db(), 1, SongId{mine}, AlbumId{otherAlbum}));
    // The three songs are those added above, and the four albums are the two singles rows and the
    // two added here, so no refused deletion took a row.
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM songs", 0), 3);
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM albums", 0), 4);
    EXPECT_EQ(db().scalarText("SELECT name FROM albums WHERE id = ?", "?", otherAlbum), "Their Album");
}

// The counter is given no entry: it counts taps whatever they land on, and the screen deletes the
// entry of the tap that returns true. Taps one and two return false. From the third on it stays at
// 3 and returns true, so a new round needs a new counter.
TEST_F(EditingTest, TheThirdTapOnAnyEntriesDeletes) {
    DeleteTaps taps;
    EXPECT_EQ(taps.taps(), 0);
    EXPECT_FALSE(taps.tap());  // an album
    EXPECT_FALSE(taps.tap());  // a song
    EXPECT_EQ(taps.taps(), 2);
    EXPECT_TRUE(taps.tap());   // the same song again: this one goes
    EXPECT_EQ(taps.taps(), 3);
    EXPECT_TRUE(taps.tap()) << "the count never passes 3";
    EXPECT_EQ(taps.taps(), 3);
}

TEST_F(EditingTest, DeletingAnAlbumMakesItsSongsSinglesAndTakesItsCover) {
    const int64_t album = addAlbum("Doomed");
    const int64_t keeper = addAlbum("Keeper");
    const int64_t onIt = addSong("On It", album);
    const int64_t onKeeper = addSong("On Keeper", keeper);
    // A released single that is also an extra track of the doomed album: album stays 1, while type
    // 2 and album2 hold the link that the deletion has to undo.
    const int64_t extra = addSong("Hit Single", 1, 1, kRap, "-", 1, "-", 1, 1, 2, album);
    touch("album" + std::to_string(album) + ".jpg");
    touch("album" + std::to_string(keeper) + ".jpg");
    touch("single" + std::to_string(extra) + ".jpg");

    // Three effects are checked from here: songs on the album fall back to album 1 without being
    // released, the extra track loses its link, and only this album's cover file goes. The other
    // album's cover and the single's own must remain.
    ASSERT_TRUE(deleteAlbum(db(), 1, documents(), AlbumId{album}));
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM albums WHERE id = ?", -1, album), 0);
    EXPECT_EQ(song(onIt).album, 1) << "its song is a single now";
    EXPECT_EQ(song(onIt).released, 0);
    EXPECT_EQ(song(onKeeper).album, keeper);
    EXPECT_EQ(song(extra).type, 1) << "an extra track is a plain single again";
    EXPECT_EQ(song(extra).album2, 0);
    EXPECT_FALSE(exists("album" + std::to_string(album) + ".jpg"));
    EXPECT_TRUE(exists("album" + std::to_string(keeper) + ".jpg"));
    EXPECT_TRUE(exists("single" + std::to_string(extra) + ".jpg"));
    // Such a single may be added to an album again.
    ASSERT_EQ(readAddableSingles(db(), 1).size(), 1u);
    EXPECT_EQ(readAddableSingles(db(), 1)[0].id, SongId{extra});
    // Deleting an album without a cover file says nothing.
    EXPECT_TRUE(deleteAlbum(db(), 1, documents(), AlbumId{keeper}));
}

// The album made after a deleted one gets its id again: it must not inherit the single that was
// added to the deleted one, neither after a deletion by the game nor in an older save whose
// deletion left the link behind (mended when the file is opened).
TEST_F(EditingTest, AnAlbumThatGetsADeletedAlbumsIdStartsWithoutItsExtraTracks) {
    struct Case {
        const char* name;
        // Chooses how the album goes: through deleteAlbum, or by a bare SQL delete that leaves the
        // song's link in place.
        bool oldSave;
    } cases[] = {{"deleted by the game", false}, {"an older save's leftover link", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM songs");
        // Keeps the singles rows, so the highest album id is 1 again and the album of either case
        // gets id 2.
        db().exec("DELETE FROM albums WHERE id > 1");
        const int64_t album = addAlbum("Doomed");
        const int64_t extra = addSong("Hit Single", 1, 1);
        ASSERT_TRUE(addSingleToAlbum(db(), 1, SongId{extra}, AlbumId{album}));
        if (c.oldSave) {
            db().exec("DELETE FROM albums WHERE id = ?", album);
            // createSchema runs here on a database that already has its tables, and must clear
            // links to albums that no longer exist before a new album can take the id.
            ASSERT_TRUE(createSchema(db()));
        } else {
            ASSERT_TRUE(deleteAlbum(db(), 1, documents(), AlbumId{album}));
        }
        EXPECT_EQ(song(extra).type, 1);
        EXPECT_EQ(song(extra).album2, 0);
        const CreatedAlbum next = createAlbum(db(), 1, AlbumType::ep, "Next");
        // Without the same id the next check would prove nothing, since an album with a new id has
        // no leftover link to inherit.
        ASSERT_EQ(next.id, AlbumId{album}) << "the id is taken again";
        EXPECT_TRUE(readAlbumPage(db(), 1, AlbumId{album}).trackRows.empty());
        EXPECT_EQ(readAddableSingles(db(), 1).size(), 1u);
    }
}

TEST_F(EditingTest, DeletingASongTakesItsSingleCover) {
    const int64_t album = addAlbum("Stays");
    const int64_t single = addSong("Single One");
    const int64_t onAlbum = addSong("On The Album", album);
    touch("single" + std::to_string(single) + ".jpg");
    touch("single" + std::to_string(onAlbum) + ".jpg");  // from before it was moved
    touch("album" + std::to_string(album) + ".jpg");
    // The cover's name follows from the song id, so the song that now sits on an album loses its
    // old single cover as well. The album's cover belongs to the album and survives.
    ASSERT_TRUE(deleteSong(db(), 1, documents(), SongId{single}));
    ASSERT_TRUE(deleteSong(db(), 1, documents(), SongId{onAlbum}));
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM songs", -1), 0);
    EXPECT_FALSE(exists("single" + std::to_string(single) + ".jpg"));
    EXPECT_FALSE(exists("single" + std::to_string(onAlbum) + ".jpg"));
    EXPECT_TRUE(exists("album" + std::to_string(album) + ".jpg")) << "the album keeps its cover";
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM albums WHERE id = ?", -1, album), 1);
}

TEST_F(EditingTest, MovingPutsASongOnAnyUnreleasedAlbumOrOffIt) {
    const int64_t ep = addAlbum("Full EP");
    const int64_t lp = addAlbum("Big LP");
    // Seven songs are on the album before the eighth is moved there, to show that a move does not
    // check how many it already holds.
    for (int i = 0; i < 7; ++i) addSong("Filler", ep);
    const int64_t song = addSong("Mover");
    EXPECT_TRUE(moveSong(db(), 1, SongId{song}, AlbumId{ep})) << "no target is refused for its size";
    EXPECT_EQ(this->song(song).album, ep);
    EXPECT_TRUE(moveSong(db(), 1, SongId{song}, AlbumId{ep})) << "onto the album it sits on";
    EXPECT_TRUE(moveSong(db(), 1, SongId{song}, AlbumId{lp}));
    EXPECT_EQ(this->song(song).album, lp);
    EXPECT_TRUE(moveSong(db(), 1, SongId{song}, kSinglesAlbum));
    const Song s = this->song(song);
    EXPECT_EQ(s.album, 1);
    EXPECT_EQ(s.title, "Mover");
    EXPECT_EQ(s.type, 1);
    // Unlike an edit, the moves take neither energy nor cash.
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(cash(), 1000000);

    // As a single it is offered for a cover again.
    bool offered = false;
    // The other songs are on albums and are offered no cover of their own, so finding this id
    // shows that the move off the album made the song a single again.
    for (const WorkEntry& w : readCoverChoices(db(), 1)) offered |= !w.isAlbum && w.song == SongId{song};
    EXPECT_TRUE(offered);
}

TEST_F(EditingTest, MoveTargetsStartWithTheSingles) {
    // The singles row written after an album still comes first.
    db().exec("DELETE FROM albums WHERE who = 1");
    // Slot 2 still has its singles row with id 1, so this album gets id 2 although slot 1 has none
    // left. The singles row is then inserted after it, so neither insertion order nor luck of
    // storage should decide which comes first.
    const int64_t a = addAlbum("First");
    db().exec("INSERT INTO albums VALUES (1, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    const int64_t b = addAlbum("Second");
    addAlbum("Released", 1);
    addAlbum("Elsewhere", 0, 2);
    const auto targets = readMoveTargets(db(), 1);
    // The singles row and the two unreleased albums; the released album and the one of slot 2 are
    // left out.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].id, kSinglesAlbum);
    EXPECT_EQ(targets[0].name, "Single");
    EXPECT_EQ(targets[1].id, AlbumId{a});
    EXPECT_EQ(targets[2].id, AlbumId{b});
    db().exec("DELETE FROM albums WHERE id > 1");
    ASSERT_EQ(readMoveTargets(db(), 1).size(), 1u) << "with no album, only the singles";
}

TEST_F(EditingTest, ASingleIsAddedToOneAlbumOnly) {
    const int64_t first = addAlbum("First Home");
    const int64_t second = addAlbum("Second Home");
    const int64_t single = addSong("Radio Hit", 1, 1);
    // Released, but on an album and not a single, so it is neither offered nor accepted as an
    // extra track.
    const int64_t onAlbum = addSong("Album Cut", addAlbum("Out", 1), 1);
    addSong("Unreleased Remix", 1, 0);
    const int64_t feature = addSong("Their Song", 1, 2);
    const auto offered = readAddableSingles(db(), 1);
    // Of the four songs only the released one on album 1 qualifies: the others are on an album,
    // unreleased, or have released set to 2.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].id, SongId{single});
    EXPECT_EQ(offered[0].year, 2031);

    EXPECT_FALSE(addSingleToAlbum(db(), 1, SongId{single}, kSinglesAlbum));
    ASSERT_TRUE(addSingleToAlbum(db(), 1, SongId{single}, AlbumId{first}));
    const Song s = song(single);
    // Adding sets type 2 and album2 and leaves album at 1. Type 2 is also what bars a second
    // album, so the next attempt must fail and album2 must keep the first one.
    EXPECT_EQ(s.type, 2);
    EXPECT_EQ(s.album2, first);
    EXPECT_EQ(s.album, 1) << "it stays a single";
    EXPECT_EQ(s.released, 1);
    EXPECT_TRUE(readAddableSingles(db(), 1).empty());
    EXPECT_FALSE(addSingleToAlbum(db(), 1, SongId{single}, AlbumId{second})) << "once only";
    EXPECT_EQ(song(single).album2, first);
    EXPECT_FALSE(addSingleToAlbum(db(), 1, SongId{onAlbum}, AlbumId{second}));
    EXPECT_FALSE(addSingleToAlbum(db(), 1, SongId{feature}, AlbumId{second}));
    // The two unreleased albums. The singles row and the released album are not targets, and a
    // list that had them would give a larger count.
    EXPECT_EQ(readSingleTargets(db(), 1).size(), 2u);
}

TEST_F(EditingTest, ListsOfferUnreleasedWorkNewestFirst) {
    const int64_t ep = addAlbum("An EP");
    // Added after the EP and so with the higher id, which puts it first in the lists below. Its
    // different type must not keep it out of them.
    db().exec("UPDATE albums SET type = 3 WHERE id = ?", addAlbum("A Double"));
    addAlbum("Released", 1);
    addAlbum("Other Slot", 0, 2);
    const int64_t single = addSong("A Single");
    const int64_t onEp = addSong("On The EP", ep);
    addSong("Released Song", 1, 1);

    const auto songs = readUnreleasedSongs(db(), 1);
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0].id, SongId{onEp});
    EXPECT_EQ(songs[0].whereLine(), "An EP");
    EXPECT_EQ(songs[1].id, SongId{single});
    EXPECT_EQ(songs[1].whereLine(), "A Single") << "a single names itself again";

    // Turns a list into words such as "album An EP", so that one comparison checks kind, name and
    // order together.
    auto names = [](const std::vector<WorkEntry>& list) {
        std::vector<std::string> out;
        for (const WorkEntry& w : list) out.push_back((w.isAlbum ? "album " : "song ") + w.name);
        return out;
    };
    const std::vector<std::string> toDelete = {"album A Double", "album An EP", "song On The EP", "song A Single"};
    EXPECT_EQ(names(readDeleteChoices(db(), 1)), toDelete);
    // The song on the EP is missing here though it can be deleted: it shows the album's cover and
    // has none of its own to choose.
    const std::vector<std::string> toCover = {"album A Double", "album An EP", "song A Single"};
    EXPECT_EQ(names(readCoverChoices(db(), 1)), toCover);
}

TEST_F(EditingTest, CoverNamesComeFromIdsAndASongOnAnAlbumShowsTheAlbums) {
    const std::string docs = documents();
    struct Case {
        CoverOf of;
        std::string file;
    } cases[] = {
        {CoverOf::album(AlbumId{7}), "album7.jpg"},
        {CoverOf::song(SongId{12}, kSinglesAlbum), "single12.jpg"},
        {CoverOf::song(SongId{12}, AlbumId{7}), "album7.jpg"},
    };
    for (const Case& c : cases) {
        // The name is worked out from ids alone, before a file exists: song 12 as a single gives
        // single12.jpg, but on album 7 it gives album7.jpg. Until that file is there, coverPicture
        // answers with kNoPhoto.
        EXPECT_EQ(coverFileName(c.of), c.file);
        EXPECT_EQ(coverPicture(docs, c.of), kNoPhoto) << c.file << " is not there yet";
    }
    touch("album7.jpg");
    EXPECT_EQ(coverPicture(docs, CoverOf::song(SongId{12}, AlbumId{7})), (testDbDir() / "album7.jpg").string());
    // The album's picture does not stand in for song 12 once it is asked about as a single; that
    // needs single12.jpg, created next.
    EXPECT_EQ(coverPicture(docs, CoverOf::song(SongId{12}, kSinglesAlbum)), kNoPhoto);
    touch("single12.jpg");
    EXPECT_EQ(coverPicture(docs, CoverOf::song(SongId{12}, kSinglesAlbum)), (testDbDir() / "single12.jpg").string());
    removeCover(docs, CoverOf::album(AlbumId{7}));
    removeCover(docs, CoverOf::album(AlbumId{7}));  // a missing file is no fault
    EXPECT_EQ(coverPicture(docs, CoverOf::album(AlbumId{7})), kNoPhoto);
}

}  // namespace
}  // namespace versario
