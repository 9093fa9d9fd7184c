// The device row of game and the three save slots: the first-start row, the stored language, the
// repair rows that careers from before later features lack, choosing a slot, and what each slot
// holds for the slot menu.
#pragma once

#include <array>
#include <string>

#include "data/lang.h"
#include "data/storagefailure.h"

namespace versario {

class Db;

// Rows in game (1 on any started device, 0 on a brand-new file).
int countGameRows(Db& db);

// Adds the first-start row (language 0, tutorial 0, who 0, id 0) when game has no row; otherwise
// leaves game as it is.
void ensureFirstStartRow(Db& db);

// Stores the language chosen on the welcome screen as its code ("en" ... "fr").
Written storeLanguage(Db& db, Lang lang);

// Keeps the sound switch in the save file, beside the language. Says why when it cannot be written.
Written storeSound(Db& db, bool on);

// For slots 1, 2 and 3: a slot holding exactly one career gets the bail activity and its prison
// row when it has no category-7 activity, and the pseudo-album "Single" when it has no album 1.
// Empty slots get nothing; running it again adds nothing. One transaction.
void repairSlots(Db& db);

// Makes slot (1 to 3) the current slot of the whole app. Says why when it cannot be written (the
// file held by another program, for one): the slot is then not opened.
Written selectSlot(Db& db, int slot);

// The most of a stage name the slot menu reads (in letters): more than any screen shows, so a name
// of megabytes written into the file costs the menu nothing. The stored name is never cut.
inline constexpr int kSlotNameRead = 1000;

struct SlotSummary {
    int slot = 0;
    bool hasCareer = false;  // data has a row for the slot
    std::string name;        // the career's stage name, "" for an empty slot
};
// Slots 1, 2 and 3, in that order.
std::array<SlotSummary, 3> readSlots(Db& db);

}  // namespace versario
