// Recording a song: the form's reads, the pickers' working values and the create button.
#include "rules/songcreation.h"

#include <cmath>

#include "data/db.h"
#include "data/labels.h"
#include "data/readers.h"
#include "rules/refusal.h"
#include "rules/rng.h"

namespace versario {

namespace {

std::string columnText(SQLite::Statement& st, int i) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? std::string() : c.getString();
}

double columnReal(SQLite::Statement& st, int i, double fallback) {
    const SQLite::Column c = st.getColumn(i);
    return c.isNull() ? fallback : c.getDouble();
}

// Steps index by step through count entries, wrapping around at both ends.
int wrap(int index, int step, int count) {
    if (count <= 0) return 0;
    return ((index + step) % count + count) % count;
}

// Whole-number division rounding down, also for a damaged negative value.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Score thresholds in the exact units of rateSong (score x 800,000), highest grade first.
struct GradeStep {
    int64_t above;
    int grade;
};
constexpr GradeStep kGradeSteps[] = {
    {60 * 800'000, 7},
    {30 * 800'000, 6},
    {15 * 800'000, 5},
    {8 * 800'000, 4},
    {4 * 800'000, 3},
    {1'200'000, 2},
    {0, 1},
};

int gradeOfScaled(int64_t scaledScore) {
    for (const GradeStep& s : kGradeSteps)
        if (scaledScore > s.above) return s.grade;
    return 1;  // only a damaged, negative skill value gets here
}

}  // namespace

// --- reads -------------------------------------------------------------------------------------

std::optional<SourceSong> readSourceSong(Db& db, int slot, SongId id) {
    std::optional<SourceSong> out;
    db.query(
        "SELECT title, genre, feat1, feat2, feat1power, feat2power, released FROM songs WHERE who = ? AND id "
        "= ? "
        "LIMIT 1",
        [&](SQLite::Statement& st) {
            SourceSong s;
            s.id = id;
            s.title = columnText(st, 0);
            s.genre = columnText(st, 1);
            s.feat1 = columnText(st, 2);
            s.feat2 = columnText(st, 3);
            // An empty slot of an older or damaged row reads as no featured artist.
            if (s.feat1.empty()) s.feat1 = std::string(kNoFeat);
            if (s.feat2.empty()) s.feat2 = std::string(kNoFeat);
            s.feat1power = columnReal(st, 4, 1);
            s.feat2power = columnReal(st, 5, 1);
            s.released = songStateFromCode(st.getColumn(6).isNull() ? 0 : st.getColumn(6).getInt64());
            out = std::move(s);
        },
        slot, static_cast<int64_t>(id));
    return out;
}

SongForm readSongForm(Db& db, int slot, SongMode mode, SongId source) {
    SongForm f;
    f.mode = mode;
    const DataRow d = readData(db, slot);
    f.exists = d.exists;
    f.name = d.name;
    f.cash = d.cash;
    f.year = d.year;
    f.week = d.week;
    f.weekpoints = d.weekpoints;
    f.jail = d.jail;
    f.label = d.label;
    const SkillsRow s = readSkills(db, slot);
    f.skillSum = s.lyrics + s.flow + s.singing + s.selfconfidence;

    f.albums.push_back({kSinglesAlbum, std::string(kNoFeat)});
    db.query(
        "SELECT id, name FROM albums WHERE who = ? AND id > 1 AND coalesce(released, 0) = 0 ORDER BY rowid",
        [&](SQLite::Statement& st) {
            f.albums.push_back({AlbumId{st.getColumn(0).getInt64()}, columnText(st, 1)});
        },
        slot);

    f.studios.push_back({StudioKind::own, 0, readStudio(db, slot).quality});
    f.studios.insert(f.studios.end(), kRentStudios.begin(), kRentStudios.end());
    // A label number the catalogue does not know (never written by the game) offers no label studio.
    if (f.label > kIndependentLabel)
        if (const RecordLabel* l = findLabel(f.label))
            f.studios.push_back({StudioKind::label, 0, double(l->studioQuality)});

    if (mode == SongMode::remix) f.source = readSourceSong(db, slot, source);
    return f;
}

// --- working values ----------------------------------------------------------------------------

SongDraft::SongDraft(const SongForm& form) : mode_(form.mode), albums_(form.albums), studios_(form.studios) {
    if (albums_.empty()) albums_.push_back({kSinglesAlbum, std::string(kNoFeat)});
    if (studios_.empty()) studios_.push_back({StudioKind::own, 0, 1});
    // The picker starts on the label's studio when there is one.
    studio_ = studios_.back().kind == StudioKind::label ? static_cast<int>(studios_.size()) - 1 : 0;

    if (mode_ == SongMode::remix && form.source) {
        const SourceSong& src = *form.source;
        hasSource_ = true;
        genreText_ = src.genre;
        // A genre text no genre has (a song of a different game version) keeps its text and
        // offers the first genre's roster.
        const int g = genreNumber(src.genre);
        roster_.ChangeGenre(g ? g : 1);
        fixedTitle_ = src.title + std::string(kRemixSuffix);
        sourceFeat1_ = src.feat1;
        feat1_.preset = src.feat1 != kNoFeat;
        feat1_.presetName = src.feat1;
        feat2_.preset = src.feat2 != kNoFeat;
        feat2_.presetName = src.feat2;
        presetPower1_ = src.feat1power;
        presetPower2_ = src.feat2power;
    } else {
        roster_.ChangeGenre(1);
        genreText_ = std::string(genreAt(1).name);
    }
}

void SongDraft::moveGenre(int step) {
    if (mode_ != SongMode::newSong) return;
    const int g = wrap(roster_.genre() - 1, step, kGenreCount) + 1;
    roster_.ChangeGenre(g);
    genreText_ = std::string(genreAt(g).name);
    feat1_.position = 1;
    feat2_.position = 1;
    studio_ = 0;  // the artist's own studio, even when the screen opened on the label's
}

void SongDraft::moveAlbum(int step) {
    album_ = wrap(album_, step, static_cast<int>(albums_.size()));
}

void SongDraft::moveFeat(int slot, int step) {
    FeatSlot& f = slot == 2 ? feat2_ : feat1_;
    if (f.preset) return;
    f.position = wrap(f.position - 1, step, roster_.size()) + 1;
}

void SongDraft::moveStudio(int step) {
    studio_ = wrap(studio_, step, static_cast<int>(studios_.size()));
}

std::string_view SongDraft::featName(int slot) const {
    const FeatSlot& f = feat(slot);
    return f.preset ? std::string_view(f.presetName) : roster_.row(f.position).name;
}

int64_t SongDraft::cost() const {
    int64_t sum = studio().rent;
    for (const FeatSlot* f : {&feat1_, &feat2_})
        if (!f->preset) sum += roster_.row(f->position).price;
    return sum;
}

// --- the create button -------------------------------------------------------------------------

bool featuresAllowed(const SongDraft& draft) {
    const std::string_view n1 = draft.featName(1), n2 = draft.featName(2);
    const bool artist1 = n1 != kNoFeat, artist2 = n2 != kNoFeat;
    if (draft.mode() == SongMode::newSong) {
        if (!artist1 && artist2) return false;  // the second guest only beside a first
        if (artist1 && n2 == n1) return false;  // one artist cannot fill both slots
        return true;
    }
    const std::string_view source1 = draft.sourceFeat1();
    const bool picker1 = !draft.feat(1).preset, picker2 = !draft.feat(2).preset;
    if (source1 == kNoFeat && picker1 && !artist1 && picker2 && artist2) return false;
    if (source1 != kNoFeat && picker2 && n2 == source1) return false;
    // Both pickers on one name, "-" included: a remix of a song without guests must add one.
    if (source1 == kNoFeat && picker1 && picker2 && n1 == n2) return false;
    // One artist in both slots, whichever of them is the kept one.
    if (artist1 && n1 == n2) return false;
    return true;
}

const LuckBand& luckBand(int d) {
    for (const LuckBand& b : kLuckBands)
        if (d <= b.dTo) return b;
    return kLuckBands.back();
}

int drawLuckHundredths(Rng& rng) {
    const LuckBand& band = luckBand(static_cast<int>(rng.between(1, 100)));
    return static_cast<int>(rng.between(band.mFrom, band.mTo));
}

SongRating rateSong(int skillSum, int mHundredths, int featPower1Tenths, int featPower2Tenths) {
    // luck = skillSum / 4 x 0.05 x m / 100 = skillSum x m / 8000
    const int64_t luck8000 = int64_t{skillSum} * mHundredths;
    const int64_t score800k = luck8000 * featPower1Tenths * featPower2Tenths;
    SongRating r;
    r.luck = static_cast<double>(luck8000) / 8000.0;
    r.storedLuck = static_cast<double>(floorDiv(luck8000, 80)) / 100.0;
    r.score = static_cast<double>(score800k) / 800'000.0;
    r.grade = gradeOfScaled(score800k);
    return r;
}

int gradeOf(double score) {
    for (const GradeStep& s : kGradeSteps)
        if (score * 800'000.0 > static_cast<double>(s.above)) return s.grade;
    return 1;
}

namespace {

// A slot's feat power in tenths: the picker's row, or the roster row of a kept artist; a kept artist
// the roster does not know keeps the power the released song has.
int featTenths(const SongDraft& draft, int slot) {
    const FeatSlot& f = draft.feat(slot);
    const CurrentRoster& roster = draft.roster();
    if (!f.preset) return 10 + roster.row(f.position).tier;
    if (const int pos = roster.positionOf(f.presetName)) return 10 + roster.row(pos).tier;
    return static_cast<int>(std::lround(draft.presetPower(slot) * 10));
}

}  // namespace

SongResult createSong(Db& db, int slot, const SongDraft& draft, const std::string& title, Rng& rng) {
    SongResult r;
    r.cost = draft.cost();
    const DataRow d = readData(db, slot);
    if (!d.exists || (draft.mode() == SongMode::newSong && d.jail != Career::free) ||
        (draft.mode() == SongMode::remix && !draft.hasSource())) {
        r.outcome = SongOutcome::cannotRecord;
        return r;
    }
    if (const Refusal no = firstRefusal(d.cash, d.weekpoints, {r.cost, kSongEnergy, featuresAllowed(draft)});
        no != Refusal::none) {
        r.outcome = refusedAs<SongOutcome>(no);
        return r;
    }

    const int tenths1 = featTenths(draft, 1), tenths2 = featTenths(draft, 2);
    r.featPower1 = tenths1 / 10.0;
    r.featPower2 = tenths2 / 10.0;
    const SkillsRow s = readSkills(db, slot);
    r.rating =
        rateSong(s.lyrics + s.flow + s.singing + s.selfconfidence, drawLuckHundredths(rng), tenths1, tenths2);

    const std::string& songTitle = draft.mode() == SongMode::remix ? draft.fixedTitle() : title;
    const std::string feat1(draft.featName(1)), feat2(draft.featName(2));
    int64_t newId = 0;
    const bool ok = db.transaction([&] {
        if (db.exec("INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, "
                    "feat2, "
                    "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, "
                    "album2) "
                    "VALUES (?, ?, ?, ?, 100, 0, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, 0, 0, 1, 0)",
                    slot, songTitle, draft.genreText(), static_cast<int64_t>(draft.album().id),
                    r.rating.storedLuck, feat1, r.featPower1, feat2, r.featPower2, draft.studio().quality,
                    r.rating.grade) != 1)
            return false;
        newId = db.raw().getLastInsertRowid();
        return db.exec("UPDATE data SET cash = saturatingSub(cash, ?), "
                       "weekpoints = saturatingSub(weekpoints, ?) WHERE who = ?", r.cost,
                       kSongEnergy, slot) == 1;
    });
    if (!ok) {
        r.outcome = SongOutcome::failed;
        return r;
    }
    r.id = SongId{newId};
    r.outcome = SongOutcome::created;
    return r;
}

}  // namespace versario
