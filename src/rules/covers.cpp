// Cover file names and the picture a song or an album is shown with.
#include "rules/covers.h"

#include <filesystem>

namespace versario {

std::string coverFileName(const CoverOf& of) {
    // A song on an album is shown with the album's cover; only a single has a cover of its own.
    if (of.isSong && static_cast<int64_t>(of.albumId) <= static_cast<int64_t>(kSinglesAlbum))
        return "single" + std::to_string(static_cast<int64_t>(of.songId)) + ".jpg";
    return "album" + std::to_string(static_cast<int64_t>(of.albumId)) + ".jpg";
}

std::string coverPath(const std::string& documents, const CoverOf& of) {
    // Absolute, as the canvas reads a path starting at the root as a file of its own (and not as
    // one of the packaged pictures), whatever folder the game was started in.
    const std::filesystem::path path = std::filesystem::path(documents) / coverFileName(of);
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return (ec ? path : full).string();
}

std::string coverPicture(const std::string& documents, const CoverOf& of) {
    const std::string path = coverPath(documents, of);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string(kNoPhoto);
}

void removeCover(const std::string& documents, const CoverOf& of) {
    std::error_code ec;
    std::filesystem::remove(coverPath(documents, of), ec);
}

}  // namespace versario
