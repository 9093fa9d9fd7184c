// The appearance editor's working values and saving them.
#include "rules/looks.h"

#include "data/db.h"
#include "data/readers.h"

namespace versario {

// Carries the nine look values between the career row and the editor's working copy. looksOf fills
// a Looks from a row, the index operator lets callers reach a value by its option, and saveLooks
// writes all nine back to the slot's row.
int& Looks::operator[](LookOption option) {
    switch (option) {
        case LookOption::faceCol: return faceCol;
        case LookOption::top: return top;
        case LookOption::hair: return hair;
        case LookOption::hairCol: return hairCol;
        case LookOption::eyeb: return eyeb;
        case LookOption::eyebCol: return eyebCol;
        case LookOption::eyes: return eyes;
        case LookOption::mouth: return mouth;
        case LookOption::beard: return beard;
    }
    // Reached only by a number cast to LookOption that names none of the nine; writing through the
    // result then changes the skin colour.
    return faceCol;
}

int Looks::operator[](LookOption option) const { return (*const_cast<Looks*>(this))[option]; }

Looks looksOf(const DataRow& row) {
    Looks l;
    l.faceCol = row.faceCol;
    l.top = row.top;
    l.hair = row.hair;
    l.hairCol = row.hairCol;
    l.eyeb = row.eyeb;
    l.eyebCol = row.eyebCol;
    l.eyes = row.eyes;
    l.mouth = row.mouth;
    l.beard = row.beard;
    return l;
}

Written saveLooks(Db& db, int slot, const Looks& l) {
    // Taken before the update, since a later count would already include an error the update
    // raised.
    const int errorsBefore = db.errorCount();
    // SQLite counts a matched row as changed even when its values stay the same, so saving
    // untouched looks still gives 1.
    const int changed = db.exec("UPDATE data SET faceCol = ?, top = ?, mouth = ?, eyes = ?, eyeb = ?, eyebCol = ?, hair = ?, "
                   "hairCol = ?, beard = ? WHERE who = ?",
                   l.faceCol, l.top, l.mouth, l.eyes, l.eyeb, l.eyebCol, l.hair, l.hairCol, l.beard, slot);
    return db.written(changed > 0, errorsBefore);
}

}  // namespace versario
