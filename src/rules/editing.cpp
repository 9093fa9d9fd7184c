// The edit tools' reads and writes.
#include "rules/editing.h"

#include <cmath>

#include "data/db.h"
#include "data/readers.h"
#include "rules/covers.h"
#include "rules/refusal.h"

namespace versario {

namespace {

// A NULL column gives "", so callers cannot tell it from stored empty text. readUnreleasedSongs
// counts on this for a song that has no album name.
std::string text(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? std::string() : c.getString();
}

// NULL reads as 0, the same as a stored 0.
int64_t whole(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? 0 : c.getInt64();
}

// An empty guest slot of an older or damaged row reads as no guest.
std::string featText(SQLite::Statement& st, int i) {
    // NULL and empty text both arrive here as "", so one test covers the two. SongEdit can then
    // tell an open slot by comparing with kNoFeat alone.
    std::string s = text(st, i);
    return s.empty() ? std::string(kNoFeat) : s;
}

// The second "+ count" is there because % keeps the sign of a negative number in C++. With count
// 5, index 0 and step -1: -1 % 5 is -1, plus 5 is 4, the last index. Index 4 and step 1 gives 0.
// An empty list gives 0 instead of dividing by zero.
int wrap(int index, int step, int count) {
    if (count <= 0) return 0;
    return ((index + step) % count + count) % count;
}

// The album queries here take "id > kSingles" to mean a real album, which keeps the singles album
// from being renamed, deleted or offered as one.
constexpr int64_t kSingles = static_cast<int64_t>(kSinglesAlbum);
constexpr int kUnreleased = codeValue(SongState::unreleased);
constexpr int kReleased = codeValue(SongState::released);
// type of songs: a plain song, and a released single added to an album as an extra track.
constexpr int kPlainSong = 1;
// Such a song keeps the singles album in album and names the album it was added to in album2.
// deleteAlbum undoes both type and album2.
constexpr int kExtraTrack = 2;

// The slot is bound first and kSingles second, so each statement passed in must take exactly these
// two values in this order.
std::vector<AlbumEntry> readAlbums(Db& db, const std::string& sql, int slot) {
    std::vector<AlbumEntry> out;
    db.query(
        sql, [&](SQLite::Statement& st) { out.push_back({AlbumId{whole(st, 0)}, text(st, 1)}); }, slot, kSingles);
    return out;
}

// Appends to out without clearing it, so a caller can put albums in front. Both statements share
// one row reader and must keep the columns id, title, album in that order.
void readSongEntries(Db& db, int slot, bool singlesOnly, std::vector<WorkEntry>& out) {
    const auto row = [&](SQLite::Statement& st) {
        WorkEntry e;
        e.song = SongId{whole(st, 0)};
        e.name = text(st, 1);
        e.album = AlbumId{whole(st, 2)};
        out.push_back(std::move(e));
    };
    // Cover choices pass true and get only the songs standing on the singles album; deletion
    // passes false and gets the unreleased songs on albums as well.
    if (singlesOnly)
        db.query("SELECT id, title, album FROM songs WHERE who = ? AND released = ? AND album = ? ORDER BY id DESC",
                 row, slot, kUnreleased, kSingles);
    else
        db.query("SELECT id, title, album FROM songs WHERE who = ? AND released = ? ORDER BY id DESC", row, slot,
                 kUnreleased);
}

// The loop takes each entry by non-const reference so that the name can be moved out of the
// temporary list.
void readAlbumEntries(Db& db, int slot, std::vector<WorkEntry>& out) {
    for (AlbumEntry& a : readUnreleasedAlbums(db, slot)) {
        WorkEntry e;
        e.isAlbum = true;
        e.album = a.id;
        e.name = std::move(a.name);
        out.push_back(std::move(e));
    }
}

}  // namespace

// --- the lists ---------------------------------------------------------------------------------

std::vector<AlbumEntry> readUnreleasedAlbums(Db& db, int slot) {
    return readAlbums(db, "SELECT id, name FROM albums WHERE who = ? AND id > ? AND released = 0 ORDER BY id DESC",
                      slot);
}

// "id > ?2" is 0 for the singles album and 1 for the others, so it sorts first and rowid orders
// the rest: rows stored as 7, singles, 4 come out as singles, 7, 4. The parameters are numbered
// because the slot and kSingles are the only two values bound, while ?2 is used three times.
std::vector<AlbumEntry> readMoveTargets(Db& db, int slot) {
    // The singles album comes first whatever order the rows were written in.
    return readAlbums(db,
                      "SELECT id, name FROM albums WHERE who = ?1 AND (id = ?2 OR (id > ?2 AND released = 0)) "
                      "ORDER BY id > ?2, rowid",
                      slot);
}

// Unlike the move targets, this leaves the singles album out: a single already stands there, and
// addSingleToAlbum would refuse it.
std::vector<AlbumEntry> readSingleTargets(Db& db, int slot) {
    return readAlbums(db, "SELECT id, name FROM albums WHERE who = ? AND id > ? AND released = 0 ORDER BY rowid",
                      slot);
}

// The album name comes from a subquery and not a join, so a song without a matching album row is
// still listed, with an empty albumName.
std::vector<SongEntry> readUnreleasedSongs(Db& db, int slot) {
    std::vector<SongEntry> out;
    db.query(
        "SELECT s.id, s.title, s.album, "
        "(SELECT a.name FROM albums a WHERE a.who = s.who AND a.id = s.album AND a.id > 1 LIMIT 1) "
        "FROM songs s WHERE s.who = ? AND s.released = ? ORDER BY s.id DESC",
        [&](SQLite::Statement& st) {
            SongEntry e;
            e.id = SongId{whole(st, 0)};
            e.title = text(st, 1);
            e.album = AlbumId{whole(st, 2)};
            e.albumName = text(st, 3);
            out.push_back(std::move(e));
        },
        slot, kUnreleased);
    return out;
}

// The type condition drops singles already added to an album, so one single is an extra track on
// one album at a time. addSingleToAlbum repeats the same conditions when it writes.
std::vector<SingleEntry> readAddableSingles(Db& db, int slot) {
    std::vector<SingleEntry> out;
    db.query(
        "SELECT id, title, year FROM songs WHERE who = ? AND released = ? AND album = ? AND type = ? "
        "ORDER BY id DESC",
        [&](SQLite::Statement& st) {
            out.push_back({SongId{whole(st, 0)}, text(st, 1), static_cast<int>(whole(st, 2))});
        },
        slot, kReleased, kSingles, kPlainSong);
    return out;
}

std::vector<WorkEntry> readCoverChoices(Db& db, int slot) {
    std::vector<WorkEntry> out;
    readAlbumEntries(db, slot, out);
    readSongEntries(db, slot, true, out);
    return out;
}

std::vector<WorkEntry> readDeleteChoices(Db& db, int slot) {
    std::vector<WorkEntry> out;
    readAlbumEntries(db, slot, out);
    readSongEntries(db, slot, false, out);
    return out;
}

// --- editing a song ----------------------------------------------------------------------------

std::optional<EditableSong> readEditableSong(Db& db, int slot, SongId id) {
    // Stays empty when the song is gone, belongs to another slot or has been released, so only an
    // unreleased song can be opened for editing.
    std::optional<EditableSong> out;
    db.query(
        "SELECT title, genre, feat1, feat2, feat1power, feat2power FROM songs WHERE who = ? AND id = ? AND "
        "released = ? LIMIT 1",
        [&](SQLite::Statement& st) {
            EditableSong s;
            s.id = id;
            s.title = text(st, 0);
            s.genre = text(st, 1);
            s.feat1 = featText(st, 2);
            s.feat2 = featText(st, 3);
            // A missing power counts as 1, which featTenths turns into 10, the same as a guest of
            // tier 0.
            s.feat1power = st.getColumn(4).isNull() ? 1 : st.getColumn(4).getDouble();
            s.feat2power = st.getColumn(5).isNull() ? 1 : st.getColumn(5).getDouble();
            out = std::move(s);
        },
        slot, static_cast<int64_t>(id), kUnreleased);
    return out;
}

SongEdit::SongEdit(const EditableSong& song) : song_(song) {
    // A genre text no genre has (a song of another game version) offers the first genre's roster.
    const int g = genreNumber(song_.genre);
    roster_.ChangeGenre(g ? g : 1);
    // A guest already stored locks its slot: moveFeat leaves it alone and cost() does not charge
    // for it again. Only a slot holding kNoFeat can be filled.
    feat1_.preset = song_.feat1 != kNoFeat;
    feat1_.presetName = song_.feat1;
    feat2_.preset = song_.feat2 != kNoFeat;
    feat2_.presetName = song_.feat2;
}

void SongEdit::moveFeat(int slot, int step) {
    FeatSlot& f = slot == 2 ? feat2_ : feat1_;
    if (f.preset) return;
    // Roster positions start at 1 while wrap counts from 0, hence the shift down and back up. In a
    // roster of 5, stepping back from position 1 gives wrap(0, -1, 5) = 4, so position 5.
    f.position = wrap(f.position - 1, step, roster_.size()) + 1;
}

// For a preset guest the view points into this SongEdit and must not outlive it. saveSongEdit
// makes its own strings before it writes.
std::string_view SongEdit::featName(int slot) const {
    const FeatSlot& f = feat(slot);
    return f.preset ? std::string_view(f.presetName) : roster_.row(f.position).name;
}

int64_t SongEdit::cost() const {
    int64_t sum = 0;
    for (const FeatSlot* f : {&feat1_, &feat2_})
        if (!f->preset) sum += roster_.row(f->position).price;
    return sum;
}

// The power is counted in tenths, 10 plus the tier: tier 3 gives 13, saved as 1.3. A preset guest
// found in the roster takes the tier listed there, not the stored power; one not found (position
// 0) keeps the stored power. Rounding, not cutting, keeps a product just under a whole number from
// losing a tenth.
int SongEdit::featTenths(int slot) const {
    const FeatSlot& f = feat(slot);
    if (!f.preset) return 10 + roster_.row(f.position).tier;
    if (const int pos = roster_.positionOf(f.presetName)) return 10 + roster_.row(pos).tier;
    const double stored = slot == 2 ? song_.feat2power : song_.feat1power;
    return static_cast<int>(std::lround(stored * 10));
}

// Two open slots both left at kNoFeat pass, as the duplicate test needs a real first guest. A
// stored second guest without a first also passes, so such a song can still be edited. The
// duplicate test covers stored guests too.
bool editFeaturesAllowed(const SongEdit& edit) {
    const std::string_view n1 = edit.featName(1), n2 = edit.featName(2);
    const bool artist1 = n1 != kNoFeat, artist2 = n2 != kNoFeat;
    // A second guest only beside a first one.
    if (!edit.feat(1).preset && !artist1 && !edit.feat(2).preset && artist2) return false;
    // One artist cannot fill both slots.
    if (artist1 && n1 == n2) return false;
    return true;
}

EditResult saveSongEdit(Db& db, int slot, const SongEdit& edit, const std::string& title) {
    EditResult r;
    r.cost = edit.cost();
    const DataRow d = readData(db, slot);
    if (!d.exists) return r;
    // Cash, energy and the guest rules are checked before anything is written, so a refusal leaves
    // the song and the data row untouched.
    if (const Refusal no = firstRefusal(d.cash, d.weekpoints, {r.cost, kEditEnergy, editFeaturesAllowed(edit)});
        no != Refusal::none) {
        r.outcome = refusedAs<EditOutcome>(no);
        return r;
    }
    r.featPower1 = edit.featTenths(1) / 10.0;
    r.featPower2 = edit.featTenths(2) / 10.0;
    const std::string feat1(edit.featName(1)), feat2(edit.featName(2));
    // The song and its payment share one transaction, and each must change exactly one row. If the
    // song is no longer there unreleased, the first update matches nothing and the payment is
    // never reached.
    const bool ok = db.transaction([&] {
        if (db.exec("UPDATE songs SET title = ?, feat1 = ?, feat1power = ?, feat2 = ?, feat2power = ? "
                    "WHERE who = ? AND id = ? AND released = ?",
                    title, feat1, r.featPower1, feat2, r.featPower2, slot, static_cast<int64_t>(edit.song().id),
                    kUnreleased) != 1)
            return false;
        return db.exec("UPDATE data SET cash = saturatingSub(cash, ?), "
                       "weekpoints = saturatingSub(weekpoints, ?) WHERE who = ?", r.cost,
                       kEditEnergy, slot) == 1;
    });
    r.outcome = ok ? EditOutcome::saved : EditOutcome::failed;
    return r;
}

// --- albums, deletion, moving, extra tracks ----------------------------------------------------

Attempt renameAlbum(Db& db, int slot, AlbumId album, const std::string& name) {
    // Read before the write, because an error count taken afterwards would already include this
    // statement's own errors.
    const int errorsBefore = db.errorCount();
    const int changed = db.exec("UPDATE albums SET name = ? WHERE who = ? AND id = ? AND id > ? AND released = 0",
                                name, slot, static_cast<int64_t>(album), kSingles);
    return db.attempt(changed == 1, errorsBefore);
}

Attempt deleteAlbum(Db& db, int slot, const std::string& documents, AlbumId album) {
    const int64_t id = static_cast<int64_t>(album);
    const int errorsBefore = db.errorCount();
    // The album row goes first and must be exactly one, so a released album or the singles album
    // stops here with its songs untouched. The song updates accept 0 rows, since an album may have
    // no songs and no extra tracks.
    const bool ok = db.transaction([&] {
        if (db.exec("DELETE FROM albums WHERE who = ? AND id = ? AND id > ? AND released = 0", slot, id, kSingles) !=
            1)
            return false;
        // Its songs become singles, and the released singles added to it as extra tracks plain
        // singles again: the next album may get this id, and must not inherit them.
        return db.exec("UPDATE songs SET album = ? WHERE who = ? AND album = ?", kSingles, slot, id) >= 0 &&
               db.exec("UPDATE songs SET type = ?, album2 = 0 WHERE who = ? AND album2 = ?", kPlainSong, slot, id) >= 0;
    });
    // The file goes only once the rows are gone, so a failed deletion keeps its cover.
    if (ok) removeCover(documents, CoverOf::album(album));
    return db.attempt(ok, errorsBefore);
}

Attempt deleteSong(Db& db, int slot, const std::string& documents, SongId song) {
    const int errorsBefore = db.errorCount();
    // The condition on released keeps a released song from being deleted even if it came out after
    // the list was read.
    const bool ok = db.exec("DELETE FROM songs WHERE who = ? AND id = ? AND released = ?", slot,
                            static_cast<int64_t>(song), kUnreleased) == 1;
    // Its own cover, also when it sat on an album (it may have had one as a single before).
    if (ok) removeCover(documents, CoverOf::song(song, kSinglesAlbum));
    return db.attempt(ok, errorsBefore);
}

Attempt moveSong(Db& db, int slot, SongId song, AlbumId target) {
    const int64_t to = static_cast<int64_t>(target);
    const int errorsBefore = db.errorCount();
    // The target is checked inside the update itself, so nothing can change between check and
    // write. The singles album passes by number alone; any other target must be an unreleased
    // album of the same slot, or no row changes. Moving a song to the album it is already on still
    // succeeds, because SQLite counts matched rows, not altered values.
    const int changed = db.exec(
        "UPDATE songs SET album = ?1 WHERE who = ?2 AND id = ?3 AND released = ?4 AND "
        "(?1 = ?5 OR EXISTS (SELECT 1 FROM albums WHERE who = ?2 AND id = ?1 AND id > ?5 AND released = 0))",
        to, slot, static_cast<int64_t>(song), kUnreleased, kSingles);
    return db.attempt(changed == 1, errorsBefore);
}

Attempt addSingleToAlbum(Db& db, int slot, SongId song, AlbumId album) {
    const int errorsBefore = db.errorCount();
    // The album column is left alone, so the song stays a single and only gains a second place.
    // Requiring the plain type means a second call for the same song changes no row and cannot
    // overwrite the album2 set by the first.
    const int changed = db.exec(
        "UPDATE songs SET type = ?1, album2 = ?2 WHERE who = ?3 AND id = ?4 AND released = ?5 AND "
        "album = ?6 AND type = ?7 AND "
        "EXISTS (SELECT 1 FROM albums WHERE who = ?3 AND id = ?2 AND id > ?6 AND released = 0)",
        kExtraTrack, static_cast<int64_t>(album), slot, static_cast<int64_t>(song), kReleased, kSingles, kPlainSong);
    return db.attempt(changed == 1, errorsBefore);
}

}  // namespace versario
