// Doing the week's activities.
#include "rules/activity.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/activities.h"
#include "data/db.h"
#include "data/readers.h"
#include "rules/prison.h"
#include "rules/reward.h"

namespace versario {

namespace {

// Turns one slot's rows of `actions` into the pages of the activities screen and carries out the
// activity the player picks. A view is read first, CreateActions builds a category's buttons from
// it, and doActivity takes the same view back with the chosen id. The view supplies the advert's
// reward, but status, energy, cash and bail are read again from the database, so an outdated
// screen cannot get past the checks. Effects, the used mark, the caps and a possible arrest share
// one transaction, and the figures returned on success are read after it.
struct Activity {
    int64_t id = 0;
    int category = 0;
    std::string name;
    int wp = 0;
    // Its meaning depends on the category: the reward type of an advert, the cash price of a skill
    // or marketing activity, the years in prison for a crime.
    int take = 0;
    // Cash for jobs and performances, points for skills, popularity for marketing, and a
    // multiplier of the follower gain for social media.
    double gain1 = 0;
    // Crime points when earning money, the skill number for skillColumn when training.
    int gain2 = 0;
    bool used = false;
    bool selected = false;
};

// Columns are looked up by name, so their order in a SELECT is free, but both queries that use
// this must list all nine.
Activity activityFrom(SQLite::Statement& st) {
    Activity a;
    a.id = st.getColumn("id").getInt64();
    a.category = st.getColumn("category").getInt();
    a.name = st.getColumn("name").isNull() ? std::string() : st.getColumn("name").getString();
    a.wp = st.getColumn("wp").getInt();
    a.take = st.getColumn("take").getInt();
    a.gain1 = st.getColumn("gain1").getDouble();
    a.gain2 = st.getColumn("gain2").getInt();
    a.used = st.getColumn("used").getInt() == 1;
    a.selected = st.getColumn("selected").getInt() == 1;
    return a;
}

// Stays empty when the slot has no row with this id, which doActivity answers as unavailable.
std::optional<Activity> readActivity(Db& db, int slot, int64_t id) {
    std::optional<Activity> out;
    db.query("SELECT id, category, name, wp, take, gain1, gain2, used, selected FROM actions WHERE who = ? AND id = ?",
             [&](SQLite::Statement& st) { out = activityFrom(st); }, slot, static_cast<long long>(id));
    return out;
}

// The `skills` column of a skill number (1 lyrics, 2 flow, 3 singing, 5 confidence); fixed names.
const char* skillColumn(int number) {
    switch (number) {
        case 1: return "lyrics";
        case 2: return "flow";
        case 3: return "singing";
        case 5: return "selfconfidence";
        default: return nullptr;
    }
}

// The adverts with an energy cost show and cost nothing: the video is their price.
int shownEnergy(const Activity& a) { return a.category == kCategoryAds ? 0 : a.wp; }

// Rounds down, so a gain of 12.7 pays 12.
int64_t wholeCash(double gain) { return static_cast<int64_t>(std::floor(gain)); }

// The bail of the slot now: by the years left and the cash of the `jail` row (0 without one).
int64_t currentBail(Db& db, int slot, const DataRow& d) {
    // Should the slot have several rows, the one with the lowest rowid counts.
    const int64_t caught = db.scalarInt("SELECT cash FROM jail WHERE who = ? ORDER BY rowid LIMIT 1", 0, slot);
    return bailPrice(d.out - d.year, caught);
}

// The week goes into the column named `month`. True only when exactly one row was inserted, so
// callers can fail their transaction on false.
bool addNews(Db& db, int slot, const std::string& message, int week, int year) {
    return db.exec("INSERT INTO news (who, id, message, month, year) VALUES (?, NULL, ?, ?, ?)", slot, message, week,
                   year) == 1;
}

}  // namespace

// Serves both as the pager's list and as doActivity's permission check: a category left out here
// can be neither seen nor done in that status.
std::vector<int> shownCategories(Career status) {
    switch (status) {
        case Career::prison:
            return {kCategoryAds, kCategorySkills, kCategoryMarketing, kCategorySocialMedia, kCategoryJail};
        case Career::dead: return {kCategoryAds, kCategoryMarketing};
        case Career::free: break;
    }
    return {kCategoryAds, kCategoryEarnMoney, kCategoryPerform, kCategorySkills, kCategoryMarketing,
            kCategorySocialMedia};
}

// A tenth of the cash in whole dollars (exact: cash / 10 rounds down for cash at 0 and above) and
// $50 more. An artist in debt gets the $50 alone: a free advert never takes money.
int64_t adCashReward(int64_t cash) { return cash > 0 ? cash / 10 + 50 : 50; }

ActionsView readActionsView(Db& db, int slot) {
    ActionsView v;
    const DataRow d = readData(db, slot);
    v.exists = d.exists;
    if (!v.exists) return v;
    v.week = d.week;
    v.year = d.year;
    v.cash = d.cash;
    v.energy = d.weekpoints;
    v.status = d.jail;
    v.categories = shownCategories(d.jail);
    v.adReward = adCashReward(d.cash);
    if (d.jail == Career::prison) v.bail = currentBail(db, slot, d);
    return v;
}

// Activities already used stay on the page with their flag set, and a category with nothing
// selected gives an empty page.
std::vector<ActivityButton> CreateActions(Db& db, int slot, int category, const ActionsView& view) {
    std::vector<ActivityButton> page;
    db.query(
        "SELECT id, category, name, wp, take, gain1, gain2, used, selected FROM actions "
        "WHERE who = ? AND category = ? AND selected = 1 ORDER BY wp DESC, id",
        [&](SQLite::Statement& st) {
            const Activity a = activityFrom(st);
            ActivityButton b;
            b.id = a.id;
            b.category = a.category;
            b.name = a.name;
            b.freeCash = a.category == kCategoryAds && a.take == kRewardCash;
            b.energy = shownEnergy(a);
            b.gain = a.gain1;
            // The figures come from the view and are not reckoned again per button, so the
            // advert's label matches what doActivity later reports from the same view.
            b.figure = b.freeCash ? view.adReward : a.category == kCategoryJail ? view.bail : 0;
            b.used = a.used;
            page.push_back(std::move(b));
        },
        slot, category);
    return page;
}

ActivityResult doActivity(Db& db, int slot, Lang lang, int64_t id, const ActionsView& view) {
    ActivityResult result;
    const DataRow before = readData(db, slot);
    if (!before.exists) {
        result.outcome = ActivityOutcome::noCareer;
        return result;
    }
    // Filled before the checks so that every refusal below still carries the current figures for
    // the header.
    result.cash = before.cash;
    result.energy = before.weekpoints;

    const std::optional<Activity> found = readActivity(db, slot, id);
    const std::vector<int> open = shownCategories(before.jail);
    // The empty result must be tested first, since the other conditions read through it. The
    // category is held against the status in the database, not the one in the view.
    if (!found || !found->selected || found->used ||
        std::find(open.begin(), open.end(), found->category) == open.end()) {
        result.outcome = ActivityOutcome::unavailable;
        return result;
    }
    const Activity& a = *found;

    // The checks, in order: energy first, then cash. Adverts have neither; the bail only the cash.
    const bool needsEnergy = a.category != kCategoryAds && a.category != kCategoryJail;
    // Energy equal to the cost is enough: 3 left pays for an activity of 3.
    if (needsEnergy && before.weekpoints < a.wp) {
        result.outcome = ActivityOutcome::notEnoughEnergy;
        return result;
    }
    // Reckoned afresh and kept, so the amount checked here is the amount taken in the transaction.
    const int64_t bail = a.category == kCategoryJail ? currentBail(db, slot, before) : 0;
    const int64_t cashNeeded = a.category == kCategorySkills ? a.take : a.category == kCategoryJail ? bail : 0;
    if (cashNeeded > 0 && before.cash < cashNeeded) {
        result.outcome = ActivityOutcome::notEnoughCash;
        return result;
    }

    ActivityOutcome outcome = ActivityOutcome::done;
    // A step that returns false ends the work as storageFailure. The outcome is held in a local
    // and reaches the result only once the write has succeeded.
    const bool written = db.transaction([&] {
        switch (a.category) {
            case kCategoryAds:
                // The reward is only reported to the caller here; neither cash nor energy changes,
                // and the advert is still marked used below.
                result.rewardType = a.take;
                result.rewardAmount = a.take == kRewardCash ? view.adReward : 0;
                outcome = ActivityOutcome::watchAd;
                break;
            case kCategoryEarnMoney:
                // Exactly one `data` row must change, otherwise the activity fails.
                if (db.exec("UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), "
                            "cash = saturatingAdd(cash, ?), "
                            "crimePoints = saturatingAdd(crimePoints, ?) WHERE who = ?",
                            a.wp, static_cast<long long>(wholeCash(a.gain1)), a.gain2, slot) != 1)
                    return false;
                break;
            case kCategoryPerform:
                if (db.exec("UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), "
                            "cash = saturatingAdd(cash, ?) WHERE who = ?", a.wp,
                            static_cast<long long>(wholeCash(a.gain1)), slot) != 1)
                    return false;
                // Only an error fails here: a slot without a `skills` row still performs and is
                // paid.
                if (db.exec("UPDATE skills SET selfconfidence = selfconfidence + 1 WHERE who = ?", slot) < 0)
                    return false;
                break;
            case kCategorySkills: {
                if (db.exec("UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), "
                            "cash = saturatingSub(cash, ?) WHERE who = ?", a.wp, a.take,
                            slot) != 1)
                    return false;
                // The column comes from the fixed list of skills, never from the row's text.
                if (const char* column = skillColumn(a.gain2)) {
                    // SQL cannot bind a column name as a parameter, so it is joined into the text
                    // while the gain and slot stay bound. A skill number with no column skips this
                    // step, though the energy and cash are still spent.
                    const std::string sql =
                        std::string("UPDATE skills SET ") + column + " = " + column + " + ? WHERE who = ?";
                    if (db.exec(sql, a.gain1, slot) < 0) return false;
                }
                break;
            }
            case kCategoryMarketing:
                // Rounding to one decimal keeps fractions from piling up: 10 + 0.26 is stored as
                // 10.3.
                if (db.exec("UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), "
                            "cash = saturatingSub(cash, ?), "
                            "popularity = round(popularity + ?, 1) WHERE who = ?",
                            a.wp, a.take, a.gain1, slot) != 1)
                    return false;
                break;
            case kCategorySocialMedia: {
                // With 10000 followers and a gain1 of 2 this is 10000 × 0.005 × 2 = 100. Small
                // followings can gain nothing: 150 followers at gain1 1 give 0.75, floored to 0.
                const auto gained =
                    static_cast<long long>(std::floor(static_cast<double>(before.followers) * 0.005 * a.gain1));
                if (db.exec("UPDATE data SET weekpoints = saturatingSub(weekpoints, ?), "
                            "followers = saturatingAdd(followers, ?) WHERE who = ?",
                            a.wp, gained, slot) != 1)
                    return false;
                // Adds the same gain to the current week's statistics; a week without a row is no
                // failure.
                if (db.exec("UPDATE stats SET followers = saturatingAdd(followers, ?)"
                            " WHERE who = ? AND week = ? AND year = ?",
                            gained, slot, before.week, before.year) < 0)
                    return false;
                break;
            }
            case kCategoryJail:
                // Crime points are left as they were, so the limit has to rise: otherwise the next
                // crime would meet the old limit at once and end in prison again.
                if (db.exec("UPDATE data SET cash = saturatingSub(cash, ?), jail = ?, out = 0, outWeek = 0, "
                            "crimeLimit = saturatingAdd(crimeLimit, ?) WHERE who = ?",
                            static_cast<long long>(bail), codeValue(Career::free), kCrimeLimitRaise, slot) != 1)
                    return false;
                if (!addNews(db, slot, releaseNews(lang, before.name, before.sex), before.week, before.year))
                    return false;
                outcome = ActivityOutcome::released;
                break;
            default: return false;
        }

        // From here on a second call with this id is refused as unavailable until the flag is
        // cleared.
        if (db.exec("UPDATE actions SET used = 1 WHERE who = ? AND id = ?", slot, static_cast<long long>(a.id)) != 1)
            return false;
        // Must follow the category's effect, so that a skill at 98.5 gaining 1 ends at 99. ?1 is
        // used four times but bound once, which makes the slot ?2.
        if (db.exec("UPDATE skills SET lyrics = min(lyrics, ?1), flow = min(flow, ?1), singing = min(singing, ?1), "
                    "selfconfidence = min(selfconfidence, ?1) WHERE who = ?2",
                    kSkillCap, slot) < 0)
            return false;
        // Usually no row matches, so a count of 0 is normal and only a negative one is an error.
        if (db.exec("UPDATE data SET popularity = ? WHERE who = ? AND popularity > ?", kPopularityCap, slot,
                    kPopularityCap) < 0)
            return false;

        // A crime that brings the points to the limit ends in prison; the bail is later reckoned from
        // the cash the artist had before it. Only a crime (points above 0) is checked, so a legal job
        // never arrests, even on a file whose points already stand at the limit.
        if (a.category == kCategoryEarnMoney && a.gain2 > 0) {
            // Read again because `before` lacks the points just added. With a limit of 100, a
            // crime that lifts 95 points to 105 arrests; so does one that lands exactly on 100.
            const DataRow now = readData(db, slot);
            if (now.crimePoints >= now.crimeLimit) {
                // A sentence of 3 passed in year 5 gives out = 8 with the current week as outWeek.
                // currentBail later takes the years left from that same `out`.
                if (db.exec("UPDATE data SET jail = ?, out = ?, outWeek = ? WHERE who = ?", codeValue(Career::prison),
                            now.year + a.take, now.week, slot) != 1)
                    return false;
                // A career from before the prison existed may lack its jail row: it gets one here.
                const int changed =
                    db.exec("UPDATE jail SET cash = ? WHERE who = ?", static_cast<long long>(before.cash), slot);
                if (changed < 0) return false;
                if (changed == 0 && db.exec("INSERT INTO jail (who, cash, try) VALUES (?, ?, 0)", slot,
                                            static_cast<long long>(before.cash)) != 1)
                    return false;
                if (!addNews(db, slot, arrestNews(lang, now.name, now.sex, a.take), now.week, now.year)) return false;
                // Replaces `done`; the pay from the crime stays in the cash.
                outcome = ActivityOutcome::arrested;
                result.years = a.take;
            }
        }
        return true;
    });
    if (!written) {
        // The work may have set a reward or a sentence before it failed, so the result starts
        // empty again and shows the figures from before.
        result = ActivityResult{};
        result.cash = before.cash;
        result.energy = before.weekpoints;
        result.outcome = ActivityOutcome::storageFailure;
        return result;
    }
    // Read after the transaction, so the header gets the stored values with every effect included.
    const DataRow after = readData(db, slot);
    result.outcome = outcome;
    result.cash = after.cash;
    result.energy = after.weekpoints;
    return result;
}

}  // namespace versario
