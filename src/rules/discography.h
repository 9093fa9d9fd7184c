// The career's released work as the career tab and its screens show it: the popular songs of the
// last week with their credits, the latest album and single, the albums, singles, songs, videos
// and features, one album's page, one single's page, the songs on this week's HOT 100, the best
// songs, the certified singles and the six records against the world's.
//
// Everything here only reads. Long lists (a career of decades holds thousands of songs) are read
// in two steps: the rows of the list in its order up front, a small number each, and then the
// items of the rows on screen, a page at a time.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/codes.h"
#include "data/figureorder.h"

namespace versario {

class Db;
class Rng;

// ---- the texts made of names -------------------------------------------------------------------

// The featured artists as lists write them after " ∙ ": "" when the first is "-" (kNoFeat) or
// empty, whatever the second; the first alone; or "first, second".
std::string guestsText(std::string_view feat1, std::string_view feat2);
// A count with the featured artists after it: "1 234 567", or "1 234 567 ∙ A, B" (the count is
// already written out, with its thousands apart).
std::string withGuests(std::string count, std::string_view feat1, std::string_view feat2);
// The title with its guests in brackets: "Title", "Title (ft. A)" or "Title (ft. A, B)".
std::string titleWithGuests(std::string_view title, std::string_view feat1, std::string_view feat2);
// Who a song is by, as the popular songs credit it: an own song names the artist, then its guests;
// a feature on another artist's song names that artist (feat1) first, then the artist.
std::string songCredits(SongState state, std::string_view artist, std::string_view feat1, std::string_view feat2);
// The artists of a song on the HOT 100: the artist, then its guests.
std::string chartArtists(std::string_view artist, std::string_view feat1, std::string_view feat2);

// ---- rows -------------------------------------------------------------------------------------

// A song as the lists read it. An empty column reads as 0 or "".
struct SongItem {
    SongId id{};
    std::string title;
    SongState state = SongState::unreleased;
    AlbumId album{};   // kSinglesAlbum for a single
    AlbumId album2{};  // an album a single also stands on (0 when none)
    int64_t views = 0;     // its own views
    int64_t views2 = 0;    // with its videos' views
    int64_t newviews = 0;  // last week's
    std::string feat1, feat2;
    int week = 0, year = 0;  // of release (of acceptance, for a feature)
};

struct AlbumItem {
    AlbumId id{};
    std::string name;
    int week = 0, year = 0;
    int64_t sales = 0, firstWeek = 0, firstMonth = 0;
};

struct VideoItem {
    SongId song{};  // the filmed song
    std::string title;
    std::string feat1, feat2;
    int year = 0;  // of the shoot
    int64_t views = 0;
    AlbumId album{};  // whose cover: kSinglesAlbum shows the song's own
    std::string director;
};

// ---- the career tab ---------------------------------------------------------------------------

struct PopularSong {
    SongItem song;
    std::string credits;  // songCredits of the song
};

struct CareerTab {
    bool exists = false;
    std::string name;  // the artist's
    int64_t cash = 0;
    int week = 0, year = 0;
    int64_t weekpoints = 0;
    // At most five: the released songs and features by last week's views, most first.
    std::vector<PopularSong> popular;
    // The released album with the fewest weeks out; none before the first.
    std::optional<AlbumItem> lastAlbum;
    // The latest single by release date, a feature on another artist's song included.
    std::optional<SongItem> lastSingle;
};
CareerTab readCareerTab(Db& db, int slot);

// ---- the long lists: the rows in order, then the items of some rows ---------------------------

// The released albums, newest first (numeric text order of weeks out, ascending).
std::vector<int64_t> readAlbumRows(Db& db, int slot);
// The released singles (features left out), newest release first.
std::vector<int64_t> readSingleRows(Db& db, int slot);
// Every released song (features left out), oldest release first.
std::vector<int64_t> readSongRows(Db& db, int slot);
// The features on other artists' songs, oldest first.
std::vector<int64_t> readFeatureRows(Db& db, int slot);
// Every music video, most viewed first (numeric text order of views).
std::vector<int64_t> readVideoRows(Db& db, int slot);
// The certified singles (released, on the singles album, at least gold), most viewed first.
std::vector<int64_t> readCertifiedRows(Db& db, int slot);

// The items of those rows, in their order; a row that is gone is left out.
std::vector<AlbumItem> readAlbumsAt(Db& db, int slot, std::span<const int64_t> rows);
std::vector<SongItem> readSongsAt(Db& db, int slot, std::span<const int64_t> rows);
std::vector<VideoItem> readVideosAt(Db& db, int slot, std::span<const int64_t> rows);

// A video card's title (titleWithGuests) is set in one of three sizes by its length in bytes: up
// to 24 large, 25 to 40 medium, longer small.
enum class TitleSize { large, medium, small };
TitleSize videoTitleSize(std::string_view title);

// ---- one album --------------------------------------------------------------------------------

struct AlbumPage {
    bool exists = false;
    AlbumItem album;
    // Its tracks (songs whose album or second album it is) by song id, then its videos as stored.
    std::vector<int64_t> trackRows;
    std::vector<int64_t> videoRows;
    size_t rowCount() const { return trackRows.size() + videoRows.size(); }
};
AlbumPage readAlbumPage(Db& db, int slot, AlbumId album);

// ---- one single, as an audio upload -----------------------------------------------------------

struct SinglePage {
    bool exists = false;
    std::string artist;  // the artist's name
    SongItem song;
    // Who the upload is by: the artist, or for a feature the other artist.
    std::string uploader() const;
    // "Artist - Title (Audio)".
    std::string titleLine() const;
    // What follows the views: " ∙ feat. A" or " ∙ feat. A, B" for an own song, " ∙ feat. Artist"
    // for a feature, nothing without guests.
    std::string featLine() const;
    // "#Artist #A #B" for an own song, "#Other #Artist" for a feature, whitespace taken out of
    // every name.
    std::string hashtags() const;
    // The description under the views, in English whatever the language but for the month name.
    std::string description(std::string_view monthName) const;
};
SinglePage readSinglePage(Db& db, int slot, SongId song);

// The red stretch of the play bar: 10 to 40 percent of the width, drawn at every opening.
int drawPlayedPercent(Rng& rng);

// ---- the charts -------------------------------------------------------------------------------

struct ChartEntry {
    int position = 0;  // 1 to 100, counting the rivals' entries too
    SongItem song;
    std::string artists;  // chartArtists of the song
};
// The artist's songs among the first 100 of this week's chart (numeric text order of score), in
// chart order; an entry whose song is gone shows nothing but keeps its place.
std::vector<ChartEntry> readChart(Db& db, int slot);

// The thirteen most viewed released songs of all time (features left out).
inline constexpr size_t kBestSongs = 13;
// The career tab's popular songs: the five with the most views last week, features too.
inline constexpr size_t kPopularSongs = 5;
std::vector<SongItem> readBestSongs(Db& db, int slot);

// ---- certifications ---------------------------------------------------------------------------

enum class CertLevel { none, gold, platinum, diamond };
struct Certification {
    CertLevel level = CertLevel::none;
    int multiple = 0;  // platinum only: 1 to 10
};
// One unit for every 150 views: gold from 500,000 units, platinum from 1,000,000 (its multiple
// the millions of units to the nearest tenth, then cut to a whole number), diamond from 10,000,000.
Certification certify(int64_t views);
// The views a level starts at.
inline constexpr int64_t kGoldViews = 75'000'000;

// ---- the orders the week works out ---------------------------------------------------------------

// A song's figures as the week leaves them, for the lists ordered by them.
struct SongFigures {
    int64_t id = 0;
    int64_t released = 0;  // the state's code
    int64_t album = 0;
    int64_t newviews = 0;
    int64_t views2 = 0;
};
// The song ids of the lists ordered by a figure the week rewrites, each in its list's order: the
// career tab's popular songs, the best songs (the first holds the all-time record) and every
// certified single.
struct SongOrders {
    std::vector<FigureRow> popular;  // by newviews
    std::vector<FigureRow> best;     // by views2
    std::vector<FigureRow> certified;
    // The career tab's latest album (its rowid; empty before the first), when known.
    std::optional<std::vector<int64_t>> lastAlbum;
};
// The orders of a slot's songs, the same as the lists read them from the file.
SongOrders orderSongs(std::span<const SongFigures> songs);
// Keeps the orders a week worked out for the slot beside the connection, never in the file (none:
// forgets the slot's), for the lists to read instead of a figure of every song, until a change
// to the slot's songs made on this connection forgets them or the next week replaces them. After
// a start, and after such a change, each of the lists reads a figure of every song once and the
// connection keeps its order the same way.
void rememberSongOrders(Db& db, int slot, std::optional<SongOrders> orders);
// The orders of the slot's lists read from a figure of every song (one walk of the songs) and the
// latest album, for a worker's connection to work out before the lists are opened; none when a
// figure is not a whole number, or the read failed.
std::optional<SongOrders> readSongOrders(Db& db, int slot);
// The same a page of songs at a time, where there are no threads: each step() reads the next
// page (a millisecond or two at 4,000 songs) on the connection given, holding nothing open between
// steps, and returns true once done; result() is then what readSongOrders would give. The songs
// may change between steps: the caller keeps the orders only when songChangesSeen did not move.
class SongOrdersInSlices {
public:
    SongOrdersInSlices(Db& db, int slot, int songsPerSlice = 4000);
    ~SongOrdersInSlices();
    SongOrdersInSlices(const SongOrdersInSlices&) = delete;
    SongOrdersInSlices& operator=(const SongOrdersInSlices&) = delete;
    bool step();
    const std::optional<SongOrders>& result() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
// How many changes to the songs the connection has seen since it began following them (it begins
// now, when it had not): orders read on another connection are kept only when this did not move
// while they were read.
uint64_t songChangesSeen(Db& db);
// Whether a worker should read the slot's orders now: the connection can keep them, keeps none
// for the slot, and has not asked for them before in this run (a file whose figures are not whole
// numbers gives none, and would be read again at every call).
bool shouldWorkOutSongOrders(Db& db, int slot);
// Forgets all the connection keeps for the lists, as a connection opened anew has nothing: every
// slot's orders and which slots a worker was asked for (the benchmark's start).
void forgetSongOrders(Db& db);
// Whether the connection keeps all three orders and the latest album for the slot.
bool keepsSongOrders(Db& db, int slot);
inline constexpr int64_t kPlatinumViews = 150'000'000;
inline constexpr int64_t kDiamondViews = 1'500'000'000;

// ---- records ----------------------------------------------------------------------------------

enum class RecordKind { views, weekViews, albumSales, firstWeek, onChart, followers };
inline constexpr size_t kRecordCount = 6;

struct RecordLine {
    RecordKind kind = RecordKind::views;
    std::optional<double> mine;  // none when nothing holds it yet (shown as 0)
    bool plain = false;          // shown as stored (the songs on the chart), not in the short form
    std::string mineAfter;       // written after the artist's value (a blank for the week's views)
    std::string mineHolder;      // "'Title'", "-", the name, "@nick"
    double world = 0;
    std::string worldHolder;
};
// The six records in their order, the artist's against the world's.
std::array<RecordLine, kRecordCount> readRecords(Db& db, int slot);

}  // namespace versario
