// NewGame: every first row of a career, written together or not at all.
#include "rules/newgame.h"

#include <cmath>

#include "data/activities.h"
#include "data/db.h"
#include "data/houses.h"
#include "data/vehicles.h"
#include "rules/offer.h"
#include "rules/rng.h"

namespace versario {

namespace {

// The per-career tables, each filtered by `who`.
constexpr const char* kCareerTables[] = {"data", "skills",   "studio",   "songs", "albums",
                                         "actions", "hot",   "stats",    "records", "news",
                                         "houses", "vehicles", "jail",   "videos"};

// How many zero-score rows NewGame puts into `hot` for a new career.
constexpr int kRivalEntries = 100;

// Stores one catalogue activity as neither used nor selected; drawWeeklyOffer later marks those
// offered. The name is stored in the language given here, so the row keeps it as text.
bool insertActivity(Db& db, int slot, const CatalogueActivity& a, Lang lang) {
    const std::string name = activityName(a, lang);
    const char* sql =
        "INSERT INTO actions (who, id, category, name, wp, take, gain1, gain2, used, selected) "
        "VALUES (?, NULL, ?, ?, ?, ?, ?, ?, 0, 0)";
    // Whole gains go in as integers, so only the half points of marketing are stored as reals.
    if (a.gain1 == std::floor(a.gain1))
        return db.exec(sql, slot, a.category, name, a.wp, a.take, static_cast<int>(a.gain1), a.gain2) >= 0;
    return db.exec(sql, slot, a.category, name, a.wp, a.take, a.gain1, a.gain2) >= 0;
}

// Stores a whole catalogue as not yet bought and stops at the first failed insert. The table name
// is joined into the SQL because a placeholder cannot stand for one, so pass only fixed names.
bool insertItems(Db& db, const char* table, int slot, const auto& items) {
    const std::string sql =
        std::string("INSERT INTO ") + table + " (who, id, cat, name, price, bought) VALUES (?, NULL, ?, ?, ?, 0)";
    for (const auto& item : items)
        if (db.exec(sql, slot, item.cat, item.name, item.price) < 0) return false;
    return true;
}

}  // namespace

// Adding 2 to 70 to 2020 gives 2022 to 2090. The year must be drawn before the week, or the same
// sequence of random numbers would give another date.
DeathDate drawDeathDate(Rng& rng) {
    DeathDate d;
    d.year = 2020 + static_cast<int>(rng.between(2, 70));
    d.week = static_cast<int>(rng.between(1, 48));
    return d;
}

// Draws the starting figures, then checks the slot, clears leftovers and inserts the rows in one
// transaction. A false return from any step rolls everything back, including the clearing.
NewGameOutcome NewGame(Db& db, int slot, Lang lang, const NewCareerForm& form, Rng& rng) {
    // Starting in 2020 at age 18 gives a birth year of 2002.
    const int birth = form.year - form.age;
    // These five draws happen before the slot is checked, so they advance rng even when the slot
    // turns out to be taken. Reordering them would change the career a given random sequence
    // produces.
    const int crimeLimit = static_cast<int>(rng.between(5, 25));
    const int lyrics = static_cast<int>(rng.between(5, 15));
    const int flow = static_cast<int>(rng.between(5, 15));
    const int singing = static_cast<int>(rng.between(5, 15));
    const int confidence = static_cast<int>(rng.between(5, 15));

    // The slot is checked inside the transaction (it begins IMMEDIATE, taking the write lock), so
    // two games starting a career on one slot at once cannot both find it empty.
    bool taken = false;
    const bool committed = db.transaction([&] {
        // The fallback of -1 keeps a failed count apart from an empty slot. Only 0 lets the career
        // be written; a positive count means the slot is taken, and a negative one ends as a
        // storage failure.
        const int64_t careers = db.scalarInt("SELECT count(*) FROM data WHERE who = ?", -1, slot);
        if (careers != 0) {
            taken = careers > 0;
            return false;
        }
        // Deleting no rows gives 0 and is fine; only a negative result is an error. `game` is not
        // in this list because it is replaced separately, after its counter has been read.
        for (const char* table : kCareerTables)
            if (db.exec(std::string("DELETE FROM ") + table + " WHERE who = ?", slot) < 0) return false;

        if (db.exec("INSERT INTO data (who, name, fullname, nick, signature, cash, followers, popularity, week, "
                    "year, birth, weekpoints, deathyear, deathWeek, deathreason, crimePoints, crimeLimit, jail, "
                    "out, outWeek, sex, faceCol, top, mouth, eyes, eyeb, eyebCol, hair, hairCol, label, lp, ep, "
                    "singles, beard, level, collab1, collab2, collab3) VALUES (?, ?, ?, ?, ?, 0, 0, 1, 1, ?, ?, "
                    "100, ?, ?, 'Age', 0, ?, 0, 0, 0, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 2, 0, 0, 0)",
                    slot, form.nickname, form.fullName, form.socialName, form.signature, form.year, birth,
                    form.death.year, form.death.week, crimeLimit, codeValue(form.sex)) < 0)
            return false;
        if (db.exec("INSERT INTO skills (who, lyrics, flow, singing, selfconfidence) VALUES (?, ?, ?, ?, ?)", slot,
                    lyrics, flow, singing, confidence) < 0)
            return false;

        // The career counter: the previous career's number plus one, in a fresh settings row.
        const int64_t counter = db.scalarInt("SELECT max(id) FROM game", 0) + 1;
        // The counter has to be read before this, or the old number would be lost. There is no
        // slot filter, so the row of whichever career was started last goes: with id 4 stored, the
        // new row gets 5.
        if (db.exec("DELETE FROM game") < 0) return false;

        if (db.exec("INSERT INTO studio (who, micro, monitors, adapt, soft, laptop, quality) "
                    "VALUES (?, 1, 1, 1, 1, 1, 1)",
                    slot) < 0)
            return false;
        // The pseudo-album takes id 1, which is why shootVideo treats only an album2 above 1 as a
        // real album.
        if (db.exec("INSERT INTO albums (who, id, name, released, type, month, year, coverx, covery, size, sales, "
                    "time, firstWeek, firstMonth, promo, label) "
                    "VALUES (?, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                    slot) < 0)
            return false;
        if (db.exec("INSERT INTO game (language, tutorial, who, id) VALUES (?, 0, ?, ?)", codeOf(lang), slot,
                    static_cast<long long>(counter)) < 0)
            return false;
        if (db.exec("INSERT INTO records (who, sales, views, on100, viewst) VALUES (?, 0, 0, 0, '-')", slot) < 0)
            return false;
        // The first statistics row is dated week 1 of the starting year, matching the week and
        // year put into `data`.
        if (db.exec("INSERT INTO stats (who, week, year, money, followers, views, sales, popularity) "
                    "VALUES (?, 1, ?, 0, 0, 0, 0, 0)",
                    slot, form.year) < 0)
            return false;
        if (db.exec("INSERT INTO jail (who, cash, try) VALUES (?, 0, 0)", slot) < 0) return false;

        if (!insertItems(db, "vehicles", slot, kVehicles)) return false;
        if (!insertItems(db, "houses", slot, kHouses)) return false;
        // The ids run from -1 down to -100, each with score 0.
        for (int i = 1; i <= kRivalEntries; ++i)
            if (db.exec("INSERT INTO hot (who, id, score) VALUES (?, ?, 0)", slot, -i) < 0) return false;
        // The activities must be in place before the draw below, which picks from the slot's
        // `actions` rows. A failed draw returns false and undoes the whole career.
        for (const auto& activity : kActivities)
            if (!insertActivity(db, slot, activity, lang)) return false;

        // No performance in the first week: the bar is fixed, whatever the drawn skills.
        return drawWeeklyOffer(db, slot, rng, kFirstWeekPerformanceBar);
    });
    // Tested first because a taken slot also leaves committed false and would otherwise be
    // reported as a storage failure.
    if (taken) return {NewGameResult::slotTaken, StorageFailure::none};
    if (committed) return {NewGameResult::ok, StorageFailure::none};
    // When the database names no kind of failure, other is reported, so a storageFailure result
    // never carries none.
    const StorageFailure why = db.lastStorageFailure();
    return {NewGameResult::storageFailure, why == StorageFailure::none ? StorageFailure::other : why};
}

}  // namespace versario
