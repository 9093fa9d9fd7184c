// Reading the music tab.
#include "rules/musictab.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/db.h"
#include "data/readers.h"
#include "data/saturating.h"

namespace versario {

namespace {
constexpr const char* kNoArtist = "-";
}  // namespace

std::string titleWithFeatures(const std::string& title, const std::string& feat1, const std::string& feat2) {
    if (feat1 == kNoArtist || feat1.empty()) return title;
    if (feat2 == kNoArtist || feat2.empty()) return title + " (ft. " + feat1 + ")";
    return title + " (ft. " + feat1 + ", " + feat2 + ")";
}

std::string qualityText(double quality) {
    // Tenths are enough for every quality the game gives; the rest is noise of the real number.
    const double tenths = std::round(shownFigure(quality, kShownPercentLimit) * 10) / 10;
    if (tenths == std::floor(tenths)) return fmt::format("{}%", static_cast<int64_t>(tenths));
    return fmt::format("{:.1f}%", tenths);
}

MusicTabView readMusicTab(Db& db, int slot, Lang lang) {
    MusicTabView v;
    const DataRow d = readData(db, slot);
    if (!d.exists) return v;
    v.exists = true;
    v.week = d.week;
    v.year = d.year;
    v.cash = d.cash;
    v.energy = d.weekpoints;
    db.query(
        "SELECT id, title, feat1, feat2, quality, grade FROM songs WHERE who = ? AND released = ? ORDER BY id DESC",
        [&](SQLite::Statement& st) {
            UnreleasedSong s;
            s.id = SongId{st.getColumn(0).getInt64()};
            const SQLite::Column quality = st.getColumn(4);
            s.quality = qualityText(quality.isNull() ? 0 : quality.getDouble());
            // The grade is stored as text by older versions; a damaged one still shows a picture.
            const SQLite::Column grade = st.getColumn(5);
            s.grade = std::clamp(grade.isNull() ? 1 : grade.getInt(), 1, 7);
            s.title = titleWithFeatures(st.getColumn(1).getString(), st.getColumn(2).getString(),
                                        st.getColumn(3).getString());
            v.songs.push_back(std::move(s));
        },
        slot, codeValue(SongState::unreleased));
    v.label = labelPanel(db, slot, lang, d.label, {d.lp, d.ep, d.singles});
    return v;
}

}  // namespace versario
