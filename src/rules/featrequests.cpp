// Reading and accepting feature requests.
#include "rules/featrequests.h"

#include "data/db.h"
#include "data/featroster.h"
#include "data/genres.h"
#include "data/readers.h"
#include "data/tenths.h"
#include "rules/rating.h"
#include "rules/refusal.h"
#include "rules/songcreation.h"

namespace versario {

namespace {

// The quality by tier 1 to 16.
constexpr std::array<int, 16> kQualityByTier = {60, 75, 85, 95, 100, 100, 100, 100,
                                                100, 100, 100, 100, 110, 120, 130, 140};

// Slot 3 is the fallthrough: a number other than 1 or 2 reads collab3, so the range of nr has to
// be settled by the caller.
int drawnRow(const DataRow& d, int nr) { return nr == 1 ? d.collab1 : nr == 2 ? d.collab2 : d.collab3; }

// The statement that empties one request slot; the column comes from this fixed list, never
// from outside.
const char* spendStatement(int nr) {
    // The default branch also takes out of range numbers, which acceptFeatRequest has refused by
    // then. The three texts share one parameter order, energy first and slot second, so a single
    // call serves them all.
    switch (nr) {
        case 1: return "UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), collab1 = 0 WHERE who = ?";
        case 2: return "UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), collab2 = 0 WHERE who = ?";
        default: return "UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), collab3 = 0 WHERE who = ?";
    }
}

}  // namespace

int featQuality(int tier) {
    // Clamping keeps the index inside the 16 entries: tier 0 is read as tier 1 and gives 60, tier
    // 20 is read as tier 16 and gives 140.
    if (tier < 1) tier = 1;
    if (tier > 16) tier = 16;
    return kQualityByTier[static_cast<size_t>(tier - 1)];
}

bool isOpenRequest(int row, int roundedRating, double popularity) {
    // This must come before the roster lookup: an emptied slot holds row 0, which has no artist to
    // compare with.
    if (row < 1 || row > kFeatRosterRows) return false;
    const FeatArtist& a = featArtist(row);
    return a.ratingRequired <= roundedRating && reachesAtTenth(popularity, a.popularityRequired);
}

FeatRequests readFeatRequests(Db& db, int slot) {
    FeatRequests r;
    const DataRow d = readData(db, slot);
    if (!d.exists) return r;
    r.exists = true;
    r.weekpoints = d.weekpoints;
    // Requests are matched against the rounded rating, not the exact one, so an overall of 49.5
    // counts as 50 and meets a requirement of 50.
    const int rating = shownRating(readSkills(db, slot).overall());
    for (int nr = 1; nr <= kRequestSlots; ++nr) {
        FeatRequest& q = r.slots[static_cast<size_t>(nr - 1)];
        q.row = drawnRow(d, nr);
        q.open = isOpenRequest(q.row, rating, d.popularity);
        // A closed slot keeps its drawn row number but an empty name and tier 0, so open has to be
        // tested before the other fields are used.
        if (!q.open) continue;
        q.name = std::string(featArtist(q.row).name);
        q.tier = featArtist(q.row).tier;
    }
    return r;
}

FeatResult acceptFeatRequest(Db& db, int slot, int nr, const std::string& title, Rng& rng) {
    FeatResult r;
    if (nr < 1 || nr > kRequestSlots) {
        r.outcome = FeatOutcome::notOpen;
        return r;
    }
    // The requests are read again here instead of being taken from the caller, so a second tap on
    // an accepted slot finds row 0 and ends as notOpen.
    const FeatRequests requests = readFeatRequests(db, slot);
    const FeatRequest& q = requests.slots[static_cast<size_t>(nr - 1)];
    if (!requests.exists || !q.open) {
        r.outcome = FeatOutcome::notOpen;
        return r;
    }
    // Cash and price are both passed as 0, which leaves energy as the only possible reason to
    // refuse: 9 points are too few, 10 are enough.
    if (const Refusal no = firstRefusal(0, requests.weekpoints, {0, kFeatEnergy}); no != Refusal::none) {
        r.outcome = refusedAs<FeatOutcome>(no);
        return r;
    }
    // The luck is the unrounded overall rating x 0.05 x the banded factor, cut to two decimals:
    // the same draw and cut as a recorded song without guests.
    const SkillsRow s = readSkills(db, slot);
    const int skillSum = s.lyrics + s.flow + s.singing + s.selfconfidence;
    // The draw is made before the transaction, so a failed write has still used up rng, while the
    // refusals above use none.
    r.luck = rateSong(skillSum, drawLuckHundredths(rng), 10, 10).storedLuck;
    const DataRow d = readData(db, slot);
    int64_t id = 0;
    // Returning false from either step undoes both, so there is never a feature without its energy
    // spent, nor an emptied slot without its song.
    const bool ok = db.transaction([&] {
        // The genre column gets kNoFeat, and month gets the week number. Label 0 keeps the feature
        // out of the singles contractCounts finds for a label with another number.
        if (db.exec("INSERT INTO songs (who, title, genre, album, power, newviews, luck, feat1, feat1power, feat2, "
                    "feat2power, quality, released, views, month, year, promo, grade, views2, label, type, album2) "
                    "VALUES (?, ?, ?, ?, 100, 0, ?, ?, ?, ?, 1, ?, ?, 0, ?, ?, 0, 1, 0, 0, 1, 0)",
                    slot, title, kNoFeat, static_cast<int64_t>(kSinglesAlbum), r.luck, q.name, featPower(q.tier),
                    kNoFeat, featQuality(q.tier), codeValue(SongState::feature), d.week, d.year) != 1)
            return false;
        id = db.raw().getLastInsertRowid();
        // Exactly one data row must change; if none matches the slot, the song just inserted is
        // rolled back too.
        return db.exec(spendStatement(nr), kFeatEnergy, slot) == 1;
    });
    if (!ok) {
        r.outcome = FeatOutcome::failed;
        return r;
    }
    r.id = SongId{id};
    r.outcome = FeatOutcome::accepted;
    return r;
}

}  // namespace versario
