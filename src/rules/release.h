// Releasing singles and albums: the candidates the two release screens browse, and the release
// itself, which stamps the item with the week, the year and the label, pays the label's advance,
// and posts a news item. A release costs nothing; under a record label it is refused once the
// contract's quota of that kind is full, and an album is refused when its track count is outside
// its type's range (the contract is checked first).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/codes.h"
#include "data/lang.h"

namespace versario {

class Db;
class Rng;

// An album type's name and its track range, both ends included.
struct AlbumTypeRange {
    AlbumType type;
    const char* name;
    int minTracks, maxTracks;
};
inline constexpr std::array<AlbumTypeRange, 3> kAlbumTypeRanges = {{
    {AlbumType::ep, "EP", 2, 7},
    {AlbumType::lp, "LP", 8, 29},
    {AlbumType::doubleLp, "2LP", 30, 50},
}};
const AlbumTypeRange& albumTypeRange(AlbumType type);
// The type line of the album screen: "EP (2-7♪)".
std::string albumTypeLine(AlbumType type);

// --- what the screens browse -------------------------------------------------------------------

struct SingleCandidate {
    SongId id{};
    std::string title;
};
// The slot's unreleased singles in the order they were recorded.
std::vector<SingleCandidate> readSingleCandidates(Db& db, int slot);

struct AlbumCandidate {
    AlbumId id{};
    std::string name;
    AlbumType type = AlbumType::ep;
    // One line per track, by song id: "Title", "Title (ft. A)" or "Title (ft. A, B)".
    std::vector<std::string> tracks;
};
// The slot's unreleased albums in the order they were made, each with its tracks: the songs
// whose album or second album it is.
std::vector<AlbumCandidate> readAlbumCandidates(Db& db, int slot);
// The track list as the screen shows it: each line numbered from 1 and preceded by a line break,
// so the text begins with an empty line.
std::string trackListText(const std::vector<std::string>& tracks);

// --- the release -------------------------------------------------------------------------------

enum class ReleaseOutcome {
    released,
    contractFull,    // the label's quota of this kind is reached: nothing was written
    trackCount,      // the album's tracks are outside its type's range: nothing was written
    notAvailable,    // no such unreleased single or album in the slot (or no career)
    failed,          // the database refused a write; nothing was changed
};

// Which quota a refusal names; its message is the same in every language.
enum class ContractKind { singles, lp, ep };
std::string contractFullText(ContractKind kind);

struct ReleaseResult {
    ReleaseOutcome outcome = ReleaseOutcome::failed;
    ContractKind kind = ContractKind::singles;
    int64_t advance = 0;  // paid into cash
    std::string news;     // the message posted
};

// The release buttons: the checks, then the stamps, the advance and the news in one transaction.
// The news text is drawn from lang's templates through rng.
ReleaseResult releaseSingle(Db& db, int slot, SongId song, Lang lang, Rng& rng);
ReleaseResult releaseAlbum(Db& db, int slot, AlbumId album, Lang lang, Rng& rng);

// The news templates: how many each language has, and one filled in. A single's template takes
// the artist's name and the title; an album's the name, the album's name and its type's name.
int singleNewsCount(Lang lang);
int albumNewsCount(Lang lang);
std::string singleNews(Lang lang, int index, const std::string& name, const std::string& title);
std::string albumNews(Lang lang, int index, const std::string& name, const std::string& album,
                      const std::string& type);

}  // namespace versario
