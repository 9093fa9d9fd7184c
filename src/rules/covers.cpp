// Cover file names and the picture a song or an album is shown with.
#include "rules/covers.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "data/db.h"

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

namespace {

// A cover file's name as coverFileName() makes it: which kind, its id, and what follows ".jpg".
struct CoverName {
    bool album = false;
    int64_t id = 0;
    std::string_view rest;
};
bool parseCoverName(std::string_view name, CoverName& out) {
    if (name.rfind("album", 0) == 0) {
        out.album = true;
        name.remove_prefix(5);
    } else if (name.rfind("single", 0) == 0) {
        out.album = false;
        name.remove_prefix(6);
    } else {
        return false;
    }
    size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    // The id as std::to_string writes it: no sign, no leading zero, not too long to read.
    if (digits == 0 || digits > 18 || (digits > 1 && name[0] == '0')) return false;
    out.id = std::stoll(std::string(name.substr(0, digits)));
    name.remove_prefix(digits);
    if (name.rfind(".jpg", 0) != 0) return false;
    out.rest = name.substr(4);
    return true;
}

// What follows the cover's name in a temporary file it was written under.
bool isTemporarySuffix(std::string_view rest) {
    if (rest == ".part") return true;
    if (rest.size() != 1 + 16 + 5 || rest[0] != '.' || rest.substr(17) != ".part") return false;
    for (char c : rest.substr(1, 16))
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

size_t sweepCoverFiles(Db& db, const std::string& documents) {
    // The folder is listed first (removed after: a folder is not changed while it is read), so
    // that a career with thousands of songs and few covers looks up a few ids, not all of them.
    struct Found {
        std::filesystem::path path;
        bool album = false;
        int64_t id = 0;
        bool temporary = false;
    };
    std::vector<Found> covers;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(documents, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        CoverName cover;
        if (!parseCoverName(name, cover)) continue;
        if (!cover.rest.empty() && !isTemporarySuffix(cover.rest)) continue;
        std::error_code fec;
        if (it->symlink_status(fec).type() == std::filesystem::file_type::directory) continue;
        covers.push_back({it->path(), cover.album, cover.id, !cover.rest.empty()});
    }
    if (covers.empty()) return 0;
    // The albums' ids at once (a career has few albums, and no index holds their ids); a song's
    // id is its row's key, looked up alone. Nothing is touched when the rows cannot be read.
    std::set<int64_t> albums;
    if (!db.query("SELECT id FROM albums", [&](SQLite::Statement& st) { albums.insert(st.getColumn(0).getInt64()); }))
        return 0;
    std::vector<const Found*> doomed;
    for (const Found& f : covers) {
        bool held = !f.temporary && (!f.album || albums.contains(f.id));
        if (!f.temporary && !f.album) {
            const int64_t found =
                db.scalarInt("SELECT EXISTS (SELECT 1 FROM songs WHERE id = ?)", -1, static_cast<long long>(f.id));
            if (found < 0) return 0;
            held = found == 1;
        }
        if (!held) doomed.push_back(&f);  // an orphan, or a temporary file
    }
    size_t removed = 0;
    for (const Found* f : doomed) {
        // remove() unlinks a link or a pipe itself, never what it leads to.
        std::error_code fec;
        if (std::filesystem::remove(f->path, fec)) ++removed;
    }
    return removed;
}

}  // namespace versario
