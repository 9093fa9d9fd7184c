// The artist's wiki page: the career row and the facts worked out from the database (age, when
// the career became active, albums and singles out, net worth), and whether the artist is dead.
#pragma once

#include <cstdint>
#include <optional>

#include "data/readers.h"

namespace versario {

class Db;

struct WikiView {
    bool exists = false;  // false when the slot holds no career
    DataRow data;         // names, signature, birth, calendar, status, death date, sex, cash, looks
    bool dead = false;    // career status 3: the portrait is grey and the death date shows
    int age = 0;          // year - birth
    // The year of the song whose power has fallen furthest (the first one made among equals);
    // none when the slot has no song yet.
    std::optional<int> activeSince;
    int albums = 0;   // released albums (id above 1)
    int singles = 0;  // released singles (on the pseudo-album 1)
    int64_t netWorth = 0;  // cash plus the price of every house and vehicle owned
    // The date in the caption's brackets: today's, or the death date once dead.
    int captionWeek = 0, captionYear = 0;
};

WikiView readWikiView(Db& db, int slot);

}  // namespace versario
