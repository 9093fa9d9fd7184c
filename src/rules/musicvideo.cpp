// Shooting music videos.
#include "rules/musicvideo.h"

#include "data/common.h"
#include "data/db.h"
#include "data/directors.h"
#include "data/readers.h"
#include "rules/refusal.h"

namespace versario {

namespace {

// Lists the songs that can be filmed, reads what one shoot needs, and carries the shoot out.
// shootVideo goes through readVideoForm again before charging, so its checks use stored figures
// and not those on a screen. The writes share one transaction, and the news text is built from the
// title read by the form.
const TextTable kTexts("video-news", {
    same("{0} - Official music video"),
});

// A NULL column reads as an empty string.
std::string text(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? std::string() : c.getString();
}

}  // namespace

// English can be fixed here because the entry is the same in every language.
std::string videoNews(const std::string& title) { return format(Lang::en, kTexts, 0, title); }

std::vector<VideoSong> readVideoSongs(Db& db, int slot) {
    std::vector<VideoSong> out;
    db.query(
        "SELECT id, title FROM songs WHERE who = ? AND released = ? ORDER BY year DESC, month DESC, id DESC",
        [&](SQLite::Statement& st) { out.push_back({SongId{st.getColumn(0).getInt64()}, text(st, 1)}); }, slot,
        codeValue(SongState::released));
    return out;
}

VideoForm readVideoForm(Db& db, int slot, SongId song) {
    VideoForm f;
    const DataRow d = readData(db, slot);
    f.cash = d.cash;
    f.weekpoints = d.weekpoints;
    db.query(
        "SELECT title FROM songs WHERE who = ? AND id = ? AND released = ?",
        [&](SQLite::Statement& st) {
            f.title = text(st, 0);
            // Set only when the query finds a row, so a song that is missing, unreleased or
            // another slot's leaves it false.
            f.exists = d.exists;
        },
        slot, static_cast<int64_t>(song), codeValue(SongState::released));
    return f;
}

VideoOutcome shootVideo(Db& db, int slot, SongId song, int director) {
    // Must come before the lookup below, which would otherwise index outside kDirectors.
    if (director < 0 || director >= kDirectorCount) return VideoOutcome::notAvailable;
    const Director& dir = kDirectors[static_cast<size_t>(director)];
    const VideoForm f = readVideoForm(db, slot, song);
    if (!f.exists) return VideoOutcome::notAvailable;
    if (const Refusal no = firstRefusal(f.cash, f.weekpoints, {dir.fee, kVideoEnergy}); no != Refusal::none)
        return refusedAs<VideoOutcome>(no);
    // The form carries no date, so the row is read again for the year and week stored with the
    // video and the news.
    const DataRow d = readData(db, slot);
    const int64_t id = static_cast<int64_t>(song);
    // The video's album is album2 when that is above 1: album 3 with album2 7 gives 7, while
    // album2 of 0, 1 or NULL gives 3. The values for the SELECT list are bound before slot and id
    // because its placeholders come first.
    const bool ok = db.transaction([&] {
        // The video keeps its own copy of the song as it is now, with the luck before it halves.
        // A single that also stands on an album is listed with that album.
        if (db.exec("INSERT INTO videos (who, id, title, power, luck, feat1, feat1power, feat2, feat2power, quality, "
                    "views, year, dir, album, director) "
                    "SELECT who, id, title, power + 20, luck, feat1, feat1power, feat2, feat2power, quality, 0, ?, ?, "
                    "CASE WHEN coalesce(album2, 0) > 1 THEN album2 ELSE album END, ? "
                    "FROM songs WHERE who = ? AND id = ?",
                    d.year, dir.factor, dir.name, slot, id) != 1)
            return false;
        // Each statement must change exactly one row. The chain stops at the first that does not,
        // and the false result also undoes the video row inserted above. A song with luck 80
        // leaves 80 in the video and 40 in the song, so a second video starts from 40.
        return db.exec("UPDATE data SET cash = saturatingSub(cash, ?), "
                       "weekpoints = saturatingSub(weekpoints, ?) WHERE who = ?", dir.fee,
                       kVideoEnergy, slot) == 1 &&
               db.exec("UPDATE songs SET luck = luck * 0.5 WHERE who = ? AND id = ?", slot, id) == 1 &&
               db.exec("INSERT INTO news (who, id, message, month, year) VALUES (?, NULL, ?, ?, ?)", slot,
                       videoNews(f.title), d.week, d.year) == 1;
    });
    return ok ? VideoOutcome::shot : VideoOutcome::failed;
}

}  // namespace versario
