// Reading the wiki page's facts.
#include "rules/wikiview.h"

#include "data/db.h"
#include "data/saturating.h"

namespace versario {

namespace {
}

// An empty slot returns early with every other field at its default, so activeSince stays unset
// and the counts stay zero.
WikiView readWikiView(Db& db, int slot) {
    WikiView v;
    v.data = readData(db, slot);
    v.exists = v.data.exists;
    if (!v.exists) return v;
    const DataRow& d = v.data;
    v.dead = d.jail == Career::dead;
    v.age = d.age();
    // Songs lose power every week once released, so the weakest song is the oldest release.
    db.query(
        "SELECT year FROM songs WHERE who = ? ORDER BY power ASC, id ASC LIMIT 1",
        [&](SQLite::Statement& st) { v.activeSince = st.getColumn(0).getInt(); }, slot);
    // Singles are songs placed on album 1, and the album count below skips that id, so album 1
    // itself is not counted as an album.
    v.singles = static_cast<int>(
        db.scalarInt("SELECT count(*) FROM songs WHERE who = ? AND released = 1 AND album = 1", 0, slot));
    v.albums = static_cast<int>(
        db.scalarInt("SELECT count(*) FROM albums WHERE who = ? AND released = 1 AND id > 1", 0, slot));
    // SQLite's total() gives 0 when no row matches, where sum() would give NULL, so an artist who
    // owns nothing adds nothing to the net worth.
    const int64_t houses =
        db.scalarInt("SELECT total(price) FROM houses WHERE who = ? AND bought = 1", 0, slot);
    const int64_t vehicles =
        db.scalarInt("SELECT total(price) FROM vehicles WHERE who = ? AND bought = 1", 0, slot);
    v.netWorth = saturatingAdd(saturatingAdd(d.cash, houses), vehicles);
    v.captionWeek = v.dead ? d.deathWeek : d.week;
    v.captionYear = v.dead ? d.deathyear : d.year;
    return v;
}

}  // namespace versario
