// The game row and the save slots (see slots.h).
#include "rules/slots.h"

#include "data/db.h"

namespace versario {

int countGameRows(Db& db) { return static_cast<int>(db.scalarInt("SELECT count(*) FROM game", 0)); }

void ensureFirstStartRow(Db& db) {
    // One statement, so a second welcome screen can never add a second row.
    db.exec("INSERT INTO game (language, tutorial, who, id) SELECT 0, 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM game)");
}

Written storeLanguage(Db& db, Lang lang) {
    const int errorsBefore = db.errorCount();
    const bool done = db.transaction([&] {
        ensureFirstStartRow(db);
        return db.exec("UPDATE game SET language = ?", codeOf(lang)) >= 0;
    });
    return db.written(done, errorsBefore);
}

Written storeSound(Db& db, bool on) {
    const int errorsBefore = db.errorCount();
    const bool done = db.transaction([&] {
        ensureFirstStartRow(db);
        return db.exec("UPDATE game SET sound = ?", on ? 1 : 0) >= 0;
    });
    return db.written(done, errorsBefore);
}

void repairSlots(Db& db) {
    db.transaction([&] {
        for (int slot = 1; slot <= 3; ++slot) {
            if (db.scalarInt("SELECT count(*) FROM data WHERE who = ?", 0, slot) != 1) continue;
            if (db.scalarInt("SELECT count(*) FROM actions WHERE who = ? AND category = 7", 0, slot) == 0) {
                db.exec("INSERT INTO actions VALUES (?, NULL, 7, 'BAIL', 0, 0, 1, 0, 0, 1)", slot);
                // A career can hold a prison row without the bail activity (a half-repaired file);
                // a second row would leave the bail reading one of two amounts.
                if (db.scalarInt("SELECT count(*) FROM jail WHERE who = ?", 0, slot) == 0)
                    db.exec("INSERT INTO jail VALUES (?, 0, 0)", slot);
            }
            if (db.scalarInt("SELECT count(*) FROM albums WHERE who = ? AND id = 1", 0, slot) == 0)
                db.exec("INSERT INTO albums VALUES (?, 1, 'Single', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)", slot);
        }
        return true;
    });
}

Written selectSlot(Db& db, int slot) {
    const int errorsBefore = db.errorCount();
    const int changed = db.exec("UPDATE game SET who = ?", slot);
    return db.written(changed >= 0, errorsBefore);
}

std::array<SlotSummary, 3> readSlots(Db& db) {
    std::array<SlotSummary, 3> slots;
    for (int i = 0; i < 3; ++i) {
        SlotSummary& s = slots[static_cast<size_t>(i)];
        s.slot = i + 1;
        db.query(
            "SELECT substr(name, 1, ?) FROM data WHERE who = ? ORDER BY rowid LIMIT 1",
            [&](SQLite::Statement& st) {
                s.hasCareer = true;
                s.name = st.getColumn(0).isNull() ? std::string() : st.getColumn(0).getString();
            },
            kSlotNameRead, s.slot);
    }
    return slots;
}

}  // namespace versario
