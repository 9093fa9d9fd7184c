// Cover pictures: files in the documents folder, never rows of the save file. An album's cover is
// "album" + its id + ".jpg", a single's "single" + the song's id + ".jpg"; ids above 1 are unique
// over every slot, so one folder serves the three. A song that sits on an album is shown with the
// album's cover; a single (album 1, also one added to an album as an extra track) with its own.
// Where no file is there, the packaged stand-in record is shown: a cover is never required.
//
// Every screen that shows a song or an album asks coverPicture() for its picture (through the
// shorthands of ui/covers.h).
#pragma once

#include <string>

#include "data/codes.h"

namespace versario {

class Db;

// The packaged stand-in cover.
inline constexpr const char* kNoPhoto = "images/nophoto.jpg";

// Whose cover: an album, or a song on its album (the singles album for a single).
struct CoverOf {
    static CoverOf album(AlbumId id) { return {AlbumId{id}, SongId{}, false}; }
    static CoverOf song(SongId id, AlbumId on) { return {on, id, true}; }

    AlbumId albumId{};
    SongId songId{};
    bool isSong = false;
};

// The file name of the cover a song or an album is shown with, made of its id alone:
// "album7.jpg", or "single12.jpg" for a single. A song on an album gets the album's name.
std::string coverFileName(const CoverOf& of);
// The cover file's absolute path in the documents folder (whether or not the file is there).
std::string coverPath(const std::string& documents, const CoverOf& of);
// The picture to draw: the cover file when it is there, else the stand-in kNoPhoto.
std::string coverPicture(const std::string& documents, const CoverOf& of);
// Removes the cover file; a missing file is no fault (nothing is reported either way).
void removeCover(const std::string& documents, const CoverOf& of);

// Makes the cover files match the rows, once the save file is open at start-up: removes every
// cover file whose id no row of any slot holds ("album7.jpg" without album 7, "single12.jpg"
// without song 12: left by a kill between a delete and its file removal, they would show on the
// next album or song given that id) and every temporary file a cover was being written under
// (cover name + ".part", or + "." + 16 hex digits + ".part"). Nothing else in the folder is
// touched, and nothing at all when the rows cannot be read. Gives how many files went.
size_t sweepCoverFiles(Db& db, const std::string& documents);

}  // namespace versario
