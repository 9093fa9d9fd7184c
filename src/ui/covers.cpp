// Finding a cover file in the documents folder.
#include "ui/covers.h"

#include <filesystem>

namespace versario {

namespace {

// The file when it is there (as an absolute path, which the canvas reads as a file of its own),
// else the stand-in.
std::string pictureOf(const std::string& documents, const std::string& file) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(documents) / file, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) return kStandInCover;
    return path.string();
}

}  // namespace

std::string albumCoverPicture(const std::string& documents, AlbumId album) {
    return pictureOf(documents, "album" + std::to_string(static_cast<int64_t>(album)) + ".jpg");
}

std::string songCoverPicture(const std::string& documents, SongId song, AlbumId album) {
    if (album != kSinglesAlbum) return albumCoverPicture(documents, album);
    return pictureOf(documents, "single" + std::to_string(static_cast<int64_t>(song)) + ".jpg");
}

}  // namespace versario
