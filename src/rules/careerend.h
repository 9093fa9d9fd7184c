// The options tab's rules: renaming the artist, the drawn date of death, and ending a career, which
// moves its summary and news into the history hall, frees the slot and removes its cover pictures.
#pragma once

#include <cstdint>
#include <string>

#include "data/storagefailure.h"

namespace versario {

class Db;

// The three names a player can change on the options tab, each a column of `data`.
enum class ArtistName { stage, social, signature };

// Writes text, exactly as typed (quotes and an empty text included), into the slot's name.
Written renameArtist(Db& db, int slot, ArtistName which, const std::string& text);

// What the options tab shows when it is built.
struct OptionsView {
    bool found = false;  // the slot holds a career
    std::string name, nick, signature;
    int deathYear = 0;
    int deathWeek = 0;  // 1 to 48
};
OptionsView readOptionsView(Db& db, int slot);

// The third press of "END CAREER" ends it; the first two only ask again.
inline constexpr int kEndCareerPresses = 3;

// The id a career ended now is kept under in the hall: the career counter (`id` of game) unless
// the hall already holds that id (two careers ended with no new one started between them), and
// then one more than the largest id the hall holds, so every finished career has its own page.
int64_t historyIdForEndedCareer(Db& db);

struct EndedCareer {
    Written written;
    int64_t historyId = 0;  // the id of its hall page, when written
};

// Ends the slot's career in one transaction: the summary row of dataHistory under
// historyIdForEndedCareer, every news row copied into newsHistory, and every row of the slot
// deleted from the per-career tables. Only after the commit are the cover files of every album and
// every song the slot held removed from documents (a missing file is no fault), so a failed end
// keeps the career and its pictures whole. Other slots, game and the hall's earlier rows stay.
EndedCareer endCareer(Db& db, int slot, const std::string& documents);

}  // namespace versario
