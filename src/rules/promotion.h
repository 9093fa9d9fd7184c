// Promotion: spending cash once on a released album or single to multiply the luck of its songs,
// and so their weekly views, for good. A tier is priced per song: a single pays it once, an album
// once for each of its own songs (songs that stand on it only as their second album are neither
// counted nor lifted).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/codes.h"

namespace versario {

class Db;

// What is promoted: a released album or a released single.
struct PromoTarget {
    enum class Kind { album = 1, single = 2 };
    Kind kind = Kind::single;
    int64_t id = 0;  // the album's or the song's id

    static PromoTarget of(AlbumId a) { return {Kind::album, static_cast<int64_t>(a)}; }
    static PromoTarget of(SongId s) { return {Kind::single, static_cast<int64_t>(s)}; }
};

// One row of the promotion list.
struct PromoItem {
    PromoTarget target;
    std::string name;  // the album's name or the song's title
    bool promoted = false;
};
// The released albums in the order they were made, then the released singles by id. Features on
// other artists' songs and the tracks of albums are not listed.
std::vector<PromoItem> readPromoList(Db& db, int slot);

// The tiers the player can buy for one item.
struct PromoPrice {
    int tier = 0;        // index into kPromoTiers
    int64_t price = 0;   // dollars
};
struct PromoOffer {
    bool exists = false;   // the slot has this released, not yet promoted item
    int64_t cash = 0;
    int64_t songs = 0;     // the songs the price is paid for (1 for a single)
    // The affordable tiers (price not above the cash), cheapest first; empty when none is.
    std::vector<PromoPrice> tiers;
};
PromoOffer readPromoOffer(Db& db, int slot, PromoTarget target);
// A tier's price for that many songs.
int64_t promoPrice(int tier, int64_t songs);

enum class PromoOutcome {
    promoted,
    notEnoughCash,
    notAvailable,  // no such released item, already promoted, or no such tier
    failed,        // the database refused a write; nothing was changed
};
// Buys tier for the item: marks it promoted, multiplies its songs' luck and takes the price, in one
// transaction. The cash is checked as it stands at the press.
PromoOutcome promote(Db& db, int slot, PromoTarget target, int tier);

}  // namespace versario
