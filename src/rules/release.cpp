// Releasing singles and albums.
#include "rules/release.h"

#include <fmt/format.h>

#include "data/common.h"
#include "data/db.h"
#include "data/labels.h"
#include "data/readers.h"
#include "rules/labelcontract.h"
#include "rules/musictab.h"
#include "rules/rng.h"

namespace versario {

namespace {

// Spanish and French have three single and two album templates; their rows beyond those repeat
// earlier ones and are never drawn.
constexpr std::array<int, kLanguageCount> kSingleNewsCounts = {5, 5, 5, 3, 3};
// Indexed by Lang, in the column order of the text tables. A count must not exceed the rows of
// kAlbumNews, because drawTemplate uses it as the limit for the row it draws.
constexpr std::array<int, kLanguageCount> kAlbumNewsCounts = {4, 4, 4, 2, 2};

// {0} the artist's name, {1} the song's title.
const TextTable kSingleNews("release-news-single", {
    {"{0} drops new song {1}", "{0} wypuszcza nowy utwór {1}", "{0} droppt den neuen Song {1}",
     "{0} lanza la nueva canción {1}", "{0} sort le nouveau titre {1}"},
    {"New {0}'s song: {1}", "Nowy utwór {0}: {1}", "Neuer Song von {0}: {1}", "Nuevo sencillo de {0}: {1}",
     "Nouveau single de {0} : {1}"},
    {"{0} releases {1} single", "{0} wydaje singiel {1}", "{0} veröffentlicht die Single {1}",
     "{1}, de {0}: escúchalo ya", "{1} de {0}, à écouter maintenant"},
    {"New {0}'s single: {1}", "Nowy singiel {0}: {1}", "Neue Single von {0}: {1}",
     "{0} lanza la nueva canción {1}", "{0} sort le nouveau titre {1}"},
    {"{0}'s {1}, listen now", "{1} od {0} - posłuchaj teraz", "{1} von {0} - jetzt reinhören",
     "Nuevo sencillo de {0}: {1}", "Nouveau single de {0} : {1}"},
});

// {0} the artist's name, {1} the album's name, {2} its type ("EP", "LP", "2LP").
const TextTable kAlbumNews("release-news-album", {
    {"{0} drops new album: {1}", "{0} wypuszcza nowy album: {1}", "{0} droppt das neue Album: {1}",
     "{0} lanza nuevo álbum: {1}", "{0} sort un nouvel album : {1}"},
    {"{0} releases {1} {2}", "{0} wydaje {2} {1}", "{0} veröffentlicht die {2} {1}", "{0} estrena el {2} {1}",
     "{0} dévoile son {2} {1}"},
    {"New {0}'s album: {1}", "Nowy album {0}: {1}", "Neues Album von {0}: {1}", "{0} lanza nuevo álbum: {1}",
     "{0} sort un nouvel album : {1}"},
    {"{0} drops new {2}: {1}", "{0} wypuszcza nową płytę {2}: {1}", "{0} droppt eine neue {2}: {1}",
     "{0} estrena el {2} {1}", "{0} dévoile son {2} {1}"},
});

// Shown in English whatever the language.
const TextTable kContractFull("release-contract-full", {
    same("Error: Singles (contract full)"),
    same("Error: LP (contract full)"),
    same("Error: EP (contract full)"),
});

std::string text(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? std::string() : c.getString();
}

int countFor(const std::array<int, kLanguageCount>& counts, Lang lang) {
    return counts[static_cast<size_t>(lang)];
}

// Picks a row among those the language really has: with a count of 3 the bounds passed are 0 and
// 2.
int drawTemplate(const std::array<int, kLanguageCount>& counts, Lang lang, Rng& rng) {
    return static_cast<int>(rng.between(0, countFor(counts, lang) - 1));
}

// Everything but an EP is paid as an LP, so a 2LP earns `lpAdvance`, just as it counts against the
// LP quota in releaseAlbum.
int64_t advanceFor(const RecordLabel& label, AlbumType type) {
    return type == AlbumType::ep ? label.epAdvance : label.lpAdvance;
}

// The `month` column receives the week number, as it does when songs and albums are stamped. The
// message is stored as finished text, so it stays in the language it was drawn in.
bool insertNews(Db& db, int slot, const std::string& message, int week, int year) {
    return db.exec("INSERT INTO news (who, id, message, month, year) VALUES (?, NULL, ?, ?, ?)", slot, message,
                   week, year) == 1;
}

}  // namespace

// A type missing from the table falls back to the first entry, the EP range, so the reference
// returned is always valid.
const AlbumTypeRange& albumTypeRange(AlbumType type) {
    for (const AlbumTypeRange& r : kAlbumTypeRanges)
        if (r.type == type) return r;
    return kAlbumTypeRanges[0];
}

std::string albumTypeLine(AlbumType type) {
    const AlbumTypeRange& r = albumTypeRange(type);
    return fmt::format("{} ({}-{}\u266a)", r.name, r.minTracks, r.maxTracks);
}

int singleNewsCount(Lang lang) { return countFor(kSingleNewsCounts, lang); }
int albumNewsCount(Lang lang) { return countFor(kAlbumNewsCounts, lang); }

std::string singleNews(Lang lang, int index, const std::string& name, const std::string& title) {
    return format(lang, kSingleNews, static_cast<size_t>(index), name, title);
}

std::string albumNews(Lang lang, int index, const std::string& name, const std::string& album,
                      const std::string& type) {
    return format(lang, kAlbumNews, static_cast<size_t>(index), name, album, type);
}

// The kind is used directly as a row number, so the rows of kContractFull must stay in the order
// of ContractKind: singles, lp, ep.
std::string contractFullText(ContractKind kind) {
    return kContractFull.get(Lang::en, static_cast<size_t>(kind));
}

std::vector<SingleCandidate> readSingleCandidates(Db& db, int slot) {
    std::vector<SingleCandidate> out;
    db.query(
        "SELECT id, title FROM songs WHERE who = ? AND album = ? AND released = ? ORDER BY id",
        [&](SQLite::Statement& st) { out.push_back({SongId{st.getColumn(0).getInt64()}, text(st, 1)}); }, slot,
        static_cast<int64_t>(kSinglesAlbum), codeValue(SongState::unreleased));
    return out;
}

// Works in two passes: the albums are collected first, then each one's tracks are read with a
// query of its own. An album without tracks stays in the list with `tracks` empty; releaseAlbum is
// what refuses it.
std::vector<AlbumCandidate> readAlbumCandidates(Db& db, int slot) {
    std::vector<AlbumCandidate> out;
    db.query(
        "SELECT id, name, type FROM albums WHERE who = ? AND id > ? AND coalesce(released, 0) = 0 ORDER BY rowid",
        [&](SQLite::Statement& st) {
            AlbumCandidate a;
            a.id = AlbumId{st.getColumn(0).getInt64()};
            a.name = text(st, 1);
            // A missing type is read as code 0.
            a.type = albumTypeFromCode(st.getColumn(2).isNull() ? 0 : st.getColumn(2).getInt64());
            out.push_back(std::move(a));
        },
        slot, static_cast<int64_t>(kSinglesAlbum));
    for (AlbumCandidate& a : out)
        db.query(
            "SELECT title, feat1, feat2 FROM songs WHERE who = ? AND (album = ?2 OR album2 = ?2) ORDER BY id",
            [&](SQLite::Statement& st) { a.tracks.push_back(titleWithFeatures(text(st, 0), text(st, 1), text(st, 2))); },
            slot, static_cast<int64_t>(a.id));
    return out;
}

std::string trackListText(const std::vector<std::string>& tracks) {
    std::string out;
    // Two tracks A and B give "\n1. A\n2. B"; no tracks give an empty text.
    for (size_t i = 0; i < tracks.size(); ++i) out += fmt::format("\n{}. {}", i + 1, tracks[i]);
    return out;
}

// Checks first, then the news draw, then the writes. A refused release therefore takes nothing
// from `rng` and leaves the database as it was. `kind` is set before any check so that
// contractFullText can be asked for the right message.
ReleaseResult releaseSingle(Db& db, int slot, SongId song, Lang lang, Rng& rng) {
    ReleaseResult r;
    r.kind = ContractKind::singles;
    const DataRow d = readData(db, slot);
    std::string title;
    bool found = false;
    // Repeats the conditions of readSingleCandidates, so a single released since the list was read
    // is no longer found and the release ends as notAvailable.
    db.query(
        "SELECT title FROM songs WHERE who = ? AND id = ? AND album = ? AND released = ?",
        [&](SQLite::Statement& st) {
            title = text(st, 0);
            found = true;
        },
        slot, static_cast<int64_t>(song), static_cast<int64_t>(kSinglesAlbum), codeValue(SongState::unreleased));
    if (!d.exists || !found) {
        r.outcome = ReleaseOutcome::notAvailable;
        return r;
    }
    // A label number the catalogue does not know (never written by the game) is no contract.
    const RecordLabel* label = d.label > kIndependentLabel ? findLabel(d.label) : nullptr;
    // The quota is compared before this single is added: with `d.singles` at 3, two counted
    // singles let it through and three refuse it. Without a label there is no quota at all.
    if (label && contractCounts(db, slot, d.label).singles >= d.singles) {
        r.outcome = ReleaseOutcome::contractFull;
        return r;
    }
    // An independent artist gets 0, yet the cash update below still runs and still has to match
    // the slot's row.
    r.advance = label ? label->singleAdvance : 0;
    // From here on `advance` and `news` are filled even if the transaction fails, so a caller
    // should look at `outcome` before showing them.
    r.news = singleNews(lang, drawTemplate(kSingleNewsCounts, lang, rng), d.name, title);
    // The three writes are chained with &&, so the first one that fails skips the rest and the
    // release is reported as failed.
    const bool ok = db.transaction([&] {
        return db.exec("UPDATE songs SET released = ?, year = ?, month = ?, label = ? WHERE who = ? AND id = ?",
                       codeValue(SongState::released), d.year, d.week, d.label, slot,
                       static_cast<int64_t>(song)) == 1 &&
               db.exec("UPDATE data SET cash = saturatingAdd(cash, ?) WHERE who = ?", r.advance, slot) == 1 &&
               insertNews(db, slot, r.news, d.week, d.year);
    });
    r.outcome = ok ? ReleaseOutcome::released : ReleaseOutcome::failed;
    return r;
}

// Follows the same course as releaseSingle, with a track count check added and more songs to
// update. The type read from the album row decides the quota, the advance, the track range and the
// name used in the news.
ReleaseResult releaseAlbum(Db& db, int slot, AlbumId album, Lang lang, Rng& rng) {
    ReleaseResult r;
    const DataRow d = readData(db, slot);
    std::string name;
    AlbumType type = AlbumType::ep;
    bool found = false;
    // The `id > ?` condition keeps the album id that holds the singles from being released as an
    // album. No match leaves `found` false, and `type` at its EP default is then not used.
    db.query(
        "SELECT name, type FROM albums WHERE who = ? AND id = ? AND id > ? AND coalesce(released, 0) = 0 LIMIT 1",
        [&](SQLite::Statement& st) {
            name = text(st, 0);
            type = albumTypeFromCode(st.getColumn(1).isNull() ? 0 : st.getColumn(1).getInt64());
            found = true;
        },
        slot, static_cast<int64_t>(album), static_cast<int64_t>(kSinglesAlbum));
    if (!d.exists || !found) {
        r.outcome = ReleaseOutcome::notAvailable;
        return r;
    }
    // A 2LP is reported as lp, since ContractKind has no value of its own for it.
    r.kind = type == AlbumType::ep ? ContractKind::ep : ContractKind::lp;

    // The contract first: an album under a full quota is refused for that, whatever its tracks.
    const RecordLabel* label = d.label > kIndependentLabel ? findLabel(d.label) : nullptr;
    if (label) {
        const ContractCounts done = contractCounts(db, slot, d.label);
        // Both LP and 2LP releases are held against `d.lp`; only an EP is held against `d.ep`.
        const bool full = type == AlbumType::ep ? done.eps >= d.ep : done.lps >= d.lp;
        if (full) {
            r.outcome = ReleaseOutcome::contractFull;
            return r;
        }
    }
    // Counts songs on the album through either column, the same set readAlbumCandidates lists.
    // `?2` is bound once and used twice, and a song matching both conditions is counted once.
    const int64_t tracks = db.scalarInt("SELECT COUNT(*) FROM songs WHERE who = ? AND (album = ?2 OR album2 = ?2)",
                                        0, slot, static_cast<int64_t>(album));
    const AlbumTypeRange& range = albumTypeRange(type);
    // Both ends are allowed: an EP goes out with 2 to 7 tracks, while 1 or 8 is refused.
    if (tracks < range.minTracks || tracks > range.maxTracks) {
        r.outcome = ReleaseOutcome::trackCount;
        return r;
    }

    r.advance = label ? advanceFor(*label, type) : 0;
    r.news = albumNews(lang, drawTemplate(kAlbumNewsCounts, lang, rng), d.name, name, range.name);
    const int64_t id = static_cast<int64_t>(album);
    const bool ok = db.transaction([&] {
        // The album row must be matched exactly once, otherwise nothing else is attempted.
        if (db.exec("UPDATE albums SET released = 1, month = ?, year = ?, label = ? WHERE who = ? AND id = ?", d.week,
                    d.year, d.label, slot, id) != 1)
            return false;
        // Stamps only the songs whose first album this is. Zero rows is not an error, because
        // every track may stand here as its second album.
        if (db.exec("UPDATE songs SET released = ?, month = ?, year = ?, label = ? WHERE who = ? AND album = ?",
                    codeValue(SongState::released), d.week, d.year, d.label, slot, id) < 0)
            return false;
        // Released singles that also stand on the album keep their own date and label and get a
        // lift from the album's release.
        if (db.exec("UPDATE songs SET released = ?, power = power + 20 WHERE who = ? AND album2 = ? AND album <> ?",
                    codeValue(SongState::released), slot, id, id) < 0)
            return false;
        // The advance and the news share the transaction with the stamps, so a failure here gives
        // up the release too.
        return db.exec("UPDATE data SET cash = saturatingAdd(cash, ?) WHERE who = ?", r.advance, slot) == 1 &&
               insertNews(db, slot, r.news, d.week, d.year);
    });
    r.outcome = ok ? ReleaseOutcome::released : ReleaseOutcome::failed;
    return r;
}

}  // namespace versario
