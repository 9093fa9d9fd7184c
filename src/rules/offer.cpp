// The weekly activity draw.
#include "rules/offer.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "data/activities.h"
#include "data/db.h"
#include "rules/rating.h"
#include "rules/rng.h"

namespace versario {

bool drawWeeklyOffer(Db& db, int slot, Rng& rng) {
    return drawWeeklyOffer(db, slot, rng, readOverallRating(db, slot));
}

bool drawWeeklyOffer(Db& db, int slot, Rng& rng, double performanceBar) {
    return db.transaction([&] {
        if (db.exec("UPDATE actions SET selected = 0, used = 0 WHERE who = ?", slot) < 0) return false;
        for (int category = 1; category <= kActivityCategoryCount; ++category) {
            std::vector<int64_t> ids;
            auto collect = [&](SQLite::Statement& st) { ids.push_back(st.getColumn(0).getInt64()); };
            const bool read =
                category == kCategoryPerform
                    ? db.query("SELECT id FROM actions WHERE who = ? AND category = ? AND gain2 < ? ORDER BY id",
                               collect, slot, category, performanceBar)
                    : db.query("SELECT id FROM actions WHERE who = ? AND category = ? ORDER BY id", collect, slot,
                               category);
            if (!read) return false;

            // A category of four or fewer is offered whole; a larger one gets the first four places
            // of a Fisher-Yates shuffle, which makes every set of four equally likely.
            const size_t n = ids.size();
            const size_t take = n < static_cast<size_t>(kOfferPerCategory) ? n : kOfferPerCategory;
            if (n > take) {
                for (size_t i = 0; i < take; ++i) {
                    const int64_t last = static_cast<int64_t>(n - 1);
                    int64_t j = rng.between(static_cast<int64_t>(i), last);
                    if (j < static_cast<int64_t>(i) || j > last) j = last;  // a pinned draw out of range
                    std::swap(ids[i], ids[static_cast<size_t>(j)]);
                }
            }
            for (size_t i = 0; i < take; ++i)
                if (db.exec("UPDATE actions SET selected = 1 WHERE who = ? AND id = ?", slot, ids[i]) < 0) return false;
        }
        return true;
    });
}

}  // namespace versario
