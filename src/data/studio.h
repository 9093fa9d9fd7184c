// The home studio's equipment: five slots, each a fixed list of levels with a name, the price paid
// to reach the level and its percentage value. Level 1 of every slot means the artist has none; its
// name is a text of the language table, every other name is a product name, the same everywhere.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/lang.h"

namespace versario {

// The five slots, in the order the studio screen lists them (and the columns of `studio`).
enum class Equipment : int { micro, monitors, adapt, soft, laptop };
inline constexpr int kEquipmentCount = 5;
inline constexpr std::array<Equipment, kEquipmentCount> kEquipmentOrder = {
    Equipment::micro, Equipment::monitors, Equipment::adapt, Equipment::soft, Equipment::laptop};

struct EquipmentLevel {
    std::string_view name;  // empty for level 1: the language table names it
    int price;              // paid to reach this level
    int value;              // per cent
};

// The levels of a slot, level 1 first.
std::span<const EquipmentLevel> equipmentLevels(Equipment slot);
// The highest level of a slot.
int topLevel(Equipment slot);
// The level's entry; a level outside the list reads as the nearest one in it.
const EquipmentLevel& equipmentLevel(Equipment slot, int level);
// The level's name in lang ("No Microphone" for level 1).
std::string equipmentName(Equipment slot, int level, Lang lang);

// The column of `studio` that holds the slot's level (a fixed name, safe to put into SQL).
std::string_view equipmentColumn(Equipment slot);
// The picture of a level: "images/micro-3.jpg", "images/soft-2.png".
std::string equipmentPicture(Equipment slot, int level);

// The language table of the level-1 names, one row per slot in kEquipmentOrder.
const TextTable& equipmentNoneNames();

}  // namespace versario
