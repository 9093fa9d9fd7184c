// Feature requests: each week advance draws three rows of the feat-request roster into collab1 to
// collab3 of data. A slot holds an open request when its row's rating and popularity requirements
// are met; accepting one costs 10 energy points and adds at once a feature, a song of the
// requesting artist with the player as guest, released from the start and earning no cash.
#pragma once

#include <array>
#include <string>

#include "data/codes.h"

namespace versario {

class Db;
class Rng;

inline constexpr int kFeatEnergy = 10;
inline constexpr int kRequestSlots = 3;
// What the naming screen's title field holds at first.
inline constexpr std::string_view kFeatUntitled = "Untitiled";

// The quality of a feature by the requesting artist's tier (1 to 16).
int featQuality(int tier);

// Whether a drawn roster row is an open request for a player with this rounded overall rating and
// popularity: a row was drawn, and neither requirement is above the player's (popularity compared at
// its tenth).
bool isOpenRequest(int row, int roundedRating, double popularity);

struct FeatRequest {
    bool open = false;
    int row = 0;       // the roster row drawn, 0 for none
    std::string name;  // the requesting artist, when open
    int tier = 0;
};
struct FeatRequests {
    bool exists = false;
    int64_t weekpoints = 0;
    std::array<FeatRequest, kRequestSlots> slots;  // request slots 1 to 3
};
FeatRequests readFeatRequests(Db& db, int slot);

enum class FeatOutcome {
    accepted,
    notEnoughEnergy,  // fewer than 10 energy points: the energy figure shakes
    notOpen,          // the request slot holds no open request (accepted already, or not met)
    failed,           // the database refused a write; nothing was changed
};
struct FeatResult {
    FeatOutcome outcome = FeatOutcome::failed;
    SongId id{};
    double luck = 0;
};
// Accepts request slot nr (1 to 3) with the title as typed: the luck draw, the feature's song row,
// the energy and the emptied slot, in one transaction.
FeatResult acceptFeatRequest(Db& db, int slot, int nr, const std::string& title, Rng& rng);

}  // namespace versario
