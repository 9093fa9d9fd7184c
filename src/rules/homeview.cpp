// Reading the home hub's figures.
#include "rules/homeview.h"

#include <algorithm>

#include "data/db.h"
#include "rules/rating.h"

namespace versario {

namespace {

// These values are row indexes into kStatusTexts, so the two lists must keep the same order.
enum { kFree, kInPrison, kUntil, kDeadMan, kDeadWoman, kSince };

// Dead is gendered in Spanish and French; the artist's sex picks the row.
const TextTable kStatusTexts("home-status", {
    same("-"),
    {"IN PRISON", "W WIĘZIENIU", "IM GEFÄNGNIS", "EN PRISIÓN", "EN PRISON"},
    {"until", "wyjście:", "bis", "hasta", "jusqu'en"},
    {"DEAD", "NIE ŻYJE", "TOT", "FALLECIDO", "DÉCÉDÉ"},
    {"DEAD", "NIE ŻYJE", "TOT", "FALLECIDA", "DÉCÉDÉE"},
    {"since", "zm.", "seit", "desde", "depuis"},
});

constexpr int kNewsShown = 3;

}  // namespace

const TextTable& homeStatusTexts() { return kStatusTexts; }

WeekOfYear previousWeek(int week, int year) {
    // A year has 48 weeks here: week 1 of 2031 gives week 48 of 2030, and week 20 gives week 19 of
    // the same year.
    if (week == 1) return {48, year - 1};
    return {week - 1, year};
}

HomeStatus homeStatus(const DataRow& data, Lang lang) {
    HomeStatus s;
    if (data.jail == Career::prison) {
        s.kind = CareerStatus::prison;
        s.title = kStatusTexts.get(lang, kInPrison);
        s.dateWord = kStatusTexts.get(lang, kUntil);
        s.week = data.outWeek;
        s.year = data.out;
    } else if (data.jail == Career::dead) {
        s.kind = CareerStatus::dead;
        // Every value other than woman takes the masculine row.
        s.title = kStatusTexts.get(lang, data.sex == Sex::woman ? kDeadWoman : kDeadMan);
        s.dateWord = kStatusTexts.get(lang, kSince);
        s.week = data.deathWeek;
        s.year = data.deathyear;
    } else {
        // A free career sets the title only; the date word stays empty and week and year stay 0.
        s.title = kStatusTexts.get(lang, kFree);
    }
    return s;
}

HomeView readHomeView(Db& db, int slot, Lang lang) {
    HomeView v;
    v.lang = lang;
    v.slot = slot;
    const int errorsBefore = db.errorCount();
    v.data = readData(db, slot);
    // This is set before the exists test, so that a slot that could not be read can be told from
    // one that holds no career.
    if (db.errorCount() != errorsBefore) v.readFailure = db.lastStorageFailure();
    if (!v.data.exists) return v;
    v.exists = true;
    // A damaged row returns with exists true and the skills, status, profit and news at their
    // defaults, so callers have to look at damaged before using those.
    if (v.data.damaged) {
        v.damaged = true;
        return v;
    }
    v.skills = readSkills(db, slot);

    v.deathWeekNow = v.data.year == v.data.deathyear && v.data.week == v.data.deathWeek;
    // Popularity 37 fills 0.37 of the bar; the clamp keeps values below 0 or above 100 inside it.
    v.popularityFill = std::clamp(v.data.popularity / 100.0, 0.0, 1.0);
    v.rating = overallRating(v.skills.lyrics, v.skills.flow, v.skills.singing, v.skills.selfconfidence);
    v.ratingShown = shownRating(v.rating);
    v.status = homeStatus(v.data, lang);

    LastWeekProfit& last = v.lastWeek;
    const WeekOfYear before = previousWeek(v.data.week, v.data.year);
    last.week = before.week;
    last.year = before.year;
    // If the week has several rows, the one inserted last wins. With no row, exists stays false
    // while week and year already name the week looked for.
    db.query(
        "SELECT money, followers, views FROM stats WHERE who = ? AND week = ? AND year = ? ORDER BY rowid DESC "
        "LIMIT 1",
        [&](SQLite::Statement& st) {
            last.exists = true;
            last.money = st.getColumn(0).getInt64();
            last.followers = st.getColumn(1).getInt64();
            last.views = st.getColumn(2).getInt64();
        },
        slot, last.week, last.year);

    db.query(
        "SELECT message FROM news WHERE who = ? ORDER BY " + numericTextOrder("id", true) + " LIMIT ?",
        [&](SQLite::Statement& st) { v.news.push_back(st.getColumn(0).getString()); }, slot, kNewsShown);
    return v;
}

HomeView readHomeView(Db& db) {
    // The count is taken before the game row is read, because a failure there would decide which
    // slot and language are used.
    const int errorsBefore = db.errorCount();
    const GameRow game = readGame(db);
    HomeView v = readHomeView(db, game.who, langFromCode(game.language));
    // The inner call checks for errors only after the career row. Comparing the counts here also
    // catches failures in the game, skills, stats and news reads, without replacing a failure
    // already recorded.
    if (v.readFailure == StorageFailure::none && db.errorCount() != errorsBefore) v.readFailure = db.lastStorageFailure();
    return v;
}

}  // namespace versario
