// The studio quality, prestige and equipment upgrades.
#include "rules/studio.h"

#include <algorithm>

#include "data/db.h"
#include "data/readers.h"

namespace versario {

// Works out the studio's quality and prestige from its equipment levels and sells upgrades one
// level at a time. Both view readers and the upgrade stop early when the slot has no career, then
// take their levels from readStudioLevels, which holds them within the equipment tables. Quality
// is summed in whole fifths, and the text and prestige are built from that sum, not from the
// stored quality. An upgrade changes the cash, the level and the stored quality in one
// transaction.
int studioQualityFifths(const StudioLevels& levels) {
    int sum = 0;
    for (Equipment e : kEquipmentOrder) sum += equipmentLevel(e, levels[e]).value;
    return sum;
}

// Used for the stored quality column; the screens go through qualityText, which needs no floating
// point.
double studioQuality(const StudioLevels& levels) { return studioQualityFifths(levels) * 0.2; }

std::string qualityText(const StudioLevels& levels) {
    const int fifths = studioQualityFifths(levels);
    std::string out = std::to_string(fifths / 5);
    // A remainder of 1 to 4 fifths becomes the decimal 2, 4, 6 or 8: 8 fifths give 1 and a
    // remainder of 3, so "1.6".
    if (fifths % 5) out += "." + std::to_string(fifths % 5 * 2);
    return out;
}

int ownedPercent(int owned, int count) {
    if (count <= 0) return 0;
    // The product is taken in 64 bits so that a large count cannot overflow, and the clamp keeps
    // the result within 0..100. 2 of 3 give 66.
    return static_cast<int>(static_cast<int64_t>(std::clamp(owned, 0, count)) * 100 / count);
}

// floor((fifths ÷ 5 + v + h) ÷ 3) in whole numbers, so a quality such as 14 is never taken for 13.999...
int prestige(const StudioLevels& levels, int vehiclesPercent, int housesPercent) {
    // Percentages are multiplied by 5 to match the fifths, so the divisor is 5 × 3. Quality 14 (70
    // fifths) with 50 and 20 per cent gives 420 / 15 = 28.
    return (studioQualityFifths(levels) + 5 * vehiclesPercent + 5 * housesPercent) / 15;
}

StudioLevels readStudioLevels(Db& db, int slot) {
    const StudioRow row = readStudio(db, slot);
    StudioLevels levels;
    if (!row.exists) return levels;
    // A stored level outside the table counts as the nearest valid one, so later price and value
    // lookups stay in range.
    levels[Equipment::micro] = std::clamp(row.micro, 1, topLevel(Equipment::micro));
    levels[Equipment::monitors] = std::clamp(row.monitors, 1, topLevel(Equipment::monitors));
    levels[Equipment::adapt] = std::clamp(row.adapt, 1, topLevel(Equipment::adapt));
    levels[Equipment::soft] = std::clamp(row.soft, 1, topLevel(Equipment::soft));
    levels[Equipment::laptop] = std::clamp(row.laptop, 1, topLevel(Equipment::laptop));
    return levels;
}

namespace {

int countRows(Db& db, const char* sql, int slot) { return static_cast<int>(db.scalarInt(sql, 0, slot)); }

}  // namespace

StudioTabView readStudioTab(Db& db, int slot) {
    StudioTabView v;
    v.exists = readData(db, slot).exists;
    if (!v.exists) return v;
    v.levels = readStudioLevels(db, slot);
    v.quality = qualityText(v.levels);
    v.vehiclesPercent = ownedPercent(countRows(db, "SELECT count(*) FROM vehicles WHERE who = ? AND bought = 1", slot),
                                     countRows(db, "SELECT count(*) FROM vehicles WHERE who = ?", slot));
    v.housesPercent = ownedPercent(countRows(db, "SELECT count(*) FROM houses WHERE who = ? AND bought = 1", slot),
                                   countRows(db, "SELECT count(*) FROM houses WHERE who = ?", slot));
    v.prestige = prestige(v.levels, v.vehiclesPercent, v.housesPercent);
    return v;
}

StudioScreenView readStudioScreen(Db& db, int slot, Lang lang) {
    StudioScreenView v;
    const DataRow d = readData(db, slot);
    v.exists = d.exists;
    if (!v.exists) return v;
    v.week = d.week;
    v.year = d.year;
    v.cash = d.cash;
    v.energy = d.weekpoints;
    const StudioLevels levels = readStudioLevels(db, slot);
    v.quality = qualityText(levels);
    for (size_t i = 0; i < kEquipmentOrder.size(); ++i) {
        const Equipment e = kEquipmentOrder[i];
        EquipmentRow& r = v.rows[i];
        r.slot = e;
        r.level = levels[e];
        r.name = equipmentName(e, r.level, lang);
        r.value = equipmentLevel(e, r.level).value;
        r.picture = equipmentPicture(e, r.level);
        r.top = r.level >= topLevel(e);
        // The top level has no next entry, so the lookup must be skipped there.
        r.nextPrice = r.top ? 0 : equipmentLevel(e, r.level + 1).price;
        // Cash equal to the price is enough, the same rule as in upgradeEquipment.
        r.affordable = !r.top && r.nextPrice <= v.cash;
    }
    return v;
}

UpgradeResult upgradeEquipment(Db& db, int slot, Equipment equipment) {
    const DataRow d = readData(db, slot);
    if (!d.exists) return UpgradeResult::noCareer;
    StudioLevels levels = readStudioLevels(db, slot);
    const int level = levels[equipment];
    if (level >= topLevel(equipment)) return UpgradeResult::topLevel;
    const int price = equipmentLevel(equipment, level + 1).price;
    if (price > d.cash) return UpgradeResult::notEnoughCash;
    // Raised before the write because studioQuality(levels) below must include the new level.
    levels[equipment] = level + 1;

    // The column name comes from the fixed list of equipment columns, never from outside.
    const std::string update =
        "UPDATE studio SET " + std::string(equipmentColumn(equipment)) + " = ?, quality = ? WHERE who = ?";
    const bool written = db.transaction([&] {
        if (db.exec("UPDATE data SET cash = saturatingSub(cash, ?)"
                    " WHERE who = ?", price, slot) != 1) return false;
        // With no studio row the levels read as 1 but this update changes nothing; returning false
        // then undoes the payment too.
        return db.exec(update, level + 1, studioQuality(levels), slot) == 1;
    });
    return written ? UpgradeResult::upgraded : UpgradeResult::storageFailure;
}

}  // namespace versario
