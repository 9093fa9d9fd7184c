// The pictures songs and albums are shown with: the cover files the player picked, kept in the
// documents folder as "album" + the album's id + ".jpg" and "single" + the song's id + ".jpg", or
// the packaged stand-in record where there is no such file. A song on an album is shown with the
// album's cover; a single (the singles album) with its own. Both are shorthands of coverPicture()
// (rules/covers.h), the one rule that names cover files.
#pragma once

#include <string>

#include "data/codes.h"
#include "rules/covers.h"

namespace versario {

// The packaged picture shown where a cover file is missing.
inline constexpr const char* kStandInCover = kNoPhoto;

// The picture of an album's cover.
std::string albumCoverPicture(const std::string& documents, AlbumId album);
// The picture of a song on album: the single's own cover on the singles album, else the album's.
std::string songCoverPicture(const std::string& documents, SongId song, AlbumId album);

}  // namespace versario
