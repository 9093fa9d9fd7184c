// The songs a remix can be made of: released songs of the slot that still have an empty
// featured-artist slot, newest first, each with the album it came out on.
#pragma once

#include <string>
#include <vector>

#include "data/codes.h"

namespace versario {

class Db;

struct RemixChoice {
    SongId id{};
    std::string title;
    // Under the title: the album and its year ("Night Drive (2031)"); a single, whose album is
    // the singles of year 1, shows its title once more.
    std::string subline;
};
std::vector<RemixChoice> readRemixChoices(Db& db, int slot);

}  // namespace versario
