// Reading the overall rating of a slot.
#include "rules/rating.h"

#include "data/db.h"

namespace versario {

double readOverallRating(Db& db, int slot) {
    return db.scalar("SELECT (lyrics + flow + selfconfidence + singing) * 0.25 FROM skills WHERE who = ?", 0.0,
                     slot);
}

}  // namespace versario
