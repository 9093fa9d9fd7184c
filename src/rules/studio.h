// The home studio and the artist's prestige: the studio quality computed from the five equipment
// levels, the share of vehicles and houses owned, the upgrades bought one level at a time, and the
// plain views the studio tab and the studio screen show.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/lang.h"
#include "data/studio.h"

namespace versario {

class Db;

// The five levels of a studio, in kEquipmentOrder.
struct StudioLevels {
    std::array<int, kEquipmentCount> level{1, 1, 1, 1, 1};
    int& operator[](Equipment e) { return level[static_cast<size_t>(e)]; }
    int operator[](Equipment e) const { return level[static_cast<size_t>(e)]; }
};

// The studio quality in fifths of a per cent: the sum of the five values, exact. The quality is
// this sum × 0.2 (a multiple of 0.2 from 0 to 100).
int studioQualityFifths(const StudioLevels& levels);
double studioQuality(const StudioLevels& levels);
// The quality as the studio screens show it: one decimal when it has a fraction ("1.6"), else whole ("14").
std::string qualityText(const StudioLevels& levels);

// floor(owned ÷ count × 100), 0 when there are none to own.
int ownedPercent(int owned, int count);
// floor((studio quality + vehicles owned + houses owned) ÷ 3).
int prestige(const StudioLevels& levels, int vehiclesPercent, int housesPercent);

// The slot's levels from its `studio` row (all at level 1 when there is none).
StudioLevels readStudioLevels(Db& db, int slot);

// The studio tab.
struct StudioTabView {
    bool exists = false;
    StudioLevels levels;
    std::string quality;  // as qualityText
    int vehiclesPercent = 0;
    int housesPercent = 0;
    int prestige = 0;     // 0..100: the crown bar's fill
};
StudioTabView readStudioTab(Db& db, int slot);

// One row of the studio screen.
struct EquipmentRow {
    Equipment slot = Equipment::micro;
    int level = 1;
    std::string name;      // the current level's name in the view's language
    int value = 0;         // the current level's value, per cent
    std::string picture;   // images/micro-<level>.jpg ...
    bool top = false;      // at the top level: no upgrade is offered
    int nextPrice = 0;     // the next level's price (0 at the top)
    bool affordable = false;  // the cash read with the view pays the next level
};
struct StudioScreenView {
    bool exists = false;
    int week = 0, year = 0;
    int64_t cash = 0;
    int64_t energy = 0;
    std::string quality;
    std::array<EquipmentRow, kEquipmentCount> rows;
};
StudioScreenView readStudioScreen(Db& db, int slot, Lang lang);

enum class UpgradeResult {
    upgraded,
    notEnoughCash,   // the next level costs more than the cash: nothing written
    topLevel,        // the slot is at its top level: nothing written
    noCareer,
    storageFailure,  // nothing written
};
// Buys the slot's next level: the price leaves the cash, the level rises by one and the studio
// quality with it is written to `quality`, in one transaction.
UpgradeResult upgradeEquipment(Db& db, int slot, Equipment equipment);

}  // namespace versario
