// Creating empty albums (EP, LP or double LP with a title) and the list of a slot's albums that
// the album screen shows under its form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/codes.h"
#include "data/storagefailure.h"

namespace versario {

class Db;

// The album types in picker order, with the text each is shown by (the same in every language).
struct AlbumTypeChoice {
    AlbumType type;
    const char* text;
};
inline constexpr AlbumTypeChoice kAlbumTypeChoices[] = {
    {AlbumType::ep, "EP - Extended Play (2-7\u266a)"},
    {AlbumType::lp, "LP - Long Play (8-29\u266a)"},
    {AlbumType::doubleLp, "Double LP (30-50\u266a)"},
};

// The id the next album gets: the largest album id of the whole file, every slot, plus one. Ids
// above 1 are unique over the file (covers are named by them); 1 is every slot's singles.
AlbumId nextAlbumId(Db& db);

struct CreatedAlbum {
    Attempt attempt;          // refused for an empty title, not saved when the file refused the write
    std::optional<AlbumId> id;  // the new album's, when done
};

// Stores a new, unreleased album of slot with the title exactly as typed. An empty title is
// refused (nothing stored); a title of blanks is a title.
CreatedAlbum createAlbum(Db& db, int slot, AlbumType type, const std::string& title);

// The order of the album list: as the screen opens, released albums first with the newest release
// first, then the unreleased; after a creation, in the order the albums were made.
enum class AlbumListOrder { newestReleaseFirst, creationOrder };

struct AlbumListLine {
    AlbumId id{};
    std::string text;  // "Name (2031)" for a released album, "Name (-)" for one not out yet
};
// The slot's albums without the singles, in the order asked for.
std::vector<AlbumListLine> readAlbumList(Db& db, int slot, AlbumListOrder order);

}  // namespace versario
