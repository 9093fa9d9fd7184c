// Recording a song: what the song-creation screen reads when it opens, the working values its
// pickers move (genre, album, two featured artists, studio, and the running cost they add up to),
// and the press of the create button: the refusals in their order, the luck draw, the grade, the
// new songs row and the cash and energy it costs.
//
// The screen has two modes. A new song starts with both featured-artist slots empty and lets the
// player pick the genre. A remix records a new song after a released one: the same genre, the
// title with " (Remix)" appended, the released song's featured artists kept as fixed presets, and
// pickers only for its empty slots. The released song itself is never changed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/codes.h"
#include "data/genres.h"

namespace versario {

class Db;
class Rng;

// SceneArgs::mode of the song-creation screen.
inline constexpr int kNewSongMode = 0;
inline constexpr int kRemixMode = 1;  // with SceneArgs::song = the released song being remixed

enum class SongMode { newSong, remix };
constexpr SongMode songModeFromCode(int mode) {
    return mode == kRemixMode ? SongMode::remix : SongMode::newSong;
}

// Recording takes this much energy.
inline constexpr int kSongEnergy = 10;
// What a new title field holds, and what a remix's title gets.
inline constexpr std::string_view kUntitled = "Untitled";
inline constexpr std::string_view kRemixSuffix = " (Remix)";

// --- the song a remix starts from --------------------------------------------------------------

struct SourceSong {
    SongId id{};
    std::string title, genre, feat1, feat2;
    double feat1power = 1, feat2power = 1;
    SongState released = SongState::unreleased;
};
// The slot's song with that id, or nothing when the slot has no such song.
std::optional<SourceSong> readSourceSong(Db& db, int slot, SongId id);

// --- the studio picker -------------------------------------------------------------------------

enum class StudioKind { own, rented, label };
struct StudioOption {
    StudioKind kind;
    int64_t rent;    // dollars
    double quality;  // percent, what the song's quality becomes
};
// The four studios for rent, in picker order after the artist's own.
inline constexpr std::array<StudioOption, 4> kRentStudios = {{
    {StudioKind::rented, 100, 20},
    {StudioKind::rented, 850, 50},
    {StudioKind::rented, 2'800, 80},
    {StudioKind::rented, 6'700, 100},
}};

// --- what the screen reads when it opens -------------------------------------------------------

struct AlbumChoice {
    AlbumId id{};
    std::string name;  // "-" for the singles
};

struct SongForm {
    bool exists = false;  // the slot has a career
    SongMode mode = SongMode::newSong;
    std::string name;  // the artist's
    int64_t cash = 0;
    int year = 0, week = 0;
    int64_t weekpoints = 0;
    Career jail = Career::free;
    int label = 0;
    int skillSum = 0;  // lyrics + flow + singing + selfconfidence; the average is a quarter of it
    // First "-" (the singles), then the slot's unreleased albums in the order they were made.
    std::vector<AlbumChoice> albums;
    // The own studio, the four for rent and, while signed with a label, the label's studio.
    std::vector<StudioOption> studios;
    // Remix mode: the song being remixed (nothing when it could not be read).
    std::optional<SourceSong> source;

    // New-song mode in prison or dead: the screen shows why instead of the form.
    bool cannotRecord() const { return mode == SongMode::newSong && jail != Career::free; }
};
// mode and, in remix mode, the released song's id, as the screen was opened with them.
SongForm readSongForm(Db& db, int slot, SongMode mode, SongId source = SongId{});

// --- the working values of the screen ----------------------------------------------------------

// One featured-artist slot: a picker over the current roster, or a fixed artist a remix keeps.
struct FeatSlot {
    bool preset = false;
    std::string presetName;  // when preset
    int position = 1;        // the picker's roster position when not preset (1 = "-")
};

class SongDraft {
  public:
    explicit SongDraft(const SongForm& form);

    // Pickers step by +1 (right arrow) or -1 (left arrow) and wrap around at both ends.
    // The genre moves only in new-song mode; it loads the new roster, puts both featured-artist
    // pickers back on "-" and the studio on the artist's own, and leaves the album as it is.
    void moveGenre(int step);
    void moveAlbum(int step);
    void moveFeat(int slot, int step);  // slot 1 or 2; a preset slot does not move
    void moveStudio(int step);

    SongMode mode() const { return mode_; }
    int genre() const { return roster_.genre(); }
    // The text shown and stored: a genre's name, or in remix mode the released song's text as it is.
    const std::string& genreText() const { return genreText_; }
    const CurrentRoster& roster() const { return roster_; }
    const FeatSlot& feat(int slot) const { return slot == 2 ? feat2_ : feat1_; }
    // The name a slot shows: the preset or the picker's row.
    std::string_view featName(int slot) const;
    int albumIndex() const { return album_; }
    const AlbumChoice& album() const { return albums_[static_cast<size_t>(album_)]; }
    int studioIndex() const { return studio_; }
    const StudioOption& studio() const { return studios_[static_cast<size_t>(studio_)]; }
    // The price under each featured-artist picker plus the studio's rent. A preset adds nothing.
    int64_t cost() const;
    // The remix's fixed title, or "" in new-song mode.
    const std::string& fixedTitle() const { return fixedTitle_; }

    // The source song's stored feat power for a preset its genre's roster does not know.
    double presetPower(int slot) const { return slot == 2 ? presetPower2_ : presetPower1_; }
    // The released song's first featured artist ("-" in new-song mode).
    const std::string& sourceFeat1() const { return sourceFeat1_; }
    // Remix mode: whether the released song could be read (without it nothing can be recorded).
    bool hasSource() const { return hasSource_; }

  private:
    SongMode mode_;
    std::string genreText_;
    CurrentRoster roster_;
    FeatSlot feat1_, feat2_;
    std::vector<AlbumChoice> albums_;
    std::vector<StudioOption> studios_;
    int album_ = 0;
    int studio_ = 0;
    std::string fixedTitle_;
    std::string sourceFeat1_ = std::string(kNoFeat);
    double presetPower1_ = 1, presetPower2_ = 1;
    bool hasSource_ = false;
};

// --- the rules of the create button ------------------------------------------------------------

// Whether the featured-artist combination may be recorded (refused silently otherwise).
bool featuresAllowed(const SongDraft& draft);

// The banded luck multiplier: a whole number d from 1 to 100 picks a band, and a whole number m
// drawn uniformly from the band's range, times 0.01, is the multiplier.
struct LuckBand {
    int dFrom, dTo;  // the band's d
    int mFrom, mTo;  // m, in hundredths
};
inline constexpr std::array<LuckBand, 7> kLuckBands = {{
    {1, 30, 10, 50},
    {31, 60, 50, 120},
    {61, 80, 120, 200},
    {81, 90, 200, 350},
    {91, 95, 350, 500},
    {96, 97, 1000, 2020},  // the rarest band gives the most
    {98, 100, 600, 850},
}};
// The band of a d (d outside 1..100 reads as the nearest end).
const LuckBand& luckBand(int d);
// Draws d and then m through rng; returns m in hundredths (10 to 2020).
int drawLuckHundredths(Rng& rng);

// Luck, score and grade, computed exactly from whole numbers: luck = skill average x 0.05 x m is
// skillSum x m / 8000 (m in hundredths), so neither the cut to two decimals nor a grade threshold
// can slip by a rounding error.
struct SongRating {
    double luck = 0;        // uncut
    double storedLuck = 0;  // cut (not rounded) to two decimals
    double score = 0;       // uncut luck x feat power 1 x feat power 2
    int grade = 1;          // 1 to 7
};
// Feat powers are given in tenths (1 + tier x 0.1 is 10 + tier tenths).
SongRating rateSong(int skillSum, int mHundredths, int featPower1Tenths, int featPower2Tenths);
// The grade of a score: above 60 is 7, above 30 6, above 15 5, above 8 4, above 4 3, above 1.5 2,
// otherwise 1.
int gradeOf(double score);

enum class SongOutcome {
    created,
    notEnoughCash,    // the running cost is above the cash: the cash figure shakes
    notEnoughEnergy,  // fewer than 10 energy points: the energy figure shakes
    featuresRefused,  // a featured-artist combination the rules refuse: nothing happens
    cannotRecord,     // new-song mode in prison or dead, or the slot has no career
    failed,           // the database refused the write; nothing was changed
};

struct SongResult {
    SongOutcome outcome = SongOutcome::failed;
    SongId id{};
    SongRating rating;
    double featPower1 = 1, featPower2 = 1;
    int64_t cost = 0;
};

// The create button: refusals in order (cash, energy, featured artists), then the luck draw, the
// new songs row and the cash and energy it costs, in one transaction. title is the text field's
// text as typed (ignored in remix mode, which uses the fixed title). Cash and energy are checked
// against the database at the moment of the press.
SongResult createSong(Db& db, int slot, const SongDraft& draft, const std::string& title, Rng& rng);

}  // namespace versario
