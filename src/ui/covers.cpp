// Finding a cover file in the documents folder, by the one rule that names them.
#include "ui/covers.h"

namespace versario {

std::string albumCoverPicture(const std::string& documents, AlbumId album) {
    return coverPicture(documents, CoverOf::album(album));
}

std::string songCoverPicture(const std::string& documents, SongId song, AlbumId album) {
    return coverPicture(documents, CoverOf::song(song, album));
}

}  // namespace versario
