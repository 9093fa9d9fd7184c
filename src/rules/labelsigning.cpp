// Reading and signing record-label contracts.
#include "rules/labelsigning.h"

#include <cmath>

#include "data/db.h"
#include "data/saturating.h"
#include "data/labels.h"
#include "data/readers.h"
#include "rules/rating.h"

namespace versario {

// Builds a label's offer from its catalogue terms, the career row, the releases already made under
// it, the rating and the views, and signs by storing that offer's totals. signLabel reads the
// offer afresh, so figures a screen read earlier never decide the signature. An offer whose label
// or career is missing keeps exists false, which makes canSign false too.
int64_t totalViews(Db& db, int slot) {
    // Sums stay whole numbers: twenty billion views and more are compared exactly. A sum beyond
    // what a whole number holds (damaged figures) stops at the largest one.
    const double approximate = db.scalar("SELECT total(views2) FROM songs WHERE who = ? AND released = ?", 0, slot,
                                         codeValue(SongState::released));
    // A double holds every whole number up to 2^53, about 9.007e15, so a sum under this limit can
    // be read again exactly as an integer. SQLite's integer SUM raises an error on overflow, which
    // larger sums would risk.
    if (std::fabs(approximate) > 9e15) return wholeOf(approximate);
    return db.scalarInt("SELECT coalesce(SUM(views2), 0) FROM songs WHERE who = ? AND released = ?", 0, slot,
                        codeValue(SongState::released));
}

LabelOffer readLabelOffer(Db& db, int slot, int label) {
    LabelOffer o;
    o.label = label;
    o.terms = findLabel(label);
    const DataRow d = readData(db, slot);
    if (!o.terms || !d.exists) return o;
    o.exists = true;
    o.artist = d.name;
    o.released = contractCounts(db, slot, label);
    // A quota of 2 LPs with 1 already released here gives a total of 3, so two new ones are still
    // owed.
    o.totals = {o.terms->lps + o.released.lps, o.terms->eps + o.released.eps,
                o.terms->singles + o.released.singles};
    o.rating = shownRating(readSkills(db, slot).overall());
    o.views = totalViews(db, slot);
    o.ratingMet = o.rating >= o.terms->ovrRequired;
    o.viewsMet = o.views >= o.terms->viewsRequired;
    return o;
}

SignOutcome signLabel(Db& db, int slot, int label) {
    const LabelOffer o = readLabelOffer(db, slot, label);
    if (!o.exists) return SignOutcome::notAvailable;
    if (!o.canSign()) return SignOutcome::requirementsNotMet;
    return db.exec("UPDATE data SET label = ?, lp = ?, ep = ?, singles = ? WHERE who = ?", label, o.totals.lps,
                   o.totals.eps, o.totals.singles, slot) == 1
               ? SignOutcome::signedUp
               : SignOutcome::failed;
}

}  // namespace versario
