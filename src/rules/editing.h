// Changing unreleased work: the lists the edit tools choose from, editing a song (a new title and
// guests for its empty slots, with the running cost and the 5-energy save), renaming an album,
// deleting songs and albums with the three-tap counter, moving a song onto another album or off
// it, and adding a released single to an album as an extra track.
//
// The tools offer only unreleased songs and albums (never the singles album), except the released
// singles that can still be added to an album; each write checks that again, so a stale screen
// can never change released work or another slot's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/codes.h"
#include "data/genres.h"
#include "data/storagefailure.h"
#include "rules/songcreation.h"

namespace versario {

class Db;

// --- the lists ---------------------------------------------------------------------------------

struct AlbumEntry {
    AlbumId id{};
    std::string name;
};
// The slot's unreleased albums (not the singles), newest first.
std::vector<AlbumEntry> readUnreleasedAlbums(Db& db, int slot);
// Where a song can be moved: the singles album (its stored name, "Single") first, then the slot's
// unreleased albums in the order they were made.
std::vector<AlbumEntry> readMoveTargets(Db& db, int slot);
// The albums a released single can be added to: the unreleased ones, in the order they were made.
std::vector<AlbumEntry> readSingleTargets(Db& db, int slot);

struct SongEntry {
    SongId id{};
    std::string title;
    AlbumId album{};
    std::string albumName;  // the album it sits on ("" for a single)
    // Under the title when a tool names where the song is: the album, or the title once more for
    // a single.
    const std::string& whereLine() const { return album == kSinglesAlbum || albumName.empty() ? title : albumName; }
};
// The slot's unreleased songs, newest first, singles and songs on albums alike.
std::vector<SongEntry> readUnreleasedSongs(Db& db, int slot);

struct SingleEntry {
    SongId id{};
    std::string title;
    int year = 0;  // of its release
};
// The released singles not yet added to an album, newest first (songs released with an album,
// features on other artists' songs and singles added once are left out).
std::vector<SingleEntry> readAddableSingles(Db& db, int slot);

// An entry of the cover and deletion lists: an album, or a song.
struct WorkEntry {
    bool isAlbum = false;
    AlbumId album{};  // the album, or the album the song sits on
    SongId song{};
    std::string name;
};
// The cover screen: the unreleased albums, newest first, then the unreleased singles, newest
// first. Songs on an album are not offered: the album's cover serves them.
std::vector<WorkEntry> readCoverChoices(Db& db, int slot);
// The deletion screen: the unreleased albums, newest first, then every unreleased song, newest
// first.
std::vector<WorkEntry> readDeleteChoices(Db& db, int slot);

// --- editing a song ----------------------------------------------------------------------------

// Saving an edit takes this much energy.
inline constexpr int kEditEnergy = 5;

struct EditableSong {
    SongId id{};
    std::string title, genre, feat1, feat2;
    double feat1power = 1, feat2power = 1;
};
// The slot's unreleased song with that id, or nothing.
std::optional<EditableSong> readEditableSong(Db& db, int slot, SongId id);

// The edit form's working values: a picker over the genre's roster for each empty guest slot
// (starting on "-"), a slot that holds an artist fixed, and the running cost of the pickers.
class SongEdit {
  public:
    explicit SongEdit(const EditableSong& song);

    // A picker steps by +1 or -1 and wraps around; a fixed slot does not move.
    void moveFeat(int slot, int step);
    const FeatSlot& feat(int slot) const { return slot == 2 ? feat2_ : feat1_; }
    // What a slot shows: its fixed artist or its picker's row.
    std::string_view featName(int slot) const;
    // The prices under the two pickers.
    int64_t cost() const;
    const CurrentRoster& roster() const { return roster_; }
    const EditableSong& song() const { return song_; }
    // A slot's feat power in tenths: the picker's row, or the roster row of a fixed artist; a fixed
    // artist the roster does not know keeps the power the song has.
    int featTenths(int slot) const;

  private:
    EditableSong song_;
    CurrentRoster roster_;
    FeatSlot feat1_, feat2_;
};

// Whether the guests may be saved (refused silently otherwise): a second guest beside an empty
// first slot the player left on "-", or one artist in both slots.
bool editFeaturesAllowed(const SongEdit& edit);

enum class EditOutcome {
    saved,
    notEnoughCash,    // the cash figure shakes
    notEnoughEnergy,  // fewer than 5 energy points: the energy figure shakes
    featuresRefused,  // nothing happens
    failed,           // the song is gone or released, or the write failed; nothing changed
};
struct EditResult {
    EditOutcome outcome = EditOutcome::failed;
    double featPower1 = 1, featPower2 = 1;
    int64_t cost = 0;
};
// The save button: refusals in order (cash, energy, guests), then the song's title (as typed, even
// empty), guests and feat powers and the cash and energy spent, in one transaction. The song's
// luck, quality, grade and genre stay as they were recorded.
EditResult saveSongEdit(Db& db, int slot, const SongEdit& edit, const std::string& title);

// --- albums, deletion, moving, extra tracks ----------------------------------------------------

// The writes below are done, refused (nothing changed, as when a stale screen names work that is
// gone or released), or not saved (the file refused the write; nothing changed).

// Sets an unreleased album's name as typed, even empty. Refused when there is no such album.
Attempt renameAlbum(Db& db, int slot, AlbumId album, const std::string& name);

// The deletion screen's counter: taps on any entries add up, and the third deletes the entry
// tapped then.
inline constexpr int kDeleteTaps = 3;
class DeleteTaps {
  public:
    // Counts a tap; true when this tap deletes.
    bool tap() {
        if (taps_ < kDeleteTaps) ++taps_;
        return taps_ == kDeleteTaps;
    }
    int taps() const { return taps_; }

  private:
    int taps_ = 0;
};

// Deletes an unreleased album: its songs become singles, the released singles added to it as
// extra tracks plain singles again (so an album that later gets the same id starts without them),
// and its cover file goes. Refused (nothing changed) when the slot has no such album.
Attempt deleteAlbum(Db& db, int slot, const std::string& documents, AlbumId album);
// Deletes an unreleased song and its single cover file. Refused when the slot has no such song.
Attempt deleteSong(Db& db, int slot, const std::string& documents, SongId song);
// Puts an unreleased song on an unreleased album, or on the singles album (kSinglesAlbum). False
// (nothing changed) when the song or the target is not one the tools offer.
Attempt moveSong(Db& db, int slot, SongId song, AlbumId target);
// Marks a released single as an extra track of an unreleased album. A single is added once only:
// refused (nothing changed) for a single already added, or a song or album the tools do not offer.
Attempt addSingleToAlbum(Db& db, int slot, SongId song, AlbumId album);

}  // namespace versario
